/*
 * Turns the day, week and year plans of a project into JSON arrays and fills a project's plans
 * from such arrays. Writing walks the plans in order and gives a reference as an index with the
 * name beside it (a pseudo-cycle by its name alone); reading follows the index and does not look
 * at the name beside it. Reading takes three steps for a plan's entries: decode and check the
 * whole list into a vector, grow the plan to that many entries, then set the values. A bad entry
 * is therefore refused before the plan's entries are touched. References are resolved against what
 * the project holds at that moment, so day plans come before week plans and week plans before the
 * year plan.
 */
#include "core/io/json/plansjson.h"

#include "core/io/json/jsoninput.h"
#include "core/io/json/projectjsonformat.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"

#include <QJsonObject>
#include <QTime>

#include <cmath>
#include <utility>
#include <vector>

namespace Rlg {

namespace {

// Day plans choose a cycle by one byte, 254 and 255 being the pseudo-cycles.
constexpr int MaxDayPlanCycles = 254;

// A list of named plans, each as its name and its entries (one object per
// entry from writeEntry(plan, index)).
template<typename Plans, typename WriteEntry>
QJsonArray writeNamedPlans(const Plans &plans, WriteEntry writeEntry)
{
    QJsonArray result;
    for (const auto *plan : plans) {
        QJsonArray entries;
        // The callback gets the plan and the index of one entry, so the callers differ only in
        // what an entry looks like; the list keeps the order of the plan's entries.
        for (int i = 0; i < plan->ItemCount(); ++i) {
            entries.append(writeEntry(*plan, i));
        }
        // The array goes into the object after the loop has filled it: insert stores a value, and
        // entries appended to the local array later would not reach the object.
        QJsonObject object;
        object.insert(QStringLiteral("name"), plan->Name);
        object.insert(QStringLiteral("entries"), entries);
        result.append(object);
    }
    return result;
}

} // namespace

// An entry at exactly 08:30 on an ordinary cycle with index 2 becomes time "08:30" (minute 510),
// cycle 2 and the cycle's name.
QJsonArray PlansJson::WriteDayPlans(const Project &project)
{
    return writeNamedPlans(project.DayPlans(), [&](const TDayPlan &plan, int i) {
        QJsonObject entry;
        // The minute the controller gets, as rlgtool show prints it.
        const double time = plan.EntryTime(i);
        const int minute = PlanTime::clockMinutes(time);
        entry.insert(QStringLiteral("time"), ProjectJson::minuteText(minute));
        // The comparison is exact, with no tolerance: a double that differs from the canonical one
        // in its last bit still gets a timeExact, so the text loses nothing of the stored value.
        if (time != PlanTime::fromMinutes(minute)) {
            entry.insert(QStringLiteral("timeExact"), time);
        }
        const TCycle *cycle = plan.EntryCycle(i);
        // The pseudo-cycles are recognised by identity, not by name, so an ordinary cycle that
        // happens to bear the same name still goes out as an index. They are written as text
        // because the reader takes a number for an index among the project's cycles.
        if (cycle == project.CycleOS() || cycle == project.CycleZhM()) {
            entry.insert(QStringLiteral("cycle"), cycle->Name);
        } else {
            entry.insert(QStringLiteral("cycle"), project.Cycles().IndexOf(cycle));
            // The name is there for people who read the file. ReadDayPlans accepts the key without
            // comparing it with the cycle the index gives.
            entry.insert(QStringLiteral("cycleName"), cycle->Name);
        }
        return entry;
    });
}

QJsonArray PlansJson::WriteWeekPlans(const Project &project)
{
    return writeNamedPlans(project.WeekPlans(), [&](const TWeekPlan &plan, int i) {
        const TDayPlan *dayPlan = plan.EntryDayPlan(i);
        QJsonObject entry;
        // The text comes from the same function that weekdayFromText searches, so what is written
        // here is what the reader recognises.
        entry.insert(QStringLiteral("day"), TWeekPlan::dayName(plan.EntryDay(i)));
        entry.insert(QStringLiteral("dayPlan"), project.DayPlans().IndexOf(dayPlan));
        entry.insert(QStringLiteral("dayPlanName"), dayPlan->Name);
        return entry;
    });
}

// There is one year plan and no name is written for it, so the result is the bare list of entries
// without the name and entries keys of the named plans.
QJsonArray PlansJson::WriteYearPlan(const Project &project)
{
    QJsonArray result;
    const TYearPlan *plan = project.YearPlan();
    for (int i = 0; i < plan->ItemCount(); ++i) {
        const double date = plan->EntryDate(i);
        const int days = PlanTime::days(date);
        const TWeekPlan *weekPlan = plan->EntryWeekPlan(i);
        QJsonObject entry;
        entry.insert(QStringLiteral("date"), ProjectJson::dateText(days));
        // The double 36526.0 (1 January 2000) equals its whole day and needs no dateExact. A date
        // with a fraction, such as 36526.5, gets one whichever way it is turned into a whole
        // number, since no int equals it.
        if (date != double(days)) {
            entry.insert(QStringLiteral("dateExact"), date);
        }
        entry.insert(QStringLiteral("weekPlan"), project.WeekPlans().IndexOf(weekPlan));
        entry.insert(QStringLiteral("weekPlanName"), weekPlan->Name);
        result.append(entry);
    }
    return result;
}

namespace {

// A list of named plans: the first element fills the plan every project
// has (planAt(0)), each further one a new plan; readEntries gets the plan
// and its entry list when the element has one.
template<typename Plan, typename PlanAt, typename ReadEntries>
void readNamedPlans(const JsonInput &list, PlanAt planAt, ReadEntries readEntries)
{
    if (!list.isPresent()) {
        return;
    }
    // A list that is given must have at least one element, because element 0 describes a plan that
    // is there already. An empty array is thus refused, while an absent key is accepted above.
    const int count = list.arraySize(1, ProjectJson::MaxCount);
    for (int index = 0; index < count; ++index) {
        const JsonInput input = list.element(index);
        input.expectObject({u"name", u"entries"});
        // From index 1 on this call creates a plan, so it must run exactly once for each element
        // and in the order of the list; later lists refer to the plans by index.
        Plan *plan = planAt(index);
        // The name and the entries are independent of each other: an element that leaves one out
        // keeps what the plan had for it, and an empty object is a valid element.
        if (const JsonInput name = input.member(u"name"); name.isPresent()) {
            plan->Name = ProjectJson::fileText(name, ProjectJson::MaxNameBytes);
        }
        if (const JsonInput entries = input.member(u"entries"); entries.isPresent()) {
            readEntries(*plan, entries);
        }
    }
}

// Grows a plan of one entry to count entries, each added after the last;
// beforeAdding(i) runs before the entry after i is added.
template<typename Plan, typename BeforeAdding>
void addEntries(Plan &plan, const JsonInput &entries, int count, BeforeAdding beforeAdding)
{
    // The plan has its entry 0 already, so count entries take count - 1 additions. For 3 entries
    // the order is beforeAdding(0), AddEntryAfter(0), beforeAdding(1), AddEntryAfter(1). A plan
    // that starts with more than one entry would end up with too many.
    for (int i = 1; i < count; ++i) {
        beforeAdding(i - 1);
        // The plan may refuse an addition. The error then names element i, the one the new entry
        // was meant for.
        if (!plan.AddEntryAfter(i - 1)) {
            entries.element(i).fail(QStringLiteral("запись не может быть добавлена"));
        }
    }
}

// For plans whose last entry needs no preparation before the next one is added, as the week plans
// and the year plan.
template<typename Plan>
void addEntries(Plan &plan, const JsonInput &entries, int count)
{
    addEntries(plan, entries, count, [](int) {});
}

} // namespace

// Times must rise strictly within a plan: 06:00 after 07:00 is refused, and so is a second 06:00.
// The order is checked on the written minute, and a timeExact must fall within that same minute,
// so it cannot upset the order.
void PlansJson::ReadDayPlans(const JsonInput &list, Project &project)
{
    const auto planAt = [&](int index) {
        // Index 0 is the day plan the project has from the start; the others are created here, so
        // a list of three elements makes two new plans.
        return index == 0 ? project.DayPlanByIndex(0) : project.NewDayPlan();
    };
    readNamedPlans<TDayPlan>(list, planAt, [&](TDayPlan &plan, const JsonInput &entries) {
        const int entryCount = entries.arraySize(1, ProjectJson::MaxCount);
        std::vector<std::pair<double, TCycle *>> values;
        // One below the first minute of the day, so that a first entry at 00:00 passes the test
        // for rising times.
        int previousMinute = -1;
        for (int i = 0; i < entryCount; ++i) {
            const JsonInput entry = entries.element(i);
            entry.expectObject({u"time", u"timeExact", u"cycle", u"cycleName"});
            const JsonInput timeInput = entry.member(u"time");
            const QString text = timeInput.toString();
            const int minute = ProjectJson::minuteFromText(text);
            // A missing time or one that is not a string has been refused by toString already; a
            // negative minute means a string that does not have the form of a time.
            if (minute < 0) {
                timeInput.fail(QStringLiteral("ожидается время «чч:мм» от 00:00 до 23:59, а не %1")
                                   .arg(JsonInput::describe(timeInput.value())));
            }
            if (minute <= previousMinute) {
                timeInput.fail(QStringLiteral("время %1 должно быть позже %2 (записи перед ней)")
                                   .arg(text, ProjectJson::minuteText(previousMinute)));
            }
            previousMinute = minute;
            double time = PlanTime::fromMinutes(minute);
            if (const JsonInput exact = entry.member(u"timeExact"); exact.isPresent()) {
                time = exact.toDouble();
                // The range test stands first and ends the condition when it holds, so a huge
                // number does not reach PlanTime::minutes. The second test ties the exact value to
                // the text beside it: next to "08:30" it has to give minute 510.
                if (std::abs(time) > 2.0 || PlanTime::minutes(time) != minute) {
                    exact.fail(QStringLiteral("%1 — не время %2")
                                   .arg(JsonInput::describe(exact.value()), text));
                }
                // The controller keeps hours and minutes: a time between two
                // minutes would be cut to the earlier one there.
                if (PlanTime::toTime(time) != QTime(minute / 60, minute % 60)) {
                    exact.fail(QStringLiteral("%1 — не целое число минут: контроллер хранит "
                                              "время с точностью до минуты")
                                   .arg(JsonInput::describe(exact.value())));
                }
            }

            const JsonInput cycleInput = entry.member(u"cycle");
            TCycle *cycle = nullptr;
            if (cycleInput.value().isString()) {
                const QString name = cycleInput.toString();
                // Only the two pseudo-cycle names are looked up. The name of an ordinary cycle
                // leaves the pointer null and ends in the message below, because ordinary cycles
                // are chosen by index.
                cycle = name == TCycle::osName()    ? project.CycleOS()
                        : name == TCycle::zhmName() ? project.CycleZhM()
                                                    : nullptr;
            }
            // Three cases end here: an absent key, a string that names no pseudo-cycle, and a
            // value of another type. A number goes on to the index check.
            if (!cycle && !cycleInput.value().isDouble()) {
                // An absent key is told apart first, so that the message says the value is missing
                // instead of describing an undefined one.
                if (!cycleInput.isPresent()) {
                    cycleInput.fail(QStringLiteral("значение не задано"));
                }
                cycleInput.fail(QStringLiteral("ожидается номер цикла, «%1» или «%2», а не %3")
                                    .arg(TCycle::osName(),
                                         TCycle::zhmName(),
                                         JsonInput::describe(cycleInput.value())));
            }
            if (!cycle) {
                const int index = cycleInput.toIndex(project.CycleCount(), QStringLiteral("цикл"));
                // toIndex has shown that the cycle exists; this limit is about what the byte in
                // the project file can name. With 255 cycles, index 254 exists and is still
                // refused, as 254 stands for a pseudo-cycle there; 253 is the last one accepted.
                if (index >= MaxDayPlanCycles) {
                    cycleInput.fail(QStringLiteral("в файле проекта суточные планы выбирают "
                                                   "только циклы с 0 по %1")
                                        .arg(MaxDayPlanCycles - 1));
                }
                cycle = project.CycleByIndex(index);
            }
            values.emplace_back(time, cycle);
        }
        // The entries are added first, each after the last, then given
        // their values. While they are added, the last one stands at an
        // early minute so that there is always room after it.
        addEntries(plan, entries, entryCount, [&](int last) {
            // Entries 0, 1 and 2 stand at 00:00, 00:01 and 00:02 while the plan grows. With the
            // most entries a list may have, 255, the last one moved is entry 253, at 04:13, so the
            // provisional times stay well inside the day.
            plan.SetEntryTime(last, PlanTime::fromMinutes(last));
        });
        // The plan has as many entries as values has elements by now, since addEntries throws when
        // it cannot add one; the same index serves both.
        for (int i = 0; i < entryCount; ++i) {
            plan.SetEntryTime(i, values[size_t(i)].first);
            plan.SetEntryCycle(i, values[size_t(i)].second);
        }
    });
}

void PlansJson::ReadWeekPlans(const JsonInput &list, Project &project)
{
    const auto planAt = [&](int index) {
        return index == 0 ? project.WeekPlanByIndex(0) : project.NewWeekPlan();
    };
    readNamedPlans<TWeekPlan>(list, planAt, [&](TWeekPlan &plan, const JsonInput &entries) {
        // Days must rise strictly and there are MaxEntries of them to choose from, so a longer
        // list could not pass the checks below anyway; the limit refuses it at once, at the place
        // of the list.
        const int entryCount = entries.arraySize(1, TWeekPlan::MaxEntries);
        std::vector<std::pair<int, TDayPlan *>> values;
        int previousDay = -1;
        for (int i = 0; i < entryCount; ++i) {
            const JsonInput entry = entries.element(i);
            entry.expectObject({u"day", u"dayPlan", u"dayPlanName"});
            const JsonInput dayInput = entry.member(u"day");
            const QString text = dayInput.toString();
            const int day = ProjectJson::weekdayFromText(text);
            if (day < 0) {
                dayInput.fail(QStringLiteral("ожидается день недели Пн, Вт, Ср, Чт, Пт, Сб или "
                                             "Вс, а не %1")
                                  .arg(JsonInput::describe(dayInput.value())));
            }
            // A plan may leave days out: Пн followed by Сб is accepted, while Сб followed by Пн,
            // or Пн given twice, is refused. With previousDay at -1 the first entry may be any
            // weekday.
            if (day <= previousDay) {
                dayInput.fail(QStringLiteral("день %1 должен идти после %2 (записи перед ней)")
                                  .arg(text, TWeekPlan::dayName(previousDay)));
            }
            previousDay = day;
            // The dayPlan key is required: when it is absent, member gives an undefined input and
            // toIndex reports the key as missing.
            const int dayPlan = entry.member(u"dayPlan")
                                    .toIndex(project.DayPlans().Count(),
                                             QStringLiteral("суточный план"));
            values.emplace_back(day, project.DayPlanByIndex(dayPlan));
        }
        // No preparation between additions is needed here. The days and day plans the new entries
        // start with do not matter, as the loop below sets both for each entry.
        addEntries(plan, entries, entryCount);
        for (int i = 0; i < entryCount; ++i) {
            plan.SetEntryDay(i, values[size_t(i)].first);
            plan.SetEntryDayPlan(i, values[size_t(i)].second);
        }
    });
}

// The list is the year plan's own entry list, so it is read directly and not through
// readNamedPlans; an absent list and an empty one are treated as they are there.
void PlansJson::ReadYearPlan(const JsonInput &list, Project &project)
{
    if (!list.isPresent()) {
        return;
    }
    const int count = list.arraySize(1, ProjectJson::MaxCount);
    TYearPlan *plan = project.YearPlan();
    std::vector<std::pair<double, TWeekPlan *>> values;
    int previousDays = -1;
    for (int i = 0; i < count; ++i) {
        const JsonInput entry = list.element(i);
        entry.expectObject({u"date", u"dateExact", u"weekPlan", u"weekPlanName"});
        const JsonInput dateInput = entry.member(u"date");
        const QString text = dateInput.toString();
        const int days = ProjectJson::daysFromDateText(text);
        if (days < 0) {
            dateInput.fail(QStringLiteral("ожидается дата «дд.мм» 2000 года (с 01.01 по 31.12), "
                                          "а не %1")
                               .arg(JsonInput::describe(dateInput.value())));
        }
        // Dates are compared as day numbers, not as text: 31.01 (36556) comes before 01.02
        // (36557), although the strings sort the other way round.
        if (days <= previousDays) {
            dateInput.fail(QStringLiteral("дата %1 должна быть позже %2 (записи перед ней)")
                               .arg(text, ProjectJson::dateText(previousDays)));
        }
        previousDays = days;
        double date = days;
        if (const JsonInput exact = entry.member(u"dateExact"); exact.isPresent()) {
            date = exact.toDouble();
            // As with timeExact, the distance is tested first, so that a value far from the
            // written day is refused without being converted by PlanTime::days.
            if (std::abs(date - days) > 2.0 || PlanTime::days(date) != days) {
                exact.fail(
                    QStringLiteral("%1 — не дата %2").arg(JsonInput::describe(exact.value()), text));
            }
            // A value that falls on the right day may still carry a fraction, such as 36526.25
            // beside 01.01, and is refused here. A dateExact that gets past this test equals the
            // whole day, so it confirms the date and does not change it.
            if (date != double(days)) {
                exact.fail(QStringLiteral("%1 — не целое число дней: контроллер хранит дату "
                                          "с точностью до дня")
                               .arg(JsonInput::describe(exact.value())));
            }
        }
        const int weekPlan = entry.member(u"weekPlan")
                                 .toIndex(project.WeekPlans().Count(),
                                          QStringLiteral("недельный план"));
        values.emplace_back(date, project.WeekPlanByIndex(weekPlan));
    }
    // Each element has been checked by now and only the plan itself can still refuse an entry. The
    // list serves here only to name the place of such a refusal.
    addEntries(*plan, list, count);
    for (int i = 0; i < count; ++i) {
        plan->SetEntryDate(i, values[size_t(i)].first);
        plan->SetEntryWeekPlan(i, values[size_t(i)].second);
    }
}

} // namespace Rlg
