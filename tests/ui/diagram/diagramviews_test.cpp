/*
 * Checks the two picture widgets directly, without the main window, against a small project built
 * in memory. Qt Test runs init before and cleanup after each test slot, so an edit made in one
 * test does not reach the next. A test typically edits the project itself, hands it to a view with
 * setProject or calls refresh, and then compares the view's data, tooltip or signal with literal
 * values. Positions of bars and days are asked from the view's own painter, so they hold at other
 * fonts and scalings. The views are locals of the tests and are gone before cleanup destroys the
 * project they show.
 */
#include "ui/diagram/calendarview.h"
#include "ui/diagram/timingdiagramview.h"

#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "uitestsupport.h"

#include <QDir>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

namespace Rlg {

// The timing diagram and the calendar as widgets: what they paint is what
// the core lays out, they follow edits on refresh, hovering names what lies
// under the pointer and a click on a day names the plans that decide it.
class DiagramViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void diagramFollowsEdits();
    void diagramToolTip();
    void diagramWithoutProjectOrCycle();
    void viewsKeepAnUnchangedPicture();
    void calendarClickNamesThePlans();
    void calendarToolTip();
    void screenshots();

private:
    QString toolTipAt(QWidget &widget, QPointF at);

    // Members are destroyed in reverse order, so the project goes before the catalogue here too,
    // as in cleanup.
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<Project> m_project;
    TTrend *m_a = nullptr;
    TTrend *m_b = nullptr;
};

// The expected numbers in the tests rest on these: the first head is open in a phase of 10 s, the
// second in one of 20 s, and state 3 lasts 3 s for both.
void DiagramViewsTest::init()
{
    m_catalogue = testCatalogue();
    m_project = std::make_unique<Project>();
    m_project->AddController(m_catalogue->Models.Items(0));
    m_a = m_project->HeadAtRow(m_project->AddDirection(0));
    m_b = m_project->HeadAtRow(m_project->AddDirection(0));
    for (TTrend *head : {m_a, m_b}) {
        head->SetTiming(3, 3);
        head->SetTiming(7, 2);
    }
    TPhase *p1 = m_project->WorkPhases().first();
    p1->SetOpen(m_a, true);
    p1->SetMinTime(10);
    TPhase *p2 = m_project->AddWorkPhase();
    p2->SetOpen(m_b, true);
    p2->SetMinTime(20);
}

void DiagramViewsTest::cleanup()
{
    // The project holds a controller added from a catalogue model, so it goes first.
    m_project.reset();
    m_catalogue.reset();
}

// The tooltip the widget shows at at; empty when it refuses the event (the
// tooltip of an earlier call fades out on a timer, so its text may linger).
QString DiagramViewsTest::toolTipAt(QWidget &widget, QPointF at)
{
    // Sending the event directly avoids the hover delay. A help event starts out accepted, so a
    // widget with nothing to say has to ignore it for the empty result.
    QHelpEvent help(QEvent::ToolTip, at.toPoint(), widget.mapToGlobal(at.toPoint()));
    QCoreApplication::sendEvent(&widget, &help);
    return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

void DiagramViewsTest::diagramFollowsEdits()
{
    TimingDiagramView view;
    view.setProject(m_project.get());
    view.show();
    // A failed QVERIFY returns from the test, which keeps the next line from dereferencing a null
    // painter.
    QVERIFY(view.diagramPainter() != nullptr);
    QCOMPARE(view.minimumSize(), view.diagramPainter()->size().toSize());
    const int length = view.diagram().CycleLength;
    const int width = view.minimumWidth();
    QCOMPARE(view.diagram().Rows.at(0).Bars.at(0), (DiagramBar{1, 0, 10, false}));

    m_project->WorkPhases().first()->SetMinTime(40);
    view.refresh();
    // The first phase grows from 10 to 40 s and nothing else changes, so the cycle gains exactly
    // 30.
    QCOMPARE(view.diagram().CycleLength, length + 30);
    QCOMPARE(view.diagram().Rows.at(0).Bars.at(0), (DiagramBar{1, 0, 40, false}));
    QVERIFY(view.minimumWidth() >= width);
    QVERIFY(!view.grab().isNull());
}

void DiagramViewsTest::diagramToolTip()
{
    TimingDiagramView view;
    view.setProject(m_project.get());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const TimingDiagramPainter &painter = *view.diagramPainter();
    const DiagramBar &yellow = view.diagram().Rows.at(0).Bars.at(1);
    QCOMPARE(yellow.State, 3);
    // The first phase's 10 s end where state 3 begins, and its 3 s carry it to 13.
    QCOMPARE(toolTipAt(view, painter.barRect(0, false, yellow).center()),
             m_project->HeadName(0) + QStringLiteral(": Желтый, с 10 по 13 с (3 с)"));
    QCOMPARE(toolTipAt(view, QPointF(1, 1)), QString());
}

void DiagramViewsTest::diagramWithoutProjectOrCycle()
{
    TimingDiagramView view;
    QVERIFY(!view.grab().isNull());
    // The cycle is chosen before there is a project to check it against; cycles count from 0, so 3
    // is the fourth.
    view.setCycle(3);
    view.setProject(m_project.get());
    // No fourth cycle: the minimum durations.
    QCOMPARE(view.diagram().Cycle, -1);
    m_project->NewCycle();
    m_project->WorkPhases().first()->SetCycleTime(0, 50);
    view.setCycle(0);
    QCOMPARE(view.diagram().Cycle, 0);
    // The cycle's own 50 s replace the phase's minimum of 10.
    QCOMPARE(view.diagram().Rows.at(0).Bars.at(0).Length, 50);
    // No releaseProject came before, so the picture goes at once.
    view.setProject(nullptr);
    QVERIFY(view.diagramPainter() == nullptr);
    QVERIFY(view.diagram().Rows.empty());
    QVERIFY(!view.grab().isNull());
}

// An undo step releases the project and gives the view the restored one:
// the picture stays meanwhile, and one that did not change is not laid out
// again (its minimum size, set by every layout, stays as the test set it).
void DiagramViewsTest::viewsKeepAnUnchangedPicture()
{
    TimingDiagramView diagram;
    CalendarView calendar;
    calendar.setYear(2024);
    // A minimum size of 1 by 1 serves as a marker: a layout overwrites it, so any other size means
    // the view was laid out since.
    const auto laidOut = [](const QWidget &view) {
        return view.minimumSize() != QSize(1, 1);
    };
    // The list type is spelled out because pointers to two different view classes would not deduce
    // to a common one.
    for (QWidget *view : std::initializer_list<QWidget *>{&diagram, &calendar}) {
        view->setMinimumSize(1, 1);
    }
    diagram.setProject(m_project.get());
    calendar.setProject(m_project.get());
    QVERIFY(laidOut(diagram) && laidOut(calendar));

    diagram.releaseProject();
    calendar.releaseProject();
    // Calls that would normally update a view must neither clear nor rebuild the picture while the
    // project is released.
    diagram.setCycle(-1);
    calendar.refresh();
    QVERIFY(diagram.diagramPainter() != nullptr && !diagram.diagram().Rows.empty());
    QVERIFY(calendar.calendarPainter() != nullptr && !calendar.calendar().Days.empty());
    for (QWidget *view : std::initializer_list<QWidget *>{&diagram, &calendar}) {
        view->setMinimumSize(1, 1);
    }
    diagram.setProject(m_project.get());
    calendar.setProject(m_project.get());
    QVERIFY(!laidOut(diagram) && !laidOut(calendar));

    // A changed picture is laid out anew.
    m_project->WorkPhases().first()->SetMinTime(12);
    // Only a name changes for the calendar, yet it counts as a changed picture because the
    // tooltips show it.
    m_project->DayPlanByIndex(0)->Name = QStringLiteral("Будни");
    diagram.refresh();
    calendar.refresh();
    // The marker set before the project came back is still there until these refreshes, so a new
    // size can only come from them.
    QVERIFY(laidOut(diagram) && laidOut(calendar));
    QCOMPARE(diagram.diagram().Rows.at(0).Bars.at(0).Length, 12);
    QCOMPARE(calendar.calendarPainter()->toolTip(QDate(2024, 2, 5)).contains(u"«Будни»"), true);

    // Without a project after a release, nothing is shown.
    diagram.releaseProject();
    calendar.releaseProject();
    // A null project after a release ends the wait for a restored one and drops the kept picture.
    diagram.setProject(nullptr);
    calendar.setProject(nullptr);
    QVERIFY(diagram.diagramPainter() == nullptr && calendar.calendarPainter() == nullptr);
}

void DiagramViewsTest::calendarClickNamesThePlans()
{
    // The only year entry now starts on 1 February; the year 2000 in its date plays no part in
    // 2024.
    m_project->YearPlan()->SetEntryDate(0, PlanTime::fromDate(QDate(2000, 2, 1)));
    CalendarView view;
    view.setYear(2024);
    view.setProject(m_project.get());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &CalendarView::dayActivated);

    struct Click
    {
        QDate date;
        // Indexes from 0, or -1 for a day no entry decides: 10 January lies before the first
        // entry, and 5 February after it.
        int yearEntry, weekPlan, dayPlan;
    };
    for (const Click &click :
         {Click{QDate(2024, 2, 5), 0, 0, 0}, Click{QDate(2024, 1, 10), -1, -1, -1}}) {
        QTest::mouseClick(&view,
                          Qt::LeftButton,
                          {},
                          view.calendarPainter()->dayRect(click.date).center().toPoint());
        QCOMPARE(spy.count(), 1);
        // Taking the signal out empties the spy, so each click is counted from 0, as is the one
        // after the loop.
        const QList<QVariant> args = spy.takeFirst();
        QCOMPARE(args.at(0).toDate(), click.date);
        QCOMPARE(args.at(1).toInt(), click.yearEntry);
        QCOMPARE(args.at(2).toInt(), click.weekPlan);
        QCOMPARE(args.at(3).toInt(), click.dayPlan);
        QCOMPARE(view.date(), click.date);
    }
    // Between the months nothing is clicked.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(spy.count(), 0);
    QVERIFY(!view.grab().isNull());
}

void DiagramViewsTest::calendarToolTip()
{
    CalendarView view;
    view.setYear(2024);
    view.setProject(m_project.get());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The text counts plans and entries from 1, where the indexes in the code start at 0.
    const QString expected = QStringLiteral(
                                 "Пн 05.02.2024: суточный план 1 «%1» (недельный план 1, "
                                 "запись 1 годового плана); рабочий цикл не выбран")
                                 .arg(m_project->DayPlanByIndex(0)->Name);
    QCOMPARE(toolTipAt(view, view.calendarPainter()->dayRect(QDate(2024, 2, 5)).center()), expected);
    // A working cycle in the day plan takes the mark away.
    m_project->DayPlanByIndex(0)->SetEntryCycle(0, m_project->NewCycle());
    view.refresh();
    QVERIFY(!toolTipAt(view, view.calendarPainter()->dayRect(QDate(2024, 2, 5)).center())
                 .contains(QStringLiteral("рабочий цикл")));
}

// Pictures of both views for a look at any scaling (QT_SCALE_FACTOR).
void DiagramViewsTest::screenshots()
{
    m_project->SetCallPhasesEnabled(true);
    m_project->CallPhases().Items(1)->SetMinTime(8);
    TimingDiagramView diagram;
    diagram.setProject(m_project.get());
    diagram.resize(diagram.sizeHint());
    CalendarView calendar;
    calendar.setYear(2024);
    calendar.setProject(m_project.get());
    m_project->DayPlanByIndex(0)->SetEntryCycle(0, m_project->NewCycle());
    // The new entry gets index 1, so it has to exist before its cycle is set.
    m_project->DayPlanByIndex(0)->AddEntryAfter(0);
    m_project->DayPlanByIndex(0)->SetEntryCycle(1, m_project->CycleZhM());
    // The day plan was edited after setProject, so the calendar needs a refresh before it is sized
    // and grabbed.
    calendar.refresh();
    calendar.setDate(QDate(2024, 3, 4));
    calendar.resize(calendar.sizeHint());
    // Saving a pixmap does not create folders, so the path is made first; mkpath also succeeds
    // when it already exists.
    QVERIFY(QDir().mkpath(QStringLiteral(SCREENSHOT_DIR)));
    QVERIFY(diagram.grab().save(QStringLiteral(SCREENSHOT_DIR "/diagramview.png")));
    QVERIFY(calendar.grab().save(QStringLiteral(SCREENSHOT_DIR "/calendarview.png")));
}

} // namespace Rlg

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// below.
QTEST_MAIN(Rlg::DiagramViewsTest)
#include "diagramviews_test.moc"
