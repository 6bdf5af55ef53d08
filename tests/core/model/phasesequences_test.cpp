/*
 * Checks how a project keeps its working, call and all-red phases in step with each other. Tests
 * add heads with timings, open them in phases and compare the resulting step boundaries, which are
 * seconds counted back from the end of a phase. The working phases form a ring, the last leading
 * into the first. The call and all-red sequences begin with a copy of the last working phase and
 * end with a copy of the first. Edits recompute boundaries and copies at once, unless a hold puts
 * that off.
 */
#include "core/model/phasesequences.h"

#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tmodel.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Rlg {
namespace {

using Writes = std::vector<std::pair<int, int>>;

class PhaseSequencesTest : public testing::Test
{
protected:
    // Declared before project, so it is destroyed after it: the project's controller is built on a
    // model that the catalogue owns.
    std::unique_ptr<Catalogue> catalogue = largeCatalogue();
    Project project;
    TController *controller = project.AddController(catalogue->Models.Items(0));

    // Adds a direction and returns the head at its row. Each write is a timing index and its value
    // in seconds. A closing head uses indices 2, 3 and 4, an opening one 7 and 8; timings not
    // written count as zero.
    TTrend *addHead(int headType, const Writes &writes = {})
    {
        TTrend *head = project.HeadAtRow(project.AddDirection(headType));
        for (const auto &[index, value] : writes) {
            head->SetTiming(index, quint8(value));
        }
        return head;
    }
    // The loops take in the border copies of the call sequence as well, so these must have an
    // entry for each cycle too.
    void expectCycleEntries(int count)
    {
        for (const auto *sequence : {&project.WorkPhases(), &project.CallPhases()}) {
            for (const TPhase *phase : *sequence) {
                EXPECT_EQ(phase->CycleTimeCount(), count);
            }
        }
    }
    TPhase *work(int i) const { return project.WorkPhases().Items(i); }
    TPhase *call(int i) const { return project.CallPhases().Items(i); }
};

TEST_F(PhaseSequencesTest, AfterAReset)
{
    // The call sequence holds just its two border copies, and the all-red sequence holds the
    // all-red phase between two copies. PhaseCount leaves copies and all red out, so it is 1.
    EXPECT_EQ(project.WorkPhases().Count(), 1);
    EXPECT_EQ(project.CallPhases().Count(), 2);
    EXPECT_EQ(project.AllRedPhases().Count(), 3);
    EXPECT_EQ(project.AllRedPhase()->MinTime(), 3);
    EXPECT_EQ(work(0)->MinTime(), 1);
    EXPECT_FALSE(project.CallPhasesEnabled());
    EXPECT_EQ(project.PhaseCount(), 1);
    EXPECT_EQ(project.PhaseByIndex(0), work(0));
    EXPECT_EQ(project.PhaseByIndex(1), nullptr);
    EXPECT_EQ(project.YBTime, 1);

    // A single working phase leads to itself: no intermediate steps.
    TTrend *head = addHead(0, {{3, 4}, {7, 2}});
    work(0)->SetOpen(head, true);
    EXPECT_TRUE(work(0)->StepTimes().isEmpty());

    // A reset must undo both kinds of edit: the changed minimum time goes back from 9 to 3, and
    // the head opened above is closed again.
    project.AllRedPhase()->SetMinTime(9);
    project.ResetPhases();
    EXPECT_EQ(project.AllRedPhase()->MinTime(), 3);
    EXPECT_FALSE(work(0)->IsOpen(head));
}

TEST_F(PhaseSequencesTest, WorkedTransition)
{
    TTrend *closing = addHead(0, {{2, 6}, {3, 3}, {4, 0}});
    TTrend *opening = addHead(0, {{7, 2}, {8, 0}});
    TPhase *second = project.AddWorkPhase();
    work(0)->SetOpen(closing, true);
    second->SetOpen(opening, true);

    const TPhase &phase = *work(0);
    // The closing head gives 6 and 3, the opening one 2; the zeros give no boundary. The values
    // are kept in ascending order, so the largest, 6, is also the length of the whole transition.
    EXPECT_EQ(phase.StepTimes().values(), std::vector<int>({2, 3, 6}));
    EXPECT_EQ(phase.TransitionTime(), 6);
    EXPECT_EQ(phase.StepCount(true), 3);
    EXPECT_EQ(phase.StepCount(false), 1);
    // Steps run in time order, from the largest boundary down to zero: 6 to 3 lasts 3 s, 3 to 2
    // lasts 1 s, and 2 to the end lasts 2 s.
    EXPECT_EQ(phase.IntermediateDuration(0), 3);
    EXPECT_EQ(phase.IntermediateDuration(1), 1);
    EXPECT_EQ(phase.IntermediateDuration(2), 2);
    // The closing head is in state 2 from 6 s before the end and in state 3 from 3 s on. The
    // opening head stays in 6 until 2 s before the end, so it shows 7 in the last step alone.
    const std::vector<std::pair<const TTrend *, std::vector<int>>> states = {{closing, {2, 3, 3}},
                                                                             {opening, {6, 6, 7}}};
    for (const auto &[head, expected] : states) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(project.TrendStepState(&phase, head, k), expected[size_t(k)]) << k;
        }
        // Step -1 is the main part of the phase, before the first boundary: the closing head is
        // still in state 1 and the opening one in 6.
        EXPECT_EQ(project.TrendStepState(&phase, head, -1), head == closing ? 1 : 6);
    }
}

// One row of the table below: the types and timings of the head that closes and the head that
// opens, and the boundaries expected from them, ascending and without duplicates. The name becomes
// part of the test's name, so it must be unique and made of characters that GoogleTest accepts.
struct TransitionCase
{
    const char *name;
    int closingType;
    Writes closing;
    int openingType;
    Writes opening;
    std::vector<int> expected;
};

class Transitions : public PhaseSequencesTest, public testing::WithParamInterface<TransitionCase>
{};

TEST_P(Transitions, Boundaries)
{
    const TransitionCase &c = GetParam();
    TTrend *closing = addHead(c.closingType, c.closing);
    TTrend *opening = addHead(c.openingType, c.opening);
    // Open in both phases, so it neither closes nor opens. Its values 9 and 8 occur in no expected
    // list and would show up if an unchanged head were counted.
    TTrend *staying = addHead(0, {{2, 9}, {7, 8}});
    TPhase *second = project.AddWorkPhase();
    work(0)->SetOpen(closing, true);
    work(0)->SetOpen(staying, true);
    second->SetOpen(opening, true);
    second->SetOpen(staying, true);
    EXPECT_EQ(work(0)->StepTimes().values(), c.expected);
    // The same heads between two other phases give the same boundaries.
    TPhase from;
    TPhase to;
    from.Assign(*work(0));
    to.Assign(*second);
    // These two phases stand in no sequence, so no edit recomputes them. The transition is asked
    // for directly, and its result is read from the phase being left.
    project.CalcTransition(from, to);
    EXPECT_EQ(from.StepTimes().values(), c.expected);
}

// In FullChains the closing values 7, 4, 1 and the opening values 3, 2 are merged into 1, 2, 3, 4,
// 7. In TramOnlyAdvanceStates just indices 4 and 8 count, so 6 and 5 drop out and 2 and 3 remain.
// In FlashingEqualToYellow two boundaries at 4 s become one.
INSTANTIATE_TEST_SUITE_P(
    Heads,
    Transitions,
    testing::Values(
        TransitionCase{"OnlyZeros", 0, {}, 0, {}, {}},
        TransitionCase{"EqualBoundariesMerge", 0, {{3, 3}}, 0, {{7, 3}}, {3}},
        TransitionCase{"FlashingEqualToYellow", 0, {{2, 4}, {3, 4}}, 0, {}, {4}},
        TransitionCase{
            "FullChains", 0, {{2, 7}, {3, 4}, {4, 1}}, 0, {{7, 3}, {8, 2}}, {1, 2, 3, 4, 7}},
        // Pedestrians have no yellow and no red with yellow: value 3, raised
        // along the chain, and value 7 do not count.
        TransitionCase{"PedestrianSkipsYellow", 1, {{2, 5}, {4, 2}}, 1, {{7, 6}, {8, 1}}, {1, 2, 5}},
        TransitionCase{"TramOnlyAdvanceStates", 4, {{2, 6}, {4, 2}}, 5, {{7, 5}, {8, 3}}, {2, 3}},
        TransitionCase{"CallPanel", 8, {{4, 2}}, 9, {{2, 4}, {7, 2}}, {2}}),
    [](const testing::TestParamInfo<TransitionCase> &info) { return info.param.name; });

TEST_F(PhaseSequencesTest, RecalcRefreshesTheBorderCopies)
{
    TTrend *a = addHead(0, {{3, 3}});
    TTrend *b = addHead(1, {{4, 2}});
    TPhase *second = project.AddWorkPhase();
    work(0)->SetOpen(a, true);
    second->SetOpen(b, true);
    second->SetMinTime(7);
    // second is now the last working phase, so the entry copy must carry its head and its minimum
    // time of 7, though both were set after the copy was made. The exit copy follows work(0).
    const TPhase *entry = call(0);
    const TPhase *exit = call(1);
    EXPECT_TRUE(entry->IsOpen(b));
    EXPECT_FALSE(entry->IsOpen(a));
    EXPECT_EQ(entry->MinTime(), 7);
    EXPECT_TRUE(exit->IsOpen(a));
    EXPECT_TRUE(project.AllRedPhases().first()->IsOpen(b));
    EXPECT_TRUE(project.AllRedPhases().last()->IsOpen(a));
    EXPECT_TRUE(project.AllRedPhase()->OpenTrends().isEmpty());
    // Into all red: b closes (advance red 2); out of it: a opens (nothing).
    EXPECT_EQ(project.AllRedPhases().first()->StepTimes().values(), std::vector<int>({2}));
    EXPECT_TRUE(project.AllRedPhase()->StepTimes().isEmpty());
    // The entry copy leads into the exit copy just as second leads into work(0), with the same
    // heads closing and opening, so the boundaries agree.
    EXPECT_EQ(entry->StepTimes().values(), second->StepTimes().values());
}

TEST_F(PhaseSequencesTest, CallSupport)
{
    TTrend *a = addHead(0);
    TPhase *second = project.AddWorkPhase();
    second->SetOpen(a, true);
    TTrend *callHead = addHead(8, {{4, 3}});

    project.SetCallPhasesEnabled(true);
    ASSERT_EQ(project.CallPhases().Count(), 3);
    EXPECT_TRUE(project.CallPhasesEnabled());
    EXPECT_EQ(project.PhaseCount(), 3);
    // The new call phase stands between the two copies. It opens the head of the last working
    // phase and the call head as well.
    TPhase *first = call(1);
    EXPECT_TRUE(first->IsOpen(a));
    EXPECT_TRUE(first->IsOpen(callHead));
    EXPECT_EQ(first->OpenTrends().Count(), 2);
    // Out of the call phase into the exit copy, the call head closes.
    EXPECT_EQ(first->StepTimes().values(), std::vector<int>({3}));
    // Indices run on from the working phases: 0 and 1 are working, 2 is the first call phase. The
    // printed number is one higher.
    EXPECT_EQ(project.PhaseByIndex(2), first);
    EXPECT_EQ(project.PhaseNumberText(first), QStringLiteral("3"));

    // Switching on again only refreshes the copies.
    project.SetCallPhasesEnabled(true);
    EXPECT_EQ(project.CallPhases().Count(), 3);
    EXPECT_EQ(call(1), first);

    // A further call phase goes in before the exit copy, which has to stay last.
    TPhase *added = project.AddCallPhase();
    EXPECT_EQ(call(2), added);
    EXPECT_EQ(project.PhaseNumberText(added), QStringLiteral("4"));
    // Switching off removes both call phases at once and leaves the two copies, so the count falls
    // from 4 to 2.
    project.SetCallPhasesEnabled(false);
    EXPECT_EQ(project.CallPhases().Count(), 2);
    EXPECT_FALSE(project.CallPhasesEnabled());
    EXPECT_EQ(project.PhaseCount(), 2);
}

// A thirteenth phase could be stored nowhere: the project file's reader
// refuses it and no controller image can number it.
TEST_F(PhaseSequencesTest, CallSupportNeverMakesAThirteenthPhase)
{
    addHead(8);
    // Stops at 11 because switching call support on brings one call phase with it, which makes
    // exactly 12.
    while (project.PhaseCount() < 11) {
        project.AddWorkPhase();
    }
    EXPECT_TRUE(project.canEnableCallPhases());
    project.SetCallPhasesEnabled(true);
    EXPECT_EQ(project.PhaseCount(), 12);
    // On already: switching on again adds nothing and is allowed.
    EXPECT_TRUE(project.canEnableCallPhases());
    project.SetCallPhasesEnabled(true);
    EXPECT_EQ(project.PhaseCount(), 12);

    project.SetCallPhasesEnabled(false);
    // With call support off 11 phases are left, so this working phase fills the project to 12 and
    // leaves no room for a call phase.
    project.AddWorkPhase();
    ASSERT_EQ(project.PhaseCount(), 12);
    EXPECT_FALSE(project.canEnableCallPhases());
    try {
        project.SetCallPhasesEnabled(true);
        FAIL() << "switched on";
    } catch (const RlgError &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Поддержку ТВП нельзя включить: в проекте уже 12 фаз,"
                                 " а больше 12 фаз не бывает"));
    }
    // The refusal must come before anything is changed: the flag, the two copies and the phase
    // count are as they were.
    EXPECT_FALSE(project.CallPhasesEnabled());
    EXPECT_EQ(project.CallPhases().Count(), 2);
    EXPECT_EQ(project.PhaseCount(), 12);
    EXPECT_NO_THROW(project.checkPhaseCount());
    // AddWorkPhase does not enforce the limit itself. The thirteenth phase goes in, and
    // checkPhaseCount is what reports it.
    project.AddWorkPhase();
    EXPECT_THROW(project.checkPhaseCount(), RlgError);
}

TEST_F(PhaseSequencesTest, InsertPhaseCopy)
{
    TTrend *a = addHead(0, {{3, 3}});
    work(0)->SetOpen(a, true);
    work(0)->SetMinTime(4);
    TPhase *original = work(0);
    TPhase *copy = project.InsertPhaseCopy(original);
    ASSERT_NE(copy, nullptr);
    // The copy takes the place of the original and pushes it one further. It leads into a phase
    // with the same heads open, so it has no boundaries.
    EXPECT_EQ(work(0), copy);
    EXPECT_EQ(work(1), original);
    EXPECT_TRUE(copy->IsOpen(a));
    EXPECT_EQ(copy->MinTime(), 4);
    EXPECT_TRUE(copy->StepTimes().isEmpty());

    // Up to 11 phases a copy goes in; at 12 nothing happens.
    while (project.PhaseCount() < 11) {
        ASSERT_NE(project.InsertPhaseCopy(original), nullptr);
    }
    TPhase *eleventh = project.InsertPhaseCopy(original);
    ASSERT_NE(eleventh, nullptr);
    // Each copy lands directly before the original, which therefore stays last: the newest copy is
    // at index 10 and the original at 11.
    EXPECT_EQ(project.WorkPhases().IndexOf(eleventh), 10);
    EXPECT_EQ(project.WorkPhases().IndexOf(original), 11);
    EXPECT_EQ(project.PhaseCount(), 12);
    EXPECT_EQ(project.InsertPhaseCopy(original), nullptr);
    TPhase stray;
    // In a full project the limit answers first: even a phase of no sequence gives nullptr here,
    // not the error it causes while there is room.
    EXPECT_EQ(project.InsertPhaseCopy(&stray), nullptr);
    EXPECT_EQ(project.PhaseCount(), 12);
}

TEST_F(PhaseSequencesTest, PhasesOfNoSequenceAreRefused)
{
    TPhase stray(&project);
    // The cast gives the null entry the same type as the others, without which the braced list
    // would have no single element type.
    for (TPhase *phase : {&stray, project.AllRedPhase(), static_cast<TPhase *>(nullptr)}) {
        try {
            project.InsertPhaseCopy(phase);
            FAIL() << "no error";
        } catch (const RlgError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Phase have no owner"));
        }
        EXPECT_THROW(project.DeletePhase(phase), RlgError);
        EXPECT_FALSE(project.CanDeletePhase(phase));
        EXPECT_EQ(project.NeighbourPhase(phase), nullptr);
        EXPECT_EQ(project.PhaseNumberText(phase), QStringLiteral("?"));
    }
    EXPECT_THROW(project.TrendStepState(&stray, addHead(0), -1), RlgError);
    // Border copies are not phases of their own.
    for (TPhase *copy : {call(0), call(1)}) {
        // A copy does stand in a sequence, so the answer is nullptr and not the error above.
        EXPECT_EQ(project.InsertPhaseCopy(copy), nullptr);
        EXPECT_FALSE(project.CanDeletePhase(copy));
        EXPECT_EQ(project.PhaseNumberText(copy), QStringLiteral("?"));
    }
    EXPECT_EQ(project.CallPhases().Count(), 2);
}

TEST_F(PhaseSequencesTest, DeleteAndNeighbours)
{
    TPhase *p1 = work(0);
    EXPECT_FALSE(project.CanDeletePhase(p1));
    EXPECT_EQ(project.NeighbourPhase(p1), nullptr);
    // Deleting the only working phase is silently ignored, in line with CanDeletePhase, so p1
    // stays valid.
    project.DeletePhase(p1);
    EXPECT_EQ(work(0), p1);

    TPhase *p2 = project.AddWorkPhase();
    TPhase *p3 = project.AddWorkPhase();
    EXPECT_TRUE(project.CanDeletePhase(p1));
    EXPECT_EQ(project.NeighbourPhase(p1), p2);
    EXPECT_EQ(project.NeighbourPhase(p2), p3);
    // The neighbour is the next phase, or the previous one for the last. It does not wrap round to
    // p1.
    EXPECT_EQ(project.NeighbourPhase(p3), p2);

    project.AddDirection(8);
    project.SetCallPhasesEnabled(true);
    TPhase *c1 = call(1);
    EXPECT_FALSE(project.CanDeletePhase(c1)) << "the only call phase goes with call support";
    // The search stays within the phase's own sequence and passes over border copies: c1 stands
    // between two copies, and working phases exist, yet it has no neighbour.
    EXPECT_EQ(project.NeighbourPhase(c1), nullptr);
    project.DeletePhase(c1);
    EXPECT_EQ(call(1), c1);
    TPhase *c2 = project.AddCallPhase();
    EXPECT_TRUE(project.CanDeletePhase(c1));
    EXPECT_EQ(project.NeighbourPhase(c1), c2);
    EXPECT_EQ(project.NeighbourPhase(c2), c1);
    project.DeletePhase(c1);
    // What remains is the entry copy, c2 and the exit copy.
    EXPECT_EQ(project.CallPhases().Count(), 3);
    EXPECT_EQ(call(1), c2);
}

TEST_F(PhaseSequencesTest, DeletingAMiddlePhaseLinksItsNeighbours)
{
    TTrend *a = addHead(0, {{3, 3}, {7, 1}});
    TTrend *b = addHead(0, {{3, 5}, {7, 2}});
    TPhase *p1 = work(0);
    TPhase *p2 = project.AddWorkPhase();
    TPhase *p3 = project.AddWorkPhase();
    p1->SetOpen(a, true);
    p2->SetOpen(a, true);
    p3->SetOpen(b, true);
    EXPECT_TRUE(p1->StepTimes().isEmpty());
    project.DeletePhase(p2);
    EXPECT_EQ(project.WorkPhases().Count(), 2);
    // p1 now leads into p3 instead of p2: a closes with yellow at 3 and b opens at 2. Without a
    // recomputation on deletion the list would still be empty.
    EXPECT_EQ(p1->StepTimes().values(), std::vector<int>({2, 3}));
}

TEST_F(PhaseSequencesTest, EveryWorkingAndCallPhaseHasOneDurationPerCycle)
{
    project.NewCycle();
    project.NewCycle();
    work(0)->SetCycleTime(1, 9);
    TPhase *second = project.AddWorkPhase();
    // A phase added later gets an entry of 1 for each existing cycle and does not take over the 9
    // of its predecessor.
    EXPECT_EQ(second->CycleTime(1), 1);
    project.InsertPhaseCopy(work(0));
    project.AddDirection(8);
    project.SetCallPhasesEnabled(true);
    project.AddCallPhase();
    project.InsertPhaseCopy(call(1));
    expectCycleEntries(2);
    EXPECT_EQ(project.cycleCount(), 2);

    // A duration of the last working phase reaches its copies at once.
    project.WorkPhases().last()->SetCycleTime(0, 20);
    EXPECT_EQ(call(0)->CycleTime(0), 20);
    EXPECT_EQ(project.AllRedPhases().first()->CycleTime(0), 20);
    work(0)->SetCycleTime(0, 30);
    EXPECT_EQ(project.CallPhases().last()->CycleTime(0), 30);

    // A reset drops the phases but not the cycles, so the fresh phases and copies need two entries
    // again.
    project.ResetPhases();
    expectCycleEntries(2);
}

// A hold defers every recomputation and border refresh to its end, which
// leaves the phases as the same edits without a hold would.
TEST_F(PhaseSequencesTest, RecalcHoldDefersToItsEnd)
{
    // A twin project that gets the same edits without a hold and supplies the expected values.
    Project plain;
    plain.AddController(catalogue->Models.Items(0));
    const auto edit = [](Project &p) {
        TTrend *a = p.HeadAtRow(p.AddDirection(0));
        TTrend *b = p.HeadAtRow(p.AddDirection(1));
        a->SetTiming(3, 3);
        b->SetTiming(4, 2);
        TPhase *second = p.AddWorkPhase();
        p.WorkPhases().first()->SetOpen(a, true);
        second->SetOpen(b, true);
        second->SetMinTime(7);
        p.NewCycle();
        second->SetCycleTime(0, 12);
        p.SetCallPhasesEnabled(true);
    };
    edit(plain);
    {
        // Holds nest. The end of the inner one must not recompute while the outer one lives, which
        // is why the checks stand between the two closing braces.
        const Project::RecalcHold outer(project);
        {
            const Project::RecalcHold inner(project);
            edit(project);
        }
        // Still held: nothing recomputed, the border copies as they were.
        EXPECT_TRUE(work(0)->StepTimes().isEmpty());
        EXPECT_NE(project.AllRedPhases().first()->MinTime(), 7);
    }
    // The three are the entry copy, the call phase and the exit copy.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TPhase *held = project.CallPhases().Items(i);
        const TPhase *unheld = plain.CallPhases().Items(i);
        EXPECT_EQ(held->StepTimes().values(), unheld->StepTimes().values());
        EXPECT_EQ(held->CycleTimes().values(), unheld->CycleTimes().values());
        EXPECT_EQ(held->MinTime(), unheld->MinTime());
        EXPECT_EQ(held->OpenTrends().Count(), unheld->OpenTrends().Count());
    }
    EXPECT_EQ(work(0)->StepTimes().values(), plain.WorkPhases().first()->StepTimes().values());
    EXPECT_EQ(project.AllRedPhases().first()->StepTimes().values(),
              plain.AllRedPhases().first()->StepTimes().values());
}

// Opening heads all at once ends as opening them one by one: the tram's
// forbidding head follows the set as it ends up.
TEST_F(PhaseSequencesTest, OpenAllEndsAsSetOpenOneByOne)
{
    addHead(4);
    const TTrendGroup *tram = project.Direction(0);
    TTrend *vehicle = addHead(0, {{3, 4}});
    TPhase *second = project.AddWorkPhase();
    TPhase *third = project.AddWorkPhase();
    second->SetOpen(tram->Head(1), true);
    second->SetOpen(vehicle, true);
    third->OpenAll({tram->Head(1), vehicle});
    EXPECT_FALSE(third->IsOpen(tram->Head(3)));
    EXPECT_EQ(third->OpenTrends().Count(), 2);
    // Nothing was opened in work(0), so the tram's forbidding head is open there. In the third
    // phase, opening Head(1) has closed it, which leaves two open heads.
    EXPECT_TRUE(work(0)->IsOpen(tram->Head(3)));
    // Recomputed: the third phase leads into the first, where the vehicle
    // closes (yellow from 4 s before the end).
    EXPECT_EQ(third->StepTimes().values(), std::vector<int>({4}));
}

} // namespace
} // namespace Rlg
