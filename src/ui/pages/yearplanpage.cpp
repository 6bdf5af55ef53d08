/*
 * Sets up the year plan page on the shared plan tree page, with hints for the entry commands
 * alone. A click on a date cell opens the date editor with the limits the model gives for that
 * entry, and the year plan setting decides whether entries may be added or deleted.
 */
#include "ui/pages/yearplanpage.h"

#include "ui/grid/celleditor.h"
#include "ui/pages/plantreeview.h"
#include "ui/pages/yearplantreemodel.h"

#include "core/model/appsettings.h"

namespace Rlg {

YearPlanPage::YearPlanPage(const AppSettings &settings, MenuStyle *menuStyle, QWidget *parent)
    // Its rows are entries; with none focused the commands have no hint.
    : PlanTreePage(new YearPlanTreeModel,
                   {QString(),
                    QString(),
                    QStringLiteral("Новая запись годового плана"),
                    QStringLiteral("Удалить запись годового плана")},
                   QStringLiteral("PopupWeekPlans"),
                   menuStyle,
                   parent)
    , m_settings(settings)
{
    treeView()->setObjectName(QStringLiteral("vtYearPlan"));
    // A sample in the shape of the "dd.MM" dates the key cells show, for the column's width.
    treeView()->fitKeyColumn({QStringLiteral("00.00")}, 0);
}

YearPlanTreeModel *YearPlanPage::yearPlanModel() const
{
    return static_cast<YearPlanTreeModel *>(planModel());
}

bool YearPlanPage::entriesEditable() const
{
    return m_settings.UseYearPlan;
}

void YearPlanPage::keyCellClicked(const QModelIndex &index)
{
    const PlanTreeModel::Node node = planModel()->nodeAt(index);
    // The limits are asked for at each click, so they follow earlier changes to the plan.
    cellEditor()->openDate(index,
                           yearPlanModel()->lowerDate(node),
                           yearPlanModel()->upperDate(node),
                           QStringLiteral("dd.MM"));
}

} // namespace Rlg
