/*
 * Converts model values into the texts and numeric codes of the report. Names, times and dates
 * come out as QString, while JsLiteral makes the final step to escaped Windows-1251 bytes for the
 * script. The functions keep no state, so they can be called in any order. The numeric codes are a
 * contract with whatever reads the report, so changing one means changing its readers too.
 */
#include "core/io/report/reporttexts.h"

#include "core/bytes/cp1251.h"
#include "core/model/directionkinds.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tmodel.h"
#include "core/model/ttram.h"

#include <array>

namespace Rlg::ReportText {

namespace {

// The number shown is the position plus one, so a blank name at index 2 becomes "Рабочий цикл №
// 3". It follows the position: moving an unnamed object in its list changes its displayed name.
QString displayName(const QString &stored,
                    const QString &defaultName,
                    const QString &numbered,
                    int index)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty() || stored == defaultName) {
        return numbered.arg(index + 1);
    }
    return trimmed;
}

// Month 1 stands at position 0. The names are fixed here, so the system's locale does not affect
// them.
constexpr std::array<QStringView, 12> MonthNames = {u"Январь",
                                                    u"Февраль",
                                                    u"Март",
                                                    u"Апрель",
                                                    u"Май",
                                                    u"Июнь",
                                                    u"Июль",
                                                    u"Август",
                                                    u"Сентябрь",
                                                    u"Октябрь",
                                                    u"Ноябрь",
                                                    u"Декабрь"};

} // namespace

QString CycleName(const Project &project, int index)
{
    return displayName(project.CycleByIndex(index)->Name,
                       TCycle::newCycleName(),
                       QStringLiteral("Рабочий цикл № %1"),
                       index);
}

QString DayPlanName(const Project &project, int index)
{
    return displayName(project.DayPlanByIndex(index)->Name,
                       TDayPlan::newDayPlanName(),
                       QStringLiteral("Суточный план № %1"),
                       index);
}

QString WeekPlanName(const Project &project, int index)
{
    return displayName(project.WeekPlanByIndex(index)->Name,
                       TWeekPlan::newWeekPlanName(),
                       QStringLiteral("Недельный план № %1"),
                       index);
}

int DirectionKindCode(const TTrendGroup &direction)
{
    // Kinds are told apart by address, not by content. This needs kind() to return the shared
    // static Kind object itself; a copy would match none of the tests and end as 0.
    const TDirectionKind *kind = &direction.kind();
    if (kind == &TWalkman::Kind) {
        return 1;
    }
    if (kind == &TWalkmanGB::Kind) {
        return 2;
    }
    if (kind == &TArrow::Kind) {
        return 3;
    }
    if (kind == &TTram::Kind) {
        return 4;
    }
    if (kind == &TCall::Kind) {
        return 5;
    }
    if (kind == &TArrowGB::Kind) {
        return 6;
    }
    return 0;
}

int OutputColourCode(const TModelOutput &output)
{
    if (output.isRed()) {
        return 0;
    }
    return output.isGreen() ? 2 : 1;
}

int CycleCode(const Project &project, const TCycle *cycle)
{
    // The two special cycles are tested before the list is searched, so they get their negative
    // codes whatever the search would return.
    if (cycle == project.CycleZhM()) {
        return -1;
    }
    if (cycle == project.CycleOS()) {
        return -2;
    }
    return project.Cycles().IndexOf(cycle) + 1;
}

QString TimeText(double time)
{
    return PlanTime::toTime(time).toString(QStringLiteral("hh:mm:ss"));
}

QString DateText(double date)
{
    const QDate day = PlanTime::toRoundedDate(date);
    // The day is padded to two digits, 5 becoming "05". An invalid QDate has day 0 and month 0,
    // which gives "00 " with an empty month name.
    return QStringLiteral("%1 %2")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(MonthName(day.month()));
}

QString MonthName(int month)
{
    return month >= 1 && month <= 12 ? MonthNames[size_t(month - 1)].toString() : QString();
}

QString CreationDateText(const QDateTime &time)
{
    return time.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

std::vector<int> ListedTimings(const TTrend &head)
{
    std::vector<int> listed;
    // Each value is compared with its successor, so indexes up to 9 are read. For values 3, 3, 5
    // and 0 at indexes 2 to 5, index 2 is dropped because it equals index 3, while 3 and 4 are
    // listed.
    for (int k : {2, 3, 4, 7, 8}) {
        if (head.GetTiming(k) > 0 && head.GetTiming(k + 1) != head.GetTiming(k)) {
            listed.push_back(k);
        }
    }
    return listed;
}

QByteArray JsLiteral(QStringView text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    const QByteArray bytes = toCp1251(text);
    QByteArray literal;
    literal.reserve(bytes.size());
    for (const char c : bytes) {
        // char may be signed, and Cyrillic bytes such as C0 would then be negative and pass the
        // test for being below 0x20. The unsigned copy keeps them out of the escape branch.
        const auto byte = uchar(c);
        if (c == '\\' || c == '\'') {
            literal.append('\\').append(c);
        } else if (byte < 0x20 || byte == 0x7f) {
            // A line feed becomes \x0A. JavaScript reads exactly two digits after \x, so a digit
            // that follows in the text is not drawn into the escape.
            literal.append("\\x").append(Hex[byte >> 4]).append(Hex[byte & 0xf]);
        } else {
            literal.append(c);
        }
    }
    return literal;
}

} // namespace Rlg::ReportText
