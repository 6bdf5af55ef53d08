/*
 * Presents the project's one year plan as a tree of entries, each with a start date and a week
 * plan. The plan holds its dates as floating-point numbers, and PlanTime converts them to and from
 * the QDate values the view and the editor use. Reads go straight to the plan; a new date is
 * checked against the entry's limits before it is stored and the change announced.
 */
#include "ui/pages/yearplantreemodel.h"

#include "ui/images.h"

#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tyearplan.h"

namespace Rlg {

YearPlanTreeModel::YearPlanTreeModel(QObject *parent)
    : PlanTreeModel(true, parent)
{}

int YearPlanTreeModel::planCount() const
{
    // One plan whenever there is a project. Without one the tree is empty, and yearPlan, which
    // does not test the pointer, must not be called.
    return project() ? 1 : 0;
}

TLinkedObject *YearPlanTreeModel::planAt(int) const
{
    // The index is ignored, since there is a single plan to return.
    return yearPlan();
}

TYearPlan *YearPlanTreeModel::yearPlan() const
{
    return project()->YearPlan();
}

QDate YearPlanTreeModel::lowerDate(Node node) const
{
    return PlanTime::toDate(yearPlan()->LowerDate(node.entry));
}

QDate YearPlanTreeModel::upperDate(Node node) const
{
    return PlanTime::toDate(yearPlan()->UpperDate(node.entry));
}

QList<TLinkedObject *> YearPlanTreeModel::targetChoices() const
{
    QList<TLinkedObject *> choices;
    if (project()) {
        for (TWeekPlan *plan : project()->WeekPlans()) {
            choices << plan;
        }
    }
    return choices;
}

QString YearPlanTreeModel::targetCaption(const TLinkedObject *target) const
{
    if (!project() || !target) {
        return {};
    }
    // The cast relies on the target being a week plan, as those from targetChoices are.
    return caption(target->Name,
                   project()->WeekPlans().IndexOf(static_cast<const TWeekPlan *>(target)));
}

QIcon YearPlanTreeModel::targetIcon(const TLinkedObject *) const
{
    return Images::anchorIcon(Images::Anchor::WeekPlan);
}

QString YearPlanTreeModel::columnTitle(int column) const
{
    return column == KeyColumn ? QStringLiteral("Дата") : QStringLiteral("План");
}

int YearPlanTreeModel::maxEntries() const
{
    return TYearPlan::MaxEntries;
}

QVariant YearPlanTreeModel::keyData(Node node, int role) const
{
    // A date a hair below midnight, as a stored date may be, shows as the
    // next day, as it does in the flash image and the passport.
    const QDate date = PlanTime::toRoundedDate(yearPlan()->EntryDate(node.entry));
    switch (role) {
    case Qt::DisplayRole:
        return date.toString(QStringLiteral("dd.MM"));
    case Qt::EditRole:
        return date;
    }
    return {};
}

bool YearPlanTreeModel::setKey(Node node, const QVariant &value)
{
    // An invalid QDate still has the right type, so its validity is tested separately before the
    // conversion.
    if (value.typeId() != QMetaType::QDate || !value.toDate().isValid()) {
        return false;
    }
    TYearPlan *plan = yearPlan();
    const double date = PlanTime::fromDate(value.toDate());
    // The new date, the limits and the stored date are compared as day numbers and not as raw
    // doubles, so fractions that give the same day number make no difference. A date on either
    // limit is accepted.
    const int day = PlanTime::days(date);
    if (day < PlanTime::days(plan->LowerDate(node.entry))
        || day > PlanTime::days(plan->UpperDate(node.entry))) {
        return false;
    }
    // Typing the day the entry already has succeeds without a write, so the stored value keeps its
    // exact fraction and no change is reported.
    if (day != PlanTime::days(plan->EntryDate(node.entry))) {
        plan->SetEntryDate(node.entry, date);
        entryChanged(node, KeyColumn);
    }
    return true;
}

void YearPlanTreeModel::storeTarget(Node node, TLinkedObject *target)
{
    // The cast expects one of the week plans offered by targetChoices.
    yearPlan()->SetEntryWeekPlan(node.entry, static_cast<TWeekPlan *>(target));
}

TLinkedObjItem *YearPlanTreeModel::insertEntryAfter(Node node)
{
    return yearPlan()->AddEntryAfter(node.entry);
}

} // namespace Rlg
