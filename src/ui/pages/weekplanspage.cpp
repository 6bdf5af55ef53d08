/*
 * Sets up the week plans page on the shared plan tree page and adds a popup of weekdays for an
 * entry's key cell. The popup is created once and refilled whenever it is about to show, from the
 * entry focused at that moment and the range of days the model allows it. A chosen day goes back
 * through the model's setData, which has the final say on it.
 */
#include "ui/pages/weekplanspage.h"

#include "ui/pages/plantreeview.h"
#include "ui/pages/weekplanstreemodel.h"

#include "core/model/appsettings.h"
#include "core/model/tweekplan.h"

#include <QAction>
#include <QMenu>

namespace Rlg {

WeekPlansPage::WeekPlansPage(const AppSettings &settings, MenuStyle *menuStyle, QWidget *parent)
    : PlanTreePage(new WeekPlansTreeModel,
                   {QStringLiteral("Новый недельный план"),
                    QStringLiteral("Удалить недельный план"),
                    QStringLiteral("Новая запись недельного плана"),
                    QStringLiteral("Удалить запись недельного плана")},
                   QStringLiteral("PopupDayPlans"),
                   menuStyle,
                   parent)
    , m_settings(settings)
    , m_weekDaysMenu(createMenu(QStringLiteral("PopupWeekDays")))
{
    treeView()->setObjectName(QStringLiteral("vtWeekPlans"));
    QStringList days;
    for (int day = 0; day < TWeekPlan::MaxEntries; ++day) {
        days << TWeekPlan::dayName(day);
    }
    // The day names are what the key cells of entries show, so they serve as the samples for the
    // column's width.
    treeView()->fitKeyColumn(days, 2);
    connect(m_weekDaysMenu, &QMenu::aboutToShow, this, &WeekPlansPage::rebuildWeekDaysMenu);
}

WeekPlansTreeModel *WeekPlansPage::weekPlansModel() const
{
    return static_cast<WeekPlansTreeModel *>(planModel());
}

bool WeekPlansPage::plansEditable() const
{
    // Read through the reference on each call, so the settings object must outlive the page.
    return m_settings.UseYearPlan;
}

void WeekPlansPage::keyCellClicked(const QModelIndex &index)
{
    popupAtCell(m_weekDaysMenu, index);
}

void WeekPlansPage::rebuildWeekDaysMenu()
{
    // Cleared before the test below, so that a focused plan row leaves the menu empty and not with
    // the days of an earlier entry.
    m_weekDaysMenu->clear();
    const PlanTreeModel::Node node = focusedNode();
    if (!node.isEntry()) {
        return;
    }
    WeekPlansTreeModel *model = weekPlansModel();
    const int current = model->indexOf(node).data(Qt::EditRole).toInt();
    // Both ends belong to the choice: a range of 2 to 4 gives three items, for days 2, 3 and 4.
    for (int day = model->firstDayMin(node); day <= model->lastDay(node); ++day) {
        QAction *entry = addChoice(m_weekDaysMenu, {}, TWeekPlan::dayName(day), day == current);
        entry->setData(day);
        // The entry focused when the day is chosen takes it.
        connect(entry, &QAction::triggered, this, [this, day] {
            weekPlansModel()->setData(planModel()->indexOf(focusedNode()), day);
        });
    }
}

} // namespace Rlg
