#pragma once

// WeekPlansPage: the week plans page (tsWeekPlans) with its tree
// (vtWeekPlans). An entry's weekday opens PopupWeekDays (the days from
// FirstDayMin to LastDay of the entry), its day plan PopupDayPlans. Week
// plans are added and deleted only where the catalogue allows a year plan;
// entries always.

#include "ui/pages/plantreepage.h"

namespace Rlg {

struct AppSettings;
class WeekPlansTreeModel;

class WeekPlansPage : public PlanTreePage
{
    Q_OBJECT

public:
    WeekPlansPage(const AppSettings &settings, MenuStyle *menuStyle, QWidget *parent = nullptr);

    WeekPlansTreeModel *weekPlansModel() const;
    QMenu *weekDaysMenu() const { return m_weekDaysMenu; }

    int SelectedWeekPlan() const { return focusedNode().plan; }
    int SelectedWeekEntry() const { return focusedNode().entry; }

protected:
    bool plansEditable() const override;
    void keyCellClicked(const QModelIndex &index) override;

private:
    void rebuildWeekDaysMenu();

    const AppSettings &m_settings;
    QMenu *m_weekDaysMenu;
};

} // namespace Rlg
