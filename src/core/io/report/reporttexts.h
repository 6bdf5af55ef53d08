#pragma once

// The values the passport shows, shared by the data script "General.js" and
// the PDF passport so that both say the same: display names of cycles and
// plans, the code tables of the report, plan times and dates as text, which
// timing values of a head are listed, and texts as JavaScript literals.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <vector>

namespace Rlg {

class Project;
class TCycle;
class TTrend;
class TTrendGroup;
struct TModelOutput;

namespace ReportText {

// The stored name without leading and trailing blanks; "Рабочий цикл № %d",
// "Суточный план № %d" or "Недельный план № %d" (index + 1) when that is
// empty or the stored name is the default name of a new object.
QString CycleName(const Project &project, int index);
QString DayPlanName(const Project &project, int index);
QString WeekPlanName(const Project &project, int index);

// 0 vehicle (and any kind not listed), 1 pedestrian, 2 pedestrian with sound,
// 3 arrow, 4 tram, 5 call panel, 6 arrow with sound.
int DirectionKindCode(const TTrendGroup &direction);
// 0 red, 1 yellow, 2 green (red wins over green, green over yellow).
int OutputColourCode(const TModelOutput &output);
// A day plan entry's cycle: its number in the cycles list (index + 1), -1
// for "ЖМ", -2 for "ОС"; 0 for a cycle the project does not hold.
int CycleCode(const Project &project, const TCycle *cycle);

// "hh:nn:ss" of a plan time, rounded to whole milliseconds first.
QString TimeText(double time);
// "dd mmmm" of a plan date: the day with two digits and the month's name in
// Russian, capitalised and in the nominative ("01 Январь").
QString DateText(double date);
QString MonthName(int month);
// "dd.mm.yyyy hh:nn:ss".
QString CreationDateText(const QDateTime &time);

// The timing indexes listed for a head: 2, 3, 4, 7 and 8, each when its
// value is above 0 and differs from the next index's value.
std::vector<int> ListedTimings(const TTrend &head);

// text in Windows-1251 as the inside of a single-quoted JavaScript string:
// a backslash before \ and ', the bytes 00 to 1F and 7F as \xNN with
// upper-case hexadecimal digits, every other byte as it is.
QByteArray JsLiteral(QStringView text);

} // namespace ReportText

} // namespace Rlg
