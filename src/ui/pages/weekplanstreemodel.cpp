/*
 * Feeds the project's week plans and their entries to the shared plan tree model. A node carries a
 * plan index and an entry index, and the overrides turn them into calls on the matching week plan.
 * Nothing is cached here, so each read shows the project as it stands. A new weekday is checked
 * against the range the plan gives for that entry, then stored and announced.
 */
#include "ui/pages/weekplanstreemodel.h"

#include "ui/images.h"

#include "core/model/project.h"
#include "core/model/tweekplan.h"

#include <QColor>

namespace Rlg {

namespace {

// Days count from 0, so keyData colours 5 and 6 and leaves 4 in the default colour.
constexpr int Saturday = 5;

} // namespace

WeekPlansTreeModel::WeekPlansTreeModel(QObject *parent)
    : PlanTreeModel(false, parent)
{}

int WeekPlansTreeModel::planCount() const
{
    return project() ? project()->WeekPlans().Count() : 0;
}

TLinkedObject *WeekPlansTreeModel::planAt(int plan) const
{
    return weekPlan(plan);
}

TWeekPlan *WeekPlansTreeModel::weekPlan(int plan) const
{
    // Needs a project: the pointer is not tested here. Without one planCount gives 0, so no plan
    // index is valid.
    return project()->WeekPlanByIndex(plan);
}

int WeekPlansTreeModel::firstDayMin(Node node) const
{
    return weekPlan(node.plan)->FirstDayMin(node.entry);
}

int WeekPlansTreeModel::lastDay(Node node) const
{
    return weekPlan(node.plan)->LastDay(node.entry);
}

QList<TLinkedObject *> WeekPlansTreeModel::targetChoices() const
{
    QList<TLinkedObject *> choices;
    if (project()) {
        for (TDayPlan *plan : project()->DayPlans()) {
            choices << plan;
        }
    }
    return choices;
}

QString WeekPlansTreeModel::targetCaption(const TLinkedObject *target) const
{
    if (!project() || !target) {
        return {};
    }
    // The cast relies on the target being a day plan, as those from targetChoices are. Its
    // position in the project's list goes into the caption along with the name.
    return caption(target->Name,
                   project()->DayPlans().IndexOf(static_cast<const TDayPlan *>(target)));
}

QIcon WeekPlansTreeModel::targetIcon(const TLinkedObject *) const
{
    return Images::anchorIcon(Images::Anchor::DayPlan);
}

QString WeekPlansTreeModel::columnTitle(int column) const
{
    return column == KeyColumn ? QStringLiteral("ДН") : QStringLiteral("План");
}

QIcon WeekPlansTreeModel::planIcon() const
{
    return Images::anchorIcon(Images::Anchor::WeekPlan);
}

int WeekPlansTreeModel::maxEntries() const
{
    return TWeekPlan::MaxEntries;
}

QVariant WeekPlansTreeModel::keyData(Node node, int role) const
{
    const int day = weekPlan(node.plan)->EntryDay(node.entry);
    switch (role) {
    case Qt::DisplayRole:
        return TWeekPlan::dayName(day);
    case Qt::EditRole:
        return day;
    case Qt::ForegroundRole:
        return day >= Saturday ? QVariant(weekendColor()) : QVariant();
    }
    return {};
}

bool WeekPlansTreeModel::setKey(Node node, const QVariant &value)
{
    // The variant must hold an int itself; a string such as "3" is refused although it could be
    // converted.
    if (value.typeId() != QMetaType::Int) {
        return false;
    }
    const int day = value.toInt();
    // The limits themselves are allowed: with a range of 2 to 4, days 1 and 5 are refused and the
    // plan stays untouched.
    if (day < firstDayMin(node) || day > lastDay(node)) {
        return false;
    }
    TWeekPlan *plan = weekPlan(node.plan);
    // Setting the day the entry already has succeeds, but neither writes to the plan nor reports a
    // change.
    if (day != plan->EntryDay(node.entry)) {
        plan->SetEntryDay(node.entry, day);
        entryChanged(node, KeyColumn);
    }
    return true;
}

void WeekPlansTreeModel::storeTarget(Node node, TLinkedObject *target)
{
    weekPlan(node.plan)->SetEntryDayPlan(node.entry, static_cast<TDayPlan *>(target));
}

TLinkedObjItem *WeekPlansTreeModel::insertEntryAfter(Node node)
{
    return weekPlan(node.plan)->AddEntryAfter(node.entry);
}

void WeekPlansTreeModel::appendPlan()
{
    project()->NewWeekPlan();
}

void WeekPlansTreeModel::removePlan(int plan)
{
    project()->DeleteWeekPlan(plan);
}

} // namespace Rlg
