#pragma once

// YearPlanPage: the year plan page (tsYearPlan) with its tree (vtYearPlan),
// reachable only where the catalogue allows a year plan. An entry's date
// opens the date picker ("dd.MM"), limited to the range the entry's
// neighbours leave; its week plan opens PopupWeekPlans. Entries are added
// while the year plan has room (at most 365 entries) and deleted while more
// than one is left.

#include "ui/pages/plantreepage.h"

namespace Rlg {

struct AppSettings;
class YearPlanTreeModel;

class YearPlanPage : public PlanTreePage
{
    Q_OBJECT

public:
    YearPlanPage(const AppSettings &settings, MenuStyle *menuStyle, QWidget *parent = nullptr);

    YearPlanTreeModel *yearPlanModel() const;

    // The focused entry, or -1.
    int SelectedYearEntry() const { return focusedNode().entry; }

protected:
    bool plansEditable() const override { return false; }
    bool entriesEditable() const override;
    void keyCellClicked(const QModelIndex &index) override;

private:
    const AppSettings &m_settings;
};

} // namespace Rlg
