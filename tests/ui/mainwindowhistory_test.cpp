/*
 * Drives a shown main window through edits, undo and redo and compares snapshots of the project's
 * bytes, so a step counts as right when the bytes match a state recorded earlier. init() gives
 * each test function and data row a window of its own. Edits go through the page models or through
 * key events, each after its page has been shown. The tests for hidden pages make steps while
 * another page is in front, then show the pages and compare what they display with the state
 * expected.
 */
#include "ui/mainwindow.h"

#include "ui/controls/tvxedit.h"
#include "ui/diagram/picturepane.h"
#include "ui/diagram/timingdiagramview.h"
#include "ui/pages/conflictmatrixmodel.h"
#include "ui/pages/conflictspage.h"
#include "ui/pages/controllerspage.h"
#include "ui/pages/controllerstreemodel.h"
#include "ui/pages/cyclesgridmodel.h"
#include "ui/pages/cyclespage.h"
#include "ui/pages/directionsgridmodel.h"
#include "ui/pages/directionspage.h"
#include "ui/pages/phasesgridmodel.h"
#include "ui/pages/phasespage.h"
#include "ui/pages/settingsstrip.h"
#include "ui/scheme/schemeform.h"
#include "ui/scheme/schemeshapes.h"

#include "uitestsupport.h"

#include "core/history/undohistory.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tmodel.h"
#include "core/model/tphase.h"
#include "core/scheme/schemefollower.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <random>

namespace Rlg {

using Page = MainWindow::Page;

// Undo and redo through the main window: the edits of the pages as a user
// makes them, the commands' keys, buttons and names, and the saved state.
class MainWindowHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void randomEditsUndoToTheStartAndRedoToTheEnd_data();
    void randomEditsUndoToTheStartAndRedoToTheEnd();
    void commandsNameTheStep();
    void typingIsOneStep();
    void savingMarksTheCleanState();
    void schemeEditsUndoInTheSchemeWindow();
    void hiddenPagesShowTheRestoredProject_data();
    void hiddenPagesShowTheRestoredProject();
    void hiddenCyclesPageKeepsTheSelectedCycle();
    void schemeFocusReachesAHiddenDirectionsPage();

private:
    // Asked of the window on each call, so the result is the project it holds now, also after
    // setProject() has put another in its place.
    Project &project() const { return m_window->project(); }
    QAction *action(Command command) const { return m_window->action(command); }
    // The measure of equality in these tests: two states are the same when their snapshots are
    // byte for byte equal.
    QByteArray bytes() const { return UndoHistory::snapshot(project()); }
    // The tests call ShowPage() before this and the three getters below, as a page is built when
    // first shown; the cast result is used without a check.
    DirectionsGridModel *directions() const
    {
        return qobject_cast<DirectionsPage *>(m_window->page(Page::Trends))->gridModel();
    }
    ConflictMatrixModel *conflicts() const
    {
        return qobject_cast<ConflictsPage *>(m_window->page(Page::Collisions))->matrixModel();
    }
    PhasesGridModel *phases() const
    {
        return qobject_cast<PhasesPage *>(m_window->page(Page::Phases))->gridModel();
    }
    CyclesGridModel *cycles() const
    {
        return qobject_cast<CyclesPage *>(m_window->page(Page::Cycles))->gridModel();
    }
    // What every page shows, each shown in turn: the display texts of its
    // views' cells, by page.
    QList<QStringList> pageTexts();
    // One edit a user can make on one of the pages, chosen by random; false
    // when the chosen one did not apply.
    bool randomEdit(std::mt19937 &random);

    std::unique_ptr<ShownMainWindow> m_shown;
    // Borrowed from m_shown and set again by init(); use it only between init() and cleanup().
    MainWindow *m_window = nullptr;
};

void MainWindowHistoryTest::init()
{
    m_shown = std::make_unique<ShownMainWindow>();
    m_window = m_shown->window;
    // Shortcuts reach the active window, so the tests that send Ctrl+Z must not start before
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void MainWindowHistoryTest::cleanup()
{
    m_shown.reset();
}

// Each draw comes from the caller's generator, so a seed repeats its edits with the same build.
// Another compiler or standard library may give other edits: the distribution's algorithm and the
// evaluation order of two draws in one call are not fixed. True does not promise a change, since a
// drawn value may equal the current one; the caller compares the bytes.
bool MainWindowHistoryTest::randomEdit(std::mt19937 &random)
{
    // Gives 0 to n - 1, so n must be at least 1; this is why the cases check for an empty project
    // before they draw.
    const auto below = [&](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    const int rows = project().RowCount();
    const auto &workPhases = project().WorkPhases();
    // Null when there are no work phases. It is drawn before the case is chosen, so it uses up a
    // number even where the phase is not needed.
    TPhase *phase = workPhases.Count() > 0 ? workPhases.Items(below(workPhases.Count())) : nullptr;
    // Draws 0 to 11. The timing edit has two labels and so twice the chance of the others; 7 has
    // no label and goes to default, the conflict edit.
    switch (below(12)) {
    case 0:
        m_window->ShowPage(Page::Controllers);
        QTest::keyClick(m_window->controllersPage()->settingsStrip()->projectNameEdit(),
                        char('a' + below(26)));
        return true;
    case 1: {
        m_window->ShowPage(Page::Controllers);
        ControllersTreeModel *model = m_window->controllersPage()->controllersModel();
        const QModelIndex cell = model->index(below(model->rowCount()),
                                              ControllersTreeModel::LampTypeColumn);
        // Writes the opposite of the value read, so that an accepted edit is a change. Cases 6 and
        // default do the same.
        return model->setData(cell, !cell.data(Qt::EditRole).toBool(), Qt::EditRole);
    }
    case 2:
        if (!project().HasFreeOutput()) {
            return false;
        }
        m_window->ShowPage(Page::Trends);
        directions()->addDirection(below(4));
        return true;
    case 3:
        if (rows == 0) {
            return false;
        }
        m_window->ShowPage(Page::Trends);
        // Project row r is grid row HeaderRowCount + r: with three rows the draw is 0 to 2, which
        // leaves out the header rows.
        directions()->deleteDirectionAtRow(DirectionsGridModel::HeaderRowCount + below(rows));
        return true;
    case 4:
    case 5: {
        if (rows == 0) {
            return false;
        }
        m_window->ShowPage(Page::Trends);
        const int row = DirectionsGridModel::HeaderRowCount + below(rows);
        const int column = DirectionsGridModel::FirstTimingColumn + below(5);
        // Values are 0 to 29 and can repeat what the cell holds; such an edit adds no state in the
        // caller.
        return directions()->setData(directions()->index(row, column), below(30), Qt::EditRole);
    }
    case 6: {
        if (rows == 0) {
            return false;
        }
        m_window->ShowPage(Page::Trends);
        const QModelIndex cell = directions()->index(DirectionsGridModel::HeaderRowCount
                                                         + below(rows),
                                                     DirectionsGridModel::RedMonitoringColumn
                                                         + below(2));
        return directions()->setData(cell, !cell.data(Qt::EditRole).toBool(), Qt::EditRole);
    }
    case 8:
        m_window->ShowPage(Page::Phases);
        // Both calls return a pointer, and null counts as an edit that did not apply.
        return below(2) == 0 ? phases()->insertPhaseCopy(phase) != nullptr
                             : phases()->deletePhase(phase) != nullptr;
    case 9: {
        m_window->ShowPage(Page::Phases);
        const int column = phases()->steps().columnOf(phase);
        // The column is tested first, so no index is made for a phase without a column. The new
        // minimum is 1 to 10.
        return column >= 0
               && phases()->setData(phases()->index(StepColumns::MinTimeRow, column),
                                    1 + below(10),
                                    Qt::EditRole);
    }
    case 10:
        m_window->ShowPage(Page::Cycles);
        if (below(2) == 0) {
            cycles()->newCycle();
            return true;
        }
        // The count is tested before below() is called, which cannot draw from zero cycles.
        return project().CycleCount() > 0
               && cycles()->deleteCycle(CyclesGridModel::HeaderRowCount
                                        + below(project().CycleCount()));
    case 11: {
        m_window->ShowPage(Page::Cycles);
        const int column = cycles()->steps().columnOf(phase);
        // The tests stand before phase->MinTime(), so the phase is read only once it has a column.
        // The value is the phase's minimum plus 0 to 19, so it is not below that minimum.
        return column >= 0 && project().CycleCount() > 0
               && cycles()->setData(cycles()->index(CyclesGridModel::HeaderRowCount
                                                        + below(project().CycleCount()),
                                                    column),
                                    phase->MinTime() + below(20),
                                    Qt::EditRole);
    }
    default: {
        if (rows < 2) {
            return false;
        }
        m_window->ShowPage(Page::Collisions);
        // Row and column are drawn apart and may be equal, such as 2 and 2; isPairCell() then
        // decides whether the cell can be switched.
        const QModelIndex cell = conflicts()->index(1 + below(rows), 1 + below(rows));
        return conflicts()->isPairCell(cell)
               && conflicts()->setData(cell, !cell.data(Qt::EditRole).toBool(), Qt::EditRole);
    }
    }
}

void MainWindowHistoryTest::randomEditsUndoToTheStartAndRedoToTheEnd_data()
{
    // The column type must be the one QFETCH names, here unsigned. The row name carries the seed,
    // so a failing sequence can be run again alone.
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= 6; ++seed) {
        QTest::addRow("seed %u", seed) << seed;
    }
}

// Edits on every page, now and then an undo in between; then undo to the
// start (Ctrl+Z, the button) and redo to the end (Ctrl+Y, Ctrl+Shift+Z). Each
// state undo reaches is one the edits made, in reverse order, and the pages
// edit the restored project: later edits are recorded like any other.
void MainWindowHistoryTest::randomEditsUndoToTheStartAndRedoToTheEnd()
{
    QFETCH(unsigned, seed);
    std::mt19937 random(seed);
    // The states the edits made, the start first, and the one shown: an
    // undo keeps the states after it for redo until the next edit.
    QList<QByteArray> states{bytes()};
    // Index in states of the state now shown.
    qsizetype at = 0;
    QVERIFY(!action(Command::Undo)->isEnabled());
    for (int i = 0; i < 40; ++i) {
        // About one pass in ten is an undo; when nothing can be undone, the pass makes an edit
        // instead.
        if (std::uniform_int_distribution<int>(0, 9)(random) == 0
            && action(Command::Undo)->isEnabled()) {
            QTest::keyClick(m_window, Qt::Key_Z, Qt::ControlModifier);
            // One undo may go back over several states, because edits can merge into one step.
            // With states A, B, C, D and C and D typed as one step, undo from index 3 shows B, and
            // the backward search from index 2 finds 1. The nearest match is taken when a state
            // occurs twice.
            at = states.lastIndexOf(bytes(), at - 1);
            QVERIFY2(at >= 0, "undo reached a state no edit made");
            continue;
        }
        if (randomEdit(random) && bytes() != states[at]) {
            // An edit after an undo drops the states kept for redo: at index 1 of four states, the
            // list is cut to two and the new state becomes index 2.
            states.resize(++at);
            states << bytes();
        }
    }
    // The flag is expected to follow the content, not the fact that edits were made.
    QCOMPARE(project().Modified, bytes() != states.constFirst());

    // Runs until the command is disabled, by key and button in turn, so both must work in the
    // middle of the history.
    for (int undos = 0; action(Command::Undo)->isEnabled(); ++undos) {
        if (undos % 2 == 0) {
            QTest::keyClick(m_window, Qt::Key_Z, Qt::ControlModifier);
        } else {
            m_window->toolButton(Command::Undo)->click();
        }
        at = states.lastIndexOf(bytes(), at - 1);
        QVERIFY2(at >= 0, "undo reached a state no edit made");
    }
    QCOMPARE(bytes(), states.constFirst());
    QVERIFY(!project().Modified);

    for (int redos = 0; action(Command::Redo)->isEnabled(); ++redos) {
        QTest::keyClick(m_window,
                        redos % 2 == 0 ? Qt::Key_Y : Qt::Key_Z,
                        redos % 2 == 0 ? Qt::ControlModifier
                                       : Qt::ControlModifier | Qt::ShiftModifier);
    }
    // The states between are not compared here; the end must equal the last state left after the
    // cuts above.
    QCOMPARE(bytes(), states.constLast());
    // A single state means that no edit was recorded.
    QCOMPARE(project().Modified, states.size() > 1);
}

// Undo's tool tip names the step it would take back, and Redo's is bare until there is one to
// repeat. The menu is not opened here, so the signal its opening would send is emitted by hand
// before the entries are read.
void MainWindowHistoryTest::commandsNameTheStep()
{
    m_window->ShowPage(Page::Trends);
    directions()->addDirection(0);
    QCOMPARE(action(Command::Undo)->toolTip(), QStringLiteral("Отменить: Добавить направление"));
    QCOMPARE(action(Command::Redo)->toolTip(), QStringLiteral("Повторить"));
    QVERIFY(!action(Command::Redo)->isEnabled());

    // The context menu shows the enabled command with its step and key.
    emit m_window->contextMenu()->aboutToShow();
    QStringList shown;
    for (const QAction *entry : m_window->contextMenu()->actions()) {
        if (entry->isVisible() && !entry->isSeparator()) {
            shown << entry->text();
        }
    }
    // In a menu text, what follows the tab is shown as the shortcut.
    QVERIFY(shown.contains(QStringLiteral("Отменить: Добавить направление\tCtrl+Z")));
    QVERIFY(!shown.join(u'|').contains(QStringLiteral("Повторить")));

    action(Command::Undo)->trigger();
    QCOMPARE(project().DirectionCount(), 0);
    QCOMPARE(action(Command::Redo)->toolTip(), QStringLiteral("Повторить: Добавить направление"));
    QVERIFY(!action(Command::Undo)->isEnabled());
    QCOMPARE(m_window->activePage(), Page::Trends);
}

void MainWindowHistoryTest::typingIsOneStep()
{
    QLineEdit *name = m_window->controllersPage()->settingsStrip()->projectNameEdit();
    const QString before = project().Name;
    // Entering the name selects it; typing goes on at its end.
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("-2"));
    QCOMPARE(project().Name, before + QStringLiteral("-2"));
    m_window->ShowPage(Page::Trends);
    directions()->addDirection(0);
    const QModelIndex cell = directions()->index(DirectionsGridModel::HeaderRowCount,
                                                 DirectionsGridModel::FirstTimingColumn + 2);
    // The values a cell receives as 123 is typed digit by digit; they must merge into one step.
    for (int value : {1, 12, 123}) {
        QVERIFY(directions()->setData(cell, value, Qt::EditRole));
    }
    // One step each for the two typed characters, the added direction and the three cell values.
    QCOMPARE(m_window->history().stack()->count(), 3);
    action(Command::Undo)->trigger();
    QVERIFY(cell.data(Qt::EditRole).toInt() != 123);
    // Takes back the direction; the next undo takes back the typed name.
    action(Command::Undo)->trigger();
    action(Command::Undo)->trigger();
    QCOMPARE(project().Name, before);
    // The caption follows the restored name.
    QVERIFY(m_window->windowTitle().startsWith(before));
}

void MainWindowHistoryTest::savingMarksTheCleanState()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.RLG"));
    int writes = 0;
    // Stands in for writing the file: Save() succeeds and the calls are counted, with nothing put
    // on disk.
    m_window->setProjectWriter([&](const Project &, const QString &) { ++writes; });
    auto opened = std::make_unique<Project>();
    opened->AddController(m_shown->catalogue->Models.first());
    // The window takes ownership of the project and must start with an empty undo history.
    m_window->setProject(std::move(opened), path);
    QVERIFY(!action(Command::Undo)->isEnabled());

    m_window->ShowPage(Page::Trends);
    directions()->addDirection(0);
    QVERIFY(project().Modified);
    QVERIFY(m_window->Save());
    QCOMPARE(writes, 1);
    QVERIFY(!project().Modified);
    // The save put the clean mark after the added direction. Undo moves away from it, so the
    // project is modified although it equals the one opened; redo returns to the mark.
    action(Command::Undo)->trigger();
    QVERIFY(project().Modified);
    // The file name stays with the restored project.
    QCOMPARE(m_window->fileName(), path);
    action(Command::Redo)->trigger();
    QVERIFY(!project().Modified);
}

void MainWindowHistoryTest::schemeEditsUndoInTheSchemeWindow()
{
    m_window->ShowPage(Page::Trends);
    directions()->addDirection(0);
    // Taken after the direction was added, so a single undo has to remove the label and leave the
    // direction.
    const QByteArray before = bytes();
    SchemeForm *scheme = m_window->schemeForm();
    m_window->action(Command::Scheme)->trigger();
    QVERIFY(QTest::qWaitForWindowActive(scheme));
    scheme->follower()->FocusRow(0);
    scheme->NewObject(LabelShapeTag);
    QCOMPARE(project().scheme().objectCount(), 1);
    QCOMPARE(action(Command::Undo)->toolTip(), QStringLiteral("Отменить: Добавить надпись"));
    // The keys work in the scheme window, and it shows the restored scheme.
    QTest::keyClick(scheme, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(bytes(), before);
    QCOMPARE(project().scheme().objectCount(), 0);
    QTest::keyClick(scheme, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(project().scheme().objectCount(), 1);
    scheme->hide();
}

namespace {

// Every cell's display text, row by row, children after their parent.
void appendTexts(const QAbstractItemModel *model, const QModelIndex &parent, QStringList &texts)
{
    // A row without children has a row count of zero, which ends the recursion.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            // Display role only: a change that shows just as a check mark or a colour does not
            // alter these texts.
            texts << model->index(row, column, parent).data().toString();
        }
        // Children are looked up under column 0, where Qt models hang them by convention.
        appendTexts(model, model->index(row, 0, parent), texts);
    }
}

} // namespace

// Leaves the last page shown, so a test that needs a certain page in front must show it again
// afterwards.
QList<QStringList> MainWindowHistoryTest::pageTexts()
{
    QList<QStringList> pages;
    for (int page = 0; page < MainWindow::PageCount; ++page) {
        m_window->ShowPage(Page(page));
        QStringList texts;
        for (const QAbstractItemView *view :
             m_window->page(Page(page))->findChildren<QAbstractItemView *>()) {
            appendTexts(view->model(), {}, texts);
        }
        pages << texts;
    }
    return pages;
}

void MainWindowHistoryTest::hiddenPagesShowTheRestoredProject_data()
{
    QTest::addColumn<Page>("shown");
    // Neither page is one the test edits, so the directions and cycles pages are both hidden
    // during the steps.
    QTest::newRow("controllers") << Page::Controllers;
    QTest::newRow("phases") << Page::Phases;
}

// A step rebuilds only the page shown; every other page reads the restored
// project when it is next shown and shows it as a page built for it would.
void MainWindowHistoryTest::hiddenPagesShowTheRestoredProject()
{
    QFETCH(Page, shown);
    // Besides recording the texts, this shows each page once, so all of them exist with the old
    // contents before the edits.
    const QList<QStringList> before = pageTexts();
    m_window->ShowPage(Page::Trends);
    directions()->addDirection(0);
    directions()->addDirection(1);
    m_window->ShowPage(Page::Cycles);
    cycles()->newCycle();
    const QList<QStringList> after = pageTexts();
    // Without a difference here, the comparisons below would prove nothing.
    QVERIFY(after != before);

    m_window->ShowPage(shown);
    // One undo for each edit: two directions and one cycle.
    for (int step = 0; step < 3; ++step) {
        action(Command::Undo)->trigger();
    }
    QCOMPARE(m_window->activePage(), shown);
    QCOMPARE(pageTexts(), before);
    // pageTexts() has left another page in front; the redo steps must also run with the chosen one
    // shown.
    m_window->ShowPage(shown);
    for (int step = 0; step < 3; ++step) {
        action(Command::Redo)->trigger();
    }
    QCOMPARE(pageTexts(), after);
}

// The cycle selected on the cycles page stays selected through steps made
// while another page is shown.
void MainWindowHistoryTest::hiddenCyclesPageKeepsTheSelectedCycle()
{
    m_window->ShowPage(Page::Cycles);
    cycles()->newCycle();
    cycles()->newCycle();
    auto *page = qobject_cast<CyclesPage *>(m_window->page(Page::Cycles));
    // Index 1 is the second of the two new cycles, so a selection that fell back to the first
    // would be noticed.
    page->selectCycle(1);
    m_window->ShowPage(Page::Trends);
    directions()->addDirection(0);
    action(Command::Undo)->trigger();
    action(Command::Redo)->trigger();
    // Ends with the direction taken back; both cycles were made earlier and must remain.
    action(Command::Undo)->trigger();
    m_window->ShowPage(Page::Cycles);
    QCOMPARE(page->selectedCycle(), 1);
    QCOMPARE(m_window->picturePane()->diagramView()->cycle(), 1);
    QCOMPARE(page->gridModel()->rowCount(), CyclesGridModel::HeaderRowCount + 2);
}

// A row focused in the scheme window while the directions page waits to
// read the restored project is selected there when the page is shown.
void MainWindowHistoryTest::schemeFocusReachesAHiddenDirectionsPage()
{
    m_window->ShowPage(Page::Trends);
    directions()->addDirection(0);
    directions()->addDirection(0);
    directions()->addDirection(0);
    m_window->ShowPage(Page::Phases);
    // Two of the three directions remain, so row 1, focused next, is the last one that still
    // exists.
    action(Command::Undo)->trigger();
    m_window->schemeFollower().setEditorFocus(1);
    m_window->ShowPage(Page::Trends);
    auto *page = qobject_cast<DirectionsPage *>(m_window->page(Page::Trends));
    // The focus counts project rows from 0, the page counts grid rows with the header rows
    // included.
    QCOMPARE(page->SelectedTrendRow(), 1 + DirectionsGridModel::HeaderRowCount);
}

} // namespace Rlg

// Supplies main() with the application object that widgets need. The .moc file is included because
// the Q_OBJECT class is declared in a source file.
QTEST_MAIN(Rlg::MainWindowHistoryTest)
#include "mainwindowhistory_test.moc"
