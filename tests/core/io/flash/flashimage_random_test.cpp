// Flash images of many generated projects, checked against the project by
// means of their own: the decoder must find every image sound, the size must
// follow the formula, and every record, link, plan and channel entry must be
// what the project says, computed here from the model's step states and a
// separate copy of the lamp tables.

#include "core/io/flash/flashimagebuilder.h"
#include "core/io/flash/flashimagedecoder.h"
#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tdayplan.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"
#include "flashtestsupport.h"
#include "projectgenerator.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace Rlg {
namespace {

using Decoded = FlashImageDecoder::Image;
using Record = FlashImageDecoder::SignalRecord;

// Lamp slots per head type and state: lit, and flashing among them.
constexpr quint8 Lit[10][12] = {
    {4, 4, 4, 2, 1, 1, 1, 3, 4, 1, 2, 0},
    {4, 4, 4, 0, 1, 1, 1, 0, 4, 1, 0, 0},
    {4, 4, 4, 0, 1, 1, 1, 0, 4, 1, 0, 0},
    {4, 4, 4, 0, 0, 0, 0, 0, 4, 0, 0, 0},
    {0x48, 0x48, 0, 0, 0, 0, 0, 0, 0x48, 0, 0, 0},
    {0x50, 0x50, 0, 0, 0, 0, 0, 0, 0x50, 0, 0, 0},
    {0x60, 0x60, 0, 0, 0, 0, 0, 0, 0x60, 0, 0, 0},
    {0x38, 0x38, 0, 0, 0, 0, 0, 0, 0x38, 0x38, 0, 0},
    {4, 4, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0},
    {4, 4, 4, 0, 0, 0, 0, 0, 4, 0, 0, 0},
};
// Rows are head types and columns are states; bit s stands for slot s of the direction. In row 0,
// state 2 has 4 here and in Lit, so slot 2 is lit and flashes. Empty rows never flash.
constexpr quint8 Flashing[10][12] = {
    {0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 2, 0},
    {0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {4, 4, 4, 0, 0, 0, 0, 0, 4, 0, 0, 0},
    {0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {},
    {},
    {},
    {},
    {},
    {4, 4, 4, 0, 0, 0, 0, 0, 4, 0, 0, 0},
};

// What the image of one controller must hold, computed from the project.
class Expectation
{
public:
    // Keeps only a reference and a pointer into the project, so the project must outlive this
    // object.
    Expectation(const Project &project, int controllerIndex)
        : m_project(project)
        , m_controller(project.Controller(controllerIndex))
    {}

    void check(const Decoded &image) const;

private:
    // One record the image should hold. A step of -1 means the record of the phase itself rather
    // than one of its steps, and only the start record has no phase.
    struct Expected
    {
        int type = 0;
        const TPhase *phase = nullptr;
        int step = -1;
        // Kind of record for the links.
        enum Kind { Start, IntoAllRed, AllRed, OutOfAllRed, Work, WorkStep, Entry, Call, CallStep };
        Kind kind = Start;
        // Set on the final record of a phase: its last step, or the phase record when there are no
        // steps. Together with lastPhase it marks where the sequence returns to the first work
        // phase.
        bool lastOfGroup = false;
        bool lastPhase = false;
    };

    // An output that is absent or belongs to another controller gives 0, so it adds nothing to a
    // mask. This is what makes the expected masks differ between controllers of one project.
    quint32 code(const TControllerOutput *output) const
    {
        return output && output->Controller == m_controller ? output->ModelOutput->Code : 0;
    }
    // Joins the output codes of the chosen slots. For example 0x48 has bits 3 and 6 set, so it
    // takes slots 3 and 6.
    quint32 codes(const TTrendGroup &direction, quint8 slotBits) const
    {
        quint32 result = 0;
        for (int s = 0; s < 7; ++s) {
            if (slotBits >> s & 1) {
                result |= code(direction.Slot(s));
            }
        }
        return result;
    }
    std::vector<Expected> records() const;
    // Returns the lit mask first and the steady mask second.
    std::pair<quint32, quint32> sets(const Expected &record) const;
    void checkLinks(const std::vector<Expected> &expected, const Decoded &image) const;
    void checkPlans(const Decoded &image) const;
    void checkChannels(const Decoded &image) const;

    const Project &m_project;
    const TController *m_controller;
};

// Lists the records in image order: start, steps into all-red, all-red, steps out of it, then each
// work phase with its steps, and the call phases if they are enabled. The link checks depend on
// this order, because many links point to the following record.
std::vector<Expectation::Expected> Expectation::records() const
{
    std::vector<Expected> list;
    // Adds one record of type 13 per step and marks the last; a phase without steps adds nothing.
    const auto steps = [&](const TPhase *phase, Expected::Kind kind, bool lastPhase) {
        const int n = phase->StepCount(true);
        for (int i = 0; i < n; ++i) {
            list.push_back({13, phase, i, kind, i == n - 1, lastPhase});
        }
    };
    const auto &allRed = m_project.AllRedPhases();
    list.push_back({14, nullptr, -1, Expected::Start});
    steps(allRed.Items(0), Expected::IntoAllRed, false);
    list.push_back({13, allRed.Items(1), -1, Expected::AllRed});
    steps(allRed.Items(1), Expected::OutOfAllRed, false);
    const auto &work = m_project.WorkPhases();
    for (int k = 0; k < work.Count(); ++k) {
        const bool last = k == work.Count() - 1;
        // Types of work phases count from 1. A phase without steps is the last of its own group,
        // since no step record follows to carry the mark.
        list.push_back(
            {k + 1, work.Items(k), -1, Expected::Work, work.Items(k)->StepCount(true) == 0, last});
        steps(work.Items(k), Expected::WorkStep, last);
    }
    if (m_project.CallPhasesEnabled()) {
        const auto &call = m_project.CallPhases();
        steps(call.Items(0), Expected::Entry, false);
        // Item 0 gives only the entry steps and the final item gives no record, so with 4 items
        // the call phases are items 1 and 2.
        const int callCount = call.Count() - 2;
        for (int j = 1; j <= callCount; ++j) {
            const bool last = j == callCount;
            // Call phases continue the numbering of the work phases: after 5 work phases the first
            // call phase has type 6.
            list.push_back({work.Count() + j,
                            call.Items(j),
                            -1,
                            Expected::Call,
                            call.Items(j)->StepCount(true) == 0,
                            last});
            steps(call.Items(j), Expected::CallStep, last);
        }
    }
    return list;
}

std::pair<quint32, quint32> Expectation::sets(const Expected &record) const
{
    quint32 lit = 0;
    quint32 flashing = 0;
    for (const TTrendGroup *direction : m_project.Directions()) {
        for (const TTrend *head : direction->Heads()) {
            const int type = head->HeadType();
            if (!record.phase) {
                // The start record has no phase to ask for a state, so it uses column 10 of Lit
                // for both masks; all its lamps flash and none is steady.
                lit |= codes(*direction, Lit[type][10]);
                flashing |= codes(*direction, Lit[type][10]);
                continue;
            }
            const int state = m_project.TrendStepState(record.phase, head, record.step);
            lit |= codes(*direction, Lit[type][state]);
            // A step flashes by its own state, but a phase record uses column 1 for an open head
            // and column 6 for a closed one. Column 6 is all zero and column 1 is set only for
            // types 2 and 9, so only those flash in a phase record, while open.
            const int flashState = record.step >= 0 ? state : (record.phase->IsOpen(head) ? 1 : 6);
            flashing |= codes(*direction, Flashing[type][flashState]);
        }
    }
    // A lamp that flashes for one head is not steady even if another head lights it: lit 6 with
    // flashing 4 leaves steady 2.
    return {lit, lit & ~flashing};
}

// Compares the header first, then each record, and last the links, plans and channels, which rely
// on the record count having matched.
void Expectation::check(const Decoded &image) const
{
    const auto &h = image.header;
    EXPECT_EQ(h.controllerId, m_controller->Model()->ControllerID);
    EXPECT_EQ(h.controllerIndex, m_project.IndexOfController(m_controller));
    EXPECT_EQ(h.controllerCount, m_project.ControllerCount());
    EXPECT_EQ(h.phaseCount, m_project.PhaseCount());
    EXPECT_EQ(h.systemId, m_project.SystemID);
    EXPECT_EQ(h.options, m_controller->Options);
    quint32 green = 0;
    quint32 red = 0;
    quint32 callLamps = 0;
    bool callSeen = false;
    for (const TTrendGroup *direction : m_project.Directions()) {
        for (const TTrend *head : direction->Heads()) {
            // Slot 2 is watched for green and slot 0 for red; code() keeps outputs of other
            // controllers out of both masks.
            green |= head->GreenMonitoring() ? code(direction->Slot(2)) : 0;
            red |= head->RedMonitoring() ? code(direction->Slot(0)) : 0;
        }
        // Only the first direction with a call head counts. If its slot 1 belongs to another
        // controller the mask stays 0, and the search does not go on to a later direction.
        if (!callSeen && direction->Head(0)->HeadType() == CallHeadType) {
            callSeen = true;
            callLamps = code(direction->Slot(1));
        }
    }
    EXPECT_EQ(h.greenMonitoring, green);
    EXPECT_EQ(h.redMonitoring, red);
    EXPECT_EQ(h.callLamps, m_project.CallPhasesEnabled() ? callLamps : 0u);

    const std::vector<Expected> expected = records();
    // Fatal, because the loops below index the decoded records by the expected positions.
    ASSERT_EQ(image.records.size(), qsizetype(expected.size()));
    EXPECT_EQ(image.cycleCount, m_project.CycleCount());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "record " << i);
        const Expected &e = expected[i];
        const Record &r = image.records[qsizetype(i)];
        EXPECT_EQ(r.type, e.type);
        const auto [lit, steady] = sets(e);
        EXPECT_EQ(r.lit, lit);
        EXPECT_EQ(r.steady, e.kind == Expected::Start ? 0u : steady);
        int duration = 0;
        switch (e.kind) {
        case Expected::Start:
            duration = m_project.YBTime;
            break;
        case Expected::AllRed:
            duration = m_project.AllRedTime;
            break;
        case Expected::Work:
        case Expected::Call:
            duration = e.phase->MinTime();
            ASSERT_EQ(r.cycleExtras.size(), m_project.CycleCount());
            for (int c = 0; c < m_project.CycleCount(); ++c) {
                // Each cycle stores only what it adds to the minimum: a minimum of 20 and a cycle
                // time of 35 give 15.
                EXPECT_EQ(r.cycleExtras[c], e.phase->CycleTime(c) - e.phase->MinTime());
            }
            break;
        // The remaining kinds are all steps, so e.step is a valid index here.
        default:
            duration = e.phase->IntermediateDuration(e.step);
            break;
        }
        EXPECT_EQ(r.duration, duration);
    }
    checkLinks(expected, image);
    checkPlans(image);
    checkChannels(image);
}

void Expectation::checkLinks(const std::vector<Expected> &expected, const Decoded &image) const
{
    const auto &records = image.records;
    const auto offsetOf = [&](size_t i) {
        // Links are compared as 16-bit offsets, so the record offset is cut to the same width.
        return quint16(records[qsizetype(i)].offset);
    };
    // Gives the first record of a kind, or expected.size() if there is none; such a value must not
    // go to offsetOf.
    const auto indexOf = [&](Expected::Kind kind) {
        for (size_t i = 0; i < expected.size(); ++i) {
            if (expected[i].kind == kind) {
                return i;
            }
        }
        return expected.size();
    };
    const size_t allRed = indexOf(Expected::AllRed);
    const size_t firstWork = indexOf(Expected::Work);
    // Entry steps come before the call phases, so the smaller index is the first entry step, or
    // the first call phase when there are no entry steps. It is used only when call phases are on.
    const size_t entry = std::min(indexOf(Expected::Entry), indexOf(Expected::Call));
    const quint16 loopBack = offsetOf(firstWork);
    const bool callOn = m_project.CallPhasesEnabled();
    const bool quick = callOn && m_project.QuickCall;
    const quint16 none = 0xFFFF;
    size_t firstCall = expected.size();
    size_t lastCall = expected.size();
    for (size_t i = 0; i < expected.size(); ++i) {
        // Only phase records count here, not their steps, so lastCall is the record of the last
        // call phase even if steps follow it.
        if (expected[i].kind == Expected::Call) {
            firstCall = std::min(firstCall, i);
            lastCall = i;
        }
    }

    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "links of record " << i);
        const Expected &e = expected[i];
        const Record &r = records[qsizetype(i)];
        // The final record has nothing after it and gets 0 here; when it closes the last phase,
        // the switch puts the loop back to the first work phase in its place.
        const quint16 following = i + 1 < expected.size() ? offsetOf(i + 1) : 0;
        quint16 next = following;
        quint16 second = following;
        quint16 call = none;
        switch (e.kind) {
        case Expected::Start:
            // The normal path skips the steps into all-red, which lie between the start and the
            // all-red record.
            next = offsetOf(allRed);
            second = 40;
            call = quick ? offsetOf(allRed) : none;
            break;
        case Expected::IntoAllRed:
            call = quick ? following : none;
            break;
        case Expected::AllRed:
            second = 40;
            call = quick ? offsetOf(firstCall) : none;
            break;
        case Expected::OutOfAllRed:
            call = callOn ? following : none;
            break;
        case Expected::Work:
            // The last work phase returns to the first one instead of running on into the call
            // records behind it.
            next = e.lastPhase && e.lastOfGroup ? loopBack : following;
            second = offsetOf(allRed);
            // With quick call each work phase leaves through all-red. Otherwise the last work
            // phase goes to the entry steps or first call phase, the others go to the following
            // record, and without call phases there is no link.
            call = quick         ? offsetOf(allRed)
                   : !callOn     ? none
                   : e.lastPhase ? offsetOf(entry)
                                 : following;
            break;
        case Expected::WorkStep:
            next = e.lastPhase && e.lastOfGroup ? loopBack : following;
            second = next;
            call = callOn ? next : none;
            break;
        case Expected::Entry:
            call = following;
            break;
        case Expected::Call:
        case Expected::CallStep:
            next = e.lastPhase && e.lastOfGroup ? loopBack : following;
            second = next;
            // With quick call the record of the last call phase leads to all-red; its steps and
            // all other call records repeat the next link.
            call = quick && i == lastCall ? offsetOf(allRed) : next;
            break;
        }
        EXPECT_EQ(r.next, next);
        EXPECT_EQ(r.second, second);
        EXPECT_EQ(r.call, call);
    }
}

// Packs two decimal digits into one byte, tens in the high half: 45 becomes 0x45. Values must lie
// between 0 and 99.
quint8 bcd(int value)
{
    return quint8((value / 10) << 4 | value % 10);
}

void Expectation::checkPlans(const Decoded &image) const
{
    // The two special cycles have fixed codes and are tested first; the others are numbered from 1
    // by their place in the project's list.
    const auto cycleCode = [&](const TCycle *cycle) {
        if (cycle == m_project.CycleZhM()) {
            return 254;
        }
        if (cycle == m_project.CycleOS()) {
            return 255;
        }
        return m_project.Cycles().IndexOf(cycle) + 1;
    };
    ASSERT_EQ(image.dayPlans.size(), m_project.DayPlans().Count());
    for (int d = 0; d < m_project.DayPlans().Count(); ++d) {
        const TDayPlan &plan = *m_project.DayPlanByIndex(d);
        const auto &decoded = image.dayPlans[d];
        ASSERT_EQ(decoded.entries.size(), plan.ItemCount());
        for (int e = 0; e < plan.ItemCount(); ++e) {
            // The plan time is split into hours and minutes before coding: 455 minutes give 0x07
            // and 0x35.
            const int minutes = PlanTime::minutes(plan.EntryTime(e));
            EXPECT_EQ(decoded.entries[e].hour, bcd(minutes / 60));
            EXPECT_EQ(decoded.entries[e].minute, bcd(minutes % 60));
            EXPECT_EQ(decoded.entries[e].cycleCode, cycleCode(plan.EntryCycle(e)));
        }
    }
    ASSERT_EQ(image.weekPlans.size(), m_project.WeekPlans().Count());
    for (int w = 0; w < m_project.WeekPlans().Count(); ++w) {
        const TWeekPlan &plan = *m_project.WeekPlanByIndex(w);
        const auto &decoded = image.weekPlans[w];
        ASSERT_EQ(decoded.entries.size(), plan.ItemCount());
        for (int e = 0; e < plan.ItemCount(); ++e) {
            EXPECT_EQ(decoded.entries[e].day, plan.EntryDay(e));
            const int dayPlan = m_project.DayPlans().IndexOf(plan.EntryDayPlan(e));
            // A week plan refers to a day plan by its offset in the image, so the index in the
            // project is turned into the offset the decoder found. Year entries refer to week
            // plans in the same way.
            EXPECT_EQ(decoded.entries[e].dayPlanOffset, image.dayPlans[dayPlan].offset);
        }
    }
    const TYearPlan &year = *m_project.YearPlan();
    ASSERT_EQ(image.yearPlan.entries.size(), year.ItemCount());
    for (int e = 0; e < year.ItemCount(); ++e) {
        const QDate date = PlanTime::toDate(year.EntryDate(e));
        // Month and day are plain numbers, not packed digits like the times above, and the year of
        // the date is not compared.
        EXPECT_EQ(image.yearPlan.entries[e].month, date.month());
        EXPECT_EQ(image.yearPlan.entries[e].day, date.day());
        const int weekPlan = m_project.WeekPlans().IndexOf(year.EntryWeekPlan(e));
        EXPECT_EQ(image.yearPlan.entries[e].weekPlanOffset, image.weekPlans[weekPlan].offset);
    }
}

void Expectation::checkChannels(const Decoded &image) const
{
    // Ten bytes for each of 32 channels: eight timings, then the yellow channel with its low byte
    // first. The 0xFF pair means no yellow channel, and unused channels keep zero timings.
    std::array<std::array<quint8, 10>, 32> table{};
    for (auto &entry : table) {
        entry[8] = entry[9] = 0xFF;
    }
    for (const TControllerOutput *output : m_controller->Outputs()) {
        const TTrendGroup *direction = output->Direction;
        const quint32 channelCode = output->ModelOutput->Code;
        // A code of 0 has no channel: countr_zero would give 32, one past the end of the table.
        if (!direction || !channelCode) {
            continue;
        }
        // The position of the lowest set bit is the channel, so code 0x08 is channel 3.
        auto &entry = table[size_t(std::countr_zero(channelCode))];
        const TTrend *head = direction->Head(0);
        const auto t = [&](int i) {
            return head->GetTiming(i);
        };
        int slot = 0;
        // The loop has no bound of its own; it relies on the output being in one of the slots of
        // its direction.
        while (direction->Slot(slot) != output) {
            ++slot;
        }
        if (slot == 0) {
            entry[0] = t(4), entry[4] = t(7), entry[5] = t(8), entry[8] = entry[9] = 0xFF;
        } else if (slot == 1) {
            entry[4] = t(3), entry[5] = t(4), entry[0] = t(7), entry[1] = t(8);
        } else if (slot == 2) {
            entry[4] = t(2), entry[5] = t(3), entry[6] = t(2), entry[7] = t(3), entry[0] = t(8);
            // These are the two head types whose slot 2 also flashes in an open phase according to
            // the table above.
            if (head->HeadType() == 2 || head->HeadType() == 9) {
                entry[2] = t(8);
            }
            // The link is made only if slot 1 has an output on the same controller, as code()
            // gives 0 otherwise. A yellow code of 0x20 is stored as 5 and 0.
            if (const quint32 yellow = code(direction->Slot(1))) {
                entry[8] = quint8(std::countr_zero(yellow)), entry[9] = 0;
            }
        } else {
            // Slots 3 and above share one set of timings.
            entry[0] = t(2), entry[1] = t(4), entry[4] = t(7), entry[5] = t(8);
        }
    }
    for (int c = 0; c < 32; ++c) {
        SCOPED_TRACE(testing::Message() << "channel " << c);
        const auto &decoded = image.channels[c];
        for (int b = 0; b < 8; ++b) {
            EXPECT_EQ(decoded.timing[size_t(b)], table[size_t(c)][size_t(b)]);
        }
        // Joins the two bytes, low byte first: 5 and 0 give 5, and the 0xFF pair gives 0xFFFF.
        EXPECT_EQ(quint16(decoded.yellowChannel),
                  quint16(table[size_t(c)][8] | table[size_t(c)][9] << 8));
    }
}

// Each seed sets up its own generator, and the trace names the seed and controller, so a failing
// project can be generated again.
TEST(FlashImageRandomTest, GeneratedProjectsGiveSoundImagesThatMatchTheProject)
{
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ProjectGenerator generator(seed);
        const CatalogueProject p = generator.project();
        const Project &project = *p.project;
        QByteArray previous;
        for (int c = 0; c < project.ControllerCount(); ++c) {
            SCOPED_TRACE(testing::Message() << "controller " << c);
            const QByteArray image = FlashImageBuilder::BuildFlashImage(project, c);
            EXPECT_EQ(image.size(), FlashImageBuilder::imageSize(project));
            // The image must be sound before it is decoded, so a broken one ends the test here.
            ASSERT_TRUE(isSoundImage(image));
            Expectation(project, c).check(FlashImageDecoder::decode(image));
            // Neighbouring controllers must differ in the index byte, even if their images are
            // otherwise alike.
            if (c > 0) {
                EXPECT_NE(image[17], previous[17]);
            }
            previous = image;
            // A fatal failure inside check() returns only from that function, so the test stops
            // here after the first bad image instead of repeating the error for later seeds.
            if (HasFailure()) {
                return;
            }
        }
    }
}

} // namespace
} // namespace Rlg
