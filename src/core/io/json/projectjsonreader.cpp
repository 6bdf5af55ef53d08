/*
 * Builds a new project from its JSON form. read parses the text, checks the top-level keys and the
 * format marker, applies the catalogue's defaults and then runs one reader for each list, in the
 * order in which the lists depend on each other: slots need controllers, conflicts and phases need
 * the rows of the directions, durations need the phases, and plans need the cycles. The readers
 * work on the shared m_project, which is set only while read runs, and they expect a fresh project
 * whose first phase and plans exist already. Bad input ends in an RlgError, and the half-filled
 * project is destroyed on the way out.
 */
#include "core/io/json/projectjsonreader.h"

#include "core/io/json/jsoninput.h"
#include "core/io/json/plansjson.h"
#include "core/io/json/projectjsonformat.h"
#include "core/io/json/schemejson.h"
#include "core/io/wholefile.h"
#include "core/model/catalogue.h"
#include "core/model/directionkinds.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tcycle.h"
#include "core/model/tmodel.h"
#include "core/model/tphase.h"
#include "core/model/ttram.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"
#include "core/rlgerror.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace Rlg {

namespace {

constexpr int MaxLampPower = 1000;
// The slots a direction of kind uses (bit n = slot n).
quint8 kindSlots(const TDirectionKind &kind)
{
    // HeadTypes has one bit for each head type, and the slots of the types present are joined: a
    // kind with bits 0 and 2 set uses the slots of type 0 and those of type 2.
    quint8 lampSlots = 0;
    for (int type = 0; type < HeadTypeCount; ++type) {
        if (kind.HeadTypes & (1 << type)) {
            lampSlots |= headTypeSlots(type);
        }
    }
    return lampSlots;
}

// Both numbers are indexes from 0, as the document writes them, so a message can be matched with
// the text directly.
QString outputText(int output, int controller)
{
    return QStringLiteral("выход %1 контроллера %2").arg(output).arg(controller);
}

// The two falling chains of timing values, 1 to 4 and 6 to 8.
constexpr std::array<std::pair<int, int>, 2> TimingChains = {{{1, 4}, {6, 8}}};

// Both ends belong to their chain: 1, 4, 6 and 8 are inside, 0 and 5 are not.
bool inTimingChain(int index)
{
    for (const auto &[low, high] : TimingChains) {
        if (index >= low && index <= high) {
            return true;
        }
    }
    return false;
}

} // namespace

ProjectJsonReader::ProjectJsonReader(const Catalogue &catalogue)
    : m_catalogue(catalogue)
{}

std::unique_ptr<Project> ProjectJsonReader::readFile(const QString &path)
{
    return read(ReadWholeFile(path));
}

// Returns a complete project or throws. The other readers use m_project without testing it, so
// they may be called only from here, after it has been set.
std::unique_ptr<Project> ProjectJsonReader::read(const QByteArray &json)
{
    const QJsonDocument document = JsonInput::parse(json);
    // An array at the top is valid JSON and gets through parse, so it is refused separately. The
    // root has no place to name, hence the plain error.
    if (!document.isObject()) {
        throw RlgError(QStringLiteral("Ожидается объект JSON с проектом"));
    }
    const JsonInput root(document.object(), QString());
    root.expectObject({u"format",
                       u"formatVersion",
                       u"name",
                       u"systemId",
                       u"quickCall",
                       u"allRedTime",
                       u"controllers",
                       u"directions",
                       u"conflicts",
                       u"phases",
                       u"callPhases",
                       u"callEntrySteps",
                       u"cycles",
                       u"dayPlans",
                       u"weekPlans",
                       u"yearPlan",
                       u"scheme"});
    const JsonInput format = root.member(u"format");
    // The marker may be left out, but if it is given it has to be this word; toString refuses a
    // value that is not a string.
    if (format.isPresent() && format.toString() != ProjectJson::FormatName) {
        format.fail(QStringLiteral("ожидается \"%1\", а не %2")
                        .arg(ProjectJson::FormatName, JsonInput::describe(format.value())));
    }
    const JsonInput version = root.member(u"formatVersion");
    // The version is compared as a JSON value, so the string "1" does not pass for the number 1.
    if (version.isPresent() && version.value() != QJsonValue(ProjectJson::FormatVersion)) {
        version.fail(QStringLiteral("версия %1 не поддерживается (поддерживается %2)")
                         .arg(JsonInput::describe(version.value()))
                         .arg(ProjectJson::FormatVersion));
    }

    auto project = std::make_unique<Project>();
    // The defaults go in before the document is read: a value the document gives replaces the
    // catalogue's, and one it leaves out keeps it.
    project->applyCatalogueDefaults(m_catalogue.Settings);
    m_project = project.get();
    // Runs on each way out, a thrown error included. It is declared after the project and so runs
    // before the project is destroyed, which keeps m_project from pointing at a dead object.
    const auto forget = qScopeGuard([this] { m_project = nullptr; });
    {
        // One recomputation of the transitions at the end instead of one per
        // value.
        const Project::RecalcHold hold(*project);
        readValues(root);
        // In the order of the project file: what a list refers to is read
        // before it. Each reader leaves out what the document leaves out.
        readControllers(root.member(u"controllers"));
        readDirections(root.member(u"directions"));
        readConflicts(root.member(u"conflicts"));
        readPhases(root.member(u"phases"));
        readCallPhases(root.member(u"callPhases"));
        readCycles(root.member(u"cycles"));
        PlansJson::ReadDayPlans(root.member(u"dayPlans"), *project);
        PlansJson::ReadWeekPlans(root.member(u"weekPlans"), *project);
        PlansJson::ReadYearPlan(root.member(u"yearPlan"), *project);
        SchemeJson::ReadScheme(root.member(u"scheme"), *project);
        // The two phase readers cannot catch this case: readPhases counts only its own list, and
        // readCallPhases returns at once when there is none, although the call panel has made a
        // call phase by then.
        if (project->PhaseCount() > Project::MaxPhaseCount) {
            // Only a call panel beside 12 working phases gets here.
            root.member(u"phases").fail(
                QStringLiteral("с фазой ТВП фаз больше %1").arg(Project::MaxPhaseCount));
        }
    }
    // Set after the hold has ended, so that it has the last word over whatever the setters and the
    // recomputation did to the flag: a project just read counts as unchanged.
    project->Modified = false;
    return project;
}

void ProjectJsonReader::readValues(const JsonInput &root)
{
    if (const JsonInput name = root.member(u"name"); name.isPresent()) {
        // Blanks and control characters around the name are dropped, as the
        // project file reader drops them.
        QString text = ProjectJson::fileText(name, ProjectJson::MaxNameBytes);
        // Characters up to the blank are dropped from the end and then from the start; blanks
        // inside the name stay. The length was checked before this, so surrounding blanks count
        // towards the 40 bytes. A name of blanks alone becomes empty.
        while (!text.isEmpty() && text.back() <= u' ') {
            text.chop(1);
        }
        while (!text.isEmpty() && text.front() <= u' ') {
            text.remove(0, 1);
        }
        m_project->Name = text;
    }
    if (const JsonInput id = root.member(u"systemId"); id.isPresent()) {
        // The range is checked on the int before it is narrowed to one byte, so 256 is refused and
        // does not turn into 0. The same holds for the other one-byte values read here.
        m_project->SystemID = quint8(id.toInt(1, 255));
    }
    if (const JsonInput quick = root.member(u"quickCall"); quick.isPresent()) {
        m_project->QuickCall = quick.toBool();
    }
    if (const JsonInput allRed = root.member(u"allRedTime"); allRed.isPresent()) {
        m_project->AllRedTime = quint8(allRed.toInt(1, 255));
    }
}

// The controllers are created in the order of the list, as the slots of the directions refer to
// them by index. An empty list is accepted.
void ProjectJsonReader::readControllers(const JsonInput &list)
{
    if (!list.isPresent()) {
        return;
    }
    const int count = list.arraySize(0, ProjectJson::MaxCount);
    for (int c = 0; c < count; ++c) {
        const JsonInput input = list.element(c);
        input.expectObject({u"model", u"caption", u"options", u"lampType"});
        const JsonInput code = input.member(u"model");
        // The model is the one key a controller must have: toInt reports it when it is missing.
        // The number only has to be non-negative, as the catalogue decides whether it exists.
        TModel *model = m_catalogue.FindModel(code.toInt(0, std::numeric_limits<int>::max()));
        if (!model) {
            code.fail(QStringLiteral("в каталоге нет модели %1").arg(code.value().toInt()));
        }
        const JsonInput options = input.member(u"options");
        const JsonInput lampType = input.member(u"lampType");
        int bits = options.isPresent() ? options.toInt(0, 255) : 0;
        if (lampType.isPresent()) {
            const QString type = lampType.toString();
            if (type != ProjectJson::LedLamps && type != ProjectJson::IncandescentLamps) {
                lampType.fail(QStringLiteral("ожидается \"%1\" или \"%2\", а не %3")
                                  .arg(ProjectJson::LedLamps,
                                       ProjectJson::IncandescentLamps,
                                       JsonInput::describe(lampType.value())));
            }
            // The lamp type and bit 0 of options say the same thing in two ways. Alone, "led"
            // gives options 1 and "lamp" gives 0. With options 5, whose bit 0 is set, "led" agrees
            // and "lamp" is refused. Without a lampType, options is taken as it is.
            const bool led = type == ProjectJson::LedLamps;
            if (!options.isPresent()) {
                bits = led ? 1 : 0;
            } else if (led != bool(bits & 1)) {
                lampType.fail(QStringLiteral("\"%1\" не согласуется с options %2 (бит 0 — "
                                             "светодиодные сигналы)")
                                  .arg(type)
                                  .arg(bits));
            }
        }
        // The controller is handed over to the project, which owns it from here on; later readers
        // reach it by its index.
        m_project->AddController(std::make_unique<TController>(model, quint8(bits)));
    }
}

// The order within a direction matters: the kind creates it with its heads, the slots then fix the
// wiring, and only after that are the heads read, because monitoring is checked against the
// outputs in the slots.
void ProjectJsonReader::readDirections(const JsonInput &list)
{
    if (!list.isPresent()) {
        return;
    }
    const int count = list.arraySize(0, ProjectJson::MaxCount);
    for (int d = 0; d < count; ++d) {
        const JsonInput input = list.element(d);
        input.expectObject({u"kind", u"slots", u"heads"});
        const JsonInput kind = input.member(u"kind");
        const int headType = ProjectJson::headTypeForKindWord(kind.toString());
        if (headType < 0) {
            kind.fail(QStringLiteral("неизвестный вид направления %1 (известны: %2)")
                          .arg(JsonInput::describe(kind.value()), ProjectJson::kindWords()));
        }
        // A new direction takes free outputs as any new direction does;
        // creating the call panel switches call support on.
        m_project->AddDirection(headType);
        TTrendGroup *direction = m_project->Direction(m_project->DirectionCount() - 1);
        if (direction->KindCode() == TCall::Kind.KindCode) {
            m_project->SetCallPhasesEnabled(true);
        }
        if (const JsonInput slotList = input.member(u"slots"); slotList.isPresent()) {
            readSlots(slotList, *direction);
        }
        const JsonInput heads = input.member(u"heads");
        const int shown = direction->ShownHeadCount();
        if (heads.isPresent()) {
            // Heads are matched by position, so the list must have exactly as many elements as the
            // direction shows; the returned size is known beforehand and not used.
            heads.arraySize(shown, shown);
        }
        // The loop also runs when the document has no heads, for the sake of the monitoring check
        // in its second branch.
        for (int h = 0; h < shown; ++h) {
            TTrend *head = direction->ShownHead(h);
            if (heads.isPresent()) {
                readHead(heads.element(h), *head);
            } else {
                // The wiring may have changed since the kind switched
                // monitoring on: the setters check it again.
                head->SetRedMonitoring(head->RedMonitoring());
                head->SetGreenMonitoring(head->GreenMonitoring());
            }
        }
    }
}

// Works in two passes. The first finds and checks the output for each slot without changing the
// direction; the second empties the slots and fills them. The list replaces the free outputs the
// direction took when it was created, so a slot given as null ends up empty.
void ProjectJsonReader::readSlots(const JsonInput &list, TTrendGroup &direction)
{
    list.arraySize(SlotCount, SlotCount);
    const quint8 usedSlots = kindSlots(direction.kind());
    // The braces start each pointer as null, which marks a slot that gets no output.
    std::array<TControllerOutput *, SlotCount> outputs{};
    for (int s = 0; s < SlotCount; ++s) {
        const JsonInput slot = list.element(s);
        if (slot.isNull()) {
            continue;
        }
        slot.expectObject({u"controller", u"output", u"label"});
        // Null elements have been passed over by now, so a slot the kind does not use may be
        // listed as null but not with an output.
        if (!(usedSlots & (1 << s))) {
            slot.fail(QStringLiteral("направления вида %1 не используют слот %2 (%3)")
                          .arg(ProjectJson::kindWord(direction.Head(0)->HeadType()))
                          .arg(s)
                          .arg(slotLetter(s)));
        }
        const int c = slot.member(u"controller")
                          .toIndex(m_project->ControllerCount(), QStringLiteral("контроллер"));
        const TController *controller = m_project->Controller(c);
        const JsonInput outputInput = slot.member(u"output");
        // Only the lower limit is tested here. A number past the controller's last output is left
        // to the next check, whose message names both the output and the controller.
        const int o = outputInput.toInt(0, std::numeric_limits<int>::max());
        if (o >= controller->OutputCount()) {
            slot.fail(QStringLiteral("%1 не существует").arg(outputText(o, c)));
        }
        outputs[size_t(s)] = controller->Output(o);
        // Looking only at earlier slots compares each pair once, and the message can point to the
        // slot that took the output first. Without this test the second pass would find the
        // direction itself as the holder.
        for (int t = 0; t < s; ++t) {
            if (outputs[size_t(t)] == outputs[size_t(s)]) {
                slot.fail(QStringLiteral("%1 уже в slots[%2]").arg(outputText(o, c)).arg(t));
            }
        }
    }

    // Every slot is released before any output goes in, so no output stays
    // in a slot while marked free.
    for (int s = 0; s < SlotCount; ++s) {
        direction.AssignOutput(direction.Head(0), s, nullptr);
    }
    for (int s = 0; s < SlotCount; ++s) {
        TControllerOutput *output = outputs[size_t(s)];
        if (!output) {
            continue;
        }
        // This direction has released its outputs and the list names none twice, so a holder found
        // here is another direction. It keeps the output, and the message says where it is in use.
        if (const TTrendGroup *holder = output->Direction) {
            list.element(s).fail(
                QStringLiteral("%1 уже подключен: directions[%2].slots[%3]")
                    .arg(outputText(output->Controller->IndexOfOutput(output),
                                    m_project->IndexOfController(output->Controller)))
                    .arg(m_project->IndexOfDirection(holder))
                    .arg(holder->SlotOf(output)));
        }
        direction.AssignOutput(direction.Head(0), s, output);
    }
}

void ProjectJsonReader::readHead(const JsonInput &input, TTrend &head)
{
    // The keys row and name are accepted for the reader's orientation but not used: a head is
    // identified by its position in the list.
    input.expectObject(
        {u"row", u"name", u"timing", u"redMonitoring", u"greenMonitoring", u"lampPower"});
    const JsonInput red = input.member(u"redMonitoring");
    // The setter is called even when the key is absent, with the present value, so that it checks
    // the monitoring against the outputs just assigned. The same is done for green.
    head.SetRedMonitoring(red.isPresent() ? red.toBool() : head.RedMonitoring());
    // The setter does not report a refusal, so the value is read back. Only monitoring the
    // document asks for and does not get is an error; monitoring that was on by default and no
    // longer fits the wiring is given up without a message.
    if (red.isPresent() && red.toBool() && !head.RedMonitoring()) {
        red.fail(QStringLiteral("контроль красного возможен, только когда в слоте 0 (к) "
                                "красный выход"));
    }
    const JsonInput green = input.member(u"greenMonitoring");
    head.SetGreenMonitoring(green.isPresent() ? green.toBool() : head.GreenMonitoring());
    if (green.isPresent() && green.toBool() && !head.GreenMonitoring()) {
        green.fail(QStringLiteral("контроль зеленого возможен, только когда в слоте 2 (з) "
                                  "зеленый выход"));
    }
    if (const JsonInput power = input.member(u"lampPower"); power.isPresent()) {
        head.SetLampPower(quint16(power.toInt(0, MaxLampPower)));
    }
    if (const JsonInput timing = input.member(u"timing"); timing.isPresent()) {
        readTiming(timing, head);
    }
}

void ProjectJsonReader::readTiming(const JsonInput &list, TTrend &head)
{
    list.arraySize(TimingCount, TimingCount);
    std::array<quint8, TimingCount> wanted{};
    for (int t = 0; t < TimingCount; ++t) {
        wanted[size_t(t)] = quint8(list.element(t).toInt(0, 255));
        // Outside the chains, a value that does not apply must be 0. Within a chain such a value
        // follows its neighbour and may be something else, so it is left to the comparison at the
        // end.
        if (!head.usesTiming(t) && !inTimingChain(t) && wanted[size_t(t)] != 0) {
            list.element(t).fail(QStringLiteral("значение «%1» не применяется к сигналу этого "
                                                "вида и должно быть 0")
                                     .arg(timingName(t)));
        }
    }
    // SetTiming keeps each chain falling and moves the values of a chain that
    // do not apply to the head along with their neighbours. Going down each
    // chain, a value that applies is first set to the value of the ones that
    // do not apply just below it (they follow it up), then to its own.
    for (int t = 0; t < TimingCount; ++t) {
        if (!inTimingChain(t)) {
            head.SetTiming(t, wanted[size_t(t)]);
        }
    }
    for (const auto &[low, high] : TimingChains) {
        for (int t = high; t >= low; --t) {
            if (!head.usesTiming(t)) {
                continue;
            }
            // For the chain 6 to 8 with 7 not applying and 10, 10, 4 wanted, the calls are
            // SetTiming(8, 10), which takes 7 up with it, then SetTiming(8, 4) and at last
            // SetTiming(6, 10). Value 7 is not set directly.
            if (t > low && !head.usesTiming(t - 1)) {
                head.SetTiming(t, wanted[size_t(t - 1)]);
            }
            head.SetTiming(t, wanted[size_t(t)]);
        }
    }
    // SetTiming adjusts values instead of refusing them, so the result is read back and compared.
    // If 3 and 5 are wanted for values 1 and 2, the chain would rise; SetTiming cannot keep both,
    // and the difference shows up here.
    for (int t = 0; t < TimingCount; ++t) {
        if (head.GetTiming(t) != wanted[size_t(t)]) {
            list.fail(QStringLiteral("значения с 1 по 4 и с 6 по 8 не должны возрастать, а "
                                     "значения, не применяемые к сигналу, повторяют соседнее"));
        }
    }
}

void ProjectJsonReader::readConflicts(const JsonInput &list)
{
    if (!list.isPresent()) {
        return;
    }
    const int count = list.arraySize(0, ProjectJson::MaxCount);
    // Maps each pair to the index where it was first given, so that a repeated pair can be
    // reported with that place.
    QHash<std::pair<const TTrend *, const TTrend *>, int> seen;
    for (int i = 0; i < count; ++i) {
        const JsonInput input = list.element(i);
        input.expectObject({u"rows", u"names"});
        const JsonInput rows = input.member(u"rows");
        rows.arraySize(2, 2);
        TTrend *first = conflictHead(rows.element(0));
        TTrend *second = conflictHead(rows.element(1));
        // The comparison is of the heads and not of the numbers given, so it also catches one head
        // named in two different ways.
        if (first == second) {
            rows.fail(QStringLiteral("сигнал не может конфликтовать сам с собой"));
        }
        // The two heads are put in the order of their addresses, which makes the key the same for
        // both ways of writing a pair: rows [5, 2] after [2, 5] is found as a repetition.
        const auto pair = first < second ? std::pair<const TTrend *, const TTrend *>(first, second)
                                         : std::pair<const TTrend *, const TTrend *>(second, first);
        if (const auto found = seen.constFind(pair); found != seen.cend()) {
            input.fail(QStringLiteral("эта пара уже задана в conflicts[%1]").arg(found.value()));
        }
        seen.insert(pair, i);
        SetConflict(first, second, true);
    }
}

// A head is given either as a row number or, for the forbidding head of a tram, as an object with
// the index of the tram's direction. Needs the directions to have been read.
TTrend *ProjectJsonReader::conflictHead(const JsonInput &input) const
{
    // A value that is neither an object nor a number also takes this branch and is refused by
    // toIndex.
    if (!input.value().isObject()) {
        const int row = input.toIndex(m_project->RowCount(), QStringLiteral("строка"));
        return m_project->HeadAtRow(row);
    }
    input.expectObject({u"forbiddingHeadOf"});
    const JsonInput tramInput = input.member(u"forbiddingHeadOf");
    const int d = tramInput.toIndex(m_project->DirectionCount(), QStringLiteral("направление"));
    // The index is known to exist, so a null result of the cast means a direction of another
    // class.
    const auto *tram = dynamic_cast<const TTram *>(m_project->Direction(d));
    if (!tram) {
        tramInput.fail(QStringLiteral("направление %1 не трамвай").arg(d));
    }
    return tram->ForbiddingHead();
}

void ProjectJsonReader::readPhases(const JsonInput &list)
{
    if (!list.isPresent()) {
        return;
    }
    const int count = list.arraySize(1, Project::MaxPhaseCount);
    for (int i = 0; i < count; ++i) {
        // Element 0 fills the working phase a project has from the start and the others are added,
        // so a list of three adds two. That is also why an empty list is refused above.
        TPhase *phase = i == 0 ? m_project->WorkPhases().first() : m_project->AddWorkPhase();
        readPhase(list.element(i), *phase);
    }
}

void ProjectJsonReader::readCallPhases(const JsonInput &list)
{
    if (!list.isPresent()) {
        return;
    }
    // An empty list is accepted and changes nothing: call support that a call panel switched on
    // stays on, with its phase.
    const int count = list.arraySize(0, Project::MaxPhaseCount);
    const int working = m_project->WorkPhases().Count();
    // The working phases have been read by now, so the sum can be tested before the first call
    // phase is touched.
    if (working + count > Project::MaxPhaseCount) {
        list.fail(QStringLiteral("вместе с рабочими фазами фаз больше %1 (%2 + %3)")
                      .arg(Project::MaxPhaseCount)
                      .arg(working)
                      .arg(count));
    }
    for (int i = 0; i < count; ++i) {
        TPhase *phase = nullptr;
        if (i == 0) {
            // Switching call support on makes the first call phase (or keeps
            // the one the call panel made).
            m_project->SetCallPhasesEnabled(true);
            phase = m_project->CallPhases().Items(1);
        } else {
            phase = m_project->AddCallPhase();
        }
        readPhase(list.element(i), *phase);
    }
}

void ProjectJsonReader::readPhase(const JsonInput &input, TPhase &phase)
{
    // The keys openNames and steps are accepted here but not read; minTime and open are what
    // changes the phase.
    input.expectObject({u"minTime", u"open", u"openNames", u"steps"});
    if (const JsonInput minTime = input.member(u"minTime"); minTime.isPresent()) {
        phase.SetMinTime(quint8(minTime.toInt(1, 255)));
    }
    const JsonInput open = input.member(u"open");
    // An absent list leaves the phase's heads as they are. An empty one is different: it goes on
    // to OpenOnly with no heads.
    if (!open.isPresent()) {
        return;
    }
    const int count = open.arraySize(0, ProjectJson::MaxCount);
    std::vector<TTrend *> heads;
    heads.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const JsonInput element = open.element(i);
        TTrend *head = m_project->HeadAtRow(
            element.toIndex(m_project->RowCount(), QStringLiteral("строка")));
        // A repeated row is refused instead of being merged, as it is more likely a slip for
        // another row.
        if (std::find(heads.begin(), heads.end(), head) != heads.end()) {
            element.fail(QStringLiteral("строка %1 указана дважды").arg(element.value().toInt()));
        }
        heads.push_back(head);
    }
    // Exactly the listed heads: a head the phase already had open (a call
    // phase made from a copy) closes unless listed; the forbidding heads
    // follow their trams' rule.
    phase.OpenOnly(heads);
}

// Runs after both phase readers, because durations has one element for each phase of the project,
// the working phases first and the call phases after them.
void ProjectJsonReader::readCycles(const JsonInput &list)
{
    if (!list.isPresent()) {
        return;
    }
    const int count = list.arraySize(0, ProjectJson::MaxCount);
    const int phases = m_project->PhaseCount();
    const int working = m_project->WorkPhases().Count();
    for (int c = 0; c < count; ++c) {
        const JsonInput input = list.element(c);
        input.expectObject({u"name", u"durations"});
        TCycle *cycle = m_project->NewCycle();
        if (const JsonInput name = input.member(u"name"); name.isPresent()) {
            cycle->Name = ProjectJson::fileText(name, ProjectJson::MaxNameBytes);
        }
        const JsonInput durations = input.member(u"durations");
        // Without durations the new cycle keeps the phase times it was created with.
        if (!durations.isPresent()) {
            continue;
        }
        durations.arraySize(phases, phases);
        for (int p = 0; p < phases; ++p) {
            const JsonInput duration = durations.element(p);
            const int value = duration.toInt(1, 255);
            TPhase *phase = m_project->PhaseByIndex(p);
            // Needs the minimum times to be final, which they are once the phases have been read.
            // The place in the message is worked out from the position: with 3 working phases,
            // element 4 is callPhases[1].
            if (value < phase->MinTime()) {
                const QString minPlace = p < working
                                             ? QStringLiteral("phases[%1]").arg(p)
                                             : QStringLiteral("callPhases[%1]").arg(p - working);
                duration.fail(QStringLiteral("длительность %1 меньше минимальной (%2.minTime = %3)")
                                  .arg(value)
                                  .arg(minPlace)
                                  .arg(phase->MinTime()));
            }
            // The time is kept by the phase under the number of the cycle, so the index in this
            // list has to be the cycle's index in the project; each element creates its cycle
            // before its times are set.
            phase->SetCycleTime(c, quint8(value));
        }
    }
}

std::unique_ptr<Project> ReadProjectJson(const QString &path, const Catalogue &catalogue)
{
    return ProjectJsonReader(catalogue).readFile(path);
}

} // namespace Rlg
