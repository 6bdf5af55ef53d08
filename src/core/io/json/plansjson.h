#pragma once

// PlansJson: the day plans, week plans and year plan in the project's JSON
// form (docs/PROJECT_JSON.md). Times are written "hh:mm" (the minute the
// controller gets: seconds dropped), weekdays "Пн" to "Вс", dates "dd.mm",
// each with the stored double beside it ("timeExact", "dateExact") only when
// that is not the canonical value of the minute or day. On input a stored
// value must be a whole minute or a whole day, as the controller keeps them
// (a project file may hold others; its JSON then does not build). Cycles, day plans and week plans are referred to by their index, the
// pseudo-cycles by their names "ОС" and "ЖМ".
//
// Reading fills the plans a new project has and creates the others through
// the plans' own operations; the cycles, the day plans and the week plans
// referred to must exist by then. An absent list leaves the project's plans
// as they are. A bad value ends in an RlgError naming its place.

#include <QJsonArray>

namespace Rlg {

class JsonInput;
class Project;

class PlansJson
{
public:
    static QJsonArray WriteDayPlans(const Project &project);
    static QJsonArray WriteWeekPlans(const Project &project);
    static QJsonArray WriteYearPlan(const Project &project);

    static void ReadDayPlans(const JsonInput &list, Project &project);
    static void ReadWeekPlans(const JsonInput &list, Project &project);
    static void ReadYearPlan(const JsonInput &list, Project &project);
};

} // namespace Rlg
