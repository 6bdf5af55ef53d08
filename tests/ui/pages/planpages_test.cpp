/*
 * Drives the three plan pages (day, week and year) of the main window through real mouse and key
 * events, and checks the result in the tree models, the Project behind them and the add and delete
 * commands. Each test starts with createWindow, which opens a window on a new project, and then
 * reaches a cell through click or focus, an entry count through addEntries and a menu entry
 * through choose. Most steps name a row by a Node, a pair of plan and entry where entry -1 is the
 * plan's own row; the year plan has entry rows only, under plan 0. The window and its project live
 * in m_shown and are dropped after each test or data row, so no state passes from one to the next.
 * Helpers that add entries mark the project as modified, so a test that checks Modified for a
 * later step clears it first.
 */
#include "ui/grid/celleditor.h"
#include "ui/grid/gridroles.h"
#include "ui/mainwindow.h"
#include "ui/pages/dayplanspage.h"
#include "ui/pages/dayplanstreemodel.h"
#include "ui/pages/plantreeview.h"
#include "ui/pages/weekplanspage.h"
#include "ui/pages/weekplanstreemodel.h"
#include "ui/pages/yearplanpage.h"
#include "ui/pages/yearplantreemodel.h"

#include "uitestsupport.h"

#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tdayplan.h"
#include "core/model/tyearplan.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimeEdit>

namespace Rlg {

using Page = MainWindow::Page;
using Node = PlanTreeModel::Node;

namespace {

// The key column shows a plan's number or an entry's time, weekday or date; the plan column shows
// a plan's name or what the entry chooses.
constexpr int Key = PlanTreeModel::KeyColumn;
constexpr int Plan = PlanTreeModel::PlanColumn;

// Matches the whole caption, number suffix included, and returns the first hit. A null result is
// for the caller to check; choose turns it into a failure that names the caption.
QAction *entryCaptioned(const QMenu *menu, const QString &caption)
{
    for (QAction *entry : menu->actions()) {
        if (entry->text() == caption) {
            return entry;
        }
    }
    return nullptr;
}

// Keeps the menu's order, so comparing the list checks which entries are offered and also how they
// are sorted.
QStringList captions(const QMenu *menu)
{
    QStringList result;
    for (const QAction *entry : menu->actions()) {
        result << entry->text();
    }
    return result;
}

// Gives the first checked entry. With none checked the result is an empty string, which fails a
// comparison with a real caption.
QString checkedCaption(const QMenu *menu)
{
    for (const QAction *entry : menu->actions()) {
        if (entry->isChecked()) {
            return entry->text();
        }
    }
    return {};
}

} // namespace

// How QCOMPARE shows a node.
char *toString(const Node &node)
{
    // QTest::toString allocates the array, and QCOMPARE frees it after printing. A plan's own row
    // appears with entry -1, for example (0, -1) for the first plan.
    return QTest::toString(QStringLiteral("(%1, %2)").arg(node.plan).arg(node.entry));
}

namespace {

// Types text into the widget, one key at a time (keyClicks takes Latin
// letters only).
void typeText(QWidget *widget, const QString &text)
{
    // The character travels as the event's text and the key code stays unknown, because Cyrillic
    // letters cannot go through keyClicks. The line edit inserts the event's text, so its normal
    // input path, with the length limit, is used.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), {});
    }
}

// Seconds are zero, as the pickers work in whole minutes.
QTime hhmm(int hours, int minutes)
{
    return QTime(hours, minutes);
}

// Year plan dates all lie in the year 2000. It is a leap year, so 29 February is a valid key and
// the year has 366 days.
QDate date2000(int month, int day)
{
    return QDate(2000, month, day);
}

} // namespace

// The day plans, week plans and year plan pages in the main window, driven
// as a user drives them: clicks on cells, the pop-up menus, the name editor
// and the time and date pickers, the add and delete commands and
// collapsing; every tree model runs under the item-model tester.
class PlanPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds the private slots through the meta-object and calls this one after each test
    // function, and after each row of a test that has a _data slot. The slot names therefore
    // matter: a _data slot serves the test with the same name before the suffix.
    void cleanup();

    void newProjectShowsTheFirstPlans_data();
    void newProjectShowsTheFirstPlans();
    void storedKeysShowRoundedToWholeMilliseconds_data();
    void storedKeysShowRoundedToWholeMilliseconds();
    void headersAndSizes();
    void commandsFollowTheFocus_data();
    void commandsFollowTheFocus();
    void addingAndDeletingDayPlans();
    void addingEntries_data();
    void addingEntries();
    void focusAfterDeletion_data();
    void focusAfterDeletion();
    void namesAreEditedInPlace();
    void timePickerKeepsTheEntriesInOrder();
    void datePickerKeepsTheEntriesInOrder();
    void cyclesMenu();
    void weekDaysMenu();
    void dayPlansMenuMovesTheUse();
    void weekPlansMenu();
    void yearPlanTakesAtMost365Entries();
    void withoutTheYearPlan();
    void collapsingMovesTheFocusToThePlan();
    void aRightClickSelects();
    void setDataRefuses_data();
    void setDataRefuses();
    void aReadProjectRebuildsTheTrees();
    void undoShowsTheTreeAsARebuildDoes_data();
    void undoShowsTheTreeAsARebuildDoes();

private:
    // Must be the first call of a test, since the accessors below go through m_window.
    void createWindow(CatalogueSwitches switches = {});
    // The cast yields null for a page that is not a PlanTreePage, so it is meant for the three
    // plan pages only.
    PlanTreePage *page(Page page) const
    {
        return qobject_cast<PlanTreePage *>(m_window->page(page));
    }
    // Typed views of the same page objects, for the models and selections that PlanTreePage does
    // not offer.
    DayPlansPage *dayPage() const { return qobject_cast<DayPlansPage *>(page(Page::DayPlans)); }
    WeekPlansPage *weekPage() const { return qobject_cast<WeekPlansPage *>(page(Page::WeekPlans)); }
    YearPlanPage *yearPage() const { return qobject_cast<YearPlanPage *>(page(Page::YearPlan)); }
    Project &project() const { return m_window->project(); }
    QAction *action(Command command) const { return m_window->action(command); }
    // Reads the display text from the model, so the page need not be shown and the row may be
    // scrolled away or collapsed.
    QString text(Page which, Node node, int column) const
    {
        return page(which)->planModel()->indexOf(node, column).data().toString();
    }
    // Shows the page and clicks the node's cell.
    void click(Page which, Node node, int column, Qt::MouseButton button = Qt::LeftButton);
    // Clicks a menu entry where it is shown.
    void choose(QMenu *menu, const QString &caption);
    // Shows the page with the node focused.
    void focus(Page which, Node node);
    // Adds entries after the last one of the plan until it has count.
    void addEntries(Page which, int plan, int count);

    // Owns the window, and with it the project and the models. Pointers taken from them in a test
    // end with it.
    std::unique_ptr<ShownMainWindow> m_shown;
    // Borrowed from m_shown; valid from createWindow until cleanup.
    MainWindow *m_window = nullptr;
};

// Builds the window first, then attaches the testers, waits for activation and clears the modified
// mark last, so that a test sees only the changes it makes itself.
void PlanPagesTest::createWindow(CatalogueSwitches switches)
{
    m_shown = std::make_unique<ShownMainWindow>(switches);
    m_window = m_shown->window;
    for (Page which : {Page::DayPlans, Page::WeekPlans, Page::YearPlan}) {
        // The tester checks the model's signals and indexes on every later change and reports a
        // breach as a failure of the running test. Parenting it to the window frees it together
        // with the model it watches.
        new QAbstractItemModelTester(page(which)->planModel(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     m_window);
    }
    // Key events and focus checks need an active window; without the wait a picker's hasFocus
    // could still be false.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    project().Modified = false;
}

// Destroying the window here, and not in the next createWindow, also covers tests that left early
// on a failed check.
void PlanPagesTest::cleanup()
{
    m_shown.reset();
}

// Scrolls before measuring, because visualRect is in viewport coordinates and changes with the
// scroll position. The mouse event goes to the viewport for the same reason: it is the widget that
// receives clicks on cells. A failed check in this helper marks the test as failed but returns
// only from the helper.
void PlanPagesTest::click(Page which, Node node, int column, Qt::MouseButton button)
{
    m_window->ShowPage(which);
    PlanTreeView *view = page(which)->treeView();
    const QModelIndex index = page(which)->planModel()->indexOf(node, column);
    QVERIFY(index.isValid());
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    // A point outside the viewport would send the click to no cell, and the test would then fail
    // later with a less clear message.
    QVERIFY(view->viewport()->rect().contains(cell.center()));
    QTest::mouseClick(view->viewport(), button, {}, cell.center());
}

// Expects that a click has already asked for the menu. It polls for visibility, clicks the entry
// at its place in the menu's own coordinates, polls until the menu is closed and activates the
// window again, so the next click or key reaches the page.
void PlanPagesTest::choose(QMenu *menu, const QString &caption)
{
    QTRY_VERIFY(menu->isVisible());
    // Looked up after the menu is visible, because its entries are rebuilt on opening and earlier
    // action pointers may be stale.
    QAction *entry = entryCaptioned(menu, caption);
    QVERIFY2(entry, qPrintable(caption));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    // The offscreen platform does not give the window back its activation
    // when a menu closes; a desktop does.
    QTRY_VERIFY(!menu->isVisible());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

// Moves the focus through the page and not the mouse, so no click handling such as opening an
// editor or a menu takes part. It then checks that the page really took the node.
void PlanPagesTest::focus(Page which, Node node)
{
    m_window->ShowPage(which);
    page(which)->focusNode(node);
    QCOMPARE(page(which)->focusedNode(), node);
}

// Uses the window's Plus command, as a user would. With one entry present and count 3, it focuses
// entry 0 and adds, then focuses entry 1 and adds. A plan that already has count entries is left
// alone.
void PlanPagesTest::addEntries(Page which, int plan, int count)
{
    PlanTreeModel *model = page(which)->planModel();
    while (model->entryCount(plan) < count) {
        focus(which, {plan, model->entryCount(plan) - 1});
        // Triggering a disabled action does nothing, so without this check a plan with no room
        // left would keep the loop running for ever.
        QVERIFY(action(Command::Plus)->isEnabled());
        action(Command::Plus)->trigger();
    }
}

// Day and week plans give four texts and pictures, two for the plan row and two for its first
// entry. The year plan has no child rows and gives only two.
void PlanPagesTest::newProjectShowsTheFirstPlans_data()
{
    QTest::addColumn<Page>("page");
    // Key and plan column of the first row, then of its first child.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("pictures");
    QTest::newRow("day plans") << Page::DayPlans
                               << QStringList{QStringLiteral("1"),
                                              QStringLiteral("Новый суточный план (#1)"),
                                              QStringLiteral("00:00"),
                                              QStringLiteral("ОС")}
                               // Used by the week plan; "ОС" has its picture.
                               << QList<bool>{true, false, false, true};
    // The week plan's anchor comes from the year plan's entry that uses it, as the day plan's
    // comes from the week plan.
    QTest::newRow("week plans") << Page::WeekPlans
                                << QStringList{QStringLiteral("1"),
                                               QStringLiteral("Новый недельный план (#1)"),
                                               QStringLiteral("Пн"),
                                               QStringLiteral("Новый суточный план (#1)")}
                                << QList<bool>{true, true, false, true};
    QTest::newRow("year plan") << Page::YearPlan
                               << QStringList{QStringLiteral("01.01"),
                                              QStringLiteral("Новый недельный план (#1)")}
                               << QList<bool>{false, true};
}

// Collects the shown cells row by row, key before plan, into flat lists in the same order as the
// data rows, so one comparison covers both levels of the tree.
void PlanPagesTest::newProjectShowsTheFirstPlans()
{
    QFETCH(Page, page);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, pictures);
    createWindow();
    PlanTreePage *shown = this->page(page);
    PlanTreeModel *model = shown->planModel();
    QCOMPARE(model->rowCount(), 1);
    QStringList actual;
    QList<bool> actualPictures;
    // In the year plan the second index is invalid, since its rows have no children, and the loop
    // skips it.
    const QList<QModelIndex> rows{model->index(0, 0), model->index(0, 0, model->index(0, 0))};
    for (const QModelIndex &row : rows) {
        if (!row.isValid()) {
            continue;
        }
        for (int column : {Key, Plan}) {
            const QModelIndex cell = row.siblingAtColumn(column);
            actual << cell.data().toString();
            actualPictures << cell.data(Qt::DecorationRole).isValid();
        }
    }
    QCOMPARE(actual, texts);
    QCOMPARE(actualPictures, pictures);

    // A plan's number is a frame on the tree's background; its name and the
    // year plan's entries have the plans' fill, the entries below a plan
    // theirs.
    const QModelIndex first = model->index(0, 0);
    // The pages differ in shape: with plan rows the number, name and entry cells are coloured
    // differently, while in the year plan the top rows are the entries themselves.
    if (model->hasPlanRows()) {
        QVERIFY(!first.data(Qt::BackgroundRole).isValid());
        QCOMPARE(first.siblingAtColumn(Plan).data(Qt::BackgroundRole).value<QColor>(),
                 PlanTreeModel::planFill());
        QCOMPARE(model->index(0, Plan, first).data(Qt::BackgroundRole).value<QColor>(),
                 PlanTreeModel::entryFill());
        QVERIFY(shown->treeView()->isExpanded(first));
    } else {
        QCOMPARE(first.data(Qt::BackgroundRole).value<QColor>(), PlanTreeModel::planFill());
    }
    QCOMPARE(first.data(GridRole::ImageMarginRole).toInt(), 3);
    // The first row is focused and selected.
    QCOMPARE(shown->treeView()->currentIndex(), first);
    // Focus and selection are separate states in Qt's selection model, so both are checked.
    QVERIFY(shown->treeView()->selectionModel()->isRowSelected(0, {}));
}

// The cases lie just around a whole minute or day. A tiny error from floating-point arithmetic
// must not show 07:00 as 06:59, while a real half minute must not be rounded up.
void PlanPagesTest::storedKeysShowRoundedToWholeMilliseconds_data()
{
    QTest::addColumn<Page>("page");
    // The second entry's stored start (a fraction of a day) or date.
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    // A hair is well below a millisecond (1.16e-8 of a day).
    constexpr double Hair = 1e-10;
    // Stored dates are day numbers whose whole part is the date, so adding or subtracting a
    // fraction moves within or just out of that day.
    const double march = PlanTime::fromDate(date2000(3, 1));
    // 1e-10 of a day is about 8.6 microseconds. Rounding to milliseconds removes it and gives
    // 07:00; cutting off the fraction directly would give 06:59.
    QTest::newRow("time a hair below 07:00")
        << Page::DayPlans << 7 * PlanTime::Hour - Hair << QStringLiteral("07:00");
    QTest::newRow("time a hair above 07:00")
        << Page::DayPlans << 7 * PlanTime::Hour + Hair << QStringLiteral("07:00");
    // This is 06:59:30 exactly. Rounding to milliseconds leaves it alone and the display then
    // drops the seconds, so 06:59 is right.
    QTest::newRow("time 30 s below 07:00")
        << Page::DayPlans << 7 * PlanTime::Hour - PlanTime::Minute / 2 << QStringLiteral("06:59");
    QTest::newRow("date a hair below 1 March")
        << Page::YearPlan << march - Hair << QStringLiteral("01.03");
    // Half a day past midnight is still the same date; the time of day is dropped, not rounded to
    // the next day.
    QTest::newRow("date at noon of 1 March")
        << Page::YearPlan << march + 0.5 << QStringLiteral("01.03");
}

// Adds a second entry, overwrites its key with the raw value, and compares the cell and the picker
// with the same text, so that the two conversions cannot drift apart.
void PlanPagesTest::storedKeysShowRoundedToWholeMilliseconds()
{
    QFETCH(Page, page);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    createWindow();
    addEntries(page, 0, 2);
    // Writes to the project itself, because the model takes a QTime or QDate and could not carry
    // such fractions.
    if (page == Page::DayPlans) {
        project().DayPlanByIndex(0)->SetEntryTime(1, stored);
    } else {
        project().YearPlan()->SetEntryDate(1, stored);
    }
    QCOMPARE(text(page, {0, 1}, Key), shown);
    // The picker holds what the cell shows.
    click(page, {0, 1}, Key);
    // QDateTimeEdit is the common base of the time and the date picker, so one cast serves both
    // pages.
    auto *picker = qobject_cast<QDateTimeEdit *>(this->page(page)->cellEditor()->editor());
    QVERIFY(picker);
    QCOMPARE(picker->text(), shown);
}

// Goes through the pages one by one and shows each before measuring it, since column and row
// geometry is only settled for a laid-out view.
void PlanPagesTest::headersAndSizes()
{
    createWindow();
    const QList<std::pair<Page, QStringList>> headers{
        {Page::DayPlans, {QStringLiteral("Время"), QStringLiteral("Цикл")}},
        {Page::WeekPlans, {QStringLiteral("ДН"), QStringLiteral("План")}},
        {Page::YearPlan, {QStringLiteral("Дата"), QStringLiteral("План")}},
    };
    for (const auto &[which, titles] : headers) {
        m_window->ShowPage(which);
        PlanTreeView *view = page(which)->treeView();
        QCOMPARE(view->model()->headerData(Key, Qt::Horizontal).toString(), titles[0]);
        QCOMPARE(view->model()->headerData(Plan, Qt::Horizontal).toString(), titles[1]);
        // Lower bounds only: the exact widths may depend on the font and the style.
        QVERIFY(view->columnWidth(Key) >= 55);
        QVERIFY(view->columnWidth(Plan) >= 200);
        // The deepest key text fits beside its indentation.
        const QModelIndex deepest = view->model()->index(0, Key, view->model()->index(0, 0));
        // Day and week plans have an entry row below the plan, indented one level further. The
        // year plan has none, so its top row is measured instead.
        const QModelIndex keyCell = deepest.isValid() ? deepest : view->model()->index(0, Key);
        // visualRect leaves out the indentation in the tree's first column, so its width is the
        // room that is really left for the text.
        QVERIFY(view->visualRect(keyCell).width()
                > view->fontMetrics().horizontalAdvance(keyCell.data().toString()));
        QCOMPARE(view->visualRect(keyCell).height(), view->header()->height());
    }
    // The year plan's rows cannot be expanded, so no space is kept for expand buttons.
    QVERIFY(!page(Page::YearPlan)->treeView()->rootIsDecorated());
}

// Every row expects Minus to be off: the plans are in use, and each entry is the only one of its
// plan. The hints must still name the focused kind.
void PlanPagesTest::commandsFollowTheFocus_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<Node>("node");
    QTest::addColumn<bool>("adds");
    QTest::addColumn<bool>("deletes");
    QTest::addColumn<QString>("addHint");
    QTest::addColumn<QString>("deleteHint");
    // A new project: one plan of each kind with one entry; the day plan and
    // the week plan are used by the plan above them.
    QTest::newRow("day plan") << Page::DayPlans << Node{0, -1} << true << false
                              << QStringLiteral("Новый суточный план")
                              << QStringLiteral("Удалить суточный план");
    QTest::newRow("day entry") << Page::DayPlans << Node{0, 0} << true << false
                               << QStringLiteral("Новая запись суточного плана")
                               << QStringLiteral("Удалить запись суточного плана");
    QTest::newRow("week plan") << Page::WeekPlans << Node{0, -1} << true << false
                               << QStringLiteral("Новый недельный план")
                               << QStringLiteral("Удалить недельный план");
    QTest::newRow("week entry") << Page::WeekPlans << Node{0, 0} << true << false
                                << QStringLiteral("Новая запись недельного плана")
                                << QStringLiteral("Удалить запись недельного плана");
    QTest::newRow("year entry") << Page::YearPlan << Node{0, 0} << true << false
                                << QStringLiteral("Новая запись годового плана")
                                << QStringLiteral("Удалить запись годового плана");
}

// The tool tips are compared whether or not the action is enabled, because the text follows the
// kind of the focused row and not the permission.
void PlanPagesTest::commandsFollowTheFocus()
{
    QFETCH(Page, page);
    QFETCH(Node, node);
    QFETCH(bool, adds);
    QFETCH(bool, deletes);
    QFETCH(QString, addHint);
    QFETCH(QString, deleteHint);
    createWindow();
    focus(page, node);
    QCOMPARE(action(Command::Plus)->isEnabled(), adds);
    QCOMPARE(action(Command::Minus)->isEnabled(), deletes);
    QCOMPARE(action(Command::Plus)->toolTip(), addHint);
    QCOMPARE(action(Command::Minus)->toolTip(), deleteHint);
    // Nothing focused: nothing to add after or delete.
    this->page(page)->treeView()->selectionModel()->clearCurrentIndex();
    // clearCurrentIndex leaves the selection as it is, so this also shows that the commands follow
    // the current index and not the selected rows.
    QVERIFY(!action(Command::Plus)->isEnabled());
    QVERIFY(!action(Command::Minus)->isEnabled());
}

// Covers the two rules for plans: Plus on a plan's row appends a new plan, and Minus works only on
// a plan that nothing uses. Between the two deletion checks the week plan's use is moved from the
// first plan to the second.
void PlanPagesTest::addingAndDeletingDayPlans()
{
    createWindow();
    focus(Page::DayPlans, {0, -1});
    action(Command::Plus)->trigger();
    DayPlansTreeModel *model = dayPage()->dayPlansModel();
    QCOMPARE(project().DayPlans().Count(), 2);
    QVERIFY(project().Modified);
    // Appended with its entry, shown, focused.
    QCOMPARE(dayPage()->SelectedDayPlan(), 1);
    QCOMPARE(dayPage()->SelectedDayEntry(), -1);
    QCOMPARE(text(Page::DayPlans, {1, -1}, Plan), QStringLiteral("Новый суточный план (#2)"));
    QCOMPARE(model->rowCount(model->index(1, 0)), 1);
    QVERIFY(dayPage()->treeView()->isExpanded(model->index(1, 0)));
    // The new plan is used by no week plan: it can go, the first cannot.
    QVERIFY(!model->index(1, Key).data(Qt::DecorationRole).isValid());
    QVERIFY(action(Command::Minus)->isEnabled());
    focus(Page::DayPlans, {0, -1});
    QVERIFY(!action(Command::Minus)->isEnabled());

    // Deleting the first once the week plan chooses the second renumbers.
    project().WeekPlanByIndex(0)->SetEntryDayPlan(0, project().DayPlanByIndex(1));
    // A distinct name tells the surviving plan from the deleted one after both could have been
    // number 1.
    project().DayPlanByIndex(1)->Name = QStringLiteral("Будни");
    focus(Page::DayPlans, {0, -1});
    QVERIFY(action(Command::Minus)->isEnabled());
    // Adding the plan has already set the mark, so it is cleared to test the deletion alone.
    project().Modified = false;
    action(Command::Minus)->trigger();
    QCOMPARE(project().DayPlans().Count(), 1);
    QVERIFY(project().Modified);
    // The number in the caption comes from the plan's position, so deleting plan 0 turns #2 into
    // #1 while the name stays.
    QCOMPARE(text(Page::DayPlans, {0, -1}, Plan), QStringLiteral("Будни (#1)"));
    QCOMPARE(dayPage()->SelectedDayPlan(), 0);
    // The week plan's entry names the plan by its new number.
    QCOMPARE(text(Page::WeekPlans, {0, 0}, Plan), QStringLiteral("Будни (#1)"));
    // The remaining plan is the one the week plan uses, so it cannot be deleted either.
    QVERIFY(!action(Command::Minus)->isEnabled());
}

// A new day entry starts an hour after the one before it; week and year entries come one day
// later.
void PlanPagesTest::addingEntries_data()
{
    QTest::addColumn<Page>("page");
    // The keys of the first plan's entries after each add after the last.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("target");
    QTest::newRow("day plan") << Page::DayPlans
                              << QStringList{QStringLiteral("00:00"),
                                             QStringLiteral("01:00"),
                                             QStringLiteral("02:00")}
                              << QStringLiteral("ОС");
    QTest::newRow("week plan") << Page::WeekPlans
                               << QStringList{QStringLiteral("Пн"),
                                              QStringLiteral("Вт"),
                                              QStringLiteral("Ср")}
                               << QStringLiteral("Новый суточный план (#1)");
    QTest::newRow("year plan") << Page::YearPlan
                               << QStringList{QStringLiteral("01.01"),
                                              QStringLiteral("02.01"),
                                              QStringLiteral("03.01")}
                               << QStringLiteral("Новый недельный план (#1)");
}

// Fills the plan up to the number of expected keys and then checks every row, its target, the use
// count and the focus.
void PlanPagesTest::addingEntries()
{
    QFETCH(Page, page);
    QFETCH(QStringList, keys);
    QFETCH(QString, target);
    createWindow();
    PlanTreeModel *model = this->page(page)->planModel();
    const TLinkedObject *chosen = model->entryTarget({0, 0});
    // Taken as a starting value, so the check counts only the uses that the added entries bring.
    const int uses = chosen->UseCount();
    addEntries(page, 0, int(keys.size()));
    QStringList shown;
    for (int entry = 0; entry < model->entryCount(0); ++entry) {
        shown << text(page, {0, entry}, Key);
        QCOMPARE(text(page, {0, entry}, Plan), target);
    }
    QCOMPARE(shown, keys);
    // Each new entry chooses what the one before it chose, and is focused.
    QCOMPARE(chosen->UseCount(), uses + int(keys.size()) - 1);
    QCOMPARE(this->page(page)->focusedNode(), (Node{0, int(keys.size()) - 1}));
    QVERIFY(project().Modified);
    QVERIFY(action(Command::Minus)->isEnabled());
}

// A Node is a position, so after deleting (0, 0) or (0, 1) the expected focus has the same numbers
// but points at the entry that moved up. The expected key tells the two apart: deleting 00:00
// leaves (0, 0) showing 01:00.
void PlanPagesTest::focusAfterDeletion_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<Node>("deleted");
    QTest::addColumn<Node>("focused");
    QTest::addColumn<QString>("focusedKey");
    // Three entries each: the next sibling takes the focus, else the one
    // before.
    QTest::newRow("day, first entry")
        << Page::DayPlans << Node{0, 0} << Node{0, 0} << QStringLiteral("01:00");
    QTest::newRow("day, middle entry")
        << Page::DayPlans << Node{0, 1} << Node{0, 1} << QStringLiteral("02:00");
    QTest::newRow("day, last entry")
        << Page::DayPlans << Node{0, 2} << Node{0, 1} << QStringLiteral("01:00");
    QTest::newRow("week, last entry")
        << Page::WeekPlans << Node{0, 2} << Node{0, 1} << QStringLiteral("Вт");
    QTest::newRow("year, first entry")
        << Page::YearPlan << Node{0, 0} << Node{0, 0} << QStringLiteral("02.01");
    QTest::newRow("year, last entry")
        << Page::YearPlan << Node{0, 2} << Node{0, 1} << QStringLiteral("02.01");
}

// Starts with three entries so that the deletion is allowed and there is a neighbour on at least
// one side.
void PlanPagesTest::focusAfterDeletion()
{
    QFETCH(Page, page);
    QFETCH(Node, deleted);
    QFETCH(Node, focused);
    QFETCH(QString, focusedKey);
    createWindow();
    addEntries(page, 0, 3);
    // The target outlives the entry that chooses it; deleting the entry only takes back one use,
    // which is checked below.
    const TLinkedObject *chosen = this->page(page)->planModel()->entryTarget({0, 0});
    const int uses = chosen->UseCount();
    focus(page, deleted);
    project().Modified = false;
    QVERIFY(action(Command::Minus)->isEnabled());
    action(Command::Minus)->trigger();
    QCOMPARE(this->page(page)->planModel()->entryCount(0), 2);
    QCOMPARE(chosen->UseCount(), uses - 1);
    QVERIFY(project().Modified);
    QCOMPARE(this->page(page)->focusedNode(), focused);
    QCOMPARE(text(page, focused, Key), focusedKey);
    // The view must also mark the focused row as selected; a correct focus alone would not show
    // that.
    QVERIFY(this->page(page)->treeView()->selectionModel()->isSelected(
        this->page(page)->planModel()->indexOf(focused)));
}

// Opens the name editor by clicking the plan column of a plan's row, types into it and watches the
// stored name after each burst of keys, without any confirming key.
void PlanPagesTest::namesAreEditedInPlace()
{
    createWindow();
    click(Page::WeekPlans, {0, -1}, Plan);
    auto *edit = qobject_cast<QLineEdit *>(weekPage()->cellEditor()->editor());
    QVERIFY(edit);
    // The editor holds the bare name; the number shown in the cell is added by the display and
    // must not be edited or stored.
    QCOMPARE(edit->text(), QStringLiteral("Новый недельный план"));
    // With all the text selected, the first typed letter replaces the old name.
    QCOMPARE(edit->selectedText(), edit->text());
    QCOMPARE(edit->maxLength(), 40);
    typeText(edit, QStringLiteral("Лето"));
    // Every change is stored at once.
    QCOMPARE(project().WeekPlanByIndex(0)->Name, QStringLiteral("Лето"));
    QVERIFY(project().Modified);
    // Nothing is selected now, so the letters go after the four already there. 36 of the 50 fit
    // and the rest are dropped at the limit of 40.
    typeText(edit, QString(50, u'я'));
    QCOMPARE(project().WeekPlanByIndex(0)->Name.size(), 40);
    // Clicking elsewhere in the tree closes the editor; the year plan names
    // the week plan by its new name.
    click(Page::WeekPlans, {0, -1}, Key);
    QVERIFY(!weekPage()->cellEditor()->isOpen());
    QVERIFY(text(Page::YearPlan, {0, 0}, Plan).startsWith(QStringLiteral("Лето")));

    // A day plan's name too; an entry's plan column opens no editor.
    click(Page::DayPlans, {0, -1}, Plan);
    QVERIFY(qobject_cast<QLineEdit *>(dayPage()->cellEditor()->editor()));
    dayPage()->cellEditor()->close();
    // The number of a plan is not editable: a click there moves the focus and opens nothing.
    click(Page::DayPlans, {0, -1}, Key);
    QVERIFY(!dayPage()->cellEditor()->isOpen());
    QCOMPARE(dayPage()->focusedNode(), (Node{0, -1}));
}

// An entry's time must stay strictly between its neighbours' times, to the minute. The test checks
// the limits the picker is given, then tries to step and type up to and past them.
void PlanPagesTest::timePickerKeepsTheEntriesInOrder()
{
    createWindow();
    addEntries(Page::DayPlans, 0, 3);
    DayPlansTreeModel *model = dayPage()->dayPlansModel();
    // The last entry moves first. The entries start at 00:00, 01:00 and 02:00, and 07:00 for the
    // second would be refused while the third is still at 02:00.
    QVERIFY(model->setData(model->indexOf({0, 2}), hhmm(9, 0)));
    QVERIFY(model->setData(model->indexOf({0, 1}), hhmm(7, 0)));
    project().Modified = false;

    // The second of 00:00, 07:00, 09:00 takes 00:01 to 08:59 only.
    click(Page::DayPlans, {0, 1}, Key);
    auto *picker = qobject_cast<QTimeEdit *>(dayPage()->cellEditor()->editor());
    QVERIFY(picker);
    QCOMPARE(picker->displayFormat(), QStringLiteral("HH:mm"));
    QCOMPARE(picker->time(), hhmm(7, 0));
    // One minute after the first entry at 00:00; the upper limit is one minute before the third at
    // 09:00.
    QCOMPARE(picker->minimumTime(), hhmm(0, 1));
    QCOMPARE(picker->maximumTime(), hhmm(8, 59));
    QVERIFY(picker->hasFocus());

    // Each step is stored; a step past a limit is refused.
    picker->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(picker, Qt::Key_Up);
    QCOMPARE(text(Page::DayPlans, {0, 1}, Key), QStringLiteral("08:00"));
    QVERIFY(project().Modified);
    // 09:00 would pass the limit of 08:59, so the time stays at 08:00 and is not cut to the limit.
    QTest::keyClick(picker, Qt::Key_Up);
    QCOMPARE(text(Page::DayPlans, {0, 1}, Key), QStringLiteral("08:00"));
    // Typed minutes.
    picker->setSelectedSection(QDateTimeEdit::MinuteSection);
    QTest::keyClicks(picker, QStringLiteral("59"));
    // Read from the project and not the cell, to show that typed digits are stored as well as
    // steps.
    QCOMPARE(PlanTime::minutes(project().DayPlanByIndex(0)->EntryTime(1)), 8 * 60 + 59);
    picker->setCurrentSection(QDateTimeEdit::HourSection);
    // Eight steps take 08:59 down to 00:59. The other two must neither wrap round to the evening
    // nor fall to the lower limit.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(picker, Qt::Key_Down);
    }
    QCOMPARE(text(Page::DayPlans, {0, 1}, Key), QStringLiteral("00:59"));
    picker->setSelectedSection(QDateTimeEdit::MinuteSection);
    QTest::keyClicks(picker, QStringLiteral("01"));
    QCOMPARE(text(Page::DayPlans, {0, 1}, Key), QStringLiteral("00:01"));

    // A click beside the picker closes it. An entry whose neighbour moved
    // may now take no entry after it.
    click(Page::DayPlans, {0, -1}, Key);
    QVERIFY(!dayPage()->cellEditor()->isOpen());
    // Leaves the minutes from 00:01 to 00:44 free after the first entry, so Plus is still on.
    QVERIFY(model->setData(model->indexOf({0, 1}), hhmm(0, 45)));
    focus(Page::DayPlans, {0, 0});
    QVERIFY(action(Command::Plus)->isEnabled());
    // 00:44 and 00:45 have no minute between them. The focus does not move here, so the command
    // must react to the data change itself.
    QVERIFY(model->setData(model->indexOf({0, 0}), hhmm(0, 44)));
    QVERIFY(!action(Command::Plus)->isEnabled());
}

// The same order rule as for times, in whole days of the year 2000, with the leap day as the upper
// limit of the middle entry.
void PlanPagesTest::datePickerKeepsTheEntriesInOrder()
{
    createWindow();
    addEntries(Page::YearPlan, 0, 3);
    YearPlanTreeModel *model = yearPage()->yearPlanModel();
    // The last date moves first, since 28 February would be refused while the third entry is still
    // on 3 January.
    QVERIFY(model->setData(model->indexOf({0, 2}), date2000(3, 1)));
    QVERIFY(model->setData(model->indexOf({0, 1}), date2000(2, 28)));

    click(Page::YearPlan, {0, 1}, Key);
    auto *picker = qobject_cast<QDateEdit *>(yearPage()->cellEditor()->editor());
    QVERIFY(picker);
    QCOMPARE(picker->displayFormat(), QStringLiteral("dd.MM"));
    QVERIFY(picker->calendarPopup());
    // Its calendar names months and weekdays in Russian.
    QCOMPARE(picker->calendarWidget()->locale().language(), QLocale::Russian);
    QCOMPARE(picker->date(), date2000(2, 28));
    // The day after the first entry on 1 January; the maximum is the day before 1 March, which is
    // 29 February in this year.
    QCOMPARE(picker->minimumDate(), date2000(1, 2));
    QCOMPARE(picker->maximumDate(), date2000(2, 29));
    picker->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(picker, Qt::Key_Up);
    QCOMPARE(text(Page::YearPlan, {0, 1}, Key), QStringLiteral("29.02"));
    QCOMPARE(PlanTime::toDate(project().YearPlan()->EntryDate(1)), date2000(2, 29));
    // The entry now fills its period alone: nothing fits after it.
    QVERIFY(!action(Command::Plus)->isEnabled());
    // 1 March belongs to the next entry, so the step is refused and the date stays.
    QTest::keyClick(picker, Qt::Key_Up);
    QCOMPARE(text(Page::YearPlan, {0, 1}, Key), QStringLiteral("29.02"));

    // A click elsewhere in the year tree closes the picker first.
    click(Page::YearPlan, {0, 2}, Key);
    auto *next = qobject_cast<QDateEdit *>(yearPage()->cellEditor()->editor());
    QVERIFY(next);
    // The old pointer is only compared, never used, because its editor has been closed.
    QVERIFY(next != picker);
    // The day after 29 February, the second entry's new date. The last entry has no follower, so
    // it may go up to the end of the year.
    QCOMPARE(next->minimumDate(), date2000(3, 1));
    QCOMPARE(next->maximumDate(), date2000(12, 31));
}

// Checks the menu's content, its place and the choice twice: once to a cycle of the project and
// once to the fixed entry at the top. Each choice must take the use from the old cycle and give it
// to the new one.
void PlanPagesTest::cyclesMenu()
{
    createWindow();
    // Created in the project directly, so they reach the page only when the menu is built on
    // opening.
    TCycle *day = project().NewCycle();
    day->Name = QStringLiteral("Дневной");
    TCycle *night = project().NewCycle();
    night->Name = QStringLiteral("Ночной");
    addEntries(Page::DayPlans, 0, 2);
    project().Modified = false;

    click(Page::DayPlans, {0, 1}, Plan);
    QMenu *menu = dayPage()->targetMenu();
    QCOMPARE(menu->objectName(), QStringLiteral("PopupCycles"));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(captions(menu),
             QStringList({QStringLiteral("ЖМ"),
                          QStringLiteral("ОС"),
                          QStringLiteral("Дневной (#1)"),
                          QStringLiteral("Ночной (#2)")}));
    QCOMPARE(checkedCaption(menu), QStringLiteral("ОС"));
    for (const QAction *entry : menu->actions()) {
        QVERIFY(!entry->icon().isNull());
    }
    // The menu opens at the cell's lower left corner.
    const QRect cell = dayPage()->treeView()->visualRect(
        dayPage()->planModel()->indexOf({0, 1}, Plan));
    // QRect's bottomLeft is still inside the cell, on its last pixel row, so one pixel is added to
    // reach the row below.
    QCOMPARE(menu->pos(),
             dayPage()->treeView()->viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1)));
    choose(menu, QStringLiteral("Ночной (#2)"));
    QCOMPARE(project().DayPlanByIndex(0)->EntryCycle(1), night);
    QCOMPARE(night->UseCount(), 1);
    // Both entries used this cycle before the choice, since an added entry copies its
    // predecessor's; one use is left.
    QCOMPARE(project().CycleOS()->UseCount(), 1);
    QCOMPARE(text(Page::DayPlans, {0, 1}, Plan), QStringLiteral("Ночной (#2)"));
    QVERIFY(project().Modified);

    // Rebuilt on every opening: the new choice is checked, a renamed cycle
    // shows its new name.
    night->Name = QStringLiteral("Ночь");
    click(Page::DayPlans, {0, 1}, Plan);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(checkedCaption(menu), QStringLiteral("Ночь (#2)"));
    choose(menu, QStringLiteral("ЖМ"));
    // The use goes back to zero, so the cycle is not held by an entry that no longer chooses it.
    QCOMPARE(night->UseCount(), 0);
    QCOMPARE(project().CycleZhM()->UseCount(), 1);
    QCOMPARE(text(Page::DayPlans, {0, 1}, Plan), QStringLiteral("ЖМ"));
}

// Weekdays are stored as 0 for Monday to 6 for Sunday. The menu offers only days strictly between
// the neighbours, with the current day among them.
void PlanPagesTest::weekDaysMenu()
{
    createWindow();
    addEntries(Page::WeekPlans, 0, 3);
    WeekPlansTreeModel *model = weekPage()->weekPlansModel();
    // Monday, Wednesday, Friday.
    QVERIFY(model->setData(model->indexOf({0, 2}), 4));
    QVERIFY(model->setData(model->indexOf({0, 1}), 2));

    click(Page::WeekPlans, {0, 1}, Key);
    QMenu *menu = weekPage()->weekDaysMenu();
    QCOMPARE(menu->objectName(), QStringLiteral("PopupWeekDays"));
    QTRY_VERIFY(menu->isVisible());
    // Monday is 0 and Friday 4, so the days 1 to 3 remain for the middle entry.
    QCOMPARE(captions(menu),
             QStringList({QStringLiteral("Вт"), QStringLiteral("Ср"), QStringLiteral("Чт")}));
    QCOMPARE(checkedCaption(menu), QStringLiteral("Ср"));
    choose(menu, QStringLiteral("Чт"));
    QCOMPARE(project().WeekPlanByIndex(0)->EntryDay(1), 3);
    QVERIFY(project().Modified);
    // Thursday and Friday leave no room after the entry.
    QVERIFY(!action(Command::Plus)->isEnabled());

    // The last entry may move up to Sunday; the weekend is red.
    click(Page::WeekPlans, {0, 2}, Key);
    QTRY_VERIFY(menu->isVisible());
    // The lower limit follows the choice just made: with the second entry on Thursday, the third
    // starts at Friday.
    QCOMPARE(captions(menu),
             QStringList({QStringLiteral("Пт"), QStringLiteral("Сб"), QStringLiteral("Вс")}));
    // No colour is given for a working day, so the view uses its own text colour.
    QVERIFY(!model->indexOf({0, 2}).data(Qt::ForegroundRole).isValid());
    choose(menu, QStringLiteral("Сб"));
    QCOMPARE(text(Page::WeekPlans, {0, 2}, Key), QStringLiteral("Сб"));
    QCOMPARE(model->indexOf({0, 2}).data(Qt::ForegroundRole).value<QColor>(),
             WeekPlansTreeModel::weekendColor());
}

// Choosing another day plan in the week plan's menu changes what may be deleted on the day plans
// page, so the test works across both pages.
void PlanPagesTest::dayPlansMenuMovesTheUse()
{
    createWindow();
    focus(Page::DayPlans, {0, -1});
    action(Command::Plus)->trigger();
    // Pointers to the plans, and not their numbers, are kept to read the use counts after the
    // choice.
    TDayPlan *first = project().DayPlanByIndex(0);
    TDayPlan *second = project().DayPlanByIndex(1);

    click(Page::WeekPlans, {0, 0}, Plan);
    QMenu *menu = weekPage()->targetMenu();
    QCOMPARE(menu->objectName(), QStringLiteral("PopupDayPlans"));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(captions(menu),
             QStringList({QStringLiteral("Новый суточный план (#1)"),
                          QStringLiteral("Новый суточный план (#2)")}));
    // The added day plan is not chosen by anything yet; the week plan's entry still points at the
    // first.
    QCOMPARE(checkedCaption(menu), QStringLiteral("Новый суточный план (#1)"));
    choose(menu, QStringLiteral("Новый суточный план (#2)"));
    QCOMPARE(first->UseCount(), 0);
    QCOMPARE(second->UseCount(), 1);

    // On the day plans page the first plan lost its anchor and can go; the
    // second got it and cannot.
    focus(Page::DayPlans, {0, -1});
    QVERIFY(!dayPage()->planModel()->index(0, Key).data(Qt::DecorationRole).isValid());
    QVERIFY(action(Command::Minus)->isEnabled());
    focus(Page::DayPlans, {1, -1});
    QVERIFY(dayPage()->planModel()->index(1, Key).data(Qt::DecorationRole).isValid());
    QVERIFY(!action(Command::Minus)->isEnabled());
}

// The year plan's entry chooses between two week plans, after which the first is free. Deleting it
// then shows that the entry keeps its plan although the plan's number changes.
void PlanPagesTest::weekPlansMenu()
{
    createWindow();
    focus(Page::WeekPlans, {0, -1});
    action(Command::Plus)->trigger();
    QCOMPARE(project().WeekPlans().Count(), 2);
    QCOMPARE(weekPage()->SelectedWeekPlan(), 1);
    // The new week plan is used by no year plan entry.
    QVERIFY(action(Command::Minus)->isEnabled());

    click(Page::YearPlan, {0, 0}, Plan);
    QMenu *menu = yearPage()->targetMenu();
    QCOMPARE(menu->objectName(), QStringLiteral("PopupWeekPlans"));
    QTRY_VERIFY(menu->isVisible());
    choose(menu, QStringLiteral("Новый недельный план (#2)"));
    // Only one entry exists in the year plan, so moving it leaves the first week plan with no use
    // at all.
    QCOMPARE(project().YearPlan()->EntryWeekPlan(0), project().WeekPlanByIndex(1));
    QCOMPARE(project().WeekPlanByIndex(0)->UseCount(), 0);

    // Now the first week plan can go and the second cannot.
    focus(Page::WeekPlans, {1, -1});
    QVERIFY(!action(Command::Minus)->isEnabled());
    focus(Page::WeekPlans, {0, -1});
    QVERIFY(action(Command::Minus)->isEnabled());
    action(Command::Minus)->trigger();
    QCOMPARE(project().WeekPlans().Count(), 1);
    QCOMPARE(weekPage()->SelectedWeekPlan(), 0);
    // The entry still points at the plan chosen as #2, which is now the first in the list.
    QCOMPARE(text(Page::YearPlan, {0, 0}, Plan), QStringLiteral("Новый недельный план (#1)"));
}

// The limit on entries is one below the number of days in the year 2000, so a full plan can still
// have a free day. The test builds just that case, where order alone would allow another entry but
// the count does not.
void PlanPagesTest::yearPlanTakesAtMost365Entries()
{
    createWindow();
    YearPlanTreeModel *model = yearPage()->yearPlanModel();
    TYearPlan *plan = project().YearPlan();
    // 364 entries one a day from 1 January (through the model, not the
    // window's command, for speed), then the last on 31 December.
    while (plan->ItemCount() < TYearPlan::MaxEntries - 1) {
        QVERIFY(model->addEntryAfter({0, plan->ItemCount() - 1}).isValid());
    }
    // The 364th entry stood on 29 December. Moving it to the 31st leaves the 29th and 30th free
    // after the entry before it, on 28 December.
    QVERIFY(model->setData(model->indexOf({0, plan->ItemCount() - 1}), date2000(12, 31)));
    focus(Page::YearPlan, {0, plan->ItemCount() - 2});
    QVERIFY(action(Command::Plus)->isEnabled());
    // The new entry takes 29 December, which makes 365 and leaves only the 30th free.
    action(Command::Plus)->trigger();
    QCOMPARE(plan->ItemCount(), TYearPlan::MaxEntries);
    QCOMPARE(model->rowCount(), TYearPlan::MaxEntries);
    // One day is still free (the year 2000 has 366), but the plan is full:
    // the command is off, so no row comes without an entry.
    QVERIFY(plan->CanInsertAfter(plan->ItemCount() - 2));
    focus(Page::YearPlan, {0, plan->ItemCount() - 2});
    QVERIFY(!action(Command::Plus)->isEnabled());
    // The model refuses on its own with an invalid index, not only through the disabled command.
    QVERIFY(!model->addEntryAfter({0, plan->ItemCount() - 2}).isValid());
    QCOMPARE(model->rowCount(), TYearPlan::MaxEntries);
    QVERIFY(action(Command::Minus)->isEnabled());
}

// Without the year plan the week plans become a fixed set whose entries can still be edited.
// ShowPage can still reach the year plan's page, so its commands are checked too.
void PlanPagesTest::withoutTheYearPlan()
{
    createWindow({true, false, true});
    QVERIFY(!m_window->pageButton(Page::YearPlan)->isVisible());
    // No week plan may be added or deleted, but entries may.
    focus(Page::WeekPlans, {0, -1});
    QVERIFY(!action(Command::Plus)->isEnabled());
    QVERIFY(!action(Command::Minus)->isEnabled());
    QCOMPARE(action(Command::Plus)->toolTip(), QStringLiteral("Новый недельный план"));
    focus(Page::WeekPlans, {0, 0});
    QVERIFY(action(Command::Plus)->isEnabled());
    action(Command::Plus)->trigger();
    QCOMPARE(project().WeekPlanByIndex(0)->ItemCount(), 2);
    // With two entries one may go; the limit is on whole week plans only.
    QVERIFY(action(Command::Minus)->isEnabled());
    // The year plan is not edited.
    focus(Page::YearPlan, {0, 0});
    QVERIFY(!action(Command::Plus)->isEnabled());
    QVERIFY(!action(Command::Minus)->isEnabled());
    // Day plans are the same either way.
    focus(Page::DayPlans, {0, -1});
    QVERIFY(action(Command::Plus)->isEnabled());
}

// A collapsed plan hides its entries, so a focused entry or an open editor among them cannot stay.
// The page moves the focus up to the plan and closes the editor.
void PlanPagesTest::collapsingMovesTheFocusToThePlan()
{
    createWindow();
    addEntries(Page::DayPlans, 0, 2);
    click(Page::DayPlans, {0, 1}, Key);
    QVERIFY(qobject_cast<QTimeEdit *>(dayPage()->cellEditor()->editor()));
    PlanTreeView *view = dayPage()->treeView();
    const QModelIndex plan = dayPage()->planModel()->index(0, 0);
    view->collapse(plan);
    QVERIFY(!dayPage()->cellEditor()->isOpen());
    QCOMPARE(dayPage()->focusedNode(), (Node{0, -1}));
    QCOMPARE(view->selectionModel()->selectedRows(), QModelIndexList{plan});
    // The commands follow the moved focus and now act on the plan, not on the entry.
    QCOMPARE(action(Command::Plus)->toolTip(), QStringLiteral("Новый суточный план"));

    // Collapsing a plan other than the focused entry's leaves the focus.
    focus(Page::DayPlans, {0, -1});
    // Adds a second plan, so that there is another one to collapse.
    action(Command::Plus)->trigger();
    // The first plan is still collapsed from above; it is expanded so that its entry can hold the
    // focus.
    view->expand(plan);
    focus(Page::DayPlans, {0, 1});
    view->collapse(dayPage()->planModel()->index(1, 0));
    QCOMPARE(dayPage()->focusedNode(), (Node{0, 1}));

    // The expand button collapses too.
    view->scrollTo(plan);
    const QRect row = view->visualRect(plan);
    // The row's rectangle starts right of the expand button, so half an indentation to its left
    // lands in the middle of the button.
    QTest::mouseClick(view->viewport(),
                      Qt::LeftButton,
                      {},
                      QPoint(row.left() - view->indentation() / 2, row.center().y()));
    QVERIFY(!view->isExpanded(plan));
    QCOMPARE(dayPage()->focusedNode(), (Node{0, -1}));
}

// The focus is first put on the plan, so only the right click can bring it to the entry. Unlike a
// left click on the same cell, it must not open the target menu.
void PlanPagesTest::aRightClickSelects()
{
    createWindow();
    addEntries(Page::WeekPlans, 0, 2);
    focus(Page::WeekPlans, {0, -1});
    click(Page::WeekPlans, {0, 1}, Plan, Qt::RightButton);
    QCOMPARE(weekPage()->focusedNode(), (Node{0, 1}));
    QVERIFY(!weekPage()->targetMenu()->isVisible());
    QCOMPARE(action(Command::Plus)->toolTip(), QStringLiteral("Новая запись недельного плана"));
}

// The keys of the neighbours are excluded on both sides: with 01:00 between 00:00 and 02:00, 01:59
// is accepted but 02:00 and 00:00 are not. Other rows cover the ends of the ranges, the columns
// that take no value and values of a wrong type.
void PlanPagesTest::setDataRefuses_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<Node>("node");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    // The first plan has three entries: 00:00, 01:00, 02:00; Пн, Вт, Ср;
    // 01.01, 02.01, 03.01.
    QTest::newRow("day time in range")
        << Page::DayPlans << Node{0, 1} << Key << QVariant(hhmm(1, 59)) << true;
    QTest::newRow("day time on the next")
        << Page::DayPlans << Node{0, 1} << Key << QVariant(hhmm(2, 0)) << false;
    QTest::newRow("day time on the previous")
        << Page::DayPlans << Node{0, 1} << Key << QVariant(hhmm(0, 0)) << false;
    QTest::newRow("last day time at 23:59")
        << Page::DayPlans << Node{0, 2} << Key << QVariant(hhmm(23, 59)) << true;
    // Text that could be read as a valid time is still refused, so a caller has to pass a QTime.
    QTest::newRow("day time as text")
        << Page::DayPlans << Node{0, 1} << Key << QVariant(QStringLiteral("01:30")) << false;
    QTest::newRow("plan number") << Page::DayPlans << Node{0, -1} << Key
                                 << QVariant(QStringLiteral("2")) << false;
    // An entry's target is chosen through the menu, so even the caption of an existing cycle is
    // not accepted here.
    QTest::newRow("entry target as text")
        << Page::DayPlans << Node{0, 0} << Plan << QVariant(QStringLiteral("ЖМ")) << false;
    // The same limit of 40 characters that the name editor has, here kept by the model itself: a
    // longer name is refused whole, not cut.
    QTest::newRow("name of 40") << Page::DayPlans << Node{0, -1} << Plan
                                << QVariant(QString(40, u'ж')) << true;
    QTest::newRow("name of 41") << Page::DayPlans << Node{0, -1} << Plan
                                << QVariant(QString(41, u'ж')) << false;
    QTest::newRow("weekday in range")
        << Page::WeekPlans << Node{0, 2} << Key << QVariant(6) << true;
    QTest::newRow("weekday on the previous")
        << Page::WeekPlans << Node{0, 2} << Key << QVariant(1) << false;
    QTest::newRow("weekday past Sunday")
        << Page::WeekPlans << Node{0, 2} << Key << QVariant(7) << false;
    // This is also the second entry's date, so it would break the order.
    QTest::newRow("first date 2 January")
        << Page::YearPlan << Node{0, 0} << Key << QVariant(date2000(1, 2)) << false;
    QTest::newRow("last date 31 December")
        << Page::YearPlan << Node{0, 2} << Key << QVariant(date2000(12, 31)) << true;
    // Later than the entry before it, but outside the year 2000, in which all the dates lie.
    QTest::newRow("date of another year")
        << Page::YearPlan << Node{0, 2} << Key << QVariant(QDate(2001, 1, 5)) << false;
    QTest::newRow("date as a number")
        << Page::YearPlan << Node{0, 2} << Key << QVariant(36530) << false;
}

// Compares the return value, the stored value and the modified mark with the same flag, so a
// refusal must leave no trace. This works only if each accepted row gives a value different from
// the present one.
void PlanPagesTest::setDataRefuses()
{
    QFETCH(Page, page);
    QFETCH(Node, node);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    createWindow();
    addEntries(page, 0, 3);
    PlanTreeModel *model = this->page(page)->planModel();
    const QModelIndex index = model->indexOf(node, column);
    // The edit role gives the value itself and not its caption, so a change is seen even where the
    // display would look alike.
    const QVariant before = index.data(Qt::EditRole);
    project().Modified = false;
    QCOMPARE(model->setData(index, value), accepted);
    QCOMPARE(index.data(Qt::EditRole) != before, accepted);
    QCOMPARE(project().Modified, accepted);
}

// Builds a second project outside the window, with more plans and entries than the shown one, and
// hands it over as an opened file would be.
void PlanPagesTest::aReadProjectRebuildsTheTrees()
{
    createWindow();
    // Puts the focus on an entry, so that the check for the first row below shows a real reset.
    focus(Page::DayPlans, {0, 0});
    auto read = std::make_unique<Project>();
    TDayPlan *second = read->NewDayPlan();
    second->Name = QStringLiteral("Выходные");
    second->AddEntryAfter(0);
    read->WeekPlanByIndex(0)->AddEntryAfter(0);
    // The entry is added after Monday and then moved to Saturday, which is day 5; the new day plan
    // is chosen last.
    read->WeekPlanByIndex(0)->SetEntryDay(1, 5);
    read->WeekPlanByIndex(0)->SetEntryDayPlan(1, second);
    // The window takes over ownership here; the local pointer is empty afterwards.
    m_window->setProject(std::move(read), QStringLiteral("read.RLG"));

    QCOMPARE(dayPage()->planModel()->rowCount(), 2);
    QCOMPARE(text(Page::DayPlans, {1, 1}, Key), QStringLiteral("01:00"));
    QCOMPARE(text(Page::WeekPlans, {0, 1}, Plan), QStringLiteral("Выходные (#2)"));
    for (Page which : {Page::DayPlans, Page::WeekPlans, Page::YearPlan}) {
        // The first row is a plan on the day and week pages, and an entry on the year page.
        QCOMPARE(page(which)->focusedNode(),
                 (Node{0, page(which)->planModel()->hasPlanRows() ? -1 : 0}));
    }
    QVERIFY(dayPage()->treeView()->isExpanded(dayPage()->planModel()->index(1, 0)));
}

// Each key is the last one its page allows, so it leaves room for the entry that the test inserts
// before it.
void PlanPagesTest::undoShowsTheTreeAsARebuildDoes_data()
{
    QTest::addColumn<Page>("page");
    // A key the last of three entries takes.
    QTest::addColumn<QVariant>("key");
    QTest::newRow("day plans") << Page::DayPlans << QVariant(hhmm(23, 59));
    QTest::newRow("week plans") << Page::WeekPlans << QVariant(6);
    QTest::newRow("year plan") << Page::YearPlan << QVariant(date2000(12, 31));
}

// A step that leaves every plan as many entries (the tree keeps its rows)
// and one that does not (the tree is rebuilt) both show the restored plans
// as a tree built for them: every plan expanded, the first row focused, no
// editor open.
void PlanPagesTest::undoShowsTheTreeAsARebuildDoes()
{
    QFETCH(Page, page);
    QFETCH(QVariant, key);
    createWindow();
    addEntries(page, 0, 3);
    PlanTreePage *shown = this->page(page);
    PlanTreeModel *model = shown->planModel();
    PlanTreeView *view = shown->treeView();
    const QString before = text(page, {0, 2}, Key);
    // Has to come before the added entry: in the week and year plans the three keys are
    // consecutive days, with no room between the second and the third.
    QVERIFY(model->setData(model->indexOf({0, 2}, Key), key));
    const QString edited = text(page, {0, 2}, Key);
    QVERIFY(edited != before);
    // Adding after the middle entry keeps the edited entry last, so its key can be checked at
    // every count.
    focus(page, {0, 1});
    action(Command::Plus)->trigger();
    QCOMPARE(model->entryCount(0), 4);

    const Node first{0, model->hasPlanRows() ? -1 : 0};
    // Takes the expected count and the key of the last entry, which together tell the three states
    // of the plan apart. It reads everything afresh, as a rebuild makes older indexes invalid.
    const auto checkShown = [&](int entries, const QString &lastKey) {
        QCOMPARE(model->entryCount(0), entries);
        QCOMPARE(text(page, {0, entries - 1}, Key), lastKey);
        QCOMPARE(shown->focusedNode(), first);
        QVERIFY(!shown->cellEditor()->isOpen());
        if (model->hasPlanRows()) {
            QVERIFY(view->isExpanded(model->index(0, Key)));
        }
    };
    // An editor open: a plan's name or the year plan's date.
    const auto openEditor = [&] {
        if (model->hasPlanRows()) {
            click(page, {0, -1}, Plan);
        } else {
            click(page, {0, 1}, Key);
        }
        QVERIFY(shown->cellEditor()->isOpen());
    };
    // The added entry goes; then the key goes back with a plan collapsed.
    openEditor();
    action(Command::Undo)->trigger();
    checkShown(3, edited);
    openEditor();
    // This step keeps the rows, so the view would stay collapsed unless the page expands the plan
    // itself. In the year plan the call has no effect, as its rows have no children.
    view->collapse(model->index(0, Key));
    action(Command::Undo)->trigger();
    checkShown(3, before);
    openEditor();
    action(Command::Redo)->trigger();
    checkShown(3, edited);
    // No editor is opened before this step; it only has to bring the added entry back.
    action(Command::Redo)->trigger();
    checkShown(4, edited);
}

} // namespace Rlg

// Supplies main with an application object and runs the test slots. The moc file is included after
// it because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(Rlg::PlanPagesTest)
#include "planpages_test.moc"
