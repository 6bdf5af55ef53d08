/*
 * Sends mouse clicks to a real, shown window and reads the outcome back both from the model's
 * cells and from the heads in the project. Where a test needs heads, it first adds directions to
 * the project and then shows the conflicts page, and only after that looks at the grid. Row 0 and
 * column 0 of the grid hold the names, so the head at project row n sits at grid index n + 1 both
 * ways. The window, page, view and model are reached through one fixture object that is rebuilt
 * for each test.
 */
#include "ui/pages/conflictspage.h"

#include "ui/grid/gridroles.h"
#include "ui/grid/gridview.h"
#include "ui/layoutmetrics.h"
#include "ui/mainwindow.h"
#include "ui/pages/conflictmatrixmodel.h"

#include "uitestsupport.h"

#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/ttrend.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QTest>

namespace Rlg {

using Page = MainWindow::Page;

// The conflicts page in the main window: its square grid over the shown
// heads, switching a conflict with a click on either cell of the pair, and
// clicks that do nothing; its model runs under the item-model tester.
class ConflictsPageTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init and cleanup around each test function and around each data row, so the five
    // rows of clicksThatDoNothing get five separate windows.
    void init();
    void cleanup();

    void withoutDirectionsOneEmptyCell();
    void headNamesAlongBothEdges();
    void aClickSwitchesBothCellsOfThePair();
    void clicksThatDoNothing_data();
    void clicksThatDoNothing();
    void headsOfOneDirectionMayConflict();
    void rowsFollowTheDirections();
    void pageButtonOnlyWithConflicts();
    void scrollBarsWhenTheGridOverflows();

private:
    void createWindow(bool useCollisions = true);
    // Looked up through m_window on each call, as are view() and model(), so they follow when
    // createWindow replaces the window in the middle of a test.
    ConflictsPage *page() const;
    GridView *view() const { return page()->gridView(); }
    ConflictMatrixModel *model() const { return page()->matrixModel(); }
    Project &project() const { return m_window->project(); }
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton);
    bool marked(int row, int column) const
    {
        // Only the presence of a mark counts here: a cell without one returns an invalid variant.
        // The colour is compared separately.
        return model()->index(row, column).data(GridRole::CheckMarkRole).isValid();
    }

    // Holds the window and the catalogue that the two raw pointers below refer to. They are usable
    // only until this is reset, and createWindow sets all three together.
    std::unique_ptr<ShownMainWindow> m_shown;
    MainWindow *m_window = nullptr;
    Catalogue *m_catalogue = nullptr;
};

void ConflictsPageTest::init()
{
    createWindow();
}

void ConflictsPageTest::createWindow(bool useCollisions)
{
    CatalogueSwitches switches;
    switches.UseCollisions = useCollisions;
    m_shown = std::make_unique<ShownMainWindow>(switches);
    m_window = m_shown->window;
    m_catalogue = m_shown->catalogue.get();
    // The window is the tester's parent, so the tester goes away with it. In QtTest mode a broken
    // model rule counts as a failure of the running test.
    new QAbstractItemModelTester(model(),
                                 QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void ConflictsPageTest::cleanup()
{
    m_shown.reset();
}

ConflictsPage *ConflictsPageTest::page() const
{
    return qobject_cast<ConflictsPage *>(m_window->page(Page::Collisions));
}

void ConflictsPageTest::click(int row, int column, Qt::MouseButton button)
{
    // Scrolling comes first because visualRect is in viewport coordinates: for a cell scrolled out
    // of sight the centre would lie outside the viewport and the click would miss it. The view
    // takes its mouse events on the viewport, hence the target.
    view()->scrollTo(model()->index(row, column));
    const QRect cell = view()->visualRect(model()->index(row, column));
    QVERIFY(view()->viewport()->rect().contains(cell.center()));
    QTest::mouseClick(view()->viewport(), button, {}, cell.center());
}

void ConflictsPageTest::withoutDirectionsOneEmptyCell()
{
    m_window->ShowPage(Page::Collisions);
    QCOMPARE(model()->rowCount(), 1);
    QCOMPARE(model()->columnCount(), 1);
    QCOMPARE(model()->index(0, 0).data().toString(), QString());
    // The expected size goes through the same scaling as the layout, so the comparison does not
    // depend on the display's scale.
    const LayoutMetrics metrics(view());
    QCOMPARE(view()->size(), QSize(metrics.scaled(35), metrics.scaled(18)));
    // No add, no delete, no hints.
    QVERIFY(!m_window->action(Command::Plus)->isEnabled());
    QVERIFY(!m_window->action(Command::Minus)->isEnabled());
    QCOMPARE(m_window->action(Command::Plus)->toolTip(), QString());
}

void ConflictsPageTest::headNamesAlongBothEdges()
{
    project().AddDirection(0);
    project().AddDirection(4);
    m_window->ShowPage(Page::Collisions);
    // The first call gives one head and the second three, so the grid is 5 by 5 with the header
    // row and column. The leading digit is the direction's position, counted from 1.
    const QStringList names = {QStringLiteral("1Т"),
                               QStringLiteral("2Tл"),
                               QStringLiteral("2Тв"),
                               QStringLiteral("2Тп")};
    QCOMPARE(model()->rowCount(), names.size() + 1);
    QCOMPARE(model()->columnCount(), names.size() + 1);
    const QColor window = m_window->palette().color(QPalette::Window);
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(model()->index(0, i + 1).data().toString(), names[i]);
        QCOMPARE(model()->index(i + 1, 0).data().toString(), names[i]);
        // Headers and the diagonal on the window's colour, pairs on the
        // grid's own.
        QCOMPARE(model()->index(0, i + 1).data(Qt::BackgroundRole).value<QColor>(), window);
        QCOMPARE(model()->index(i + 1, i + 1).data(Qt::BackgroundRole).value<QColor>(), window);
        QCOMPARE(model()->index(i + 1, i + 1).data().toString(), QString());
    }
    // One pair from each side of the diagonal: (1, 2) joins heads of different directions, (4, 3)
    // two heads of the second direction.
    QVERIFY(!model()->index(1, 2).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model()->index(4, 3).data(Qt::BackgroundRole).isValid());
    // Head names stay fixed at the top and left.
    QCOMPARE(view()->fixedRowCount(), 1);
    QCOMPARE(view()->fixedColumnCount(), 1);
}

void ConflictsPageTest::aClickSwitchesBothCellsOfThePair()
{
    for (int i = 0; i < 3; ++i) {
        project().AddDirection(3);
    }
    m_window->ShowPage(Page::Collisions);
    // Cleared after the setup, so that the flag checked below can only come from the click.
    project().Modified = false;
    const TTrend *first = project().HeadAtRow(0);
    const TTrend *third = project().HeadAtRow(2);

    // Grid cell (1, 3) stands for project rows 0 and 2, the first and third heads.
    click(1, 3);
    QVERIFY(IsConflict(first, third));
    QVERIFY(marked(1, 3));
    QVERIFY(marked(3, 1));
    QCOMPARE(model()->index(3, 1).data(GridRole::CheckMarkRole).value<QColor>(), QColor(255, 0, 0));
    QVERIFY(!marked(1, 2));
    QVERIFY(project().Modified);

    // The mirrored cell takes the conflict away again, so both cells act on one shared state and
    // not on two separate marks.
    click(3, 1);
    QVERIFY(!IsConflict(first, third));
    QVERIFY(!marked(1, 3));
    QVERIFY(!marked(3, 1));
}

void ConflictsPageTest::clicksThatDoNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("corner") << 0 << 0 << Qt::LeftButton;
    QTest::newRow("column header") << 0 << 2 << Qt::LeftButton;
    QTest::newRow("row header") << 2 << 0 << Qt::LeftButton;
    QTest::newRow("diagonal") << 2 << 2 << Qt::LeftButton;
    // A left click on this same cell would switch the pair, so this row isolates the button as the
    // reason nothing happens.
    QTest::newRow("right button on a pair") << 1 << 2 << Qt::RightButton;
}

void ConflictsPageTest::clicksThatDoNothing()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(Qt::MouseButton, button);
    project().AddDirection(0);
    project().AddDirection(1);
    m_window->ShowPage(Page::Collisions);
    project().Modified = false;
    click(row, column, button);
    QVERIFY(project().HeadAtRow(0)->Conflicts().isEmpty());
    QVERIFY(project().HeadAtRow(1)->Conflicts().isEmpty());
    QVERIFY(!project().Modified);
}

void ConflictsPageTest::headsOfOneDirectionMayConflict()
{
    project().AddDirection(4);
    m_window->ShowPage(Page::Collisions);
    // All three heads belong to one direction here. The click goes to one cell and the mark is
    // read from its mirror.
    click(1, 2);
    QVERIFY(IsConflict(project().HeadAtRow(0), project().HeadAtRow(1)));
    QVERIFY(marked(2, 1));
}

void ConflictsPageTest::rowsFollowTheDirections()
{
    project().AddDirection(0);
    project().AddDirection(3);
    m_window->ShowPage(Page::Collisions);
    click(1, 2);
    // The directions page deletes the first direction; back here the grid
    // has one head, and its conflict went with the deleted head.
    m_window->ShowPage(Page::Trends);
    // The project changes while another page is shown, so the grid has to catch up when its page
    // is shown again. The remaining direction moves from position 2 to 1, which is why its head is
    // now named with a 1.
    project().DeleteDirection(0);
    m_window->ShowPage(Page::Collisions);
    QCOMPARE(model()->rowCount(), 2);
    QCOMPARE(model()->index(0, 1).data().toString(), QStringLiteral("1С"));
    QVERIFY(!marked(1, 1));
    QCOMPARE(view()->size(), view()->contentSize());
}

void ConflictsPageTest::pageButtonOnlyWithConflicts()
{
    QVERIFY(!m_window->pageButton(Page::Collisions)->isHidden());
    // The window from init must go first: assigning to m_shown alone would build the second window
    // while the first still exists.
    cleanup();
    createWindow(false);
    QVERIFY(m_window->pageButton(Page::Collisions)->isHidden());
}

void ConflictsPageTest::scrollBarsWhenTheGridOverflows()
{
    for (int i = 0; i < 3; ++i) {
        m_window->ChooseModel(m_catalogue->Models.Items(1));
    }
    // Directions are added until the controllers have no free output left, which makes the grid
    // larger than the page.
    while (project().HasFreeOutput()) {
        project().AddDirection(3);
    }
    m_window->ShowPage(Page::Collisions);
    QVERIFY(project().RowCount() > 40);
    QCOMPARE(view()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // An overflowing grid fills the page up to a scaled margin of 8 on each side, instead of
    // taking the size of its contents.
    const int margin = LayoutMetrics(page()).scaled(8);
    QCOMPARE(view()->geometry(), page()->rect().adjusted(margin, margin, -margin, -margin));
    // The far corner can be reached and switched.
    const int last = model()->rowCount() - 1;
    // The cell beside the last diagonal one, as the diagonal ignores clicks. With 41 heads there
    // are 42 rows, last is 41, and cell (41, 40) pairs project rows 40 and 39.
    click(last, last - 1);
    QVERIFY(IsConflict(project().HeadAtRow(last - 1), project().HeadAtRow(last - 2)));
    // The header names stay in place while the grid scrolls.
    QCOMPARE(view()->visualRect(model()->index(0, 0)).topLeft(), QPoint(0, 0));
}

} // namespace Rlg

QTEST_MAIN(Rlg::ConflictsPageTest)
#include "conflictspage_test.moc"
