#include "ui/diagram/calendarview.h"
#include "ui/diagram/picturepane.h"
#include "ui/diagram/timingdiagramview.h"
#include "ui/grid/gridview.h"
#include "ui/mainwindow.h"
#include "ui/pages/cyclesgridmodel.h"
#include "ui/pages/cyclespage.h"
#include "ui/pages/dayplanspage.h"
#include "ui/pages/weekplanspage.h"
#include "ui/pages/yearplanpage.h"

#include "uitestsupport.h"

#include "core/diagram/timingdiagram.h"
#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tdayplan.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"

#include <QAction>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

namespace Rlg {

using Page = MainWindow::Page;
using Picture = PicturePane::Picture;

// The picture pane in the main window as a user meets it: the timing diagram
// below the phases and cycles pages follows the selected cycle, every edit
// and undo at once; the calendar beside the plans pages follows their edits,
// and a click on a day focuses the plans that decide it in the trees.
class PicturePaneTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachPageShowsItsPicture_data();
    void eachPageShowsItsPicture();
    void diagramFollowsTheCycleEditsAndUndo();
    void calendarDayFocusesItsPlans();
    void chosenDayScrollsIntoView();
    void calendarFollowsEdits();

private:
    Project &project() const { return m_window->project(); }
    PicturePane *pane() const { return m_window->picturePane(); }
    TimingDiagramView *diagram() const { return pane()->diagramView(); }
    CalendarView *calendar() const { return pane()->calendarView(); }
    template<typename P>
    P *page(Page which) const
    {
        return qobject_cast<P *>(m_window->page(which));
    }
    // The first bar of the first head as the view shows it and as the
    // project as it is now gives it.
    void verifyDiagramIsCurrent(int cycle);
    // addTwoPhasesOfAVehicle as an edit of its own.
    void twoPhasesOfAVehicle();
    // A second day plan and week plan: week plan 2 runs day plan 1 from
    // Monday and day plan 2 from Saturday; the year plan runs week plan 1
    // from 1 January and week plan 2 from 1 June.
    void twoSeasons();
    void clickDay(QDate date);

    std::unique_ptr<ShownMainWindow> m_shown;
    MainWindow *m_window = nullptr;
};

void PicturePaneTest::init()
{
    m_shown = std::make_unique<ShownMainWindow>();
    m_window = m_shown->window;
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void PicturePaneTest::cleanup()
{
    m_shown.reset();
}

void PicturePaneTest::twoPhasesOfAVehicle()
{
    addTwoPhasesOfAVehicle(project());
    // A step of its own, so undo returns to it.
    project().Edited(QStringLiteral("Фазы"));
}

void PicturePaneTest::twoSeasons()
{
    Project &p = project();
    TDayPlan *weekend = p.NewDayPlan();
    TWeekPlan *summer = p.NewWeekPlan();
    summer->AddEntryAfter(0);
    summer->SetEntryDay(1, 5);
    summer->SetEntryDayPlan(1, weekend);
    p.YearPlan()->AddEntryAfter(0);
    p.YearPlan()->SetEntryDate(1, PlanTime::fromDate(QDate(2000, 6, 1)));
    p.YearPlan()->SetEntryWeekPlan(1, summer);
    p.Edited(QStringLiteral("Планы"));
    pane()->yearBox()->setValue(2024);
}

void PicturePaneTest::verifyDiagramIsCurrent(int cycle)
{
    QCOMPARE(diagram()->cycle(), cycle);
    const TimingDiagram expected = TimingDiagram::build(project(), cycle);
    QCOMPARE(diagram()->diagram().Cycle, cycle);
    QCOMPARE(diagram()->diagram().CycleLength, expected.CycleLength);
    QCOMPARE(diagram()->diagram().Rows.size(), expected.Rows.size());
    QCOMPARE(diagram()->diagram().Rows.at(0).Bars, expected.Rows.at(0).Bars);
}

void PicturePaneTest::clickDay(QDate date)
{
    QVERIFY(calendar()->calendarPainter());
    const QPoint at = calendar()->calendarPainter()->dayRect(date).center().toPoint();
    QTest::mouseClick(calendar(), Qt::LeftButton, {}, at);
}

void PicturePaneTest::eachPageShowsItsPicture_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<Picture>("picture");
    QTest::newRow("controllers") << Page::Controllers << Picture::None;
    QTest::newRow("directions") << Page::Trends << Picture::None;
    QTest::newRow("conflicts") << Page::Collisions << Picture::None;
    QTest::newRow("phases") << Page::Phases << Picture::Diagram;
    QTest::newRow("cycles") << Page::Cycles << Picture::Diagram;
    QTest::newRow("day plans") << Page::DayPlans << Picture::Calendar;
    QTest::newRow("week plans") << Page::WeekPlans << Picture::Calendar;
    QTest::newRow("year plan") << Page::YearPlan << Picture::Calendar;
}

void PicturePaneTest::eachPageShowsItsPicture()
{
    QFETCH(Page, page);
    QFETCH(Picture, picture);
    twoPhasesOfAVehicle();
    m_window->resize(m_window->width(), 900);
    // From a page with a picture of each kind, and from one without.
    for (Page before : {Page::Cycles, Page::YearPlan, Page::Controllers}) {
        m_window->ShowPage(before);
        m_window->ShowPage(page);
        QCOMPARE(pane()->picture(), picture);
        QCOMPARE(pane()->isVisible(), picture != Picture::None);
    }
    // Only the picture shown is built; the other one has let go of the
    // project.
    QCOMPARE(diagram()->diagramPainter() != nullptr, picture == Picture::Diagram);
    QCOMPARE(calendar()->calendarPainter() != nullptr, picture == Picture::Calendar);
    if (picture == Picture::Diagram) {
        // The window has room for the small diagram: it shows whole, and
        // the page keeps its least height.
        QCOMPARE(pane()->height(), pane()->wantedHeight());
        QVERIFY(m_window->pageStack()->height() >= m_window->pageStack()->minimumHeight());
    }
}

void PicturePaneTest::diagramFollowsTheCycleEditsAndUndo()
{
    twoPhasesOfAVehicle();
    m_window->ShowPage(Page::Phases);
    verifyDiagramIsCurrent(-1);
    QCOMPARE(diagram()->diagram().CycleLength, 1 + 4 + 1 + 2);

    // Two new cycles: the second is selected and shown.
    m_window->ShowPage(Page::Cycles);
    auto *cycles = page<CyclesPage>(Page::Cycles);
    verifyDiagramIsCurrent(-1);
    m_window->action(Command::Plus)->trigger();
    m_window->action(Command::Plus)->trigger();
    verifyDiagramIsCurrent(1);
    // A click on the first cycle's duration shows the first.
    clickCell(cycles->gridView(), 5, 1, Qt::LeftButton);
    verifyDiagramIsCurrent(0);
    // "Tmin": the minimum durations again.
    clickCell(cycles->gridView(), 4, 0, Qt::LeftButton);
    verifyDiagramIsCurrent(-1);
    clickCell(cycles->gridView(), 5, 1, Qt::LeftButton);

    // An edit shows at once, as the editor sets it.
    CyclesGridModel *model = cycles->gridModel();
    QVERIFY(model->setData(model->index(5, 1), 30, Qt::EditRole));
    verifyDiagramIsCurrent(0);
    QCOMPARE(diagram()->diagram().Rows.at(0).Bars.at(0).Length, 30);
    QCOMPARE(diagram()->diagram().CycleLength, 30 + 4 + 1 + 2);
    // So does a change of a minimum on the phases page; it shows the
    // minimum durations.
    m_window->ShowPage(Page::Phases);
    verifyDiagramIsCurrent(-1);
    m_window->ShowPage(Page::Cycles);
    verifyDiagramIsCurrent(0);

    // Undo restores a new project: the cycle stays selected and shown.
    m_window->action(Command::Undo)->trigger();
    QCOMPARE(cycles->selectedCycle(), 0);
    verifyDiagramIsCurrent(0);
    QCOMPARE(diagram()->diagram().Rows.at(0).Bars.at(0).Length, 1);
    m_window->action(Command::Redo)->trigger();
    verifyDiagramIsCurrent(0);
    QCOMPARE(diagram()->diagram().Rows.at(0).Bars.at(0).Length, 30);
    // Undoing the second cycle's addition: its selection goes with it.
    clickCell(cycles->gridView(), 6, 1, Qt::LeftButton);
    verifyDiagramIsCurrent(1);
    m_window->action(Command::Undo)->trigger();
    m_window->action(Command::Undo)->trigger();
    QCOMPARE(project().CycleCount(), 1);
    verifyDiagramIsCurrent(-1);
    QVERIFY(!diagram()->grab().isNull());
}

void PicturePaneTest::calendarDayFocusesItsPlans()
{
    twoSeasons();
    m_window->ShowPage(Page::WeekPlans);
    struct Click
    {
        QDate date;
        PlanTreeModel::Node year, week, day;
    };
    const Click clicks[] = {
        // A Monday in winter, a Saturday and a Monday in summer.
        {QDate(2024, 3, 4), {0, 0}, {0, 0}, {0, -1}},
        {QDate(2024, 6, 8), {0, 1}, {1, 1}, {1, -1}},
        {QDate(2024, 6, 10), {0, 1}, {1, 0}, {0, -1}},
    };
    for (const Click &click : clicks) {
        clickDay(click.date);
        QCOMPARE(calendar()->date(), click.date);
        QCOMPARE(page<YearPlanPage>(Page::YearPlan)->focusedNode(), click.year);
        QCOMPARE(page<WeekPlansPage>(Page::WeekPlans)->focusedNode(), click.week);
        QCOMPARE(page<DayPlansPage>(Page::DayPlans)->focusedNode(), click.day);
    }
    // The page shown stays; its commands follow its new focus.
    QCOMPARE(m_window->activePage(), Page::WeekPlans);
    QCOMPARE(m_window->action(Command::Minus)->toolTip(),
             page<WeekPlansPage>(Page::WeekPlans)->deleteHint());
}

// The chosen day's cycles are drawn below the year: a click on a day in a
// pane too low for both scrolls them into view.
void PicturePaneTest::chosenDayScrollsIntoView()
{
    m_window->ShowPage(Page::YearPlan);
    m_window->resize(m_window->width(), m_window->minimumHeight());
    auto *area = qobject_cast<QScrollArea *>(calendar()->parentWidget()->parentWidget());
    QVERIFY(area);
    QTRY_VERIFY(area->viewport()->height() > 0);
    const auto dayInView = [&] {
        const QRect day = calendar()->dayArea().toAlignedRect();
        const QRect shown(calendar()->mapFrom(area->viewport(), QPoint(0, 0)),
                          area->viewport()->size());
        return shown.top() <= day.top() && day.bottom() <= shown.bottom();
    };
    QVERIFY2(!dayInView(), "the pane must be too low for the year and the day");
    clickDay(QDate(calendar()->date().year(), 1, 12));
    QTRY_VERIFY(dayInView());
}

void PicturePaneTest::calendarFollowsEdits()
{
    twoSeasons();
    m_window->ShowPage(Page::YearPlan);
    const QDate summer(2024, 6, 8);
    QCOMPARE(calendar()->calendar().day(summer)->DayPlan, 1);
    // The summer entry runs week plan 1, as its menu sets it.
    auto *year = page<YearPlanPage>(Page::YearPlan);
    PlanTreeModel *model = year->planModel();
    QVERIFY(model->setEntryTarget(model->indexOf({0, 1}, PlanTreeModel::PlanColumn),
                                  project().WeekPlanByIndex(0)));
    QCOMPARE(calendar()->calendar().day(summer)->WeekPlan, 0);
    QCOMPARE(calendar()->calendar().day(summer)->DayPlan, 0);
    // And back with undo, on the restored project.
    m_window->action(Command::Undo)->trigger();
    QCOMPARE(calendar()->calendar().day(summer)->WeekPlan, 1);
    QCOMPARE(calendar()->calendar().day(summer)->DayPlan, 1);
    clickDay(summer);
    QCOMPARE(year->focusedNode(), (PlanTreeModel::Node{0, 1}));
}

} // namespace Rlg

QTEST_MAIN(Rlg::PicturePaneTest)
#include "picturepane_test.moc"
