/*
 * Reads a flash image back into plain structures and gathers a list of problems on the way. The
 * header comes first, since its size field fixes where the channel table lies; then come the
 * channels, the signal records with their links and graph, and the plans, which begin where the
 * signal records end. Graph and plan checks are skipped when the records could not be followed.
 * The steps share the Image being filled, and links are resolved with recordAt, which relies on
 * records being stored in ascending offset order. What was read stays in the result even when
 * problems were found.
 */
#include "core/io/flash/flashimagedecoder.h"

#include "core/io/flash/flashimagelayout.h"

#include <QDate>

#include <algorithm>

namespace Rlg {

namespace {

using namespace FlashImageLayout;

// A flash file holds the image at its start, the rest zero.
constexpr int FlashFileSize = 1024;

// Little-endian access to bytes it does not own: the data behind the view must outlive the reader
// and stay in place.
class ByteReader
{
public:
    explicit ByteReader(QByteArrayView data)
        : m_data(data)
    {}

    // Zero outside the data: callers check ranges before they trust a value.
    quint8 u8(qsizetype at) const { return at >= 0 && at < m_data.size() ? quint8(m_data[at]) : 0; }
    // Bytes 34 12 read as 0x1234. A word that straddles the end of the data gets zero for the
    // missing byte.
    quint16 u16(qsizetype at) const { return quint16(u8(at) | u8(at + 1) << 8); }
    quint32 u32(qsizetype at) const { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; }
    // Wraps at 65536 just as FlashImageBuffer::sum does, which the comparison with stored
    // checksums depends on. Positions outside the data add nothing.
    quint16 sum(qsizetype from, qsizetype length) const
    {
        quint16 total = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            total = quint16(total + u8(i));
        }
        return total;
    }

private:
    QByteArrayView m_data;
};

// Four digits with leading zeros, so 10 becomes 000A.
QString hex16(quint16 value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

QString hex32(quint32 value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

// Both hex digits must be decimal: 0x59 passes, 0x5A does not.
bool isBcd(quint8 value)
{
    return (value >> 4) <= 9 && (value & 0x0F) <= 9;
}

// Meaningful only for a value that passed isBcd: 0x59 gives 5 * 10 + 9 = 59.
int fromBcd(quint8 value)
{
    return (value >> 4) * 10 + (value & 0x0F);
}

// Everything decode learns, gathered in one place while it reads.
class Decoding
{
public:
    explicit Decoding(FlashImageDecoder::Image &image)
        : m_image(image)
    {}

    void run(QByteArrayView data);

private:
    using Image = FlashImageDecoder::Image;

    void problem(const QString &text) { m_image.problems << text; }
    bool readHeader(QByteArrayView data);
    void readChannels();
    // Returns the offset after the last signal record, or -1 when the
    // records could not be followed to their end.
    int readSignalRecords();
    void checkLinks();
    // The graph as the builder makes it: the start record leads to the
    // all-red record, which links back to it; the working loop returns to
    // its first phase; every record can be reached.
    void checkGraph();
    void checkReachable(int workingPhases);
    // Returns the number of working phases, 0 when the loop is broken.
    int checkWorkingLoop(const FlashImageDecoder::SignalRecord &allRed);
    void readPlans(int plansStart);
    // Splits the plan records before the year plan into day and week plans.
    void splitPlans(const QList<std::pair<int, int>> &records);
    void checkDayPlans();
    void checkYearPlan();

    Image &m_image;
    // Empty, and so reading as zeros, until run points it at the image's own copy of the bytes.
    ByteReader m_bytes{QByteArrayView()};
    // Worked out from the image size rather than taken from the header's offset field, so a wrong
    // field is reported without misleading the later steps. It is the upper limit for both signal
    // records and plans.
    int m_tableOffset = 0;
};

// The order matters: readHeader sets the bytes and the table offset the others use, and the signal
// records must be known before their links, graph or the start of the plans can be judged.
void Decoding::run(QByteArrayView data)
{
    if (!readHeader(data)) {
        return;
    }
    m_bytes = ByteReader(m_image.bytes);
    readChannels();
    const int signalEnd = readSignalRecords();
    // Runs even after a broken walk, on the records gathered so far. Links to records beyond the
    // break are then reported as well.
    checkLinks();
    if (signalEnd >= 0) {
        checkGraph();
    }
    if (signalEnd >= 0) {
        readPlans(signalEnd);
    }
    // Independent of how far the records could be followed, because the checksum is found from the
    // end of the image.
    const int size = int(m_image.bytes.size());
    m_image.checksum = m_bytes.u16(size - ChecksumLength);
    const quint16 expected = m_bytes.sum(0, size - ChecksumLength);
    if (m_image.checksum != expected) {
        problem(QStringLiteral("Неверная контрольная сумма образа: %1, должна быть %2")
                    .arg(hex16(m_image.checksum), hex16(expected)));
    }
}

// Returns false only when the sizes leave nothing that can be read further: data shorter than a
// header, a size field that disagrees with the data, or an image below FixedSize. Other mismatches
// are noted and reading goes on.
bool Decoding::readHeader(QByteArrayView data)
{
    if (data.size() < HeaderLength) {
        problem(QStringLiteral("Образ слишком короткий: %1 байт").arg(data.size()));
        return false;
    }
    const ByteReader in(data);
    FlashImageDecoder::Header &h = m_image.header;
    h.length = in.u8(HeaderLengthField);
    h.signature = data.sliced(SignatureField, 3).toByteArray();
    h.controllerId = in.u8(ControllerIdField);
    h.size = in.u16(SizeField);
    h.yearPlanOffset = in.u16(YearPlanOffsetField);
    h.firstLink = in.u16(FirstLinkField);
    h.secondLink = in.u16(SecondLinkField);
    h.startOffset = in.u16(StartOffsetField);
    h.phaseCount = in.u8(PhaseCountField);
    h.systemId = in.u8(SystemIdField);
    h.controllerIndex = in.u8(ControllerIndexField);
    h.controllerCount = in.u8(ControllerCountField);
    h.greenMonitoring = in.u32(GreenMonitoringField);
    h.redMonitoring = in.u32(RedMonitoringField);
    h.reserved = in.u32(ReservedField);
    h.callLamps = in.u32(CallLampsField);
    h.options = in.u8(OptionsField);
    h.channelTableOffset = in.u16(ChannelTableOffsetField);
    h.checksum = in.u16(HeaderChecksumField);

    if (h.length != HeaderLength) {
        problem(
            QStringLiteral("Длина заголовка %1, должна быть %2").arg(h.length).arg(HeaderLength));
    }
    if (h.signature != QByteArrayView(Signature)) {
        problem(QStringLiteral("Нет подписи RLG"));
    }
    const quint16 headerSum = in.sum(0, HeaderChecksumField);
    if (h.checksum != headerSum) {
        problem(QStringLiteral("Неверная контрольная сумма заголовка: %1, должна быть %2")
                    .arg(hex16(h.checksum), hex16(headerSum)));
    }

    QByteArrayView image = data;
    // Exactly 1024 bytes with a smaller size in the header is taken as a padded flash file. With a
    // header size of 700, bytes 0 to 699 are the image and the remaining 324 must be zero. An
    // image that fills all 1024 bytes is read as a bare image.
    if (data.size() == FlashFileSize && h.size < FlashFileSize) {
        m_image.fromFlashFile = true;
        const QByteArrayView tail = data.sliced(std::max<int>(h.size, HeaderLength));
        if (std::any_of(tail.begin(), tail.end(), [](char c) { return c != 0; })) {
            problem(QStringLiteral("Файл прошивки: после образа (с байта %1) не только нули")
                        .arg(h.size));
        }
        // A size field below HeaderLength still keeps the whole header here; the size comparison
        // that follows then rejects it.
        image = data.first(std::max<int>(h.size, HeaderLength));
    }
    if (image.size() != h.size) {
        problem(QStringLiteral("Размер образа в заголовке %1 байт, а данных %2 байт")
                    .arg(h.size)
                    .arg(image.size()));
        return false;
    }
    if (h.size < FixedSize) {
        problem(QStringLiteral("Образ короче наименьшего возможного (%1 байт)").arg(FixedSize));
        return false;
    }
    // The result keeps its own copy, so it does not depend on the caller's data. The reader set up
    // in run views this copy, which must therefore not be changed while decoding.
    m_image.bytes = image.toByteArray();
    // The table and the image checksum are the last two parts of an image, so the table is found
    // by counting back from the end. The FixedSize check above has to come before this
    // subtraction.
    m_tableOffset = h.size - ChecksumLength - ChannelTableLength;
    if (h.startOffset != StartOffset) {
        problem(QStringLiteral("Смещение стартовой записи %1, должно быть %2")
                    .arg(h.startOffset)
                    .arg(StartOffset));
    }
    if (h.firstLink != AfterStartOffset || h.secondLink != AfterStartOffset) {
        problem(QStringLiteral("Ссылки заголовка %1 и %2, обе должны быть %3")
                    .arg(h.firstLink)
                    .arg(h.secondLink)
                    .arg(AfterStartOffset));
    }
    if (h.channelTableOffset != m_tableOffset) {
        problem(QStringLiteral("Смещение таблицы каналов %1, должно быть %2")
                    .arg(h.channelTableOffset)
                    .arg(m_tableOffset));
    }
    if (h.phaseCount < 1 || h.phaseCount > MaxPhaseNumber) {
        problem(QStringLiteral("Число фаз %1 вне 1…%2").arg(h.phaseCount).arg(MaxPhaseNumber));
    }
    return true;
}

void Decoding::readChannels()
{
    for (int c = 0; c < ChannelCount; ++c) {
        const int at = m_tableOffset + ChannelEntryLength * c;
        FlashImageDecoder::Channel channel;
        for (int i = 0; i < ChannelTimingBytes; ++i) {
            channel.timing[size_t(i)] = m_bytes.u8(at + i);
        }
        // The signed cast turns the stored 0xFFFF back into -1, the mark for no yellow channel.
        channel.yellowChannel = qint16(m_bytes.u16(at + ChannelYellowField));
        channel.checksum = m_bytes.u16(at + ChannelChecksumField);
        const quint16 expected = m_bytes.sum(at, ChannelChecksumField);
        if (channel.checksum != expected) {
            problem(QStringLiteral("Канал %1: неверная контрольная сумма %2, должна быть %3")
                        .arg(c)
                        .arg(hex16(channel.checksum), hex16(expected)));
        }
        if (channel.yellowChannel < -1 || channel.yellowChannel >= ChannelCount) {
            problem(QStringLiteral("Канал %1: номер желтого канала %2 вне -1…31")
                        .arg(c)
                        .arg(channel.yellowChannel));
        }
        m_image.channels << channel;
    }
}

// Walks the records back to back from StartOffset: the start record, then steps mixed with phase
// records numbered 1, 2, 3 and so on. Each accepted record is stored even if its checksum is
// wrong; a wrong type or length ends the walk with -1, because the place of the next record would
// be unknown.
int Decoding::readSignalRecords()
{
    // Caps a bad header count, so that the walk does not wait for phase numbers beyond the
    // permitted range.
    const int phases = std::min<int>(m_image.header.phaseCount, MaxPhaseNumber);
    const int limit = m_tableOffset;
    int expectedPhase = 1;
    // Stays -1 until the first phase record is read. That record's length sets the cycle count
    // which the later phase records must match.
    int cycles = -1;
    int at = StartOffset;
    while (true) {
        const int length = m_bytes.u8(at + RecordLengthField);
        const int type = m_bytes.u8(at + RecordTypeField);
        const bool inRange = at + 2 <= limit;
        const bool isStep = inRange && type == StepRecordType && length == SignalRecordLength;
        // Steps may still follow the last phase, so the walk ends at the first record that is not
        // a step once the phases are complete. The test comes before the range check because the
        // signal records may lawfully end there, and this offset becomes the start of the plans.
        if (expectedPhase > phases && at != StartOffset && !isStep) {
            break;
        }
        if (!inRange) {
            problem(QStringLiteral("Записи состояний заходят в таблицу каналов (%1)").arg(at));
            return -1;
        }
        bool isPhase = false;
        if (at == StartOffset) {
            if (type != StartRecordType || length != SignalRecordLength) {
                problem(QStringLiteral("@%1: нет стартовой записи (тип %2, длина %3)")
                            .arg(at)
                            .arg(type)
                            .arg(length));
                return -1;
            }
        } else if (!isStep) {
            if (type != expectedPhase) {
                problem(QStringLiteral("@%1: ожидалась запись фазы %2 или шага, а не тип %3 "
                                       "длиной %4")
                            .arg(at)
                            .arg(expectedPhase)
                            .arg(type)
                            .arg(length));
                return -1;
            }
            // With 4 cycles in the first phase record, the later ones must be exactly
            // SignalRecordLength + 4 bytes long. The first one only has to reach the minimum.
            if (length < SignalRecordLength
                || (cycles >= 0 && length != SignalRecordLength + cycles)) {
                problem(QStringLiteral("@%1: неверная длина записи фазы %2: %3")
                            .arg(at)
                            .arg(type)
                            .arg(length));
                return -1;
            }
            isPhase = true;
        }
        // The range check above covers only the length and type bytes; this one covers the whole
        // record before its fields are read.
        if (at + length > limit) {
            problem(QStringLiteral("@%1: запись длиной %2 заходит в таблицу каналов")
                        .arg(at)
                        .arg(length));
            return -1;
        }

        FlashImageDecoder::SignalRecord record;
        record.offset = at;
        record.length = length;
        record.type = type;
        record.lit = m_bytes.u32(at + LitField);
        record.steady = m_bytes.u32(at + SteadyField);
        record.next = m_bytes.u16(at + NextLinkField);
        record.second = m_bytes.u16(at + SecondLinkRecordField);
        record.call = m_bytes.u16(at + CallLinkField);
        record.duration = m_bytes.u8(at + DurationField);
        for (int i = CycleExtrasField; i < length - ChecksumLength; ++i) {
            record.cycleExtras << m_bytes.u8(at + i);
        }
        record.checksum = m_bytes.u16(at + length - ChecksumLength);
        const quint16 expected = m_bytes.sum(at, length - ChecksumLength);
        if (record.checksum != expected) {
            problem(QStringLiteral("@%1: неверная контрольная сумма записи: %2, должна быть %3")
                        .arg(at)
                        .arg(hex16(record.checksum), hex16(expected)));
        }
        // A steady channel must also be lit: lit 0x5 with steady 0x7 reports 0x2.
        if (record.steady & ~record.lit) {
            problem(QStringLiteral("@%1: постоянно горят каналы %2, которые не горят")
                        .arg(at)
                        .arg(hex32(record.steady & ~record.lit)));
        }
        if (isPhase) {
            cycles = length - SignalRecordLength;
            ++expectedPhase;
        }
        m_image.records << record;
        // An accepted record is at least SignalRecordLength long, so the offset keeps growing and
        // the walk must end at the table at the latest.
        at += length;
    }
    // Without a phase record the marker -1 becomes 0, and checkDayPlans then accepts no ordinary
    // cycle code.
    m_image.cycleCount = std::max(cycles, 0);
    if (expectedPhase <= phases) {
        problem(QStringLiteral("Найдено фаз %1, в заголовке %2").arg(expectedPhase - 1).arg(phases));
    }
    return at;
}

// A link must hit the first byte of a stored record; an offset into the middle of one is reported.
// Only the call link may be absent, so next and second are checked without looking for NoLink.
void Decoding::checkLinks()
{
    const auto check =
        [this](const FlashImageDecoder::SignalRecord &record, quint16 link, const char *name) {
            if (!m_image.recordAt(link)) {
                problem(QStringLiteral("@%1: ссылка %2 (%3) не указывает на начало записи")
                            .arg(record.offset)
                            .arg(QLatin1StringView(name))
                            .arg(link));
            }
        };
    for (const FlashImageDecoder::SignalRecord &record : m_image.records) {
        check(record, record.next, "next");
        check(record, record.second, "second");
        if (record.call != NoLink) {
            check(record, record.call, "call");
        }
    }
    if (!m_image.records.isEmpty() && !m_image.recordAt(m_image.header.firstLink)) {
        problem(QStringLiteral("Ссылка заголовка %1 не указывает на начало записи")
                    .arg(m_image.header.firstLink));
    }
}

void Decoding::checkGraph()
{
    // The list cannot be empty here: run calls this only after a complete walk, and that has
    // stored at least the start record.
    const FlashImageDecoder::SignalRecord &start = m_image.records.front();
    const FlashImageDecoder::SignalRecord *allRed = m_image.recordAt(start.next);
    // Stays 0 when the loop is not found or is broken, which turns off the exception for call
    // phases in checkReachable.
    int workingPhases = 0;
    if (!allRed || allRed->offset <= start.offset || allRed->type != StepRecordType
        || allRed->second != start.offset) {
        problem(QStringLiteral("Стартовая запись ведет (next %1) не к записи «все красные», "
                               "которая ссылается на нее обратно")
                    .arg(start.next));
    } else {
        workingPhases = checkWorkingLoop(*allRed);
    }
    checkReachable(workingPhases);
}

// Follows the links from the entry points and lists the records left over. workingPhases is the
// count from checkWorkingLoop, or 0 when it is unknown.
void Decoding::checkReachable(int workingPhases)
{
    const QList<FlashImageDecoder::SignalRecord> &records = m_image.records;
    std::vector<bool> reached(size_t(records.size()), false);
    std::vector<qsizetype> pending;
    // Marks a record before queueing it, so each one is queued at most once and loops in the graph
    // come to an end. Links that hit no record are passed over here; checkLinks has reported them.
    const auto reach = [&](int offset) {
        if (const FlashImageDecoder::SignalRecord *record = m_image.recordAt(offset)) {
            // recordAt returns a pointer into this same list, so the difference is the record's
            // index. This holds only while the list is not changed.
            const qsizetype index = record - records.data();
            if (!reached[size_t(index)]) {
                reached[size_t(index)] = true;
                pending.push_back(index);
            }
        }
    };
    // The controller enters at the start record and at the header's link
    // (the way from the working loop into all red begins there).
    reach(StartOffset);
    reach(m_image.header.firstLink);
    while (!pending.empty()) {
        const FlashImageDecoder::SignalRecord &record = records[pending.back()];
        pending.pop_back();
        reach(record.next);
        reach(record.second);
        if (record.call != NoLink) {
            reach(record.call);
        }
    }
    // With the quick transition to the call phase (the start record has a
    // call link), a call leaves every working phase through all red, so the
    // steps from the last working phase into the first call phase are never
    // taken.
    if (records.front().call != NoLink && workingPhases > 0) {
        // With 3 working phases, the record of type 4 is the first call phase. The steps directly
        // before it are counted as reached, back to the nearest record that is not a step. If
        // there is no such phase, nothing is marked.
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (records[i].type != workingPhases + 1) {
                continue;
            }
            for (qsizetype step = i - 1; step > 0 && records[step].type == StepRecordType; --step) {
                reached[size_t(step)] = true;
            }
            break;
        }
    }
    QStringList unreached;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (!reached[size_t(i)]) {
            unreached << QStringLiteral("@%1").arg(records[i].offset);
        }
    }
    if (!unreached.isEmpty()) {
        problem(QStringLiteral("Записи, до которых не дойти от стартовой записи и ссылки "
                               "заголовка: %1")
                    .arg(unreached.join(QStringLiteral(", "))));
    }
}

// Follows only next links, first through the steps after all red to phase 1, then once round the
// loop. Phases must appear in rising order with steps between them: 1, step, 2, step, 3 and back
// to 1 gives 3.
int Decoding::checkWorkingLoop(const FlashImageDecoder::SignalRecord &allRed)
{
    const QList<FlashImageDecoder::SignalRecord> &records = m_image.records;
    const auto next = [this](const FlashImageDecoder::SignalRecord *record) {
        return m_image.recordAt(record->next);
    };
    // Every walk is bounded: a graph that loops elsewhere ends it.
    const FlashImageDecoder::SignalRecord *first = next(&allRed);
    // The limit is needed because steps that link only to each other would otherwise be followed
    // for ever.
    for (qsizetype walked = 0; first && first->type == StepRecordType && walked < records.size();
         ++walked) {
        first = next(first);
    }
    if (!first || first->type != 1) {
        problem(QStringLiteral("После записи «все красные» (@%1) нет записи первой фазы")
                    .arg(allRed.offset));
        return 0;
    }
    std::vector<bool> visited(size_t(records.size()), false);
    int expectedPhase = 1;
    const FlashImageDecoder::SignalRecord *record = first;
    // Ends at a missing link or at the first record met twice. Which of these it was, and where,
    // is judged after the loop.
    while (record && !visited[size_t(record - records.data())]) {
        visited[size_t(record - records.data())] = true;
        if (record->type != StepRecordType) {
            if (record->type != expectedPhase) {
                problem(QStringLiteral("@%1: в рабочем цикле запись типа %2, а должна быть "
                                       "фаза %3 или шаг")
                            .arg(record->offset)
                            .arg(record->type)
                            .arg(expectedPhase));
                return 0;
            }
            ++expectedPhase;
        }
        record = next(record);
    }
    // Meeting a record twice is right only if it is the first phase. A loop that closes on phase
    // 2, say, leaves phase 1 out of later rounds, and a missing link gives null here.
    if (record != first) {
        problem(
            QStringLiteral("Рабочий цикл не возвращается к первой фазе (@%1)").arg(first->offset));
        return 0;
    }
    // expectedPhase is already one ahead: after phases 1 to 3 it stands at 4.
    return expectedPhase - 1;
}

// Takes the plans from plansStart to the channel table, with the year plan last. The year plan's
// entries must be read before splitPlans runs, since their links help to find the border between
// day and week plans.
void Decoding::readPlans(int plansStart)
{
    const int yearOffset = m_image.header.yearPlanOffset;
    // The year plan needs room for at least its length byte and checksum before the table. Its
    // offset is the only anchor for the plans, so nothing more is read when it is out of range.
    if (yearOffset < plansStart || yearOffset + PlanRecordOverhead > m_tableOffset) {
        problem(QStringLiteral("Смещение годового плана %1 вне области планов %2…%3")
                    .arg(yearOffset)
                    .arg(plansStart)
                    .arg(m_tableOffset));
        return;
    }

    // The day and week plan records, back to back up to the year plan.
    QList<std::pair<int, int>> records;
    bool chained = true;
    for (int at = plansStart; at < yearOffset;) {
        const int length = m_bytes.u8(at);
        // Day and week entries are both read as three bytes, so one length rule serves before the
        // kinds are known: a length of 9 holds two entries. Refusing short lengths also keeps a
        // zero byte from stalling the loop.
        if (length < PlanRecordOverhead + DayPlanEntryLength
            || (length - PlanRecordOverhead) % DayPlanEntryLength != 0
            || at + length > yearOffset) {
            problem(QStringLiteral("@%1: неверная длина записи плана: %2").arg(at).arg(length));
            chained = false;
            break;
        }
        const quint16 stored = m_bytes.u16(at + length - ChecksumLength);
        const quint16 expected = m_bytes.sum(at, length - ChecksumLength);
        if (stored != expected) {
            problem(QStringLiteral("@%1: неверная контрольная сумма плана: %2, должна быть %3")
                        .arg(at)
                        .arg(hex16(stored), hex16(expected)));
        }
        records.append({at, length});
        at += length;
    }

    auto &year = m_image.yearPlan;
    year.offset = yearOffset;
    year.length = m_bytes.u8(yearOffset);
    // Besides holding whole entries, the year plan must end exactly where the channel table
    // begins.
    if (year.length < PlanRecordOverhead + YearPlanEntryLength
        || (year.length - PlanRecordOverhead) % YearPlanEntryLength != 0
        || yearOffset + year.length != m_tableOffset) {
        problem(QStringLiteral("@%1: неверная длина годового плана: %2, до таблицы каналов %3")
                    .arg(yearOffset)
                    .arg(year.length)
                    .arg(m_tableOffset - yearOffset));
        return;
    }
    for (int at = yearOffset + 1; at < yearOffset + year.length - ChecksumLength;
         at += YearPlanEntryLength) {
        year.entries << FlashImageDecoder::YearPlanEntry{m_bytes.u8(at),
                                                         m_bytes.u8(at + 1),
                                                         m_bytes.u16(at + 2)};
    }
    year.checksum = m_bytes.u16(yearOffset + year.length - ChecksumLength);
    const quint16 expected = m_bytes.sum(yearOffset, year.length - ChecksumLength);
    if (year.checksum != expected) {
        problem(QStringLiteral("@%1: неверная контрольная сумма годового плана: %2, должна быть %3")
                    .arg(yearOffset)
                    .arg(hex16(year.checksum), hex16(expected)));
    }
    checkYearPlan();
    // After a broken chain the list lacks some plans, and any border found in it would mean
    // nothing.
    if (chained) {
        splitPlans(records);
        checkDayPlans();
    }
}

// Plan records do not say which kind they are, so the border is found from their links. A border
// fits when the records from it onwards read as week plans linking only to records before it, and
// the year plan links only to records from it onwards. The smallest fitting border is used: a
// border of 3 among five records gives day plans 0 to 2 and week plans 3 and 4.
void Decoding::splitPlans(const QList<std::pair<int, int>> &records)
{
    const int count = int(records.size());
    // True when offset is the start of a record with an index from from up to, but not including,
    // to.
    const auto startsRecord = [&](int offset, int from, int to) {
        for (int i = from; i < to; ++i) {
            if (records[i].first == offset) {
                return true;
            }
        }
        return false;
    };
    // A week plan has one to seven entries with strictly rising days 0 to 6, each linking to a
    // record before split. Starting previousDay at -1 lets day 0 come first.
    const auto isWeekPlan = [&](int index, int split) {
        const auto [at, length] = records[index];
        const int entries = (length - PlanRecordOverhead) / WeekPlanEntryLength;
        if (entries < 1 || entries > 7) {
            return false;
        }
        int previousDay = -1;
        for (int i = 0; i < entries; ++i) {
            const int entry = at + 1 + WeekPlanEntryLength * i;
            const int day = m_bytes.u8(entry);
            if (day <= previousDay || day > 6 || !startsRecord(m_bytes.u16(entry + 1), 0, split)) {
                return false;
            }
            previousDay = day;
        }
        return true;
    };
    int split = -1;
    // The border starts at 1 and stays below count, so both kinds get at least one record. With
    // fewer than two records no border is found and the problem is reported.
    for (int b = 1; b < count && split < 0; ++b) {
        bool fits = true;
        for (int i = b; i < count && fits; ++i) {
            fits = isWeekPlan(i, b);
        }
        for (const auto &entry : m_image.yearPlan.entries) {
            fits = fits && startsRecord(entry.weekPlanOffset, b, count);
        }
        if (fits) {
            split = b;
        }
    }
    if (split < 0) {
        problem(QStringLiteral("Записи планов не делятся на суточные и недельные планы так, "
                               "чтобы все ссылки указывали на их начала"));
        return;
    }
    for (int i = 0; i < count; ++i) {
        const auto [at, length] = records[i];
        const quint16 checksum = m_bytes.u16(at + length - ChecksumLength);
        if (i < split) {
            FlashImageDecoder::PlanRecord<FlashImageDecoder::DayPlanEntry> plan{at,
                                                                                length,
                                                                                {},
                                                                                checksum};
            // Entries lie between the length byte and the checksum, which the start and end of
            // this loop leave out.
            for (int e = at + 1; e < at + length - ChecksumLength; e += DayPlanEntryLength) {
                plan.entries << FlashImageDecoder::DayPlanEntry{m_bytes.u8(e),
                                                                m_bytes.u8(e + 1),
                                                                m_bytes.u8(e + 2)};
            }
            m_image.dayPlans << plan;
        } else {
            FlashImageDecoder::PlanRecord<FlashImageDecoder::WeekPlanEntry> plan{at,
                                                                                 length,
                                                                                 {},
                                                                                 checksum};
            for (int e = at + 1; e < at + length - ChecksumLength; e += WeekPlanEntryLength) {
                plan.entries << FlashImageDecoder::WeekPlanEntry{m_bytes.u8(e), m_bytes.u16(e + 1)};
            }
            m_image.weekPlans << plan;
        }
    }
}

// Times within a plan must rise strictly, and cycle codes must name a cycle the phase records have
// room for or be one of the two special codes.
void Decoding::checkDayPlans()
{
    for (const auto &plan : m_image.dayPlans) {
        int previous = -1;
        for (const auto &entry : plan.entries) {
            // The digit tests come first because fromBcd is meaningful only after them. Hour 0x24
            // has valid digits but is refused by the limit of 23.
            if (!isBcd(entry.hour) || !isBcd(entry.minute) || fromBcd(entry.hour) > 23
                || fromBcd(entry.minute) > 59) {
                // Printed in base 16 because the hex digits of a BCD byte are the clock digits:
                // 0x07 shows as 07.
                problem(QStringLiteral("@%1: время %2:%3 не двоично-десятичное время суток")
                            .arg(plan.offset)
                            .arg(entry.hour, 2, 16, QLatin1Char('0'))
                            .arg(entry.minute, 2, 16, QLatin1Char('0')));
                // An unreadable time leaves previous as it was, so the next entry is compared with
                // the last valid one. The entry's cycle code is not checked.
                continue;
            }
            // Bytes 0x07 and 0x30 give 7 * 60 + 30 = 450. Midnight gives 0, which still passes as
            // a first entry because previous starts at -1.
            const int minutes = fromBcd(entry.hour) * 60 + fromBcd(entry.minute);
            if (minutes <= previous) {
                problem(QStringLiteral("@%1: время %2:%3 не позже предыдущего")
                            .arg(plan.offset)
                            .arg(entry.hour, 2, 16, QLatin1Char('0'))
                            .arg(entry.minute, 2, 16, QLatin1Char('0')));
            }
            previous = minutes;
            const int code = entry.cycleCode;
            if (code != ZhMCycleCode && code != OSCycleCode
                && (code < 1 || code > m_image.cycleCount)) {
                problem(QStringLiteral("@%1: код цикла %2 при %3 циклах")
                            .arg(plan.offset)
                            .arg(code)
                            .arg(m_image.cycleCount));
            }
        }
    }
}

void Decoding::checkYearPlan()
{
    const auto &year = m_image.yearPlan;
    QDate previous;
    for (const auto &entry : year.entries) {
        // Entries carry no year, and 2000 is a leap year, so 29 February is accepted.
        const QDate date(2000, entry.month, entry.day);
        if (!date.isValid()) {
            problem(QStringLiteral("@%1: дата %2.%3 не существует")
                        .arg(year.offset)
                        .arg(entry.day)
                        .arg(entry.month));
            continue;
        }
        // previous is invalid until the first good date, which therefore has nothing to follow.
        // Equal dates are reported, just like falling ones.
        if (previous.isValid() && date <= previous) {
            problem(QStringLiteral("@%1: дата %2.%3 не позже предыдущей")
                        .arg(year.offset)
                        .arg(entry.day)
                        .arg(entry.month));
        }
        previous = date;
    }
}

} // namespace

// A binary search, correct only because readSignalRecords appends records in rising offset order.
// The pointer leads into records and must not be kept across a change to that list; null means
// that no record starts exactly at offset.
const FlashImageDecoder::SignalRecord *FlashImageDecoder::Image::recordAt(int offset) const
{
    const auto found = std::lower_bound(records.begin(),
                                        records.end(),
                                        offset,
                                        [](const SignalRecord &record, int value) {
                                            return record.offset < value;
                                        });
    // The search gives the first record at or after offset, so an offset inside a record lands on
    // the next one and must be turned down.
    return found != records.end() && found->offset == offset ? &*found : nullptr;
}

// Bad input gives an image with entries in problems. Callers have to look there before relying on
// the other fields, which keep their initial values where reading stopped early.
FlashImageDecoder::Image FlashImageDecoder::decode(QByteArrayView data)
{
    Image image;
    Decoding(image).run(data);
    return image;
}

} // namespace Rlg
