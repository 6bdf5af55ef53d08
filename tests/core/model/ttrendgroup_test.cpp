/*
 * Checks the kinds of direction and how a direction takes and gives back controller outputs. A
 * table drives the first part: for each head type it states the kind, the heads created and the
 * row names in a project. The wiring tests then use a single controller with eight outputs, where
 * each added direction takes the first free outputs that suit its slots, so the order of the
 * additions decides who gets what. An output records the direction holding it and becomes free
 * only when no slot refers to it.
 */
#include "core/model/ttrendgroup.h"

#include "core/model/catalogue.h"
#include "core/model/directionkinds.h"
#include "core/model/project.h"
#include "core/model/tmodel.h"
#include "core/model/ttram.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Rlg {
namespace {

// One row of the table. The head type is what a direction is created from, while the kind code is
// a separate number, so 9 goes with 35.
struct KindCase
{
    int headType;
    int kindCode;
    const char16_t *kindName;
    // Types of all heads the direction creates. This may exceed shownHeads: the tram has four
    // heads and shows three.
    std::vector<int> headTypes;
    int shownHeads;
    std::vector<QString> rowNames; // as direction 1
};

class DirectionKinds : public testing::TestWithParam<KindCase>
{};

TEST_P(DirectionKinds, HeadsAndClassData)
{
    const KindCase &c = GetParam();
    const TDirectionKind *kind = KindByHeadType(c.headType);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->KindCode, c.kindCode);
    EXPECT_EQ(kind->KindName, QStringView(c.kindName));

    std::unique_ptr<TTrendGroup> direction = TTrendGroup::Create(c.headType, nullptr);
    ASSERT_TRUE(direction);
    // Compares addresses: the direction refers to the very object the lookup returns, not to an
    // equal one.
    EXPECT_EQ(&direction->kind(), kind);
    EXPECT_EQ(direction->KindCode(), c.kindCode);
    EXPECT_EQ(direction->KindName(), QString::fromUtf16(c.kindName));
    ASSERT_EQ(direction->HeadCount(), int(c.headTypes.size()));
    for (int i = 0; i < direction->HeadCount(); ++i) {
        EXPECT_EQ(direction->Head(i)->HeadType(), c.headTypes[size_t(i)]);
        EXPECT_EQ(direction->Head(i)->Direction(), direction.get());
        for (int t = 0; t < TimingCount; ++t) {
            EXPECT_EQ(direction->Head(i)->GetTiming(t), 0);
        }
    }
    EXPECT_EQ(direction->ShownHeadCount(), c.shownHeads);
    // Alone, a direction takes no outputs and switches no monitoring on.
    for (int s = 0; s < SlotCount; ++s) {
        EXPECT_EQ(direction->Slot(s), nullptr);
    }
    EXPECT_FALSE(direction->Head(0)->RedMonitoring());

    Project project;
    const int row = project.AddDirection(c.headType);
    EXPECT_EQ(row, 0);
    // Rows stand for shown heads, so a tram takes three rows and its hidden head none.
    ASSERT_EQ(project.RowCount(), int(c.rowNames.size()));
    for (int r = 0; r < project.RowCount(); ++r) {
        EXPECT_EQ(project.HeadName(r), c.rowNames[size_t(r)]);
    }
}

// Types 4 and 7 expect the same result, since any head type of a tram leads to the whole tram with
// its four heads.
INSTANTIATE_TEST_SUITE_P(
    AllHeadTypes,
    DirectionKinds,
    testing::Values(KindCase{0, 0, u"Транспортное", {0}, 1, {QStringLiteral("1Т")}},
                    KindCase{1, 10, u"Пешеходное", {1}, 1, {QStringLiteral("1П")}},
                    KindCase{2, 20, u"Пешеходное ЗМ", {2}, 1, {QStringLiteral("1Пм")}},
                    KindCase{3, 30, u"Стрелка", {3}, 1, {QStringLiteral("1С")}},
                    KindCase{4,
                             40,
                             u"Трамвай",
                             {4, 5, 6, 7},
                             3,
                             // The tram-left prefix begins with a Latin T.
                             {QStringLiteral("1Tл"), QStringLiteral("1Тв"), QStringLiteral("1Тп")}},
                    KindCase{7,
                             40,
                             u"Трамвай",
                             {4, 5, 6, 7},
                             3,
                             {QStringLiteral("1Tл"), QStringLiteral("1Тв"), QStringLiteral("1Тп")}},
                    KindCase{8, 50, u"ТВП", {8}, 1, {QStringLiteral("1ТВП")}},
                    KindCase{9, 35, u"Стрелка ЗМ", {9}, 1, {QStringLiteral("1См")}}));

TEST(DirectionKindTables, LookUps)
{
    // Head types run from 0 to 9, and the values just outside give null.
    EXPECT_EQ(KindByHeadType(-1), nullptr);
    EXPECT_EQ(KindByHeadType(10), nullptr);
    EXPECT_EQ(KindByHeadType(5), &TTram::Kind);
    EXPECT_EQ(KindByHeadType(9), &TArrowGB::Kind);
    // Codes do not rise in step with head types: 35 gives 9, while 40 gives 4, the first of the
    // tram's types. An unknown code such as 45 gives -1.
    const std::vector<std::pair<int, int>> codes
        = {{0, 0}, {10, 1}, {20, 2}, {30, 3}, {35, 9}, {40, 4}, {50, 8}, {45, -1}, {-1, -1}};
    for (const auto &[code, headType] : codes) {
        EXPECT_EQ(DirectionKindForCode(code), headType) << code;
    }
    EXPECT_EQ(TTrendGroup::Create(10, nullptr), nullptr);
    // Shown and editable are separate answers: 7 is neither, 8 is shown but not editable, and 4 is
    // editable.
    EXPECT_FALSE(isHeadTypeShown(7));
    EXPECT_FALSE(isHeadTypeEditable(7));
    EXPECT_TRUE(isHeadTypeShown(8));
    EXPECT_FALSE(isHeadTypeEditable(8));
    EXPECT_TRUE(isHeadTypeEditable(4));
}

class DirectionWiring : public testing::Test
{
protected:
    // Declared first because the controller's initialiser reads a model from it, and so that it is
    // destroyed last.
    std::unique_ptr<Catalogue> catalogue = smallCatalogue();
    Project project;
    // Outputs: 0 to 2 red, 3 and 4 yellow, 5 to 7 green.
    TController *controller = project.AddController(catalogue->Models.Items(0));

    TControllerOutput *output(int index) { return controller->Output(index); }
    TTrendGroup *addDirection(int headType)
    {
        return project.HeadAtRow(project.AddDirection(headType))->Direction();
    }
};

TEST_F(DirectionWiring, TransportTakesOneOfEachColourAndMonitorsRedAndGreen)
{
    // The first free output of each colour is taken: 0 is red, 3 yellow and 5 green.
    TTrendGroup *direction = addDirection(0);
    EXPECT_EQ(direction->Slot(0), output(0));
    EXPECT_EQ(direction->Slot(1), output(3));
    EXPECT_EQ(direction->Slot(2), output(5));
    for (int i : {0, 3, 5}) {
        EXPECT_EQ(output(i)->Direction, direction);
    }
    TTrend *head = direction->Head(0);
    EXPECT_TRUE(head->RedMonitoring());
    EXPECT_TRUE(head->GreenMonitoring());
    EXPECT_EQ(head->LampPower(), 0);
    EXPECT_EQ(head->GetTiming(3), 0);
}

TEST_F(DirectionWiring, PedestrianFallsBackToYellowWithoutGreenMonitoring)
{
    // Three arrows use up the green outputs 5, 6 and 7 but no red one. The pedestrian direction
    // therefore gets red 0 and, in its green slot, yellow 3, which does not permit green
    // monitoring.
    addDirection(3);
    addDirection(3);
    addDirection(3);
    TTrendGroup *walkman = addDirection(1);
    EXPECT_EQ(walkman->Slot(0), output(0));
    EXPECT_EQ(walkman->Slot(2), output(3));
    EXPECT_FALSE(walkman->Head(0)->GreenMonitoring());
}

TEST_F(DirectionWiring, TramSharesSlotSixAcrossItsHeads)
{
    // Four lamps are needed but just two outputs are yellow, so slots 3 and 4 take 3 and 4, and
    // slots 5 and 6 go on with the red outputs 0 and 1.
    TTrendGroup *tram = addDirection(4);
    EXPECT_EQ(tram->HeadCount(), 4);
    EXPECT_EQ(project.RowCount(), 3);
    // Yellow first, then red.
    EXPECT_EQ(tram->Slot(3), output(3));
    EXPECT_EQ(tram->Slot(4), output(4));
    EXPECT_EQ(tram->Slot(5), output(0));
    EXPECT_EQ(tram->Slot(6), output(1));
    for (int i = 0; i < 3; ++i) {
        // Slot 6 is common to the three shown heads, while slots 3 to 5 belong to one of them
        // each.
        EXPECT_EQ(tram->Head(i)->GetOutput(6), output(1));
        EXPECT_EQ(tram->Head(i)->GetOutput(3 + i), tram->Slot(3 + i));
    }
    // The forbidding head uses the three direction lamps.
    EXPECT_TRUE(tram->Head(3)->usesSlot(3));
    EXPECT_FALSE(tram->Head(3)->usesSlot(6));
    // The fourth head exists but is not shown, so asking for it by shown index gives null.
    EXPECT_EQ(tram->ShownHead(3), nullptr);
}

TEST_F(DirectionWiring, SlotsStayEmptyWhenNothingIsFree)
{
    // The first two directions take 0, 3, 5 and 1, 4, 6, leaving red 2 and green 7. The third
    // fills its slots in order, so 7 goes to slot 1 as a substitute for yellow and slot 2 gets
    // nothing.
    addDirection(0);
    addDirection(0);
    TTrendGroup *third = addDirection(0); // red 2, then green 7, nothing yellow
    EXPECT_EQ(third->Slot(0), output(2));
    EXPECT_EQ(third->Slot(1), output(7));
    EXPECT_EQ(third->Slot(2), nullptr);
    EXPECT_FALSE(third->Head(0)->GreenMonitoring());
    EXPECT_FALSE(project.HasFreeOutput());
    // With no output left the direction is still created, just with empty slots.
    TTrendGroup *fourth = addDirection(1);
    EXPECT_EQ(fourth->Slot(0), nullptr);
    EXPECT_EQ(fourth->Slot(2), nullptr);
}

TEST_F(DirectionWiring, SlotOfRejectsAForeignOutput)
{
    TTrendGroup *direction = addDirection(0);
    EXPECT_EQ(direction->SlotOf(output(5)), 2);
    try {
        // Output 1 is free and belongs to no slot here. That is an error, not a result like -1,
        // and null is treated the same way.
        direction->SlotOf(output(1));
        FAIL() << "no error";
    } catch (const RlgError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Incorrect output!"));
    }
    EXPECT_THROW(direction->SlotOf(nullptr), RlgError);
}

TEST_F(DirectionWiring, AnOutputNeverServesTwoDirections)
{
    TTrendGroup *first = addDirection(0);
    TTrendGroup *second = addDirection(3);
    // The second direction holds green 6, so this assignment is refused and both directions keep
    // what they had.
    first->AssignOutput(first->Head(0), 2, second->Slot(2));
    EXPECT_EQ(first->Slot(2), output(5));
    EXPECT_EQ(second->Slot(2)->Direction, second);
}

TEST_F(DirectionWiring, AnOutputHeldTwiceStaysTakenUntilTheLastSlotLetsGo)
{
    TTrendGroup *direction = addDirection(0);
    TTrend *head = direction->Head(0);
    // Output 0 now sits in slots 0 and 1, and yellow 3, which it displaced, is free.
    direction->AssignOutput(head, 1, output(0)); // the red one, again
    EXPECT_TRUE(output(3)->isFree());
    // Slot 1 lets go of output 0, but slot 0 still refers to it. Marking it free here would let
    // another direction take it.
    head->SetOutput(1, output(4));
    EXPECT_EQ(output(0)->Direction, direction) << "slot 0 still holds it";
    head->SetOutput(0, nullptr);
    EXPECT_TRUE(output(0)->isFree());
}

TEST_F(DirectionWiring, DeletingADirectionFreesItsOutputs)
{
    addDirection(4);
    EXPECT_TRUE(controller->isInUse());
    // Row 1 is the tram's second head. Deleting at any of its rows removes the whole direction, so
    // all three rows go and the outputs are released.
    project.DeleteDirectionAtRow(1);
    EXPECT_FALSE(controller->isInUse());
    EXPECT_EQ(project.DirectionCount(), 0);
    EXPECT_EQ(project.RowCount(), 0);
}

} // namespace
} // namespace Rlg
