/*
 * Tests a signal head in three respects: its timing values, its wiring to controller outputs, and
 * its conflicts with other heads. Timings form two chains, indexes 1 to 4 and 6 to 8, and a write
 * adjusts neighbours so that no chain rises. The wiring tests use a project with one controller,
 * where a new direction takes free outputs by itself, and then rewire slots to see when monitoring
 * and lamp power are lost. Conflicts are kept on both heads, so each change, including a head's
 * destruction, has to reach both sides.
 */
#include "core/model/ttrend.h"

#include "core/model/catalogue.h"
#include "core/model/directionkinds.h"
#include "core/model/project.h"
#include "core/model/tmodel.h"
#include "core/model/ttram.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Rlg {
namespace {

using Timings = std::array<int, 4>;

// Reads four values starting at low, which is 1 or 6. The second chain has only three, so its last
// place is filled with -1: for low 6, the index 9 lies beyond 8 and is not read.
Timings chainOf(const TTrend &head, int low)
{
    Timings values{};
    for (int i = 0; i < 4; ++i) {
        values[size_t(i)] = low + i <= (low == 1 ? 4 : 8) ? head.GetTiming(low + i) : -1;
    }
    return values;
}

struct TimingCase
{
    const char *name;
    int headType;
    // Pairs of index and value, applied in this order. The order matters, since a later write may
    // raise or lower what an earlier one left.
    std::vector<std::pair<int, int>> writes;
    Timings closing; // values 1 to 4
    Timings opening; // values 6 to 8, then -1
};

class TimingOrder : public testing::TestWithParam<TimingCase>
{};

TEST_P(TimingOrder, KeepsTheChainsFalling)
{
    const TimingCase &c = GetParam();
    std::unique_ptr<TTrendGroup> direction = TTrendGroup::Create(c.headType, nullptr);
    TTrend *head = direction->Head(0);
    for (const auto &[index, value] : c.writes) {
        head->SetTiming(index, quint8(value));
    }
    EXPECT_EQ(chainOf(*head, 1), c.closing);
    EXPECT_EQ(chainOf(*head, 6), c.opening);
}

// A write raises smaller values before it and lowers larger ones after it, within its own chain.
// Take the writes 3=5, 2=3, 4=4: the first gives 5, 5, 5, 0, the second lowers index 3 for 5, 3,
// 3, 0, and the last raises indexes 3 and 2 to 4. Index 1 already holds 5 and stays, giving 5, 4,
// 4, 4. Writes to an index the head type does not use change nothing.
INSTANTIATE_TEST_SUITE_P(
    Heads,
    TimingOrder,
    testing::Values(
        TimingCase{"YellowRaisesTheValuesBefore", 0, {{3, 5}}, {5, 5, 5, 0}, {0, 0, 0, -1}},
        TimingCase{"FlashingLowersTheValuesAfter", 0, {{3, 5}, {2, 3}}, {5, 3, 3, 0}, {0, 0, 0, -1}},
        TimingCase{"AdvanceRedRaisesUpToTheFirstInOrder",
                   0,
                   {{3, 5}, {2, 3}, {4, 4}},
                   {5, 4, 4, 4},
                   {0, 0, 0, -1}},
        TimingCase{"FlashingAboveGreenRaisesGreen", 0, {{1, 2}, {2, 6}}, {6, 6, 0, 0}, {0, 0, 0, -1}},
        TimingCase{"OpeningChainIsSeparate", 0, {{8, 3}, {3, 1}}, {1, 1, 1, 0}, {3, 3, 3, -1}},
        TimingCase{"RedYellowLowersAdvanceGreen", 0, {{8, 3}, {7, 2}}, {0, 0, 0, 0}, {3, 2, 2, -1}},
        TimingCase{"PedestrianIgnoresYellow", 1, {{3, 5}}, {0, 0, 0, 0}, {0, 0, 0, -1}},
        TimingCase{"PedestrianAdvanceRedMovesTheWholeChain", 1, {{4, 2}}, {2, 2, 2, 2}, {0, 0, 0, -1}},
        TimingCase{"TramIgnoresFlashing", 4, {{2, 5}, {7, 5}}, {0, 0, 0, 0}, {0, 0, 0, -1}},
        TimingCase{"IndexOutOfRangeIsIgnored",
                   0,
                   {{12, 5}, {-1, 5}, {16, 5}},
                   {0, 0, 0, 0},
                   {0, 0, 0, -1}}),
    [](const testing::TestParamInfo<TimingCase> &info) { return info.param.name; });

TEST(TTrend, IsStateUsed)
{
    TTransport direction;
    TTrend *head = direction.Head(0);
    for (int i = 0; i < TimingCount; ++i) {
        EXPECT_FALSE(head->IsStateUsed(i)) << i;
    }
    head->SetTiming(2, 5); // 1 = 5, 2 = 5
    // Indexes 2 and 3 are now equal, so the state at 2 has no length. The one at 3 lasts from 5
    // down to index 4, which is still 0.
    head->SetTiming(3, 5);
    EXPECT_FALSE(head->IsStateUsed(2)) << "flashing equal to yellow lasts no time";
    EXPECT_TRUE(head->IsStateUsed(3));
    EXPECT_FALSE(head->IsStateUsed(4));
    head->SetTiming(4, 1);
    EXPECT_TRUE(head->IsStateUsed(4));
    // Raises index 6 to 2 as well and leaves 8 at 0, so of these three only 7 has a length.
    head->SetTiming(7, 2);
    EXPECT_TRUE(head->IsStateUsed(7));
    EXPECT_FALSE(head->IsStateUsed(8));
    EXPECT_FALSE(head->IsStateUsed(1)) << "green is never a used state";
    EXPECT_FALSE(head->IsStateUsed(6));
}

class TTrendWiring : public testing::Test
{
protected:
    // The members are initialised in this order, and the controller's initialiser needs both the
    // catalogue and the project. Destruction runs backwards, so the catalogue also outlives the
    // project.
    std::unique_ptr<Catalogue> catalogue = smallCatalogue();
    Project project;
    TController *controller = project.AddController(catalogue->Models.Items(0));

    TControllerOutput *output(int index) { return controller->Output(index); }
    // AddDirection returns the row of the new direction's head, and the direction is reached
    // through that head.
    TTrendGroup *addDirection(int headType)
    {
        const int row = project.AddDirection(headType);
        return project.HeadAtRow(row)->Direction();
    }
};

TEST_F(TTrendWiring, UnwiringRedClearsMonitoringAndPowerUnwiringYellowNothing)
{
    TTrend *head = addDirection(0)->Head(0);
    head->SetLampPower(60);
    ASSERT_TRUE(head->RedMonitoring());
    ASSERT_TRUE(head->GreenMonitoring());

    // Slot 1 holds the yellow output 3. It becomes free, but monitoring and lamp power do not
    // depend on it.
    head->SetOutput(1, nullptr);
    EXPECT_TRUE(head->RedMonitoring());
    EXPECT_TRUE(head->GreenMonitoring());
    EXPECT_EQ(head->LampPower(), 60);
    EXPECT_TRUE(output(3)->isFree());

    // Losing the red output switches red monitoring off and sets the lamp power back to 0.
    head->SetOutput(0, nullptr);
    EXPECT_FALSE(head->RedMonitoring());
    EXPECT_EQ(head->LampPower(), 0);
    EXPECT_TRUE(output(0)->isFree());

    head->SetOutput(2, nullptr);
    EXPECT_FALSE(head->GreenMonitoring());
}

TEST_F(TTrendWiring, MonitoringNeedsAnOutputOfItsColour)
{
    TTrend *head = addDirection(0)->Head(0);
    // Green monitoring stays on only while slot 2 holds a green output.
    head->SetOutput(2, output(4)); // yellow
    EXPECT_EQ(head->GetOutput(2), output(4));
    EXPECT_FALSE(head->GreenMonitoring());
    head->SetGreenMonitoring(true);
    EXPECT_FALSE(head->GreenMonitoring());
    // Output 6 is green, so monitoring can be switched on again. That takes an explicit call, as
    // the change to yellow had switched it off.
    head->SetOutput(2, output(6));
    head->SetGreenMonitoring(true);
    EXPECT_TRUE(head->GreenMonitoring());
    head->SetGreenMonitoring(false);
    EXPECT_FALSE(head->GreenMonitoring());

    // An arrow has no red slot at all.
    TTrend *arrow = addDirection(3)->Head(0);
    arrow->SetRedMonitoring(true);
    EXPECT_FALSE(arrow->RedMonitoring());
    // Writing to a slot the arrow lacks is ignored, and the output is not marked as taken.
    arrow->SetOutput(0, output(1));
    EXPECT_EQ(arrow->GetOutput(0), nullptr);
    EXPECT_TRUE(output(1)->isFree());
}

TEST_F(TTrendWiring, SetOutputMovesTheWiring)
{
    TTrendGroup *direction = addDirection(1); // red 0, green 5
    TTrend *head = direction->Head(0);
    // Rewiring has to update both sides: the old output 0 is released and output 2 records the
    // direction.
    head->SetOutput(0, output(2));
    EXPECT_TRUE(output(0)->isFree());
    EXPECT_EQ(output(2)->Direction, direction);
    EXPECT_EQ(direction->SlotOf(output(2)), 0);
    // A slot the head type does not use.
    head->SetOutput(1, output(3));
    EXPECT_EQ(head->GetOutput(1), nullptr);
    EXPECT_TRUE(output(3)->isFree());
    // None of these slots can be wired; the write is dropped and the read gives null, without an
    // error.
    for (int slot : {-1, 7, 8, 100}) {
        head->SetOutput(slot, output(3));
        EXPECT_EQ(head->GetOutput(slot), nullptr);
    }
    EXPECT_TRUE(output(3)->isFree());
}

TEST(TTrendConflicts, SymmetricIrreflexiveWithoutRepetition)
{
    TTransport first;
    TWalkman second;
    TTrend *a = first.Head(0);
    TTrend *b = second.Head(0);

    SetConflict(a, b, true);
    // The repeated call must not add a second entry on either side.
    SetConflict(a, b, true);
    EXPECT_EQ(a->Conflicts().Count(), 1);
    EXPECT_EQ(b->Conflicts().Count(), 1);
    EXPECT_TRUE(IsConflict(a, b));
    EXPECT_TRUE(IsConflict(b, a));

    // Set as a, b and cleared as b, a: the order of the arguments has no meaning.
    SetConflict(b, a, false);
    EXPECT_TRUE(a->Conflicts().isEmpty());
    EXPECT_TRUE(b->Conflicts().isEmpty());
    // Clearing a pair that is not in conflict is harmless.
    SetConflict(b, a, false);
    EXPECT_FALSE(IsConflict(a, b));

    // A head never conflicts with itself, and null is refused in the same quiet way.
    SetConflict(a, a, true);
    EXPECT_FALSE(IsConflict(a, a));
    EXPECT_TRUE(a->Conflicts().isEmpty());
    SetConflict(a, nullptr, true);
    EXPECT_TRUE(a->Conflicts().isEmpty());
}

TEST(TTrendConflicts, HeadsOfOneTramMayConflict)
{
    TTram tram;
    SetConflict(tram.Head(0), tram.Head(2), true);
    EXPECT_TRUE(IsConflict(tram.Head(2), tram.Head(0)));
}

TEST(TTrendConflicts, ADestroyedHeadLeavesEverySet)
{
    TTransport survivor;
    TTrend *a = survivor.Head(0);
    {
        TTram tram;
        SetConflict(a, tram.Head(0), true);
        SetConflict(a, tram.Head(1), true);
        // This pair lies wholly inside the tram, so while its heads are destroyed one after the
        // other, a partner may itself be about to go.
        SetConflict(tram.Head(1), tram.Head(2), true);
        EXPECT_EQ(a->Conflicts().Count(), 2);
    }
    EXPECT_TRUE(a->Conflicts().isEmpty());
    // A head created afterwards starts with no conflicts, even if it should land in memory the
    // tram's heads gave up.
    TWalkman later;
    EXPECT_TRUE(later.Head(0)->Conflicts().isEmpty());
    EXPECT_FALSE(IsConflict(a, later.Head(0)));
}

} // namespace
} // namespace Rlg
