/*
 * Tests the container that owns the drawn objects of a project and keeps them in two independent
 * arrangements: one drawing order over all objects, and a list per row. An object may be in no
 * row, which is row -1, and still be drawn. Inserting or removing rows moves the later objects to
 * new row numbers, and removing a row destroys what it holds. The fixture starts each test with
 * four rows and five objects, and a counter of destroyed labels shows what was freed.
 */
#include "core/scheme/scheme.h"

#include "core/rlgerror.h"
#include "core/scheme/gifcodec.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxtrendlabel.h"
#include "schemetestsupport.h"

#include <gtest/gtest.h>

#include <set>

namespace Rlg {
namespace {

// Counts destroyed objects, so tests see what a row removal frees.
class CountedLabel : public TvxTrendLabel
{
public:
    // The counter belongs to the caller and must outlive the label, whose destructor writes to it.
    explicit CountedLabel(int *destroyed)
        : m_destroyed(destroyed)
    {}
    ~CountedLabel() override { ++*m_destroyed; }

private:
    int *m_destroyed;
};

class SchemeTest : public testing::Test
{
protected:
    // Rows 0..3; two objects in row 1, one in row 2, one in row 3, one in none.
    void SetUp() override
    {
        // Rows have to exist before objects are put in them: with four rows, row 4 is already
        // refused with an error.
        scheme.insertRows(0, 4);
        a = scheme.addObject(std::make_unique<CountedLabel>(&destroyed), 1);
        // The only object that is not counted, so the counter reaches four, not five, when
        // everything goes.
        b = scheme.addObject(makeArrow({{0, 0}, {10, 10}}), 1);
        c = scheme.addObject(std::make_unique<CountedLabel>(&destroyed), 2);
        d = scheme.addObject(std::make_unique<CountedLabel>(&destroyed), 3);
        loose = scheme.addObject(std::make_unique<CountedLabel>(&destroyed));
    }

    std::vector<TvxSchemeObject *> drawingOrder() const
    {
        // Index 0 is the back of the drawing and the last index the front.
        std::vector<TvxSchemeObject *> order;
        for (int i = 0; i < scheme.objectCount(); ++i) {
            order.push_back(scheme.object(i));
        }
        return order;
    }

    // Members are destroyed in reverse order of declaration, so this line has to stay above the
    // scheme.
    int destroyed = 0; // outlives the scheme, whose objects count into it
    Scheme scheme;
    // The scheme owns the objects; these pointers dangle once their object is removed, so
    // afterwards they must not be dereferenced.
    TvxSchemeObject *a = nullptr;
    TvxSchemeObject *b = nullptr;
    TvxSchemeObject *c = nullptr;
    TvxSchemeObject *d = nullptr;
    TvxSchemeObject *loose = nullptr;
};

TEST_F(SchemeTest, RowsHoldTheirObjectsInRowOrder)
{
    EXPECT_EQ(scheme.rowObjects(1), (std::vector<TvxSchemeObject *>{a, b}));
    EXPECT_EQ(scheme.rowOf(b), 1);
    EXPECT_EQ(scheme.positionInRow(b), 1);
    EXPECT_EQ(scheme.rowOf(loose), -1);
    EXPECT_EQ(scheme.objectCount(), 5);
    EXPECT_THROW(scheme.rowObjects(4), RlgError);
    EXPECT_THROW(scheme.addObject(std::make_unique<TvxArrow>(), 4), RlgError);
}

TEST_F(SchemeTest, InsertedRowsShiftTheLaterRows)
{
    // A new direction with two shown heads at row 2.
    scheme.insertRows(2, 2);
    EXPECT_EQ(scheme.rowCount(), 6);
    // Two rows went in before row 2, so c moves from 2 to 4 and d from 3 to 5, while row 1 keeps
    // its objects.
    EXPECT_EQ(scheme.rowOf(c), 4);
    EXPECT_EQ(scheme.rowOf(d), 5);
    EXPECT_TRUE(scheme.rowObjects(2).empty());
    // Past the end appends.
    scheme.insertRows(100, 1);
    EXPECT_EQ(scheme.rowCount(), 7);
    EXPECT_TRUE(scheme.rowObjects(6).empty());
}

TEST_F(SchemeTest, RemovedRowsDestroyTheirObjects)
{
    // Rows 1 and 2 go with a, b and c; d moves from row 3 to row 1, and the object in no row is
    // untouched.
    scheme.removeRows(1, 2);
    EXPECT_EQ(destroyed, 2); // a and c; b is a trajectory
    EXPECT_EQ(scheme.rowCount(), 2);
    EXPECT_EQ(drawingOrder(), (std::vector<TvxSchemeObject *>{d, loose}));
    EXPECT_EQ(scheme.rowOf(d), 1);
    // Rows past the end are ignored.
    scheme.removeRows(1, 10);
    EXPECT_EQ(scheme.rowCount(), 1);
    EXPECT_EQ(drawingOrder(), (std::vector<TvxSchemeObject *>{loose}));
}

TEST_F(SchemeTest, LabelTextsFollowRowNames)
{
    // The callback receives the row counted from zero, so row 1 gives "2к".
    auto name = [](int row) {
        return QStringLiteral("%1к").arg(row + 1);
    };
    scheme.RefreshLabelTexts(name);
    EXPECT_EQ(static_cast<TvxTrendLabel *>(a)->Text(), QStringLiteral("2к"));
    EXPECT_EQ(static_cast<TvxTrendLabel *>(d)->Text(), QStringLiteral("4к"));
    EXPECT_EQ(static_cast<TvxTrendLabel *>(loose)->Text(), QStringLiteral("???"));
    // Deleting the first direction renumbers every remaining label.
    scheme.removeRows(0, 1);
    // After the removal a is in row 0 and d in row 2, and the refresh gives them the texts of
    // those rows.
    scheme.RefreshLabelTexts(name);
    EXPECT_EQ(static_cast<TvxTrendLabel *>(a)->Text(), QStringLiteral("1к"));
    EXPECT_EQ(static_cast<TvxTrendLabel *>(d)->Text(), QStringLiteral("3к"));
}

TEST_F(SchemeTest, DrawingOrderIsIndependentOfRows)
{
    // Moving to the front puts the object last in the drawing order; its place within its row does
    // not change.
    scheme.bringToFront(a);
    EXPECT_EQ(drawingOrder(), (std::vector<TvxSchemeObject *>{b, c, d, loose, a}));
    scheme.sendToBack(loose);
    EXPECT_EQ(drawingOrder(), (std::vector<TvxSchemeObject *>{loose, b, c, d, a}));
    EXPECT_EQ(scheme.rowObjects(1), (std::vector<TvxSchemeObject *>{a, b}));
    // A null pointer is ignored, but an object the scheme does not hold is an error.
    scheme.sendToBack(nullptr);
    TvxArrow stranger;
    EXPECT_THROW(scheme.bringToFront(&stranger), RlgError);
}

TEST_F(SchemeTest, FileTakeAndDelete)
{
    // Position 0 puts the object ahead of those in the row; without a position it goes to the end.
    // Either way it leaves its former row.
    scheme.fileObject(loose, 1, 0);
    EXPECT_EQ(scheme.rowObjects(1), (std::vector<TvxSchemeObject *>{loose, a, b}));
    scheme.fileObject(a, 3);
    EXPECT_EQ(scheme.rowObjects(3), (std::vector<TvxSchemeObject *>{d, a}));
    // Row -1 only takes the object out of its row; it stays in the scheme, so the count is still
    // 5.
    scheme.fileObject(b, -1);
    EXPECT_EQ(scheme.rowOf(b), -1);
    EXPECT_EQ(scheme.objectCount(), 5);

    // Ownership passes to the caller and the object stays alive, so d can be added again under the
    // same pointer.
    std::unique_ptr<TvxSchemeObject> taken = scheme.takeObject(d);
    EXPECT_EQ(taken.get(), d);
    EXPECT_EQ(scheme.rowObjects(3), (std::vector<TvxSchemeObject *>{a}));
    EXPECT_EQ(scheme.indexOf(d), -1);
    scheme.addObject(std::move(taken), 0);
    EXPECT_EQ(scheme.rowOf(d), 0);

    scheme.deleteObject(c);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(scheme.rowObjects(2).empty());
    scheme.deleteObject(nullptr);
    // Taking and adding d back cancel out, so only the deleted c is missing from the five.
    EXPECT_EQ(scheme.objectCount(), 4);
}

TEST_F(SchemeTest, ClearObjectsKeepsRowsAndClearDropsEverything)
{
    scheme.setBackgroundImage(noiseImage({20, 20}, 1));
    scheme.clearObjects();
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(scheme.rowCount(), 4);
    EXPECT_FALSE(scheme.hasObjects());
    EXPECT_TRUE(scheme.hasBackground());
    scheme.clear();
    EXPECT_EQ(scheme.rowCount(), 0);
    EXPECT_FALSE(scheme.hasBackground());
}

TEST(Scheme, BackgroundKeepsTheGifBytes)
{
    Scheme scheme;
    // Bytes given directly keep their own size, here 30 by 10; only setBackgroundImage scales to
    // the plan size.
    const QByteArray gif = GifCodec::encode(noiseImage({30, 10}, 2));
    ASSERT_TRUE(scheme.setBackgroundGif(gif));
    EXPECT_EQ(scheme.backgroundGif(), gif);
    EXPECT_EQ(scheme.background().size(), QSize(30, 10));

    // Bytes that do not decode leave no background.
    EXPECT_FALSE(scheme.setBackgroundGif(QByteArray("GIF89a garbage")));
    EXPECT_FALSE(scheme.hasBackground());
    EXPECT_TRUE(scheme.background().isNull());

    // A plan picture of any size becomes a 200 by 200 GIF.
    scheme.setBackgroundImage(noiseImage({640, 480}, 3));
    EXPECT_TRUE(scheme.backgroundGif().startsWith("GIF"));
    EXPECT_EQ(scheme.background().size(), QSize(200, 200));
    // A null image removes the background.
    scheme.setBackgroundImage(QImage());
    EXPECT_FALSE(scheme.hasBackground());
}

} // namespace
} // namespace Rlg
