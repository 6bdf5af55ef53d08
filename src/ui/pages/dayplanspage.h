#pragma once

// DayPlansPage: the day plans page (tsDayPlans) with its tree (vtDayPlans).
// An entry's time opens the time picker ("HH:mm"), limited to the range the
// entry's neighbours leave; its cycle opens PopupCycles.

#include "ui/pages/plantreepage.h"

namespace Rlg {

class DayPlansTreeModel;

class DayPlansPage : public PlanTreePage
{
    Q_OBJECT

public:
    explicit DayPlansPage(MenuStyle *menuStyle, QWidget *parent = nullptr);

    DayPlansTreeModel *dayPlansModel() const;

    // The day plan of the focused node, or -1.
    int SelectedDayPlan() const { return focusedNode().plan; }
    // The focused entry within it; -1 when a plan (or nothing) is focused.
    int SelectedDayEntry() const { return focusedNode().entry; }

protected:
    void keyCellClicked(const QModelIndex &index) override;
};

} // namespace Rlg
