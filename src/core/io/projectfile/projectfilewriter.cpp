/*
 * Turns a Project into the bytes of a project file. A zeroed header goes into m_data first, the
 * sections are appended behind it, and the start of each is written back into the header; picture,
 * scheme and checksum follow. The append functions grow m_data at its end, while putUInt32
 * overwrites bytes already there. Since the file names objects by position, toBytes() first builds
 * tables from object to index, which the section writers share. A project that does not fit the
 * format's byte-sized counts and indexes raises an RlgError while the bytes are still being made,
 * before writeFile hands anything to the disk.
 */
#include "core/io/projectfile/projectfilewriter.h"

#include "core/bytes/cp1251.h"
#include "core/bytes/crc.h"
#include "core/io/filesetwriter.h"
#include "core/io/projectfile/projectfilelayout.h"
#include "core/io/projectfile/schemesection.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/model/tmodel.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"
#include "core/rlgerror.h"
#include "core/scheme/scheme.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Rlg {

namespace {

using namespace ProjectFileLayout;

QString refusedMessage(const QString &reason)
{
    return QStringLiteral("Проект не может быть сохранен: %1").arg(reason);
}

// Looking an object up by pointer spares a search through the list for every reference. Key
// appears in no parameter, so callers must name both template arguments. The result holds good as
// long as the list is not changed.
template<typename List, typename Key>
QHash<const Key *, int> indexesOf(const List &list)
{
    QHash<const Key *, int> indexes;
    indexes.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        indexes.insert(list.Items(i), i);
    }
    return indexes;
}

} // namespace

// The project is held by reference and must outlive the writer.
ProjectFileWriter::ProjectFileWriter(const Project &project)
    : m_project(project)
{}

QByteArray ProjectFileWriter::toBytes(QByteArray buffer)
{
    // Phase numbers past the twelfth address nothing: the reader refuses
    // such a file, and the project would be lost.
    if (m_project.PhaseCount() > Project::MaxPhaseCount) {
        throw RlgError(refusedMessage(
            QStringLiteral("слишком много фаз (%1, в проекте может быть не более %2)")
                .arg(m_project.PhaseCount())
                .arg(Project::MaxPhaseCount)));
    }
    // Built anew on each call, so they match the project as it is now even when the writer is used
    // again after a change.
    m_directionIndex = indexesOf<TOwningObjList<TTrendGroup>, TTrendGroup>(m_project.Directions());
    m_cycleIndex = indexesOf<TOwningObjList<TCycle>, TCycle>(m_project.Cycles());
    m_dayPlanIndex = indexesOf<TOwningObjList<TDayPlan>, TDayPlan>(m_project.DayPlans());
    m_weekPlanIndex = indexesOf<TOwningObjList<TWeekPlan>, TWeekPlan>(m_project.WeekPlans());

    m_data = std::move(buffer);
    // fill sets the size to HeaderSize and overwrites what the caller's buffer held, so at most
    // its storage is reused. The zeros also mean something: an offset or size left at 0 tells the
    // reader that there is no scheme or picture.
    m_data.fill('\0', HeaderSize);
    // Room to grow without repeated reallocation, not a limit.
    m_data.reserve(64 * 1024);
    putUInt32(HeaderSizeField, HeaderSize);
    std::copy(Signature.begin(), Signature.end(), m_data.begin() + SignatureField);
    m_data[VersionField] = char(Version);
    m_data[SystemIdField] = char(m_project.SystemID);
    // Just the name's own bytes are copied. The zeros already in the header field end a shorter
    // name.
    const QByteArray name = toCp1251(m_project.Name).left(MaxNameBytes);
    std::copy(name.begin(), name.end(), m_data.begin() + NameField);
    quint16 flags = 0;
    if (m_project.QuickCall) {
        flags |= QuickCallFlag;
    }
    // The low byte is stored first, at FlagsField itself, which is the byte the reader tests.
    qToLittleEndian(flags, m_data.data() + FlagsField);
    m_data[AllRedTimeField] = char(m_project.AllRedTime);

    using WriteSection = void (ProjectFileWriter::*)();
    // The order must match the Section numbers and the reader's table, as the position here
    // selects the header field that receives the offset.
    static constexpr std::array<WriteSection, SectionCount> Sections
        = {&ProjectFileWriter::writeControllers,
           &ProjectFileWriter::writeDirections,
           &ProjectFileWriter::writeConflicts,
           &ProjectFileWriter::writePhases,
           &ProjectFileWriter::writeCallPhases,
           &ProjectFileWriter::writeCycles,
           &ProjectFileWriter::writeDayPlans,
           &ProjectFileWriter::writeWeekPlans,
           &ProjectFileWriter::writeYearPlan};
    for (int i = 0; i < SectionCount; ++i) {
        // The size of m_data before a section is written is that section's start, counted from the
        // beginning of the file. An empty section still gets a valid offset, since it holds at
        // least its count byte.
        putUInt32(sectionField(Section(i)), quint32(m_data.size()));
        (this->*Sections[size_t(i)])();
    }

    const Scheme &scheme = m_project.scheme();
    if (scheme.hasBackground()) {
        putUInt32(PictureOffsetField, quint32(m_data.size()));
        putUInt32(PictureSizeField, quint32(scheme.backgroundGif().size()));
        m_data.append(scheme.backgroundGif());
    }
    if (scheme.hasObjects()) {
        putUInt32(SchemeOffsetField, quint32(m_data.size()));
        // The buffer writes into m_data directly. Append places it behind what is already there;
        // without it, writing would start at position 0, over the header.
        QBuffer buffer(&m_data);
        buffer.open(QIODevice::WriteOnly | QIODevice::Append);
        if (!SchemeSection::WriteScheme(buffer, scheme, m_withView)) {
            throw RlgError(QStringLiteral("Ошибка записи файла"), buffer.errorString());
        }
    }
    // The checksum covers the header too, so it comes last: patching an offset after this would
    // make the reader refuse the file.
    AppendCrc(m_data);
    // exchange hands the bytes over and leaves m_data empty instead of in a moved-from state.
    return std::exchange(m_data, {});
}

void ProjectFileWriter::writeFile(const QString &path)
{
    WriteWholeFile(path, toBytes());
}

void ProjectFileWriter::writeControllers()
{
    appendCount(m_project.ControllerCount(), QStringLiteral("контроллеров"));
    for (const TController *controller : m_project.Controllers()) {
        appendUInt32(quint32(controller->Model()->ID));
        appendUInt8(controller->Options);
    }
}

void ProjectFileWriter::writeDirections()
{
    appendCount(m_project.DirectionCount(), QStringLiteral("направлений"));
    for (int d = 0; d < m_project.DirectionCount(); ++d) {
        const TTrendGroup *direction = m_project.Direction(d);
        // The type of the first head stands for the direction's whole kind; the reader creates the
        // direction from this one byte.
        appendUInt8(quint8(direction->Head(0)->HeadType()));
        for (int s = 0; s < SlotCount; ++s) {
            const TControllerOutput *output = direction->Slot(s);
            if (!output) {
                appendUInt8(EmptySlot);
                appendUInt8(EmptySlot);
                continue;
            }
            const int controller = m_project.IndexOfController(output->Controller);
            const int index = output->Controller ? output->Controller->IndexOfOutput(output) : -1;
            // A controller index is below 255 (the count fits a byte), so
            // any output index up to 255 stays apart from the empty pair.
            if (controller < 0 || index < 0 || index > 255) {
                throw RlgError(refusedMessage(
                    QStringLiteral("выход направления %1 не может быть записан в файл").arg(d + 1)));
            }
            appendUInt8(quint8(controller));
            appendUInt8(quint8(index));
        }
        appendUInt8(quint8(direction->ShownHeadCount()));
        for (int h = 0; h < direction->ShownHeadCount(); ++h) {
            const TTrend *head = direction->ShownHead(h);
            // The order within a head record is fixed: timing values, the two monitoring flags,
            // lamp power, then four bytes of 0 that the reader skips.
            for (int t = 0; t < TimingCount; ++t) {
                appendUInt8(head->GetTiming(t));
            }
            appendUInt8(head->RedMonitoring() ? 1 : 0);
            appendUInt8(head->GreenMonitoring() ? 1 : 0);
            appendUInt16(head->LampPower());
            appendUInt32(0);
        }
    }
}

void ProjectFileWriter::writeConflicts()
{
    // Heads in file order (direction, then head index, every head counted);
    // each unordered pair is stored once, first head first in that order.
    struct Place
    {
        quint8 direction;
        quint8 head;
    };
    // places leads from a position to the two bytes stored for a head, order from the head back to
    // its position. If direction 0 has three heads, head 0 of direction 1 has position 3. The
    // casts lose nothing, because writeDirections has already refused more directions than a byte
    // can count.
    std::vector<Place> places;
    std::unordered_map<const TTrend *, int> order;
    for (int d = 0; d < m_project.DirectionCount(); ++d) {
        const TTrendGroup *direction = m_project.Direction(d);
        for (int h = 0; h < direction->HeadCount(); ++h) {
            order.emplace(direction->Head(h), int(places.size()));
            places.push_back({quint8(d), quint8(h)});
        }
    }
    std::vector<std::pair<int, int>> pairs;
    for (const auto &[head, position] : order) {
        for (const TTrend *other : head->Conflicts()) {
            const auto found = order.find(other);
            // A conflict listed by both heads is met twice. Keeping it just where the other head
            // comes later leaves one copy: for positions 2 and 5 it is taken at 2 and skipped at
            // 5. Heads outside the project's directions are not found and are left out.
            if (found != order.end() && found->second > position) {
                pairs.emplace_back(position, found->second);
            }
        }
    }
    // The map is walked in no particular order, so without sorting the same project could give
    // different bytes from one save to the next.
    std::sort(pairs.begin(), pairs.end());
    appendCount(qsizetype(pairs.size()), QStringLiteral("конфликтующих пар"));
    for (const auto &[first, second] : pairs) {
        appendUInt8(places[size_t(first)].direction);
        appendUInt8(places[size_t(first)].head);
        appendUInt8(places[size_t(second)].direction);
        appendUInt8(places[size_t(second)].head);
    }
}

void ProjectFileWriter::writePhases()
{
    appendCount(m_project.WorkPhases().Count(), QStringLiteral("фаз"));
    for (const TPhase *phase : m_project.WorkPhases()) {
        writePhase(*phase);
    }
}

void ProjectFileWriter::writeCallPhases()
{
    // Between the entry copy and the exit copy; none while call support is
    // off.
    const auto &callPhases = m_project.CallPhases();
    // With call support off this count can be negative; appendCountOf writes such a count as 0,
    // and the loop below does not run. A list of four holds two real call phases, at indexes 1 and
    // 2.
    appendCount(callPhases.Count() - 2, QStringLiteral("фаз ТВП"));
    for (int i = 1; i < callPhases.Count() - 1; ++i) {
        writePhase(*callPhases.Items(i));
    }
}

void ProjectFileWriter::writePhase(const TPhase &phase)
{
    // Shown heads only (the tram's forbidding head follows from the others),
    // sorted by direction, then by shown-head index.
    std::vector<std::pair<int, int>> open;
    open.reserve(size_t(phase.OpenTrends().Count()));
    for (const TTrend *head : phase.OpenTrends()) {
        if (!head->IsShown()) {
            continue;
        }
        // A head whose direction is not in the project gives -1 and is left out, as it has no
        // index to be stored under.
        const int direction = m_directionIndex.value(head->Direction(), -1);
        if (direction >= 0) {
            open.emplace_back(direction, head->Direction()->Heads().IndexOf(head));
        }
    }
    // Sorting makes the bytes independent of the order in which the heads were opened.
    std::sort(open.begin(), open.end());
    appendUInt8(phase.MinTime());
    // The text is passed as a function, so the phase's number is worked out just when the count is
    // refused.
    appendCountOf(qsizetype(open.size()), [&] {
        return QStringLiteral("открытых сигналов в фазе %1").arg(m_project.PhaseNumberText(&phase));
    });
    for (const auto &[direction, head] : open) {
        appendUInt8(quint8(direction));
        appendUInt8(quint8(head));
    }
}

void ProjectFileWriter::writeCycles()
{
    appendCount(m_project.CycleCount(), QStringLiteral("циклов"));
    // Working and call phases are counted together. The number is not stored in this section: the
    // reader derives it from the phase sections, so both must agree for the records to line up.
    const int phases = m_project.PhaseCount();
    for (int c = 0; c < m_project.CycleCount(); ++c) {
        appendName(m_project.CycleByIndex(c)->Name);
        for (int p = 0; p < phases; ++p) {
            appendUInt8(m_project.PhaseByIndex(p)->CycleTime(c));
        }
    }
}

void ProjectFileWriter::writeDayPlans()
{
    const auto &plans = m_project.DayPlans();
    appendCount(plans.Count(), QStringLiteral("суточных планов"));
    for (const TDayPlan *plan : plans) {
        appendName(plan->Name);
        appendCountOf(plan->ItemCount(), [plan] {
            return QStringLiteral("переключений в суточном плане \"%1\"").arg(plan->Name);
        });
        // The largest project holds tens of thousands of entries: they go
        // straight into the space made for them.
        // Neighbouring entries often choose the same cycle: its index is
        // looked up once for them.
        const qsizetype start = m_data.size();
        m_data.resize(start + qsizetype(plan->ItemCount()) * TimedEntrySize);
        // resize leaves the new bytes unset, so the loop must fill each entry completely: eight
        // bytes of time, then one byte of cycle code. The pointer holds good while m_data keeps
        // its storage, so nothing inside the loop may append.
        char *entry = m_data.data() + start;
        const TCycle *lastCycle = nullptr;
        int lastIndex = -1;
        for (int i = 0; i < plan->ItemCount(); ++i, entry += TimedEntrySize) {
            qToLittleEndian(std::bit_cast<quint64>(plan->EntryTime(i)), entry);
            const TCycle *cycle = plan->EntryCycle(i);
            if (cycle == m_project.CycleOS()) {
                entry[sizeof(double)] = char(CycleCodeOS);
            } else if (cycle == m_project.CycleZhM()) {
                entry[sizeof(double)] = char(CycleCodeZhM);
            } else {
                if (cycle != lastCycle) {
                    lastCycle = cycle;
                    lastIndex = m_cycleIndex.value(cycle, -1);
                }
                const int index = lastIndex;
                // An index of CycleCodeOS or more would be read back as one of the special codes
                // or as a different cycle. A cycle missing from the table has index -1 and is
                // refused as well.
                if (index < 0 || index >= CycleCodeOS) {
                    throw RlgError(refusedMessage(
                        QStringLiteral("суточный план \"%1\" выбирает цикл %2, а в файле "
                                       "суточные планы могут выбирать только циклы с 1 по %3")
                            .arg(plan->Name)
                            .arg(index + 1)
                            .arg(CycleCodeOS)));
                }
                entry[sizeof(double)] = char(index);
            }
        }
    }
}

void ProjectFileWriter::writeWeekPlans()
{
    const auto &plans = m_project.WeekPlans();
    appendCount(plans.Count(), QStringLiteral("недельных планов"));
    for (const TWeekPlan *plan : plans) {
        appendName(plan->Name);
        appendCountOf(plan->ItemCount(), [plan] {
            return QStringLiteral("записей в недельном плане \"%1\"").arg(plan->Name);
        });
        for (int i = 0; i < plan->ItemCount(); ++i) {
            appendUInt8(quint8(plan->EntryDay(i)));
            // A day plan that is not in the table is written as index 0, the first plan.
            appendUInt8(quint8(m_dayPlanIndex.value(plan->EntryDayPlan(i), 0)));
        }
    }
}

void ProjectFileWriter::writeYearPlan()
{
    const TYearPlan *plan = m_project.YearPlan();
    appendCount(plan->ItemCount(), QStringLiteral("записей в годовом плане"));
    for (int i = 0; i < plan->ItemCount(); ++i) {
        // The date keeps its exact bit pattern, so reading it back gives the same double with no
        // rounding.
        appendDouble(plan->EntryDate(i));
        appendUInt8(quint8(m_weekPlanIndex.value(plan->EntryWeekPlan(i), 0)));
    }
}

void ProjectFileWriter::appendUInt8(quint8 value)
{
    m_data.append(char(value));
}

void ProjectFileWriter::appendUInt16(quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    m_data.append(bytes, 2);
}

void ProjectFileWriter::appendUInt32(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    m_data.append(bytes, 4);
}

// Little-endian order over eight bytes is the low word followed by the high word, which is how
// readDouble puts the value together.
void ProjectFileWriter::appendDouble(double value)
{
    char bytes[8];
    qToLittleEndian(std::bit_cast<quint64>(value), bytes);
    m_data.append(bytes, 8);
}

void ProjectFileWriter::appendName(const QString &name)
{
    // Windows-1251 is single-byte: cutting the bytes never splits a
    // character.
    const QByteArray bytes = toCp1251(name).left(MaxNameBytes);
    m_data.append(bytes);
    // The padding gives all names the same width. A 12-byte name is followed by NameFieldSize - 12
    // zeros, and the first of them ends the name for the reader.
    m_data.append(NameFieldSize - bytes.size(), '\0');
}

void ProjectFileWriter::appendCount(qsizetype count, const QString &what)
{
    appendCountOf(count, [&what] { return what; });
}

// makeWhat is called just on failure, so messages that need formatting cost nothing in a normal
// save. The limit is tested on the full count, before the cast to a byte could cut it down to a
// smaller number.
template<typename MakeWhat>
void ProjectFileWriter::appendCountOf(qsizetype count, MakeWhat makeWhat)
{
    if (count > MaxCount) {
        const QString what = makeWhat();
        throw RlgError(refusedMessage(QStringLiteral("слишком много %1 (%2, в файле проекта "
                                                     "помещается не более %3)")
                                          .arg(what)
                                          .arg(count)
                                          .arg(MaxCount)));
    }
    // A negative count becomes 0; writeCallPhases relies on this when its list is empty.
    appendUInt8(quint8(qMax<qsizetype>(count, 0)));
}

// Overwrites four bytes that must already exist and does not grow m_data. It serves the header
// fields whose values are known only once later parts have been placed.
void ProjectFileWriter::putUInt32(int offset, quint32 value)
{
    qToLittleEndian(value, m_data.data() + offset);
}

void WriteProjectFile(const Project &project, const QString &path)
{
    ProjectFileWriter(project).writeFile(path);
}

} // namespace Rlg
