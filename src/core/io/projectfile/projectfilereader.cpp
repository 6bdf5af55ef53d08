/*
 * Turns the bytes of a project file into a Project. The checksum is tested first, then the header
 * is copied into a zero-filled buffer of fixed size, and the sections are visited through the
 * offsets it holds, followed by the scheme, the picture and the flag bytes. The section readers
 * share m_project and m_data, which are set just while read() runs. They have to run in table
 * order, because later sections name objects by the index earlier sections gave them. A check that
 * fails calls damaged(), which throws, so the lines after it may rely on the checked value.
 */
#include "core/io/projectfile/projectfilereader.h"

#include "core/bytes/binaryreader.h"
#include "core/bytes/cp1251.h"
#include "core/bytes/crc.h"
#include "core/io/projectfile/projectfilelayout.h"
#include "core/io/projectfile/schemesection.h"
#include "core/io/wholefile.h"
#include "core/model/catalogue.h"
#include "core/model/directionkinds.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"
#include "core/rlgerror.h"
#include "core/scheme/scheme.h"

#include <QScopeGuard>
#include <QtEndian>

#include <array>
#include <bit>
#include <cmath>
#include <vector>

namespace Rlg {

namespace {

using namespace ProjectFileLayout;

// The low word comes first in the file. The two reads stand in separate statements because
// operands of one expression may be evaluated in either order. The widening to 64 bits has to
// happen before the shift by 32. For example, 1.0 is stored as low 0x00000000 and high 0x3FF00000.
double readDouble(BinaryReader &reader)
{
    const quint64 low = reader.readUInt32();
    const quint64 high = reader.readUInt32();
    return std::bit_cast<double>(low | high << 32);
}

// The name a name field holds: its bytes up to the first zero, at most 40.
QByteArray nameBytes(QByteArray field)
{
    // indexOf gives -1 when the field has no zero, and the limit alone then cuts it. A zero at
    // index 5 keeps five bytes, a zero at index 0 gives an empty name, and a zero past the limit
    // does not lengthen the name.
    const qsizetype zero = field.indexOf('\0');
    field.truncate(zero >= 0 ? qMin<qsizetype>(zero, MaxNameBytes) : MaxNameBytes);
    return field;
}

// The four bytes at offset must lie inside header. read() makes its buffer HeaderSize long however
// short the stored header is, so a field the file lacks reads as 0.
qint32 headerInt32(const QByteArray &header, int offset)
{
    return qFromLittleEndian<qint32>(header.constData() + offset);
}

// The minute a stored time of day stands for, or -1 when it is no time of
// day from 00:00 to 23:59 (not a number included).
int minuteOfDay(double time)
{
    // This loose range keeps infinite and huge values away from the conversion to int, which could
    // not hold them. The exact limits of the day are tested on the whole minute below.
    if (!std::isfinite(time) || time < -1.0 || time > 2.0) {
        return -1;
    }
    const int minute = PlanTime::minutes(time);
    return minute >= 0 && minute < PlanTime::MinutesPerDay ? minute : -1;
}

// The whole day a stored date stands for, or -1 when it lies outside the
// year 2000 (not a number included).
int dayOfYear2000(double date)
{
    const double first = TYearPlan::FirstDate();
    const double last = TYearPlan::LastDate();
    // A day of slack on both sides just keeps the conversion in range. The limits then go through
    // the same conversion as the date, so whole days are compared with whole days.
    if (!std::isfinite(date) || date < first - 1.0 || date > last + 1.0) {
        return -1;
    }
    const int day = PlanTime::days(date);
    return day >= PlanTime::days(first) && day <= PlanTime::days(last) ? day : -1;
}

} // namespace

// The message is built from the member m_displayName, because the parameter has already been moved
// from; this relies on m_displayName being declared before m_damagedMessage. The catalogue is held
// by reference and must outlive the reader.
ProjectFileReader::ProjectFileReader(const Catalogue &catalogue, QString displayName)
    : m_catalogue(catalogue)
    , m_displayName(std::move(displayName))
    , m_damagedMessage(SchemeSection::damagedFileMessage(m_displayName))
{}

// The message is the same for all damage, and context tells where the file failed. Since the
// function does not return, a branch that calls it needs no fallback value: headAt and the choice
// of a cycle in readDayPlans depend on this.
void ProjectFileReader::damaged(const QString &context) const
{
    throw RlgError(m_damagedMessage, context);
}

std::unique_ptr<Project> ProjectFileReader::readFile(const QString &path)
{
    return read(ReadWholeFile(path));
}

std::unique_ptr<Project> ProjectFileReader::read(const QByteArray &data)
{
    // The checksum comes before any field is interpreted, so an accidental change to the file is
    // normally reported as such and not as a wrong index somewhere later.
    if (!VerifyCrc(data)) {
        damaged(QStringLiteral("CRC"));
    }
    // Sections end where the trailer begins.
    m_end = qMax<qint64>(0, data.size() - 2);

    // The header area: as many bytes as the header says it has, at most 101,
    // the rest zero.
    m_header = QByteArray(HeaderSize, '\0');
    m_headerSize = 0;
    if (m_end >= 4) {
        m_headerSize = qFromLittleEndian<qint32>(data.constData() + HeaderSizeField);
        // m_headerSize keeps the size as stated, while taken is limited to what can be copied. A
        // stated 200 in a large file copies 101 bytes, 80 copies 80, and a negative size copies
        // none. The later size tests use the stated value, so it decides which optional fields
        // count as present.
        const qint64 taken = qBound<qint64>(0,
                                            qint64(m_headerSize),
                                            qMin<qint64>(HeaderSize, m_end));
        std::copy(data.begin(), data.begin() + taken, m_header.begin());
    }
    // The cast to quint8 matters where char is signed: a byte of 0x80 or more would otherwise
    // compare as a negative number.
    if (!std::equal(Signature.begin(), Signature.end(), m_header.begin() + SignatureField)
        || quint8(m_header[VersionField]) != Version) {
        damaged(QStringLiteral("header"));
    }

    // Set again for each read, so a reader used twice does not carry over the result of the file
    // before.
    m_keptEveryValue = true;
    auto project = std::make_unique<Project>();
    // The defaults go in before the sections, so that stored values replace them and not the other
    // way round.
    project->applyCatalogueDefaults(m_catalogue.Settings);
    m_data = data;
    m_project = project.get();
    // The guard runs on a throw as well as on a normal return. It is declared after project and
    // therefore runs before a failed project is destroyed, so m_project is not left pointing at a
    // dead object.
    const auto forget = qScopeGuard([this] {
        m_data = {};
        m_project = nullptr;
    });
    {
        // One recomputation of the transitions at the end instead of one per
        // stored value.
        const Project::RecalcHold hold(*project);

        QByteArray name = nameBytes(m_header.mid(NameField, NameFieldSize));
        // Blanks and control characters around the name are dropped.
        while (!name.isEmpty() && quint8(name.back()) <= ' ') {
            name.chop(1);
        }
        while (!name.isEmpty() && quint8(name.front()) <= ' ') {
            name.remove(0, 1);
        }
        project->Name = fromCp1251(name);
        project->SystemID = quint8(m_header[SystemIdField]);

        using ReadSection = void (ProjectFileReader::*)(BinaryReader &);
        // The position in this table is also the Section number whose offset is looked up, so the
        // order must match that enumeration. It follows the references too: directions need
        // controllers, conflicts and phases need directions, cycles need the final phase count,
        // day plans need cycles, week plans need day plans and the year plan needs week plans.
        static constexpr std::array<ReadSection, SectionCount> Sections
            = {&ProjectFileReader::readControllers,
               &ProjectFileReader::readDirections,
               &ProjectFileReader::readConflicts,
               &ProjectFileReader::readPhases,
               &ProjectFileReader::readCallPhases,
               &ProjectFileReader::readCycles,
               &ProjectFileReader::readDayPlans,
               &ProjectFileReader::readWeekPlans,
               &ProjectFileReader::readYearPlan};
        for (int i = 0; i < SectionCount; ++i) {
            // A section starts at its own stored offset and not where the previous one stopped, so
            // bytes left unread in one section do not shift the next.
            BinaryReader reader = sectionReader(i);
            (this->*Sections[size_t(i)])(reader);
        }
        // The scheme goes first, because readBackground puts the picture into the scheme the
        // project holds at that moment, and setScheme hands the project another one.
        readScheme();
        readBackground();
        // In a shorter header these bytes would be padding and read as 0, which would turn quick
        // call off and have the duration refused. Skipping them leaves the project's defaults in
        // place.
        if (m_headerSize >= FlagsHeaderSize) {
            project->QuickCall = quint8(m_header[FlagsField]) & QuickCallFlag;
            // The all-red duration runs 1 to 255 seconds; a 0 would reach the
            // controllers as an all-red state that never shows.
            project->AllRedTime = quint8(m_header[AllRedTimeField]);
            if (project->AllRedTime == 0) {
                damaged(QStringLiteral("all-red duration 0"));
            }
        }
    }
    // This comes after the block has released hold, so that a change mark set by the loading
    // operations or by the final recomputation does not stay on a freshly read project.
    project->Modified = false;
    return project;
}

BinaryReader ProjectFileReader::sectionReader(int section)
{
    const qint32 offset = headerInt32(m_header, sectionField(Section(section)));
    // An offset equal to m_end passes and gives a reader with no bytes left. The section reader's
    // own checks have to deal with that.
    if (offset < 0 || offset > m_end) {
        damaged(QStringLiteral("section %1 at offset %2").arg(section).arg(offset));
    }
    return BinaryReader(m_data, offset, m_end, m_damagedMessage);
}

// The whole field is consumed whatever the length of the name, so the next value starts at the
// right place.
QString ProjectFileReader::readName(BinaryReader &reader)
{
    return fromCp1251(nameBytes(reader.readBytes(NameFieldSize)));
}

void ProjectFileReader::readControllers(BinaryReader &reader)
{
    const int count = reader.readUInt8();
    // Checking the whole list at once refuses a short section before the first controller is
    // created.
    reader.require(qint64(count) * ControllerRecordSize, QStringLiteral("controllers"));
    for (int i = 0; i < count; ++i) {
        const quint32 code = reader.readUInt32();
        const quint8 options = reader.readUInt8();
        // Controllers are added in file order, which gives them the indexes the direction slots
        // refer to.
        m_project->AddController(TController::CreateFromFile(m_catalogue, int(code), options));
    }
}

// The slots of a direction are read and resolved before the direction exists, then it is created
// and wired, and last its heads get their values. Wiring has to come before the head values,
// because the monitoring setters look at which lamps are wired.
void ProjectFileReader::readDirections(BinaryReader &reader)
{
    const int count = reader.readUInt8();
    reader.require(qint64(count) * DirectionRecordSize, QStringLiteral("directions"));
    for (int d = 0; d < count; ++d) {
        const int headType = reader.readUInt8();
        if (!KindByHeadType(headType)) {
            damaged(QStringLiteral("direction %1 of head type %2").arg(d).arg(headType));
        }
        std::array<TControllerOutput *, SlotCount> outputs{};
        for (int s = 0; s < SlotCount; ++s) {
            const int controller = reader.readUInt8();
            const int output = reader.readUInt8();
            // Just the pair marks an empty slot. A single EmptySlot byte goes on to the range
            // check, since it can be a valid output index. An empty slot stays null in outputs.
            if (controller == EmptySlot && output == EmptySlot) {
                continue;
            }
            // The controller index is tested first, so the output count is asked of a controller
            // that exists.
            if (controller >= m_project->ControllerCount()
                || output >= m_project->Controller(controller)->OutputCount()) {
                damaged(QStringLiteral("direction %1, slot %2: output %3 of controller %4")
                            .arg(d)
                            .arg(s)
                            .arg(output)
                            .arg(controller));
            }
            outputs[size_t(s)] = m_project->Controller(controller)->Output(output);
            // Comparing with the earlier slots covers each pair once. Empty slots hold null and
            // match no wired output.
            for (int t = 0; t < s; ++t) {
                if (outputs[size_t(t)] == outputs[size_t(s)]) {
                    damaged(QStringLiteral("direction %1: one output in slots %2 and %3")
                                .arg(d)
                                .arg(t)
                                .arg(s));
                }
            }
        }
        const int shownCount = reader.readUInt8();

        // The direction starts with empty slots and takes exactly the stored
        // wiring. Wiring it as the editor's new direction (free outputs, the
        // kind's monitoring) would only be undone here: the outputs are
        // released again, and monitoring and lamp power, the only head values
        // wiring touches, are taken from the file for every shown head (a
        // hidden head keeps them off either way). Creating the call panel
        // switches call support on.
        m_project->AddDirection(headType, Project::NewDirectionWiring::Empty);
        TTrendGroup *direction = m_project->Direction(m_project->DirectionCount() - 1);
        if (direction->KindCode() == TCall::Kind.KindCode) {
            m_project->SetCallPhasesEnabled(true);
        }
        // The shown-head count follows from the direction's kind, so the stored one is a
        // cross-check. If it differed, the head records after it would be read with the wrong
        // length and everything behind them would be misplaced.
        if (shownCount != direction->ShownHeadCount()) {
            damaged(QStringLiteral("direction %1 with %2 heads").arg(d).arg(shownCount));
        }

        for (int s = 0; s < SlotCount; ++s) {
            TControllerOutput *output = outputs[size_t(s)];
            if (!output) {
                continue;
            }
            // Repeats inside this direction were refused above, so an output that is taken here
            // was wired by an earlier direction.
            if (!output->isFree()) {
                damaged(QStringLiteral("direction %1, slot %2: output wired to another direction")
                            .arg(d)
                            .arg(s));
            }
            direction->AssignOutput(direction->Head(0), s, output);
        }

        reader.require(qint64(shownCount) * HeadRecordSize, QStringLiteral("heads"));
        for (int h = 0; h < shownCount; ++h) {
            TTrend *head = direction->ShownHead(h);
            std::array<quint8, TimingCount> timing{};
            for (quint8 &value : timing) {
                value = reader.readUInt8();
            }
            const bool red = reader.readUInt8() != 0;
            const bool green = reader.readUInt8() != 0;
            const quint16 power = reader.readUInt16();
            // Four bytes that carry no value for the model; the writer fills them with 0. They are
            // read to reach the next head record.
            reader.readUInt32();
            // The setters keep the model's rules: monitoring only with a lamp
            // of its colour wired, the timing values in order.
            head->SetRedMonitoring(red);
            head->SetGreenMonitoring(green);
            head->SetLampPower(power);
            for (int t = 0; t < TimingCount; ++t) {
                head->SetTiming(t, timing[size_t(t)]);
            }
            // A separate loop, because setting one timing value can move others already set, so
            // the comparison makes sense only once all are in. A stored 5 that reads back as 6
            // turns the flag false, and the && keeps it false for the rest of the read.
            for (int t = 0; t < TimingCount; ++t) {
                m_keptEveryValue = m_keptEveryValue && head->GetTiming(t) == timing[size_t(t)];
            }
        }
        // The directions still to come need at least their own records.
        reader.require(qint64(count - d - 1) * DirectionRecordSize, QStringLiteral("directions"));
    }
}

void ProjectFileReader::readConflicts(BinaryReader &reader)
{
    const int count = reader.readUInt8();
    reader.require(qint64(count) * ConflictRecordSize, QStringLiteral("conflicts"));
    // Each call consumes two bytes, direction and head. The index runs over all heads of the
    // direction, hidden ones included, unlike the open heads of a phase, which are looked up among
    // the shown heads first.
    const auto headAt = [&](int pair) -> TTrend * {
        const int d = reader.readUInt8();
        const int h = reader.readUInt8();
        if (d >= m_project->DirectionCount() || h >= m_project->Direction(d)->HeadCount()) {
            damaged(QStringLiteral("conflict %1: head %2 of direction %3").arg(pair).arg(h).arg(d));
        }
        return m_project->Direction(d)->Head(h);
    };
    for (int i = 0; i < count; ++i) {
        // Two statements and not two arguments of one call, since arguments may be evaluated in
        // any order and the lambda advances the reader.
        TTrend *first = headAt(i);
        TTrend *second = headAt(i);
        SetConflict(first, second, true);
    }
}

void ProjectFileReader::readPhases(BinaryReader &reader)
{
    m_workPhaseCount = reader.readUInt8();
    // At least one phase is needed because the first record fills the working phase a new project
    // already has. The count is kept in a member for the limit in readCallPhases.
    if (m_workPhaseCount < 1 || m_workPhaseCount > Project::MaxPhaseCount) {
        damaged(QStringLiteral("%1 working phases").arg(m_workPhaseCount));
    }
    for (int i = 0; i < m_workPhaseCount; ++i) {
        TPhase *phase = i == 0 ? m_project->WorkPhases().first() : m_project->AddWorkPhase();
        readPhase(reader, *phase);
    }
}

void ProjectFileReader::readCallPhases(BinaryReader &reader)
{
    const int count = reader.readUInt8();
    // Working and call phases share one limit. With a limit of 12, ten working phases and three
    // call phases make 13 and are refused before any call phase is added.
    if (m_workPhaseCount + count > Project::MaxPhaseCount) {
        damaged(QStringLiteral("%1 call phases").arg(count));
    }
    for (int i = 0; i < count; ++i) {
        TPhase *phase = nullptr;
        if (i == 0) {
            // Switching call support on makes the first call phase (or
            // keeps the one the call panel made).
            m_project->SetCallPhasesEnabled(true);
            // Index 0 holds the entry copy, so the first real call phase is at 1.
            phase = m_project->CallPhases().Items(1);
        } else {
            phase = m_project->AddCallPhase();
        }
        readPhase(reader, *phase);
    }
    // A call panel switches call support on even without stored call
    // phases.
    if (m_project->PhaseCount() > Project::MaxPhaseCount) {
        damaged(QStringLiteral("%1 phases").arg(m_project->PhaseCount()));
    }
}

void ProjectFileReader::readPhase(BinaryReader &reader, TPhase &phase)
{
    phase.SetMinTime(reader.readUInt8());
    const int count = reader.readUInt8();
    reader.require(qint64(count) * 2, QStringLiteral("open heads"));
    std::vector<TTrend *> open;
    open.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const int d = reader.readUInt8();
        const int h = reader.readUInt8();
        // An unknown direction becomes null and so does a head index that is not among the shown
        // heads. Both fall through to the second look below.
        const TTrendGroup *direction = d < m_project->DirectionCount() ? m_project->Direction(d)
                                                                       : nullptr;
        if (TTrend *head = direction ? direction->ShownHead(h) : nullptr) {
            open.push_back(head);
            continue;
        }
        // The tram's forbidding head may be listed; the tram's own rule
        // decides whether it is open.
        if (!direction || h >= direction->HeadCount()
            || direction->Head(h)->HeadType() != TramForbiddingHeadType) {
            damaged(QStringLiteral("open head %1 of direction %2").arg(h).arg(d));
        }
    }
    // Exactly the stored heads: the first call phase starts as a copy of the
    // last working phase, whose heads must not stay open unless listed.
    phase.OpenOnly(open);
}

void ProjectFileReader::readCycles(BinaryReader &reader)
{
    const int count = reader.readUInt8();
    const int phases = m_project->PhaseCount();
    // A cycle record is a name field and one byte per phase, so with four phases it has four time
    // bytes. Its length is known only after both phase sections have been read.
    reader.require(qint64(count) * (NameFieldSize + phases), QStringLiteral("cycles"));
    for (int c = 0; c < count; ++c) {
        TCycle *cycle = m_project->NewCycle();
        cycle->Name = readName(reader);
        const int index = m_project->CycleCount() - 1;
        for (int p = 0; p < phases; ++p) {
            m_project->PhaseByIndex(p)->SetCycleTime(index, reader.readUInt8());
        }
    }
}

void ProjectFileReader::readDayPlans(BinaryReader &reader)
{
    const int count = reader.readUInt8();
    for (int d = 0; d < count; ++d) {
        // A new project already has one day plan, which takes the first record. With a count of 0
        // that plan stays as it was.
        TDayPlan *plan = d == 0 ? m_project->DayPlanByIndex(0) : m_project->NewDayPlan();
        plan->Name = readName(reader);
        const int entries = reader.readUInt8();
        if (entries < 1) {
            damaged(QStringLiteral("day plan %1 without entries").arg(d));
        }
        // The context is made only for a damaged file: plans come by the
        // hundred.
        if (qint64(entries) * TimedEntrySize > reader.remaining()) {
            damaged(QStringLiteral("day plan %1").arg(d));
        }
        plan->reserveItems(entries);
        int previousMinute = -1;
        for (int i = 0; i < entries; ++i) {
            const double time = readDouble(reader);
            const int code = reader.readUInt8();
            const int minute = minuteOfDay(time);
            // Both values start from -1, so this one comparison refuses a time that is no time of
            // day, a repeated minute and a step back. Minutes 480 and 481 pass, while a second 480
            // is refused.
            if (minute <= previousMinute) {
                damaged(QStringLiteral("day plan %1, entry %2: time %3").arg(d).arg(i).arg(time));
            }
            previousMinute = minute;
            TCycle *cycle = nullptr;
            // The two special codes are tested before the index range, so they keep their meaning
            // however many cycles the project has.
            if (code == CycleCodeOS) {
                cycle = m_project->CycleOS();
            } else if (code == CycleCodeZhM) {
                cycle = m_project->CycleZhM();
            } else if (code < m_project->CycleCount()) {
                cycle = m_project->CycleByIndex(code);
            } else {
                damaged(QStringLiteral("day plan %1, entry %2: cycle %3").arg(d).arg(i).arg(code));
            }
            // A plan has its first entry from the start, so that one is overwritten and the others
            // are appended.
            if (i == 0) {
                plan->SetEntryCycle(0, cycle);
                plan->SetEntryTime(0, time);
            } else if (!plan->AppendEntry(time, cycle)) {
                // Times rise minute by minute to 23:59 at most (checked
                // above), so an entry always fits after the last one.
                damaged(QStringLiteral("day plan %1, entry %2 cannot be added").arg(d).arg(i));
            }
        }
    }
}

void ProjectFileReader::readWeekPlans(BinaryReader &reader)
{
    const int count = reader.readUInt8();
    for (int w = 0; w < count; ++w) {
        TWeekPlan *plan = w == 0 ? m_project->WeekPlanByIndex(0) : m_project->NewWeekPlan();
        plan->Name = readName(reader);
        const int entries = reader.readUInt8();
        if (entries < 1 || entries > TWeekPlan::MaxEntries) {
            damaged(QStringLiteral("week plan %1 with %2 entries").arg(w).arg(entries));
        }
        if (qint64(entries) * 2 > reader.remaining()) {
            damaged(QStringLiteral("week plan %1").arg(w));
        }
        int previousDay = -1;
        for (int i = 0; i < entries; ++i) {
            const int day = reader.readUInt8();
            const int dayPlan = reader.readUInt8();
            // Days run from 0 to 6 and must rise strictly: 0 then 5 passes, 5 then 5 is refused.
            // Day plans are already complete here, so the index can be tested against their final
            // count.
            if (day > 6 || day <= previousDay || dayPlan >= m_project->DayPlans().Count()) {
                damaged(QStringLiteral("week plan %1, entry %2: day %3, day plan %4")
                            .arg(w)
                            .arg(i)
                            .arg(day)
                            .arg(dayPlan));
            }
            previousDay = day;
            // The entry added after i - 1 is entry i, whose day and plan are then set from the
            // file.
            if (i > 0 && !plan->AddEntryAfter(i - 1)) {
                damaged(QStringLiteral("week plan %1, entry %2 cannot be added").arg(w).arg(i));
            }
            plan->SetEntryDay(i, day);
            plan->SetEntryDayPlan(i, m_project->DayPlanByIndex(dayPlan));
        }
    }
}

void ProjectFileReader::readYearPlan(BinaryReader &reader)
{
    TYearPlan *plan = m_project->YearPlan();
    const int entries = reader.readUInt8();
    if (entries < 1) {
        damaged(QStringLiteral("year plan without entries"));
    }
    reader.require(qint64(entries) * TimedEntrySize, QStringLiteral("year plan"));
    int previousDay = -1;
    for (int i = 0; i < entries; ++i) {
        const double date = readDouble(reader);
        const int weekPlan = reader.readUInt8();
        const int day = dayOfYear2000(date);
        // As in the day plans, the -1 for a date outside the year fails against the starting -1,
        // so bad, repeated and falling dates share one test.
        if (day <= previousDay || weekPlan >= m_project->WeekPlans().Count()) {
            damaged(QStringLiteral("year plan, entry %1: date %2, week plan %3")
                        .arg(i)
                        .arg(date)
                        .arg(weekPlan));
        }
        previousDay = day;
        if (i > 0 && !plan->AddEntryAfter(i - 1)) {
            damaged(QStringLiteral("year plan, entry %1 cannot be added").arg(i));
        }
        plan->SetEntryDate(i, date);
        plan->SetEntryWeekPlan(i, m_project->WeekPlanByIndex(weekPlan));
    }
}

void ProjectFileReader::readScheme()
{
    if (m_headerSize < SchemeHeaderSize) {
        return;
    }
    const qint32 offset = headerInt32(m_header, SchemeOffsetField);
    // A header that has the field but no scheme holds 0 in it, as the writer leaves it.
    if (offset <= 0) {
        return;
    }
    if (offset > m_end) {
        damaged(QStringLiteral("scheme at offset %1").arg(offset));
    }
    // The row count is taken from the project after its sections were read, so the scheme is read
    // against the rows this file describes.
    m_project->setScheme(
        SchemeSection::ReadScheme(m_data, offset, m_end, m_project->RowCount(), m_displayName));
}

void ProjectFileReader::readBackground()
{
    if (m_headerSize < PictureHeaderSize) {
        return;
    }
    const qint32 size = headerInt32(m_header, PictureSizeField);
    if (size <= 0) {
        return;
    }
    const qint32 offset = headerInt32(m_header, PictureOffsetField);
    // The sum is taken in 64 bits because two valid 32-bit values can overflow: offset 2147483000
    // plus size 1000 is 2147484000, past the largest qint32.
    if (offset < 0 || qint64(offset) + size > m_end) {
        damaged(QStringLiteral("picture of %1 bytes at offset %2").arg(size).arg(offset));
    }
    // The view borrows from m_data and costs no copy for the comparison below. toByteArray makes
    // the copy the scheme is given, since m_data is cleared when read() ends.
    const QByteArrayView gif = QByteArrayView(m_data).sliced(offset, size);
    if (m_pictureSource && m_pictureSource->hasBackground()
        && m_pictureSource->backgroundGif() == gif) {
        // The same bytes decode to the same picture.
        m_project->scheme().copyBackground(*m_pictureSource);
        return;
    }
    // A picture that does not decode is dropped: the project stays without
    // background.
    m_project->scheme().setBackgroundGif(gif.toByteArray());
}

std::unique_ptr<Project> ReadProjectFile(const QString &path, const Catalogue &catalogue)
{
    return ProjectFileReader(catalogue, path).readFile(path);
}

} // namespace Rlg
