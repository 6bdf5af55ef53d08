/*
 * Checks a phase's minimum time, its durations per cycle, its set of open heads and its step
 * times. Minimum and durations are coupled, since no duration may lie below the minimum. Phases
 * and heads refer to each other, so either side may be destroyed first without leaving a stale
 * link. Step times come from the timings of the heads in a project, which is why copying a phase
 * leaves them alone.
 */
#include "core/model/tphase.h"

#include "core/model/directionkinds.h"
#include "core/model/project.h"

#include <gtest/gtest.h>

#include <vector>

namespace Rlg {
namespace {

std::vector<int> cycleTimes(const TPhase &phase)
{
    return phase.CycleTimes().values();
}

TEST(TPhase, NewPhase)
{
    TPhase phase;
    EXPECT_EQ(phase.MinTime(), 1);
    EXPECT_TRUE(phase.OpenTrends().isEmpty());
    EXPECT_TRUE(phase.StepTimes().isEmpty());
    EXPECT_EQ(phase.CycleTimeCount(), 0);
    // Without durations nothing limits the minimum but the top value, 255.
    EXPECT_EQ(phase.MaxMinTime(), 255);
    EXPECT_EQ(phase.TransitionTime(), 0);
    EXPECT_EQ(phase.StepCount(true), 0);
    EXPECT_EQ(phase.StepCount(false), 0);
}

TEST(TPhase, MinTimeRaisesTheCycleDurationsBelowIt)
{
    TPhase phase;
    phase.AddCycleTime();
    phase.AddCycleTime();
    phase.SetCycleTime(0, 3);
    phase.SetCycleTime(1, 7);
    // The smallest duration, 3, is the limit reported here, yet the next call may exceed it:
    // SetMinTime(5) lifts the 3 to 5 and leaves the 7.
    EXPECT_EQ(phase.MaxMinTime(), 3);
    phase.SetMinTime(5);
    EXPECT_EQ(phase.MinTime(), 5);
    EXPECT_EQ(cycleTimes(phase), std::vector<int>({5, 7}));
    // Zero is refused and the former minimum stays.
    phase.SetMinTime(0);
    EXPECT_EQ(phase.MinTime(), 5);
    // A duration below the minimum becomes the minimum.
    phase.SetCycleTime(1, 2);
    EXPECT_EQ(phase.CycleTime(1), 5);
    // A new duration starts at the current minimum, 5.
    phase.AddCycleTime();
    EXPECT_EQ(cycleTimes(phase), std::vector<int>({5, 5, 5}));
    phase.SetCycleTime(2, 255);
    phase.DeleteCycleTime(0);
    EXPECT_EQ(cycleTimes(phase), std::vector<int>({5, 255}));
    // Two durations are left, so index 2 is one past the end.
    EXPECT_THROW(phase.CycleTime(2), RlgError);
}

TEST(TPhase, OpenSetRefusesNullAndRepetitions)
{
    TTransport direction;
    TPhase phase;
    phase.SetOpen(direction.Head(0), true);
    phase.SetOpen(direction.Head(0), true);
    phase.SetOpen(nullptr, true);
    EXPECT_EQ(phase.OpenTrends().Count(), 1);
    EXPECT_TRUE(phase.IsOpen(direction.Head(0)));
    phase.SetOpen(direction.Head(0), false);
    EXPECT_FALSE(phase.IsOpen(direction.Head(0)));
}

TEST(TPhase, HeadsAndPhasesForgetEachOtherWhenDestroyed)
{
    TTransport direction;
    TTrend *head = direction.Head(0);
    {
        // Here the phase dies first, and the head has to stay usable for the next phase.
        TPhase gone;
        gone.SetOpen(head, true);
    }
    TPhase phase;
    EXPECT_FALSE(phase.IsOpen(head));
    phase.SetOpen(head, true);
    {
        // Now the head dies first and has to drop out of the open set, taking the count from 2
        // back to 1.
        TWalkman walkman;
        phase.SetOpen(walkman.Head(0), true);
        EXPECT_EQ(phase.OpenTrends().Count(), 2);
    }
    EXPECT_EQ(phase.OpenTrends().Count(), 1);
    EXPECT_TRUE(phase.IsOpen(head));
}

TEST(TPhase, AssignCopiesEverythingButTheSteps)
{
    Project project;
    TPhase *source = project.WorkPhases().first();
    TPhase *target = project.AddWorkPhase();
    project.AddDirection(0);
    TTrend *head = project.HeadAtRow(0);
    // This timing gives the project's phases one step time, 4, although no phase was touched
    // directly.
    head->SetTiming(3, 4);
    source->SetOpen(head, true);
    source->AddCycleTime();
    // Lifts the duration just added to 6, the value the copy has to show.
    source->SetMinTime(6);
    ASSERT_EQ(source->StepTimes().values(), std::vector<int>({4}));

    target->Assign(*source);
    EXPECT_TRUE(target->IsOpen(head));
    EXPECT_EQ(target->MinTime(), 6);
    EXPECT_EQ(cycleTimes(*target), std::vector<int>({6}));

    // Copying from an empty phase resets the open set, minimum and durations, while the source's
    // own step time of 4 survives.
    const TPhase blank;
    source->Assign(blank);
    EXPECT_TRUE(source->OpenTrends().isEmpty());
    EXPECT_EQ(source->MinTime(), 1);
    EXPECT_EQ(source->CycleTimeCount(), 0);
    EXPECT_EQ(source->StepTimes().values(), std::vector<int>({4}));
}

} // namespace
} // namespace Rlg
