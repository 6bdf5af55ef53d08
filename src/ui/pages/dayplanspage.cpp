/*
 * Fits the shared plan tree page to day plans: the constructor hands PlanTreePage a day plans
 * model with the command texts, and a click on an entry's time opens a picker whose bounds are
 * asked from that model at the moment of the click.
 */
#include "ui/pages/dayplanspage.h"

#include "ui/grid/celleditor.h"
#include "ui/pages/dayplanstreemodel.h"
#include "ui/pages/plantreeview.h"

namespace Rlg {

DayPlansPage::DayPlansPage(MenuStyle *menuStyle, QWidget *parent)
    : PlanTreePage(new DayPlansTreeModel,
                   {QStringLiteral("Новый суточный план"),
                    QStringLiteral("Удалить суточный план"),
                    QStringLiteral("Новая запись суточного плана"),
                    QStringLiteral("Удалить запись суточного плана")},
                   QStringLiteral("PopupCycles"),
                   menuStyle,
                   parent)
{
    treeView()->setObjectName(QStringLiteral("vtDayPlans"));
    // Entries sit two indentation steps in.
    treeView()->fitKeyColumn({QStringLiteral("00:00")}, 2);
}

// The unchecked cast relies on the constructor passing a DayPlansTreeModel to PlanTreePage.
DayPlansTreeModel *DayPlansPage::dayPlansModel() const
{
    return static_cast<DayPlansTreeModel *>(planModel());
}

void DayPlansPage::keyCellClicked(const QModelIndex &index)
{
    const PlanTreeModel::Node node = planModel()->nodeAt(index);
    cellEditor()->openTime(index,
                           dayPlansModel()->lowerTime(node),
                           dayPlansModel()->upperTime(node),
                           QStringLiteral("HH:mm"));
}

} // namespace Rlg
