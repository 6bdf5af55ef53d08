/*
 * Answers the generic plan tree's questions about plans, entry times and entry cycles from the
 * project's day plans, and writes edits back to them. Times take three forms on the way: the
 * plan's own double, whole minutes for comparing, and QTime for the picker. The pseudo-cycles are
 * told from working cycles by comparing pointers with the project's two objects.
 */
#include "ui/pages/dayplanstreemodel.h"

#include "ui/images.h"

#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tdayplan.h"

namespace Rlg {

namespace {

// Takes minutes since midnight: 90 becomes 5,400,000 ms, which is 01:30. The range is 0 to 1439;
// 1440 would give an invalid QTime.
QTime timeOfMinutes(int minutes)
{
    return QTime::fromMSecsSinceStartOfDay(minutes * 60 * 1000);
}

} // namespace

DayPlansTreeModel::DayPlansTreeModel(QObject *parent)
    : PlanTreeModel(false, parent)
{}

int DayPlansTreeModel::planCount() const
{
    return project() ? project()->DayPlans().Count() : 0;
}

TLinkedObject *DayPlansTreeModel::planAt(int plan) const
{
    return dayPlan(plan);
}

// Needs a project, which is not checked here. Without one planCount() is 0, so there is no plan
// index to ask for.
TDayPlan *DayPlansTreeModel::dayPlan(int plan) const
{
    return project()->DayPlanByIndex(plan);
}

QTime DayPlansTreeModel::lowerTime(Node node) const
{
    return timeOfMinutes(PlanTime::minutes(dayPlan(node.plan)->LowerTime(node.entry)));
}

QTime DayPlansTreeModel::upperTime(Node node) const
{
    return timeOfMinutes(PlanTime::minutes(dayPlan(node.plan)->UpperTime(node.entry)));
}

QList<TLinkedObject *> DayPlansTreeModel::targetChoices() const
{
    if (!project()) {
        return {};
    }
    QList<TLinkedObject *> choices{project()->CycleZhM(), project()->CycleOS()};
    for (TCycle *cycle : project()->Cycles()) {
        choices << cycle;
    }
    return choices;
}

QString DayPlansTreeModel::targetCaption(const TLinkedObject *target) const
{
    if (!project() || !target) {
        return {};
    }
    // The pseudo-cycles leave before the lookup below, so the cast and the index in Cycles()
    // concern working cycles, whose caption is built from name and index.
    if (target == project()->CycleZhM() || target == project()->CycleOS()) {
        return target->Name;
    }
    return caption(target->Name, project()->Cycles().IndexOf(static_cast<const TCycle *>(target)));
}

QIcon DayPlansTreeModel::targetIcon(const TLinkedObject *target) const
{
    if (!project() || !target) {
        return {};
    }
    if (target == project()->CycleZhM()) {
        return Images::anchorIcon(Images::Anchor::CycleZhM);
    }
    if (target == project()->CycleOS()) {
        return Images::anchorIcon(Images::Anchor::CycleOS);
    }
    return Images::anchorIcon(Images::Anchor::WorkingCycle);
}

QString DayPlansTreeModel::columnTitle(int column) const
{
    return column == KeyColumn ? QStringLiteral("Время") : QStringLiteral("Цикл");
}

// The same time goes out as text for display and as a QTime for editing, the type setKey() demands
// back.
QVariant DayPlansTreeModel::keyData(Node node, int role) const
{
    const double time = dayPlan(node.plan)->EntryTime(node.entry);
    switch (role) {
    case Qt::DisplayRole:
        return PlanTime::text(time);
    case Qt::EditRole:
        return PlanTime::toTime(time);
    }
    return {};
}

bool DayPlansTreeModel::setKey(Node node, const QVariant &value)
{
    // The type is tested before toTime() because QVariant would also convert a string to a time.
    if (value.typeId() != QMetaType::QTime || !value.toTime().isValid()) {
        return false;
    }
    // The picker sets hours and minutes; seconds are no part of a start.
    const QTime time = value.toTime();
    const int minutes = time.hour() * 60 + time.minute();
    TDayPlan *plan = dayPlan(node.plan);
    // Both bounds are inclusive and compared in whole minutes, so fractions in the stored doubles
    // cannot refuse a bound the picker offers. 10:30:45 counts as 630 and passes when the range is
    // 630 to 700.
    if (minutes < PlanTime::minutes(plan->LowerTime(node.entry))
        || minutes > PlanTime::minutes(plan->UpperTime(node.entry))) {
        return false;
    }
    // An unchanged minute is accepted without a write or a change notice.
    if (minutes != PlanTime::minutes(plan->EntryTime(node.entry))) {
        plan->SetEntryTime(node.entry, PlanTime::fromMinutes(minutes));
        entryChanged(node, KeyColumn);
    }
    return true;
}

// The cast is unchecked, so target has to be a cycle such as targetChoices() lists.
void DayPlansTreeModel::storeTarget(Node node, TLinkedObject *target)
{
    dayPlan(node.plan)->SetEntryCycle(node.entry, static_cast<TCycle *>(target));
}

TLinkedObjItem *DayPlansTreeModel::insertEntryAfter(Node node)
{
    return dayPlan(node.plan)->AddEntryAfter(node.entry);
}

void DayPlansTreeModel::appendPlan()
{
    project()->NewDayPlan();
}

void DayPlansTreeModel::removePlan(int plan)
{
    project()->DeleteDayPlan(plan);
}

} // namespace Rlg
