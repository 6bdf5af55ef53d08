/*
 * Drives the directions grid through real mouse and key events and checks three things after them:
 * the project's data, what the model shows, and what a recording link was told. Tests work on a
 * freshly made main window. Grid rows count the two header rows while the project, the link and
 * SelectHeadRow count heads from 0, so grid row 2 is head row 0. Helpers add directions through
 * the menu; where a test changes the project directly, the page must be told or shown again before
 * its rows are compared.
 */
#include "ui/pages/directionspage.h"

#include "ui/controllermenus.h"
#include "ui/controls/tvxintedit.h"
#include "ui/controls/tvxintspin.h"
#include "ui/grid/celleditor.h"
#include "ui/grid/gridroles.h"
#include "ui/grid/gridview.h"
#include "ui/layoutmetrics.h"
#include "ui/mainwindow.h"
#include "ui/pages/controllerspage.h"
#include "ui/pages/controllerstreemodel.h"
#include "ui/pages/directionsgridmodel.h"

#include "uitestsupport.h"

#include "core/model/catalogue.h"
#include "core/model/headtypes.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

namespace Rlg {

using Model = DirectionsGridModel;
using Page = MainWindow::Page;

namespace {

// Notes what the scheme editor is told.
class RecordingSchemeLink : public SchemeLink
{
public:
    // The calls in the order they arrived, one text each, so a comparison with a whole list also
    // proves that nothing else was told.
    QStringList calls;

    // The rows received are head rows without the header rows: a click on grid row 2 arrives as 0,
    // and one on a header row as -1.
    void AddDirectionRows(int row) override { calls << QStringLiteral("add %1").arg(row); }
    void RemoveDirectionRows(int row) override { calls << QStringLiteral("remove %1").arg(row); }
    void FocusRow(int row) override { calls << QStringLiteral("focus %1").arg(row); }
};

// Compares the whole caption exactly and looks at the menu's own entries only, so an entry of a
// submenu is found by passing that submenu. Returns null when no caption matches.
QAction *entryCaptioned(const QMenu *menu, const QString &caption)
{
    for (QAction *entry : menu->actions()) {
        if (entry->text() == caption) {
            return entry;
        }
    }
    return nullptr;
}

} // namespace

// The directions page in the main window, driven as a user drives it: the
// add menu, clicks on cells, the output-choice menu, the in-place spin edit
// and the delete command; its model runs under the item-model tester.
class DirectionsPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addMenuOffersTheKinds();
    // Qt Test pairs this with the test by the _data suffix and runs the test once per row, with
    // init() and cleanup() around each run.
    void addingADirection_data();
    void addingADirection();
    void cellsApplyByHeadType_data();
    void cellsApplyByHeadType();
    void headersAndSpans();
    void clickingSelects();
    void outputCellsOpenTheOutputMenu();
    void addNeedsAFreeOutput();
    void monitoringCellsSwitch();
    void timingCellsOpenTheSpinEdit();
    void deletingKeepsTheSelectionInTheRows();
    void theCallPanelCannotBeDeleted();
    void directionsChangedElsewhere();
    void theSchemeEditorSelectsARow();
    void theSelectedRowIsScrolledIntoView();
    void namesAndLabelsFitTheirCells();
    void newProjectClearsTheSelection();

private:
    DirectionsPage *page() const;
    // Looked up through page() at each use, so nothing from a previous test's window is kept.
    GridView *view() const { return page()->gridView(); }
    Model *model() const { return page()->gridModel(); }
    Project &project() const { return m_window->project(); }
    QAction *action(Command command) const { return m_window->action(command); }
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton);
    // Clicks a menu entry where it is shown.
    void choose(QMenu *menu, const QString &caption);
    // Adds a direction through the add command and its menu.
    void addByMenu(const QString &caption);
    QString text(int row, int column) const
    {
        return model()->index(row, column).data().toString();
    }

    // Keeps the window and the catalogue in place for one test; the two plain pointers below are
    // borrowed from it and hold good only until cleanup().
    std::unique_ptr<ShownMainWindow> m_shown;
    MainWindow *m_window = nullptr;
    Catalogue *m_catalogue = nullptr;
    // Belongs to the test object, so it outlives the windows it is registered with and carries its
    // list from one test to the next unless init() empties it.
    RecordingSchemeLink m_link;
};

void DirectionsPageTest::init()
{
    m_shown = std::make_unique<ShownMainWindow>();
    m_window = m_shown->window;
    m_catalogue = m_shown->catalogue.get();
    m_window->setSchemeLink(&m_link);
    // Cleared after the link is set, so the list starts empty whatever was noted before, in an
    // earlier test or while setting the link.
    m_link.calls.clear();
    // The window is the tester's parent and deletes it, which is why the pointer is not kept. From
    // here on a model signal that breaks the item-model rules fails the running test.
    new QAbstractItemModelTester(model(),
                                 QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_window->ShowPage(Page::Trends);
    // Reset last, after the page is shown, so that a later check of Modified proves that the
    // tested action set it.
    project().Modified = false;
}

void DirectionsPageTest::cleanup()
{
    m_shown.reset();
}

// The cast gives null for a page of another class; view() and model() use the result unchecked, so
// they rely on this page having the expected type.
DirectionsPage *DirectionsPageTest::page() const
{
    return qobject_cast<DirectionsPage *>(m_window->page(Page::Trends));
}

void DirectionsPageTest::click(int row, int column, Qt::MouseButton button)
{
    // As a user scrolls to a cell out of sight.
    view()->scrollTo(model()->index(row, column));
    // Read after the scrolling, because the rectangle is in viewport coordinates and moves with
    // the scroll position. The click goes to the viewport for the same reason: it is the widget
    // that receives a view's mouse events.
    const QRect cell = view()->visualRect(model()->index(row, column));
    QVERIFY(view()->viewport()->rect().contains(cell.center()));
    QTest::mouseClick(view()->viewport(), button, {}, cell.center());
}

// The menu has to be open, or about to open, without blocking the caller, since this runs after
// the click or command that shows it. A failed check returns from this helper alone; the test is
// marked as failed.
void DirectionsPageTest::choose(QMenu *menu, const QString &caption)
{
    QTRY_VERIFY(menu->isVisible());
    QAction *entry = entryCaptioned(menu, caption);
    QVERIFY2(entry, qPrintable(caption));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    // An entry with a submenu opens it and leaves this menu on screen, so waiting for the menu to
    // close would time out. The caller goes on with a second choose() on the submenu.
    if (entry->menu()) {
        return;
    }
    // The offscreen platform does not give the window back its activation
    // when a menu closes; a desktop does.
    QTRY_VERIFY(!menu->isVisible());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

// Needs a free output in the project, as the add command is disabled without one. On return the
// menu is closed and the window active again, so calls can follow one another directly.
void DirectionsPageTest::addByMenu(const QString &caption)
{
    QVERIFY(action(Command::Plus)->isEnabled());
    action(Command::Plus)->trigger();
    choose(page()->addMenu(), caption);
}

void DirectionsPageTest::addMenuOffersTheKinds()
{
    QCOMPARE(action(Command::Plus)->toolTip(), QStringLiteral("Новое направление"));
    QCOMPARE(action(Command::Minus)->toolTip(), QStringLiteral("Удалить направление"));
    QVERIFY(action(Command::Plus)->isEnabled());
    QVERIFY(!action(Command::Minus)->isEnabled());
    QStringList captions;
    QList<int> tags;
    // The entries are there before the menu is first opened. Captions and tags are gathered in
    // menu order, so reordering the entries fails the test as much as renaming them.
    for (const QAction *entry : page()->addMenu()->actions()) {
        captions << entry->text();
        tags << entry->data().toInt();
        QVERIFY(!entry->icon().isNull());
    }
    QCOMPARE(captions,
             QStringList({QStringLiteral("Транспортное"),
                          QStringLiteral("Пешеходное"),
                          QStringLiteral("Пешеходное ЗМ"),
                          QStringLiteral("Стрелка"),
                          QStringLiteral("Стрелка ЗМ"),
                          QStringLiteral("Трамвай")}));
    QCOMPARE(tags, QList<int>({0, 10, 20, 30, 35, 40}));
}

void DirectionsPageTest::addingADirection_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("names");
    // Columns 2 to 8 of the first row.
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<bool>("redMark");
    QTest::addColumn<bool>("greenMark");
    // The name serves twice, as the label of the test row and as the menu caption that the test
    // chooses, so it must match the menu's text exactly.
    auto row = [](const char *name, QStringList names, QStringList outputs, bool red, bool green) {
        QTest::newRow(name) << QString::fromUtf8(name) << names << outputs << red << green;
    };
    // A null string compares equal to the empty text of a cell without an output, so it can stand
    // for both.
    const QString none;
    row("Транспортное",
        {QStringLiteral("1Т")},
        {QStringLiteral("1к"), QStringLiteral("1ж"), QStringLiteral("1з"), none, none, none, none},
        true,
        true);
    row("Пешеходное",
        {QStringLiteral("1П")},
        {QStringLiteral("1к"), none, QStringLiteral("1з"), none, none, none, none},
        false,
        true);
    row("Стрелка ЗМ",
        {QStringLiteral("1См")},
        {none, none, QStringLiteral("1з"), none, none, none, none},
        false,
        false);
    // The tram's lamps take yellow outputs first, then red ones.
    row("Трамвай",
        {QStringLiteral("1Tл"), QStringLiteral("1Тв"), QStringLiteral("1Тп")},
        {none, none, none, QStringLiteral("1ж"), none, none, QStringLiteral("2к")},
        false,
        false);
}

void DirectionsPageTest::addingADirection()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, names);
    QFETCH(QStringList, outputs);
    QFETCH(bool, redMark);
    QFETCH(bool, greenMark);

    addByMenu(caption);
    QCOMPARE(project().DirectionCount(), 1);
    QCOMPARE(project().Direction(0)->KindName(), caption);
    // The grid has a row per head, not per direction: a tram adds three rows, the other kinds
    // tried here one.
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount + names.size());
    QStringList shown;
    for (int row = 0; row < names.size(); ++row) {
        shown << text(Model::HeaderRowCount + row, Model::NumberColumn);
    }
    QCOMPARE(shown, names);
    QStringList labels;
    for (int column = Model::FirstOutputColumn; column <= Model::LastOutputColumn; ++column) {
        labels << text(Model::HeaderRowCount, column);
    }
    QCOMPARE(labels, outputs);
    const QModelIndex red = model()->index(Model::HeaderRowCount, Model::RedMonitoringColumn);
    const QModelIndex green = model()->index(Model::HeaderRowCount, Model::GreenMonitoringColumn);
    // A cell without a mark gives an invalid value, not a false one. For the pedestrian the red
    // mark is expected to be missing although its red monitoring cell applies: monitoring is
    // possible there but starts switched off.
    QCOMPARE(red.data(GridRole::CheckMarkRole).isValid(), redMark);
    QCOMPARE(green.data(GridRole::CheckMarkRole).isValid(), greenMark);

    // The new direction's first row is selected, no cell; the scheme editor
    // hears of it; the project is modified.
    QCOMPARE(page()->SelectedTrendRow(), Model::HeaderRowCount);
    QCOMPARE(page()->SelectedTrendColumn(), -1);
    QVERIFY(view()->selectionModel()->isSelected(model()->index(Model::HeaderRowCount, 5)));
    QVERIFY(!view()->currentIndex().isValid());
    // Comparing the whole list also proves that adding sends no separate focus call for the row it
    // selects.
    QCOMPARE(m_link.calls, QStringList{QStringLiteral("add 0")});
    QVERIFY(project().Modified);
    QVERIFY(action(Command::Minus)->isEnabled());
}

void DirectionsPageTest::cellsApplyByHeadType_data()
{
    QTest::addColumn<int>("headType");
    // Per shown head, the columns whose cells apply.
    QTest::addColumn<QList<QList<int>>>("applying");
    // Columns 2 to 8 are the output slots 0 to 6, columns 9 and 10 the red and green monitoring,
    // columns 12 to 16 the timings. Column 11 appears in no list.
    QTest::newRow("vehicle") << 0 << QList<QList<int>>{{2, 3, 4, 9, 10, 12, 13, 14, 15, 16}};
    // No yellow slot, and neither yellow nor red with yellow.
    QTest::newRow("pedestrian") << 1 << QList<QList<int>>{{2, 4, 9, 10, 12, 14, 16}};
    QTest::newRow("arrow") << 3 << QList<QList<int>>{{4, 10, 12, 14, 16}};
    // One inner list per head: slots 3, 4 and 5 give each head a lamp of its own in columns 5, 6
    // and 7, and slot 6 in column 8 applies to all three.
    QTest::newRow("tram") << 4 << QList<QList<int>>{{5, 8, 14, 16}, {6, 8, 14, 16}, {7, 8, 14, 16}};
    QTest::newRow("call panel") << 8 << QList<QList<int>>{{3, 4, 10, 14, 16}};
}

void DirectionsPageTest::cellsApplyByHeadType()
{
    QFETCH(int, headType);
    QFETCH(QList<QList<int>>, applying);
    // A new project whose controller has every colour: 6 red, 4 yellow, 6
    // green.
    m_window->ChooseModel(m_catalogue->Models.Items(1));
    m_window->ShowPage(Page::Trends);
    project().AddDirection(headType);
    // The direction went straight into the project, past the page's own add command, so the page
    // has to be told before its rows are read.
    page()->directionsChanged();
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount + applying.size());
    for (int head = 0; head < applying.size(); ++head) {
        const int row = Model::HeaderRowCount + head;
        QList<int> found;
        for (int column = 0; column < Model::ColumnCount; ++column) {
            const QModelIndex cell = model()->index(row, column);
            const bool applies = model()->applies(cell);
            if (applies) {
                found << column;
            }
            // An applying cell takes the grid's colour, any other its
            // column's.
            QCOMPARE(cell.data(Qt::BackgroundRole).isValid(), !applies);
            // An applying output cell is not editable, because its value comes from a menu and not
            // from an in-place editor. For a vehicle, column 2 applies without the flag, column 9
            // applies with it, and column 11 has neither.
            QCOMPARE(bool(cell.flags() & Qt::ItemIsEditable),
                     applies && (column >= Model::RedMonitoringColumn));
        }
        QCOMPARE(found, applying[head]);
    }
    if (headType == 4) {
        // The tram's heads share the lamp of slot 6.
        const QString shared = text(Model::HeaderRowCount, Model::LastOutputColumn);
        QVERIFY(!shared.isEmpty());
        QCOMPARE(text(Model::HeaderRowCount + 1, Model::LastOutputColumn), shared);
        QCOMPARE(text(Model::HeaderRowCount + 2, Model::LastOutputColumn), shared);
    }
}

// A cell covered by a span reports the rectangle of the whole span, so equal rectangles prove a
// merge. The number caption covers both header rows; in row 0 the spans are columns 2 to 8, 9 to
// 11, 12 to 14 and 15 to 16.
void DirectionsPageTest::headersAndSpans()
{
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount);
    QCOMPARE(model()->columnCount(), 17);
    QCOMPARE(text(0, 0), QStringLiteral("№"));
    QCOMPARE(text(0, 1), QStringLiteral("Тип"));
    QCOMPARE(text(0, 2), QStringLiteral("Выходы"));
    QCOMPARE(text(0, 9), QStringLiteral("Контроль"));
    QCOMPARE(view()->cellRect(1, 0), view()->cellRect(0, 0));
    QCOMPARE(view()->cellRect(0, 8), view()->cellRect(0, 2));
    QCOMPARE(view()->cellRect(0, 11), view()->cellRect(0, 9));
    QCOMPARE(view()->cellRect(0, 14), view()->cellRect(0, 12));
    QCOMPARE(view()->cellRect(0, 16), view()->cellRect(0, 15));
    // Tells the last two spans apart; without it, one span over columns 12 to 16 would pass the
    // checks above.
    QVERIFY(view()->cellRect(0, 15) != view()->cellRect(0, 14));
    // Row 1 pictures each slot, monitoring and timing value.
    for (int column = 2; column < 17; ++column) {
        QVERIFY(model()->index(1, column).data(Qt::DecorationRole).isValid());
    }
    QCOMPARE(model()->index(1, 13).data(Qt::ToolTipRole).toString(), QStringLiteral("Желтый"));
    // Column widths of the design font, row height 18.
    const LayoutMetrics metrics(view());
    QCOMPARE(view()->rowHeight(), metrics.scaled(18));
    // Only a lower bound, unlike the exact width of column 11 below.
    QVERIFY(view()->columnWidth(10) >= metrics.scaled(30));
    QCOMPARE(view()->columnWidth(11), metrics.scaled(45));
}

void DirectionsPageTest::clickingSelects()
{
    addByMenu(QStringLiteral("Транспортное"));
    // Drops the "add 0" noted by the menu, leaving only what the clicks cause.
    m_link.calls.clear();
    project().Modified = false;
    // Column 11 never applies: the row only, nothing opens.
    click(2, Model::SpareColumn);
    QCOMPARE(page()->SelectedTrendRow(), 2);
    QCOMPARE(page()->SelectedTrendColumn(), -1);
    QVERIFY(!view()->cellEditor()->isOpen());
    QVERIFY(!m_window->controllerMenus()->outputsMenu()->isVisible());
    // A right click on an applying cell selects it and opens nothing.
    click(2, Model::FirstTimingColumn, Qt::RightButton);
    QCOMPARE(page()->SelectedTrendColumn(), Model::FirstTimingColumn);
    QCOMPARE(view()->currentIndex(), model()->index(2, Model::FirstTimingColumn));
    QVERIFY(!view()->cellEditor()->isOpen());
    // A header row selects nothing.
    click(0, Model::NumberColumn);
    QCOMPARE(page()->SelectedTrendRow(), -1);
    QCOMPARE(page()->SelectedTrendColumn(), -1);
    QVERIFY(!view()->selectionModel()->hasSelection());
    QVERIFY(!action(Command::Minus)->isEnabled());
    // Two clicks on grid row 2 give "focus 0" twice, so the link is told of a click even when the
    // row stays the same. The header click is passed on as -1, meaning no head.
    QCOMPARE(m_link.calls,
             QStringList({QStringLiteral("focus 0"),
                          QStringLiteral("focus 0"),
                          QStringLiteral("focus -1")}));
    // Clicks select; they change nothing.
    QVERIFY(!project().Modified);
}

void DirectionsPageTest::outputCellsOpenTheOutputMenu()
{
    addByMenu(QStringLiteral("Транспортное"));
    project().Modified = false;
    // The same menu object serves every choice in this test, so the pointer is fetched once.
    QMenu *outputs = m_window->controllerMenus()->outputsMenu();

    // "[Нет]" unwires the red lamp, which ends its monitoring.
    click(2, Model::FirstOutputColumn);
    QTRY_VERIFY(outputs->isVisible());
    const QRect cell = view()->visualRect(model()->index(2, Model::FirstOutputColumn));
    // The menu opens directly below the cell. QRect::bottom() is the last row of pixels inside the
    // rectangle, hence the 1: a cell with top 40 and height 18 has its bottom at 57 and the menu
    // at 58.
    QCOMPARE(outputs->pos(),
             view()->viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1)));
    choose(outputs, QStringLiteral("[Нет]"));
    const TTrend *head = project().HeadAtRow(0);
    // Slot 0 is the red lamp, shown in column 2. Its output, the monitoring flag, the cell's text
    // and whether the monitoring cell applies must all follow from the one menu choice.
    QCOMPARE(head->GetOutput(0), nullptr);
    QVERIFY(!head->RedMonitoring());
    QCOMPARE(text(2, Model::FirstOutputColumn), QString());
    QVERIFY(!model()->applies(model()->index(2, Model::RedMonitoringColumn)));
    QVERIFY(project().Modified);

    // The controller's submenu offers the free outputs only.
    click(2, Model::FirstOutputColumn);
    choose(outputs, QStringLiteral("1. РЛГ-3/8"));
    // Looked up again because choose() returns nothing; for an entry with a submenu it has only
    // opened that submenu.
    QMenu *submenu = entryCaptioned(outputs, QStringLiteral("1. РЛГ-3/8"))->menu();
    QTRY_VERIFY(submenu->isVisible());
    // The vehicle was wired to 1к, 1ж and 1з, and only 1к has been given up. So 3к can be chosen,
    // while 1ж is disabled although it serves this very head.
    QVERIFY(entryCaptioned(submenu, QStringLiteral("3к"))->isEnabled());
    QVERIFY(!entryCaptioned(submenu, QStringLiteral("1ж"))->isEnabled());
    choose(submenu, QStringLiteral("3к"));
    QCOMPARE(project().OutputLabel(head->GetOutput(0)), QStringLiteral("3к"));
    QCOMPARE(text(2, Model::FirstOutputColumn), QStringLiteral("3к"));
    QVERIFY(model()->applies(model()->index(2, Model::RedMonitoringColumn)));
    // The controllers tree shows whom the output serves now.
    const QAbstractItemModel *tree = m_window->controllersPage()->controllersModel();
    // The third row under the first controller is output 3к; column 1 names the direction it
    // serves, by number and kind.
    QCOMPARE(tree->index(2, 1, tree->index(0, 0)).data().toString(),
             QStringLiteral("1 Транспортное"));
}

// Each vehicle takes three outputs, which makes six, and the pedestrian takes the remaining two.
// The directions then fill grid rows 2, 3 and 4.
void DirectionsPageTest::addNeedsAFreeOutput()
{
    // Eight outputs: two vehicles and a pedestrian take them all.
    addByMenu(QStringLiteral("Транспортное"));
    addByMenu(QStringLiteral("Транспортное"));
    addByMenu(QStringLiteral("Пешеходное"));
    QVERIFY(!project().HasFreeOutput());
    QVERIFY(!action(Command::Plus)->isEnabled());
    // Unwiring one lamp frees an output.
    click(4, Model::FirstOutputColumn);
    choose(m_window->controllerMenus()->outputsMenu(), QStringLiteral("[Нет]"));
    // The add command must be enabled as soon as the choice is made, without showing the page
    // again.
    QVERIFY(action(Command::Plus)->isEnabled());
}

void DirectionsPageTest::monitoringCellsSwitch()
{
    addByMenu(QStringLiteral("Транспортное"));
    project().Modified = false;
    const TTrend *head = project().HeadAtRow(0);
    const QModelIndex red = model()->index(2, Model::RedMonitoringColumn);
    // A vehicle starts with red monitoring on, so the first click switches it off and the second
    // switches it on again.
    click(2, Model::RedMonitoringColumn);
    QVERIFY(!head->RedMonitoring());
    QVERIFY(!red.data(GridRole::CheckMarkRole).isValid());
    QVERIFY(project().Modified);
    click(2, Model::RedMonitoringColumn);
    QVERIFY(head->RedMonitoring());
    QCOMPARE(red.data(GridRole::CheckMarkRole).value<QColor>(), QColor(255, 0, 0));
    click(2, Model::GreenMonitoringColumn);
    QVERIFY(!head->GreenMonitoring());
    // A right click must leave the flag alone, so monitoring stays off from the left click before
    // it.
    click(2, Model::GreenMonitoringColumn, Qt::RightButton);
    QVERIFY(!head->GreenMonitoring());
    // The edit value is a real false when monitoring is off, whereas the check mark role gives no
    // value at all.
    QCOMPARE(model()->index(2, Model::GreenMonitoringColumn).data(Qt::EditRole), QVariant(false));

    // Two arrows take the other green outputs: a pedestrian's green lamp
    // is then a yellow output, which cannot be monitored as green.
    addByMenu(QStringLiteral("Стрелка"));
    addByMenu(QStringLiteral("Стрелка"));
    addByMenu(QStringLiteral("Пешеходное"));
    // Head row 3 is grid row 5, after the vehicle and the two arrows. With all three green outputs
    // taken, the lamp in slot 2 falls back to a yellow one.
    const TTrend *pedestrian = project().HeadAtRow(3);
    QVERIFY(pedestrian->GetOutput(2)->ModelOutput->isYellow());
    click(5, Model::GreenMonitoringColumn);
    QCOMPARE(page()->SelectedTrendRow(), 5);
    // The cell does not apply, so the click selects the row without a column and the flag stays
    // off.
    QCOMPARE(page()->SelectedTrendColumn(), -1);
    QVERIFY(!pedestrian->GreenMonitoring());
}

void DirectionsPageTest::timingCellsOpenTheSpinEdit()
{
    addByMenu(QStringLiteral("Транспортное"));
    TTrend *head = project().HeadAtRow(0);
    // Set to 3 so that the yellow value of 4 typed below has to push it up.
    head->SetTiming(TrendState::GreenFlashing, 3);
    project().Modified = false;

    click(2, Model::FirstTimingColumn + 1);
    auto *spin = qobject_cast<TvxIntSpin *>(view()->cellEditor()->editor());
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 255);
    QCOMPARE(spin->suffix(), QStringLiteral("с"));
    QCOMPARE(spin->position(), 0);
    QTRY_VERIFY(spin->edit()->hasFocus());
    // The editor sits one pixel inside the cell.
    QCOMPARE(spin->geometry().topLeft(),
             view()->visualRect(model()->index(2, Model::FirstTimingColumn + 1)).topLeft()
                 + QPoint(1, 1));

    // Typing 4 into yellow raises green flashing to 4 at once.
    QTest::keyClicks(spin->edit(), QStringLiteral("4"));
    QTest::keyClick(spin->edit(), Qt::Key_Return);
    QCOMPARE(head->GetTiming(TrendState::Yellow), 4);
    QCOMPARE(head->GetTiming(TrendState::GreenFlashing), 4);
    QCOMPARE(text(2, Model::FirstTimingColumn + 1), QStringLiteral("4"));
    // Green flashing no longer outlasts yellow: its value is not shown.
    QCOMPARE(text(2, Model::FirstTimingColumn), QString());
    QVERIFY(project().Modified);

    // Typed text is taken when the user clicks elsewhere, and the editor
    // goes.
    QPointer<TvxIntSpin> editor = spin;
    // With the old text selected, the 7 replaces the 4 instead of being added to it. No Return
    // follows, so it is the click elsewhere that has to store the value.
    spin->edit()->selectAll();
    QTest::keyClicks(spin->edit(), QStringLiteral("7"));
    click(2, Model::SpareColumn);
    QCOMPARE(head->GetTiming(TrendState::Yellow), 7);
    QVERIFY(!view()->cellEditor()->isOpen());
    QTRY_VERIFY(editor.isNull());

    // The arrow keys store every step.
    click(2, Model::LastTimingColumn);
    // Fetched anew, since the earlier editor is gone. Two key presses take the value from 0 to 2
    // and no Return is sent, so the value checked can only come from the steps themselves.
    spin = qobject_cast<TvxIntSpin *>(view()->cellEditor()->editor());
    QVERIFY(spin);
    QTRY_VERIFY(spin->edit()->hasFocus());
    QTest::keyClick(spin->edit(), Qt::Key_Up);
    QTest::keyClick(spin->edit(), Qt::Key_Up);
    QCOMPARE(head->GetTiming(TrendState::AdvanceGreen), 2);
    QCOMPARE(text(2, Model::LastTimingColumn), QStringLiteral("2"));
}

void DirectionsPageTest::deletingKeepsTheSelectionInTheRows()
{
    addByMenu(QStringLiteral("Транспортное"));
    addByMenu(QStringLiteral("Пешеходное"));
    addByMenu(QStringLiteral("Трамвай"));
    // Five head rows: the vehicle in grid row 2, the pedestrian in row 3 and the tram in rows 4 to
    // 6.
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount + 5);
    m_link.calls.clear();

    // The middle direction: the row stays, now the tram's first head.
    click(3, Model::FirstOutputColumn + 2);
    QTRY_VERIFY(m_window->controllerMenus()->outputsMenu()->isVisible());
    // The click on an applying output cell opened the menu as well as selecting the cell; it is
    // put away so that only the delete command acts from here.
    m_window->controllerMenus()->outputsMenu()->hide();
    project().Modified = false;
    action(Command::Minus)->trigger();
    QCOMPARE(project().DirectionCount(), 2);
    QCOMPARE(page()->SelectedTrendRow(), 3);
    QCOMPARE(page()->SelectedTrendColumn(), -1);
    QCOMPARE(text(3, Model::NumberColumn), QStringLiteral("2Tл"));
    QVERIFY(project().Modified);

    // The last row: the new last row is selected.
    click(5, Model::NumberColumn);
    action(Command::Minus)->trigger();
    QCOMPARE(project().DirectionCount(), 1);
    QCOMPARE(page()->SelectedTrendRow(), 2);

    // The only direction: nothing is left to select.
    action(Command::Minus)->trigger();
    QCOMPARE(project().DirectionCount(), 0);
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount);
    QCOMPARE(page()->SelectedTrendRow(), -1);
    QVERIFY(!action(Command::Minus)->isEnabled());
    // The link gets the selected head row, not the number of the direction or its first head: the
    // tram is direction 1 and starts at head row 1, but it is removed as 3 because its last head
    // was selected. Moving the selection after a deletion sends no focus call.
    QCOMPARE(m_link.calls,
             QStringList({QStringLiteral("focus 1"),
                          QStringLiteral("remove 1"),
                          QStringLiteral("focus 3"),
                          QStringLiteral("remove 3"),
                          QStringLiteral("remove 0")}));
}

void DirectionsPageTest::theCallPanelCannotBeDeleted()
{
    addByMenu(QStringLiteral("Стрелка"));
    // Added through the project, as the add menu has no entry for this kind.
    project().AddDirection(CallHeadType);
    page()->directionsChanged();
    QCOMPARE(text(3, Model::NumberColumn), QStringLiteral("2ТВП"));
    click(3, Model::NumberColumn);
    QCOMPARE(page()->SelectedTrendRow(), 3);
    QVERIFY(!action(Command::Minus)->isEnabled());
    click(2, Model::NumberColumn);
    QVERIFY(action(Command::Minus)->isEnabled());
}

void DirectionsPageTest::directionsChangedElsewhere()
{
    addByMenu(QStringLiteral("Транспортное"));
    addByMenu(QStringLiteral("Стрелка"));
    QCOMPARE(page()->SelectedTrendRow(), 3);
    // Another page removes the last direction; showing this page again
    // reads the rows anew.
    m_window->ShowPage(Page::Controllers);
    // Changes only the project. The selected row 3 no longer exists afterwards, and showing the
    // page again must move the selection to the last row left, row 2.
    project().DeleteDirection(1);
    m_window->ShowPage(Page::Trends);
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount + 1);
    QCOMPARE(page()->SelectedTrendRow(), 2);
    project().DeleteDirection(0);
    // The page is already on screen this time, so it is told directly. With no head left, the
    // selection becomes -1.
    page()->directionsChanged();
    QCOMPARE(page()->SelectedTrendRow(), -1);
}

void DirectionsPageTest::theSchemeEditorSelectsARow()
{
    addByMenu(QStringLiteral("Транспортное"));
    addByMenu(QStringLiteral("Стрелка"));
    click(3, Model::FirstTimingColumn);
    // Takes a head row, so 0 selects grid row 2. The timing cell selected by the click before it
    // must be given up along with its row.
    page()->SelectHeadRow(0);
    QCOMPARE(page()->SelectedTrendRow(), 2);
    QCOMPARE(page()->SelectedTrendColumn(), -1);
    QVERIFY(view()->selectionModel()->isSelected(model()->index(2, 0)));
    QVERIFY(!view()->selectionModel()->isSelected(model()->index(3, 0)));
    // A row without a head changes nothing.
    page()->SelectHeadRow(7);
    QCOMPARE(page()->SelectedTrendRow(), 2);
}

void DirectionsPageTest::theSelectedRowIsScrolledIntoView()
{
    // Three 16-output controllers give room for many directions.
    for (int i = 0; i < 3; ++i) {
        m_window->ChooseModel(m_catalogue->Models.Items(1));
    }
    m_window->ShowPage(Page::Trends);
    // An arrow takes one output and one row, so reaching 40 rows means 38 directions, within the
    // 48 outputs of the three controllers.
    while (model()->rowCount() < 40) {
        addByMenu(QStringLiteral("Стрелка"));
    }
    QCOMPARE(view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Nothing here scrolls the grid itself: adding selects the new row, and that must bring it
    // into view.
    QVERIFY(view()->verticalScrollBar()->value() > 0);
    const QRect last = view()->visualRect(model()->index(model()->rowCount() - 1, 0));
    QVERIFY(view()->viewport()->rect().contains(last));
    // The grid stays within the page, its margin kept.
    const QRect inPage = view()->geometry();
    QVERIFY(page()->rect().contains(inPage));
    // Both bottoms are the last pixel row inside, hence the 1. With a page 600 high and a margin
    // of 8 pixels, the grid ends at 591.
    QCOMPARE(inPage.bottom(), page()->height() - 1 - LayoutMetrics(page()).scaled(8));
}

void DirectionsPageTest::namesAndLabelsFitTheirCells()
{
    // Eleven controllers and eleven directions bring the numbers to two digits, which gives longer
    // labels than the other tests have.
    for (int i = 0; i < 11; ++i) {
        m_window->ChooseModel(m_catalogue->Models.Items(1));
    }
    QFont font = m_window->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    // Set on the window before the page is shown again, so the grid has to take over the new font
    // and size its rows and columns by it.
    m_window->setFont(font);
    m_window->ShowPage(Page::Trends);
    for (int i = 0; i < 11; ++i) {
        addByMenu(QStringLiteral("Транспортное"));
    }
    const QFontMetrics metrics(view()->font());
    QCOMPARE(metrics.height(), QFontMetrics(font).height());
    // Every text keeps a gap to the edges of its cell (or span).
    for (int row = 0; row < model()->rowCount(); ++row) {
        for (int column = 0; column < Model::ColumnCount; ++column) {
            const QString shown = text(row, column);
            // For a merged header cell the width is that of the whole span, so a caption may be
            // wider than its first column.
            QVERIFY2(metrics.horizontalAdvance(shown) + 2 <= view()->cellRect(row, column).width(),
                     qPrintable(shown));
        }
    }
    // Grid row 12 is head row 10, the eleventh direction.
    QCOMPARE(text(12, Model::NumberColumn), QStringLiteral("11Т"));
    // Room for the widest label the project can show.
    const QString widest = project().OutputLabel(project().Controller(10)->Output(0));
    QCOMPARE(widest, QStringLiteral("11-1к"));
    QVERIFY(view()->columnWidth(Model::FirstOutputColumn) >= view()->fittingWidth({widest}));
    QVERIFY(view()->rowHeight() >= metrics.height() + 4);
}

void DirectionsPageTest::newProjectClearsTheSelection()
{
    addByMenu(QStringLiteral("Транспортное"));
    click(2, Model::FirstTimingColumn);
    // Makes sure an editor is open before the reset, so that finding it closed afterwards means
    // something.
    QVERIFY(view()->cellEditor()->isOpen());
    m_window->newProjectReset();
    QCOMPARE(page()->SelectedTrendRow(), -1);
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount);
    QVERIFY(!view()->cellEditor()->isOpen());
    QVERIFY(!view()->selectionModel()->hasSelection());
}

} // namespace Rlg

// Supplies main() with the application object the widgets need. The moc file below has to be
// included here because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(Rlg::DirectionsPageTest)
#include "directionspage_test.moc"
