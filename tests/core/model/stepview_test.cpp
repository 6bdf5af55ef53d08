/*
 * Checks the table of steps a project derives from its phases: number, phase text, start,
 * duration, head states and conflicts. A phase gives one main step, followed by the intermediate
 * steps of its transition; expanded mode shows these one by one, collapsed mode joins them into
 * one. Steps of the call branch come after the working steps and restart at the transition where
 * the branch leaves the main cycle. Most expectations are tables worked out by hand from a few
 * heads and timings. Passing -1 as the cycle uses the phases' minimum times.
 */
#include "core/model/stepview.h"

#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tmodel.h"
#include "core/model/ttram.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace Rlg {
namespace {

using Writes = std::vector<std::pair<int, int>>;

class StepViewTest : public testing::Test
{
protected:
    std::unique_ptr<Catalogue> catalogue = largeCatalogue();
    Project project;
    TController *controller = project.AddController(catalogue->Models.Items(0));

    // Writes are pairs of timing index and seconds. The index is also the state number shown while
    // that timing runs, so {3, 3} gives state 3 for three seconds. For a direction with several
    // heads, the first one is returned and gets the timings.
    TTrend *addHead(int headType, const Writes &writes = {})
    {
        TTrend *head = project.HeadAtRow(project.AddDirection(headType));
        for (const auto &[index, value] : writes) {
            head->SetTiming(index, quint8(value));
        }
        return head;
    }

    // StepRowStates tells of every row, in both modes, what StepTrendState
    // and StepConflict tell row by row.
    void expectRowStatesAsRowByRow() const
    {
        // One vector serves for all calls, so StepRowStates has to set its size and overwrite what
        // the previous step left there.
        std::vector<RowStepState> states;
        for (bool expanded : {true, false}) {
            for (int s = 0; s < project.TotalStepCount(expanded); ++s) {
                project.StepRowStates(s, expanded, states);
                // Must stop here on a mismatch, because the loop below indexes the vector by row.
                ASSERT_EQ(states.size(), size_t(project.RowCount()));
                for (int r = 0; r < project.RowCount(); ++r) {
                    const RowStepState state = states[size_t(r)];
                    EXPECT_EQ(state.State, project.StepTrendState(s, r, expanded))
                        << s << " " << r << " " << expanded;
                    EXPECT_EQ(state.Conflict, project.StepConflict(s, r, expanded))
                        << s << " " << r << " " << expanded;
                }
            }
        }
    }

    // Catches RlgError only; another exception type would escape and fail the test. ADD_FAILURE
    // records a missing error without leaving the function.
    static void expectError(const std::function<void()> &call, const QString &message)
    {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const RlgError &error) {
            EXPECT_EQ(error.message(), message);
        }
    }
};

TEST_F(StepViewTest, NewProject)
{
    for (bool expanded : {false, true}) {
        EXPECT_EQ(project.TotalStepCount(expanded), 1);
        EXPECT_EQ(project.CallStepCount(expanded), 0);
        EXPECT_EQ(project.StepNumberText(0, expanded), QStringLiteral("1"));
        EXPECT_EQ(project.StepPhaseText(0, expanded), QStringLiteral("Ф1"));
        EXPECT_EQ(project.StepDuration(0, expanded), 1);
        EXPECT_EQ(project.StepStartTime(0, expanded, -1), 0);
        EXPECT_EQ(project.StepPhase(0, expanded), project.WorkPhases().first());
    }
    EXPECT_EQ(project.CycleTimeText(-1), QStringLiteral("1 с"));
    // Steps count from 0, so with a single step number 1 is already out of range.
    expectError([&] { project.StepDuration(1, false); }, QStringLiteral("Incorrect Step number 1"));
}

// Two working phases with two intermediate steps each, one call phase, two
// steps in the entry transition and one in the call phase's transition.
class TenSteps : public StepViewTest
{
protected:
    // Both heads need 3 seconds to close and 2 to open. When one replaces the other the transition
    // lasts 3 seconds and is cut at 2, which gives steps of 1 and 2 seconds.
    TTrend *a = addHead(0, {{3, 3}, {7, 2}}); // row 0
    TTrend *b = addHead(0, {{3, 3}, {7, 2}}); // row 1
    // This head only closes with a delay of 1 second. It has no opening time, so it adds no step
    // to the entry transition.
    TTrend *callHead = addHead(8, {{4, 1}});  // row 2
    TPhase *p1 = project.WorkPhases().first();
    TPhase *p2 = project.AddWorkPhase();
    TPhase *c1 = nullptr;

    void SetUp() override
    {
        p1->SetOpen(a, true);
        p1->SetMinTime(10);
        p2->SetOpen(b, true);
        p2->SetMinTime(20);
        project.SetCallPhasesEnabled(true);
        // Items 0 and 2 are the copies of the last and the first working phase; the call phase
        // lies between them.
        c1 = project.CallPhases().Items(1);
        // The call phase ends up with a open and b closed. The call head is open in it without
        // being opened here.
        c1->SetOpen(b, false);
        c1->SetOpen(a, true);
        c1->SetMinTime(5);
    }
};

// One expected line of the step table. Times are in seconds, and the texts are UTF-8, so they are
// converted before comparing.
struct StepRow
{
    const char *number;
    const char *phase;
    int start;
    int duration;
    std::vector<int> states; // rows a, b, call
};

TEST_F(TenSteps, Expanded)
{
    const std::vector<StepRow> steps = {
        {"1", "Ф1", 0, 10, {1, 6, 6}},
        {"2", ">>", 10, 1, {3, 6, 6}},
        {"3", ">>", 11, 2, {3, 7, 6}},
        {"4", "Ф2", 13, 20, {6, 1, 6}},
        {"5", ">>", 33, 1, {6, 3, 6}},
        {"6", ">>", 34, 2, {7, 3, 6}},
        {"5*", ">>", 33, 1, {6, 3, 6}},
        {"6*", ">>", 34, 2, {7, 3, 6}},
        {"7*", "Ф3", 36, 5, {1, 6, 1}},
        {"8*", ">>", 41, 1, {1, 6, 4}},
    };
    // Six working steps and four of the call branch. The starred steps 5* and 6* begin at 33, just
    // like 5 and 6, because they take their place after the second phase when a call is served.
    ASSERT_EQ(project.TotalStepCount(true), int(steps.size()));
    EXPECT_EQ(project.WorkStepCount(true), 6);
    EXPECT_EQ(project.CallStepCount(true), 4);
    for (int s = 0; s < int(steps.size()); ++s) {
        const StepRow &row = steps[size_t(s)];
        SCOPED_TRACE(s);
        EXPECT_EQ(project.StepNumberText(s, true), QString::fromUtf8(row.number));
        EXPECT_EQ(project.StepPhaseText(s, true), QString::fromUtf8(row.phase));
        EXPECT_EQ(project.StepStartTime(s, true, -1), row.start);
        EXPECT_EQ(project.StepDuration(s, true), row.duration);
        // Steps of a transition have the text ">>", so the first byte is enough to tell them from
        // main steps.
        EXPECT_EQ(project.IsPhaseStep(s, true), row.phase[0] != '>');
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(project.StepTrendState(s, r, true), row.states[size_t(r)]) << "row " << r;
        }
    }
    // Ten steps and three rows, so 10 and 3 are the first invalid numbers.
    expectError([&] { project.StepTrendState(10, 0, true); },
                QStringLiteral("Incorrect Step number 10"));
    expectError([&] { project.StepTrendState(0, 3, true); },
                QStringLiteral("Incorrect row number 3"));
}

TEST_F(TenSteps, Collapsed)
{
    const std::vector<StepRow> steps = {
        {"1", "Ф1", 0, 10, {1, 6, 6}},
        {"2…3", ">>", 10, 3, {11, 10, 6}},
        {"4", "Ф2", 13, 20, {6, 1, 6}},
        {"5…6", ">>", 33, 3, {10, 11, 6}},
        {"5*…6*", ">>", 33, 3, {10, 11, 10}},
        {"7*", "Ф3", 36, 5, {1, 6, 1}},
        {"8*", ">>", 41, 1, {1, 6, 11}},
    };
    // The joined steps carry a range and the summed duration, such as 1 + 2 = 3 for steps 2 and 3.
    // State 11 stands for a head that closes during the transition and 10 for one that opens. A
    // transition of one step, 8*, keeps its plain number.
    ASSERT_EQ(project.TotalStepCount(false), int(steps.size()));
    EXPECT_EQ(project.WorkStepCount(false), 4);
    for (int s = 0; s < int(steps.size()); ++s) {
        const StepRow &row = steps[size_t(s)];
        SCOPED_TRACE(s);
        EXPECT_EQ(project.StepNumberText(s, false), QString::fromUtf8(row.number));
        EXPECT_EQ(project.StepPhaseText(s, false), QString::fromUtf8(row.phase));
        EXPECT_EQ(project.StepStartTime(s, false, -1), row.start);
        EXPECT_EQ(project.StepDuration(s, false), row.duration);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(project.StepTrendState(s, r, false), row.states[size_t(r)]) << "row " << r;
        }
    }
    expectError([&] { project.StepNumberText(7, false); },
                QStringLiteral("Incorrect Step number 7"));
}

TEST_F(TenSteps, LocationsAndPhaseSteps)
{
    // Index 6 is the step numbered 5*. Base 3 is the second phase's main step, whose numbering the
    // copy continues: 3 + 1, counted from 1, gives 5. Start is the start of the phase, not of the
    // step: 13 + 20 = 33.
    const StepLocation entry = project.LocateStep(6, true, -1);
    EXPECT_EQ(entry.Phase, project.CallPhases().first());
    EXPECT_EQ(entry.Next, c1);
    EXPECT_EQ(entry.PhaseIndex, 1);
    EXPECT_EQ(entry.Sub, 1);
    EXPECT_EQ(entry.Base, 3);
    EXPECT_EQ(entry.Start, 13);
    EXPECT_TRUE(entry.CallBranch);
    const StepLocation call = project.LocateStep(9, true, -1);
    EXPECT_EQ(call.Phase, c1);
    EXPECT_EQ(call.Next, project.CallPhases().last());
    EXPECT_EQ(call.PhaseIndex, 2);
    EXPECT_EQ(call.Sub, 1);
    // The call phase's main step has index 8 but base 6, since the two entry steps reuse numbers
    // of the main cycle. Base 6 and sub 1 give the number 8*.
    EXPECT_EQ(call.Base, 6);
    EXPECT_EQ(call.Start, 36);

    const std::vector<std::tuple<const TPhase *, int, int>> indexes
        = {{p1, 0, 0},
           {p2, 3, 2},
           {c1, 8, 5},
           {project.CallPhases().first(), -1, -1},
           {project.CallPhases().last(), -1, -1},
           {project.AllRedPhase(), -1, -1},
           {nullptr, -1, -1}};
    for (const auto &[phase, expanded, collapsed] : indexes) {
        EXPECT_EQ(project.PhaseStepIndex(phase, true), expanded);
        EXPECT_EQ(project.PhaseStepIndex(phase, false), collapsed);
        // Copies, the all-red phase and null have no main step in the table; their -1 is not a
        // step that could be looked up.
        if (expanded >= 0) {
            EXPECT_EQ(project.StepPhase(expanded, true), phase);
            EXPECT_EQ(project.StepPhase(collapsed, false), phase);
        }
    }
    // Step 6 lies in a transition, so no phase is returned.
    EXPECT_EQ(project.StepPhase(6, true), nullptr);
    // Phase indexes run through the two working phases first and then go on with the call phase,
    // skipping the copy.
    EXPECT_EQ(project.PhaseByIndex(2), c1);
}

TEST_F(TenSteps, CycleDurations)
{
    // Main cycle: 10 + 3 + 20 + 3 = 36. The second figure includes the call: 36 + 5 + 1 = 42.
    EXPECT_EQ(project.CycleTimeText(-1), QStringLiteral("36 с/42 с"));
    project.NewCycle();
    p1->SetCycleTime(0, 15);
    p2->SetCycleTime(0, 25);
    c1->SetCycleTime(0, 6);
    // With the cycle's durations this becomes 15 + 3 + 25 + 3 = 46, and 46 + 6 + 1 = 53.
    // Transitions are not stretched by a cycle.
    EXPECT_EQ(project.CycleTimeText(0), QStringLiteral("46 с/53 с"));
    EXPECT_EQ(project.CycleTimeText(-1), QStringLiteral("36 с/42 с"));
    EXPECT_EQ(project.StepStartTime(3, true, 0), 18);
    EXPECT_EQ(project.StepStartTime(6, true, 0), 43) << "the entry copy lasts as long as p2";
    EXPECT_EQ(project.StepStartTime(8, true, 0), 46);
    EXPECT_EQ(project.StepStartTime(9, true, 0), 52);
    EXPECT_EQ(project.StepStartTime(4, false, 0), 43);
    EXPECT_EQ(project.StepStartTime(6, false, 0), 52);
    EXPECT_EQ(project.StepCycleDuration(8, 0, true), 6);
    EXPECT_EQ(project.StepCycleDuration(8, -1, true), 5);
    // A transition step takes 1 second in any cycle, as only main steps have a duration of their
    // own per cycle.
    EXPECT_EQ(project.StepCycleDuration(9, 0, true), 1);
    EXPECT_EQ(project.StepDuration(8, true), 5);

    // Without call phases the second figure and the four branch steps disappear, leaving the six
    // working steps.
    project.SetCallPhasesEnabled(false);
    EXPECT_EQ(project.CycleTimeText(0), QStringLiteral("46 с"));
    EXPECT_EQ(project.TotalStepCount(true), 6);
}

TEST_F(TenSteps, ConflictInAMainStep)
{
    SetConflict(a, callHead, true);
    SetConflict(a, b, true);
    for (bool expanded : {true, false}) {
        // The call phase is the only one with both a and the call head open, so rows 0 and 2
        // conflict in its main step alone. The pair a and b never lets traffic through together:
        // in the transitions one is already in state 3 while the other is opening.
        const int callMain = project.PhaseStepIndex(c1, expanded);
        for (int s = 0; s < project.TotalStepCount(expanded); ++s) {
            for (int r = 0; r < 3; ++r) {
                EXPECT_EQ(project.StepConflict(s, r, expanded), s == callMain && r != 1)
                    << s << " " << r << " " << expanded;
            }
        }
    }
    expectRowStatesAsRowByRow();
}

TEST_F(StepViewTest, ConflictInAnIntermediateStep)
{
    // x closes with state 2 from 4 seconds before the change and state 3 from 2 seconds; y opens
    // with state 8 from 3 seconds.
    TTrend *x = addHead(0, {{2, 4}, {3, 2}});
    TTrend *y = addHead(0, {{8, 3}});
    TTrend *z = addHead(0);
    TPhase *p1 = project.WorkPhases().first();
    TPhase *p2 = project.AddWorkPhase();
    p1->SetOpen(x, true);
    p2->SetOpen(y, true);
    SetConflict(x, y, true);
    SetConflict(x, z, true);
    // The three different times cut the 4-second transition into steps beginning at 4, 3 and 2
    // seconds before the next phase.
    ASSERT_EQ(p1->StepTimes().values(), std::vector<int>({2, 3, 4}));

    // x: flashing, flashing, yellow; y: red, advance green, advance green.
    EXPECT_EQ(project.StepTrendState(1, 0, true), 2);
    EXPECT_EQ(project.StepTrendState(2, 1, true), 8);
    const std::vector<std::vector<bool>> expected = {
        {false, false, false}, // p1 main
        {false, false, false}, // b = 4
        {true, true, false},   // b = 3
        {false, false, false}, // b = 2
        {false, false, false}, // p2 main
    };
    // One main step, three intermediate steps and the second main step. The way back adds none, as
    // x has no opening time and y no closing time.
    ASSERT_EQ(project.TotalStepCount(true), 5);
    for (int s = 0; s < 5; ++s) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(project.StepConflict(s, r, true), expected[size_t(s)][size_t(r)])
                << s << " " << r;
        }
    }
    // z is not opened in either phase, so its conflict with x must not show in the table or in the
    // batch result.
    expectRowStatesAsRowByRow();
    // Collapsed, the transition holds a step in which both let traffic through.
    EXPECT_TRUE(project.StepConflict(1, 0, false));
    EXPECT_TRUE(project.StepConflict(1, 1, false));
    EXPECT_FALSE(project.StepConflict(1, 2, false));
    SetConflict(x, y, false);
    EXPECT_FALSE(project.StepConflict(1, 0, false));
    EXPECT_FALSE(project.StepConflict(2, 0, true));
}

TEST_F(StepViewTest, TramForbiddingHead)
{
    // The left head takes 3 seconds to close in state 4 and 2 seconds to open in state 8. The
    // vehicle head needs 4 seconds to open.
    auto *tram = static_cast<TTram *>(addHead(4, {{4, 3}, {8, 2}})->Direction());
    TTrend *vehicle = addHead(0, {{7, 4}});
    TTrend *forbidding = tram->ForbiddingHead();
    TPhase *p1 = project.WorkPhases().first();
    TPhase *p2 = project.AddWorkPhase();
    p1->SetOpen(tram->Head(0), true);
    p2->SetOpen(vehicle, true);
    // Times are kept in ascending order: 4 from the opening vehicle head and 3 from the closing
    // tram head.
    ASSERT_EQ(p1->StepTimes().values(), std::vector<int>({3, 4}));
    ASSERT_EQ(p2->StepTimes().values(), std::vector<int>({2}));

    // Green exactly when the left head shows advance red or red: at 4 s it
    // is still green, at 3 s advance red; opening at 2 s it is advance green.
    const std::vector<std::tuple<const TPhase *, int, int, int>> cases = {
        {p1, -1, 6, 1},
        {p1, 0, 6, 1},
        {p1, 1, 1, 4},
        {p2, -1, 1, 6},
        {p2, 0, 6, 8},
    };
    // k is -1 for the main step and otherwise counts steps as they happen, so after p1 k = 0 is
    // the step from 4 seconds and k = 1 the one from 3 seconds, the reverse of the stored order.
    for (const auto &[phase, k, state, left] : cases) {
        EXPECT_EQ(project.TrendStepState(phase, forbidding, k), state) << k;
        EXPECT_EQ(project.TrendStepState(phase, tram->Head(0), k), left) << k;
    }
    // The all-red phase opens only the forbidding head.
    EXPECT_EQ(project.AllRedPhase()->OpenTrends().Count(), 1);
    EXPECT_EQ(project.TrendStepState(project.AllRedPhase(), forbidding, -1), 1);
    // The forbidding head is shown on no row, yet its conflicts count in a
    // main step.
    SetConflict(forbidding, vehicle, true);
    // The second phase has both the forbidding head and the vehicle head open, so the first
    // conflict applies there. The batch function must report it on the vehicle's row just as the
    // single-row function does.
    SetConflict(tram->Head(0), vehicle, true);
    expectRowStatesAsRowByRow();
}

} // namespace
} // namespace Rlg
