/*
 * Turns the project's day, week and year plans into binary records and validates them on the way.
 * The order of the three stages matters: week entries hold the offsets of day records and year
 * entries those of week records, so each stage needs the offsets collected by the one before it.
 * Each record is opened at the buffer's position, filled by absolute offset and then closed, which
 * moves the position on. An exception leaves the records written so far in the buffer.
 */
#include "core/io/flash/flashplanwriter.h"

#include "core/io/flash/flashimagebuffer.h"
#include "core/io/flash/flashimagelayout.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"
#include "core/rlgerror.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <vector>

namespace Rlg {

using namespace FlashImageLayout;

namespace {

// Beyond a few thousand years a stored value is no plan time or date at all.
constexpr double PlausibleDays = 3.0e6;

// One decimal digit per half byte: 59 becomes 5 << 4 | 9, that is 0x59. The value must lie in 0 to
// 99, which hours and minutes do.
quint8 bcd(int value)
{
    return quint8((value / 10) << 4 | value % 10);
}

// The finite test is needed beside the range test, because every comparison with NaN is false and
// NaN would pass the latter. Both come before the conversion, so PlanTime sees only plausible
// numbers.
QTime planTime(double time)
{
    if (!std::isfinite(time) || std::abs(time) > PlausibleDays) {
        throw RlgError(QStringLiteral("Неверное время в суточном плане"));
    }
    return PlanTime::toTime(time);
}

QDate planDate(double date)
{
    if (!std::isfinite(date) || std::abs(date) > PlausibleDays) {
        throw RlgError(QStringLiteral("Неверная дата в годовом плане"));
    }
    return PlanTime::toRoundedDate(date);
}

// Opens a record at the buffer's position with its length byte.
int beginRecord(FlashImageBuffer &buffer, int entryLength, int entries)
{
    // The position stays on the record's start until endRecord, so the caller places entry i at
    // offset + 1 + entryLength * i, just past the length byte.
    const int offset = buffer.pos();
    buffer.put8(offset, quint8(PlanRecordOverhead + entryLength * entries));
    return offset;
}

void endRecord(FlashImageBuffer &buffer, int offset)
{
    // Sealing comes after all entries are in place. The distance to advance is read back from the
    // length byte that beginRecord stored.
    buffer.sealRecord(offset);
    buffer.advance(buffer.byteAt(offset));
}

} // namespace

void FlashPlanWriter::write(const Project &project, FlashImageBuffer &buffer)
{
    // The two special cycles are tested first, so their fixed codes win over any list index. For
    // the others, the first cycle in the list gets code 1.
    const auto cycleCode = [&project](const TCycle *cycle) -> quint8 {
        if (cycle == project.CycleZhM()) {
            return ZhMCycleCode;
        }
        if (cycle == project.CycleOS()) {
            return OSCycleCode;
        }
        const int index = project.Cycles().IndexOf(cycle);
        if (index < 0) {
            throw RlgError(QStringLiteral("Суточный план ссылается на несуществующий цикл"));
        }
        // Below ZhMCycleCode: a phase record has room for 236 cycles at most.
        return quint8(index + 1);
    };

    // Filled in the order of project.DayPlans(), so that an index found by IndexOf in the week
    // plan stage selects the matching record offset.
    std::vector<int> dayPlanOffsets;
    for (const TDayPlan *plan : project.DayPlans()) {
        const int offset = beginRecord(buffer, DayPlanEntryLength, plan->ItemCount());
        dayPlanOffsets.push_back(offset);
        // Stays invalid until the first entry is written, which therefore has nothing to be
        // compared with.
        QTime previous;
        for (int i = 0; i < plan->ItemCount(); ++i) {
            const int at = offset + 1 + DayPlanEntryLength * i;
            const QTime start = planTime(plan->EntryTime(i));
            // The plan orders its entries by the nearest minute; the image
            // keeps hours and minutes only, and the controller needs them
            // strictly rising.
            if (previous.isValid() && QTime(start.hour(), start.minute()) <= previous) {
                throw RlgError(QStringLiteral("Суточный план «%1»: запись %2 начинается в %3, "
                                              "не позже предыдущей (контроллер хранит время "
                                              "с точностью до минуты)")
                                   .arg(plan->Name)
                                   .arg(i + 1)
                                   .arg(start.toString(QStringLiteral("hh:mm"))));
            }
            // Seconds are dropped before the next comparison, so 08:00:10 followed by 08:00:50 is
            // refused: both are 08:00 in the image.
            previous = QTime(start.hour(), start.minute());
            buffer.put8(at, bcd(start.hour()));
            buffer.put8(at + 1, bcd(start.minute()));
            buffer.put8(at + 2, cycleCode(plan->EntryCycle(i)));
        }
        endRecord(buffer, offset);
    }

    std::vector<int> weekPlanOffsets;
    for (const TWeekPlan *plan : project.WeekPlans()) {
        const int offset = beginRecord(buffer, WeekPlanEntryLength, plan->ItemCount());
        weekPlanOffsets.push_back(offset);
        for (int i = 0; i < plan->ItemCount(); ++i) {
            const int at = offset + 1 + WeekPlanEntryLength * i;
            const int dayPlan = project.DayPlans().IndexOf(plan->EntryDayPlan(i));
            if (dayPlan < 0) {
                throw RlgError(
                    QStringLiteral("Недельный план ссылается на несуществующий суточный план"));
            }
            // The day goes in as a plain byte, followed by the 16-bit offset of the day plan's
            // record.
            buffer.put8(at, quint8(plan->EntryDay(i)));
            buffer.put16(at + 1, quint16(dayPlanOffsets[size_t(dayPlan)]));
        }
        endRecord(buffer, offset);
    }

    const TYearPlan &year = *project.YearPlan();
    const int offset = beginRecord(buffer, YearPlanEntryLength, year.ItemCount());
    buffer.put16(YearPlanOffsetField, quint16(offset));
    QDate previous;
    for (int i = 0; i < year.ItemCount(); ++i) {
        const int at = offset + 1 + YearPlanEntryLength * i;
        const int weekPlan = project.WeekPlans().IndexOf(year.EntryWeekPlan(i));
        if (weekPlan < 0) {
            throw RlgError(
                QStringLiteral("Годовой план ссылается на несуществующий недельный план"));
        }
        const QDate date = planDate(year.EntryDate(i));
        // Month and day, as the image keeps them, must rise strictly too.
        const QDate dayOfYear(2000, date.month(), date.day());
        if (previous.isValid() && dayOfYear <= previous) {
            throw RlgError(QStringLiteral("Годовой план: запись %1 начинается %2, не позже "
                                          "предыдущей")
                               .arg(i + 1)
                               .arg(date.toString(QStringLiteral("dd.MM"))));
        }
        // The common year 2000 removes the stored year from the comparison, and being a leap year
        // it keeps 29 February valid. An entry for 31.12 followed by one for 01.01 of the next
        // year is refused, since 1 January is not later than 31 December.
        previous = dayOfYear;
        // Month and day are plain binary here, unlike the BCD hours and minutes of a day plan.
        buffer.put8(at, quint8(date.month()));
        buffer.put8(at + 1, quint8(date.day()));
        buffer.put16(at + 2, quint16(weekPlanOffsets[size_t(weekPlan)]));
    }
    endRecord(buffer, offset);
}

} // namespace Rlg
