#include "ui/pages/phasespage.h"

#include "ui/controls/tvxintedit.h"
#include "ui/controls/tvxintspin.h"
#include "ui/grid/celleditor.h"
#include "ui/grid/gridroles.h"
#include "ui/grid/gridview.h"
#include "ui/images.h"
#include "ui/mainwindow.h"
#include "ui/pages/directionspage.h"
#include "ui/pages/phasesgridmodel.h"

#include "uitestsupport.h"

#include "core/model/catalogue.h"
#include "core/model/headtypes.h"
#include "core/model/project.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QPushButton>
#include <QTest>

namespace Rlg {

using Model = PhasesGridModel;
using Page = MainWindow::Page;

namespace {

// Notes what the scheme editor is told.
class RecordingSchemeLink : public SchemeLink
{
public:
    const Project *project = nullptr;
    QStringList calls;

    void AddDirectionRows(int row) override { calls << QStringLiteral("add %1").arg(row); }
    void RemoveDirectionRows(int row) override { calls << QStringLiteral("remove %1").arg(row); }
    void ShowPhase(const TPhase *phase) override
    {
        calls << QStringLiteral("show %1").arg(phase ? project->PhaseNumberText(phase)
                                                     : QStringLiteral("none"));
    }
};

QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts) {
        list << QString::fromUtf8(text);
    }
    return list;
}

QImage rendered(const QIcon &icon)
{
    return icon.pixmap(QSize(24, 11)).toImage();
}

// What one row shows across the steps, as state codes (0: no picture).
QList<int> statesOfRow(const QAbstractItemModel *model, int row)
{
    QList<int> codes;
    for (int column = 1; column < model->columnCount(); ++column) {
        const QImage shown = rendered(
            model->index(row, column).data(GridRole::StretchedImageRole).value<QIcon>());
        int code = 0;
        for (int candidate : {1, 2, 3, 6, 7, 10, 11}) {
            if (!shown.isNull() && shown == rendered(Images::stateIcon(candidate))) {
                code = candidate;
            }
        }
        codes << code;
    }
    return codes;
}

} // namespace

// The phases page in the main window, driven as a user drives it: clicks on
// the grid's cells, its two buttons, the window's add and delete commands
// and typing into the in-place spin edit; its model runs under the
// item-model tester.
//
// The fixture: a 16-output controller, two vehicle directions A (row 0) and
// B (row 1) whose closing goes green flashing 6, yellow 3, and whose opening
// red with yellow 2, and two working phases, A open in the first, B in the
// second. Each transition then has three intermediate steps, of 3, 1 and
// 2 seconds.
class PhasesPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aNewProjectShowsOneStep();
    void headerRows_data();
    void headerRows();
    void headsShowTheirStates_data();
    void headsShowTheirStates();
    void clickingSelectsAPhase();
    void clickingAHeadOpensOrClosesIt();
    void theMinimumSpinEdit();
    void addAndDeleteThroughTheCommands();
    void twelvePhasesAtMost();
    void showDetailsKeepsThePhase();
    void callSupportAddsAndRemovesTheCallDirection();
    void callSupportOffRemovesTheCallDirectionOnly();
    void callSupportOffForgetsTheCallPhase();
    void directionsChangedElsewhere();
    void stepTextsFitTheirCells();
    void aLongerMinimumWidensTheColumns();

private:
    PhasesPage *page() const;
    GridView *view() const { return page()->gridView(); }
    Model *model() const { return page()->gridModel(); }
    Project &project() const { return m_window->project(); }
    QAction *action(Command command) const { return m_window->action(command); }
    TPhase *phase(int index) const { return project().PhaseByIndex(index); }
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        clickCell(view(), row, column, button);
    }
    QString text(int row, int column) const
    {
        return model()->index(row, column).data().toString();
    }
    QStringList rowTexts(int row) const { return Rlg::rowTexts(model(), row); }
    // Builds the fixture described above and shows the page.
    void twoPhasesOfTwoVehicles();
    // Every cell below the "Цикл" row shows its text whole.
    void verifyTextsFit();

    std::unique_ptr<ShownMainWindow> m_shown;
    MainWindow *m_window = nullptr;
    RecordingSchemeLink m_link;
};

void PhasesPageTest::init()
{
    m_shown = std::make_unique<ShownMainWindow>();
    m_window = m_shown->window;
    m_window->setSchemeLink(&m_link);
    new QAbstractItemModelTester(model(),
                                 QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_window->ShowPage(Page::Phases);
    m_link.project = &project();
    m_link.calls.clear();
    project().Modified = false;
}

void PhasesPageTest::cleanup()
{
    m_shown.reset();
}

PhasesPage *PhasesPageTest::page() const
{
    return qobject_cast<PhasesPage *>(m_window->page(Page::Phases));
}

void PhasesPageTest::twoPhasesOfTwoVehicles()
{
    m_window->ChooseModel(m_shown->catalogue->Models.Items(1));
    Project &p = project();
    for (int i = 0; i < 2; ++i) {
        TTrend *head = p.HeadAtRow(p.AddDirection(0));
        head->SetTiming(TrendState::GreenFlashing, 6);
        head->SetTiming(TrendState::Yellow, 3);
        head->SetTiming(TrendState::AdvanceRed, 0);
        head->SetTiming(TrendState::RedYellow, 2);
        head->SetTiming(TrendState::AdvanceGreen, 0);
    }
    p.WorkPhases().first()->SetOpen(p.HeadAtRow(0), true);
    p.AddWorkPhase()->SetOpen(p.HeadAtRow(1), true);
    m_window->ShowPage(Page::Phases);
    m_link.project = &p;
    m_link.calls.clear();
    p.Modified = false;
}

void PhasesPageTest::aNewProjectShowsOneStep()
{
    // One working phase, no heads: one step column, no fixed rows.
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount);
    QCOMPARE(model()->columnCount(), 2);
    QCOMPARE(view()->fixedRowCount(), 0);
    QCOMPARE(page()->SelectedPhase(), project().WorkPhases().first());
    QCOMPARE(page()->SelectedStepColumn(), 1);
    QVERIFY(!page()->DetailsShown());
    QVERIFY(!page()->CallSupport());
    QCOMPARE(page()->detailsButton()->text(), QStringLiteral("Развернуть промтакты"));
    QCOMPARE(page()->callButton()->text(), QStringLiteral("Включить поддержку ТВП"));
    QCOMPARE(action(Command::Plus)->toolTip(), QStringLiteral("Новая фаза"));
    QCOMPARE(action(Command::Minus)->toolTip(), QStringLiteral("Удалить фазу"));
    QVERIFY(action(Command::Plus)->isEnabled());
    // The only working phase stays.
    QVERIFY(!action(Command::Minus)->isEnabled());
    QCOMPARE(rowTexts(4), QStringList({QStringLiteral("Tmin"), QStringLiteral("1")}));
    // The grid sits below the buttons.
    QVERIFY(view()->geometry().top() > page()->callButton()->geometry().bottom());
}

void PhasesPageTest::headerRows_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::newRow("collapsed") << false
                               << QList<QStringList>{
                                      strings({"Цикл", "Рабочий", "", "", ""}),
                                      strings({"Такт", "1", "2…4", "5", "6…8"}),
                                      strings({"Время", "0", "1", "7", "8"}),
                                      strings({"Фазы", "Ф1", ">>", "Ф2", ">>"}),
                                      strings({"Tmin", "1", "6", "1", "6"}),
                                  };
    QTest::newRow("expanded") << true
                              << QList<QStringList>{
                                     strings({"Цикл", "Рабочий", "", "", "", "", "", "", ""}),
                                     strings({"Такт", "1", "2", "3", "4", "5", "6", "7", "8"}),
                                     strings({"Время", "0", "1", "4", "5", "7", "8", "11", "12"}),
                                     strings(
                                         {"Фазы", "Ф1", ">>", ">>", ">>", "Ф2", ">>", ">>", ">>"}),
                                     strings({"Tmin", "1", "3", "1", "2", "1", "3", "1", "2"}),
                                 };
}

void PhasesPageTest::headerRows()
{
    QFETCH(bool, expanded);
    QFETCH(QList<QStringList>, rows);
    twoPhasesOfTwoVehicles();
    if (expanded) {
        QTest::mouseClick(page()->detailsButton(), Qt::LeftButton);
    }
    QCOMPARE(page()->DetailsShown(), expanded);
    for (int row = 0; row < rows.size(); ++row) {
        QCOMPARE(rowTexts(row), rows[row]);
    }
    QCOMPARE(view()->fixedRowCount(), Model::HeaderRowCount);
    QCOMPARE(view()->fixedColumnCount(), 1);
    const int last = model()->columnCount() - 1;
    QCOMPARE(view()->cellRect(0, last), view()->cellRect(0, 1));

    // Step numbers and start times in bold Courier; a main step's phase in
    // red; a main step's minimum on the grid's own colour.
    const QFont font = model()->index(1, 2).data(Qt::FontRole).value<QFont>();
    QVERIFY(font.bold());
    QCOMPARE(font.families().value(0), QStringLiteral("Courier New"));
    QVERIFY(model()->index(2, 2).data(Qt::FontRole).isValid());
    QVERIFY(!model()->index(3, 2).data(Qt::FontRole).isValid());
    QCOMPARE(model()->index(3, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QVERIFY(!model()->index(3, 2).data(Qt::ForegroundRole).isValid());
    QVERIFY(!model()->index(4, 1).data(Qt::BackgroundRole).isValid());
    QCOMPARE(model()->index(4, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(234, 255, 234));
    QCOMPARE(model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(234, 234, 255));
    QCOMPARE(model()->index(5, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(234, 234, 255));
    QCOMPARE(text(5, 0), QStringLiteral("1Т"));
    QCOMPARE(text(6, 0), QStringLiteral("2Т"));
}

void PhasesPageTest::headsShowTheirStates_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QList<int>>("a");
    QTest::addColumn<QList<int>>("b");
    // Green, green flashing, yellow, red, red with yellow; closing and
    // opening over a whole transition when collapsed.
    QTest::newRow("collapsed") << false << QList<int>{1, 11, 6, 10} << QList<int>{6, 10, 1, 11};
    QTest::newRow("expanded") << true << QList<int>{1, 2, 3, 3, 6, 6, 6, 7}
                              << QList<int>{6, 6, 6, 7, 1, 2, 3, 3};
}

void PhasesPageTest::headsShowTheirStates()
{
    QFETCH(bool, expanded);
    QFETCH(QList<int>, a);
    QFETCH(QList<int>, b);
    twoPhasesOfTwoVehicles();
    if (expanded) {
        QTest::mouseClick(page()->detailsButton(), Qt::LeftButton);
    }
    QCOMPARE(statesOfRow(model(), 5), a);
    QCOMPARE(statesOfRow(model(), 6), b);
    // A main step's cells take the grid's own colour, the others their
    // column's.
    for (int column = 1; column < model()->columnCount(); ++column) {
        const bool main = project().IsPhaseStep(column - 1, expanded);
        QCOMPARE(model()->index(5, column).data(Qt::BackgroundRole).isValid(), !main);
        QVERIFY(!model()->index(5, column).data(Qt::DecorationRole).isValid());
    }
}

void PhasesPageTest::clickingSelectsAPhase()
{
    twoPhasesOfTwoVehicles();
    // Phase 2's main step, collapsed, is column 3; its "Фазы" cell only
    // selects.
    click(3, 3);
    QCOMPARE(page()->SelectedPhase(), phase(1));
    QCOMPARE(page()->SelectedStepColumn(), 3);
    // Rows 1 and below of the column look selected.
    QVERIFY(!view()->selectionModel()->isSelected(model()->index(0, 3)));
    for (int row = 1; row < model()->rowCount(); ++row) {
        QVERIFY(view()->selectionModel()->isSelected(model()->index(row, 3)));
        QVERIFY(!view()->selectionModel()->isSelected(model()->index(row, 2)));
    }
    QVERIFY(action(Command::Minus)->isEnabled());
    // An intermediate step and the caption column clear the selection.
    click(5, 2);
    QCOMPARE(page()->SelectedPhase(), nullptr);
    QCOMPARE(page()->SelectedStepColumn(), -1);
    QVERIFY(!view()->selectionModel()->hasSelection());
    QVERIFY(!action(Command::Plus)->isEnabled());
    QVERIFY(!action(Command::Minus)->isEnabled());
    click(1, 1);
    click(5, 0);
    QCOMPARE(page()->SelectedPhase(), nullptr);
    // A right click on a head selects the phase and changes nothing.
    click(6, 1, Qt::RightButton);
    QCOMPARE(page()->SelectedPhase(), phase(0));
    QVERIFY(!phase(0)->IsOpen(project().HeadAtRow(1)));
    QVERIFY(!project().Modified);
    // The scheme editor shows every phase clicked.
    QCOMPARE(m_link.calls,
             QStringList(
                 {QStringLiteral("show 2"), QStringLiteral("show 1"), QStringLiteral("show 1")}));
}

void PhasesPageTest::clickingAHeadOpensOrClosesIt()
{
    twoPhasesOfTwoVehicles();
    QTest::mouseClick(page()->detailsButton(), Qt::LeftButton);
    QCOMPARE(model()->columnCount(), 9);
    SetConflict(project().HeadAtRow(0), project().HeadAtRow(1), true);

    // B opens in phase 1 too: only A closes, and the transitions shrink to
    // two and one steps; A and B conflict in phase 1's main step.
    click(6, 1);
    QVERIFY(phase(0)->IsOpen(project().HeadAtRow(1)));
    QVERIFY(project().Modified);
    QCOMPARE(model()->columnCount(), 6);
    QCOMPARE(rowTexts(3),
             QStringList({QStringLiteral("Фазы"),
                          QStringLiteral("Ф1"),
                          QStringLiteral(">>"),
                          QStringLiteral(">>"),
                          QStringLiteral("Ф2"),
                          QStringLiteral(">>")}));
    for (int row : {5, 6}) {
        const QIcon mark = model()->index(row, 1).data(Qt::DecorationRole).value<QIcon>();
        QCOMPARE(rendered(mark), rendered(Images::conflictIcon()));
        QVERIFY(!model()->index(row, 4).data(Qt::DecorationRole).isValid());
    }
    QCOMPARE(page()->SelectedStepColumn(), 1);
    QVERIFY(view()->selectionModel()->isSelected(model()->index(6, 1)));
    QCOMPARE(view()->cellRect(0, 5), view()->cellRect(0, 1));

    // Clicking again closes it.
    click(6, 1);
    QVERIFY(!phase(0)->IsOpen(project().HeadAtRow(1)));
    QCOMPARE(model()->columnCount(), 9);
    QVERIFY(!model()->index(5, 1).data(Qt::DecorationRole).isValid());

    // The call panel's head cannot be switched.
    project().AddDirection(CallHeadType);
    m_window->ShowPage(Page::Phases);
    QCOMPARE(text(7, 0), QStringLiteral("3ТВП"));
    project().Modified = false;
    click(7, 5);
    QCOMPARE(page()->SelectedPhase(), phase(1));
    QVERIFY(!phase(1)->IsOpen(project().HeadAtRow(2)));
    QVERIFY(!project().Modified);
}

void PhasesPageTest::theMinimumSpinEdit()
{
    twoPhasesOfTwoVehicles();
    // A cycle in which phase 1 lasts 10 seconds: its minimum goes to 10.
    project().NewCycle();
    phase(0)->SetCycleTime(0, 10);
    phase(1)->SetCycleTime(0, 2);
    click(4, 1);
    auto *spin = qobject_cast<TvxIntSpin *>(view()->cellEditor()->editor());
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 10);
    QCOMPARE(spin->position(), 1);
    QCOMPARE(spin->suffix(), QStringLiteral("с"));
    QTRY_VERIFY(spin->edit()->hasFocus());

    QTest::keyClicks(spin->edit(), QStringLiteral("4"));
    QTest::keyClick(spin->edit(), Qt::Key_Return);
    QCOMPARE(phase(0)->MinTime(), 4);
    QVERIFY(project().Modified);
    // Later steps start later.
    QCOMPARE(rowTexts(2).mid(1),
             QStringList({QStringLiteral("0"),
                          QStringLiteral("4"),
                          QStringLiteral("10"),
                          QStringLiteral("11")}));
    QCOMPARE(text(4, 1), QStringLiteral("4"));
    // The arrows stop at the least cycle duration.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(spin->edit(), Qt::Key_Up);
    }
    QCOMPARE(phase(0)->MinTime(), 10);
    // Phase 2's minimum is bounded by its 2 seconds; the first editor goes.
    QPointer<TvxIntSpin> first = spin;
    click(4, 3);
    spin = qobject_cast<TvxIntSpin *>(view()->cellEditor()->editor());
    QVERIFY(spin && spin != first);
    QCOMPARE(spin->maximum(), 2);
    QTRY_VERIFY(first.isNull());
    // An intermediate step's duration is not edited.
    click(4, 2);
    QVERIFY(!view()->cellEditor()->isOpen());
    // The model refuses what the editor cannot offer.
    QVERIFY(!model()->setData(model()->index(4, 1), 11, Qt::EditRole));
    QVERIFY(!model()->setData(model()->index(4, 1), 0, Qt::EditRole));
    QVERIFY(!model()->setData(model()->index(4, 2), 3, Qt::EditRole));
    QCOMPARE(phase(0)->MinTime(), 10);
}

void PhasesPageTest::addAndDeleteThroughTheCommands()
{
    twoPhasesOfTwoVehicles();
    project().NewCycle();
    phase(1)->SetCycleTime(0, 9);

    // A copy of phase 2 just before it, selected.
    click(3, 3);
    TPhase *second = phase(1);
    action(Command::Plus)->trigger();
    QCOMPARE(project().PhaseCount(), 3);
    TPhase *copy = phase(1);
    QCOMPARE(phase(2), second);
    QCOMPARE(page()->SelectedPhase(), copy);
    QCOMPARE(page()->SelectedStepColumn(), 3);
    QVERIFY(copy->IsOpen(project().HeadAtRow(1)));
    QCOMPARE(copy->CycleTime(0), 9);
    QVERIFY(project().Modified);
    QCOMPARE(rowTexts(3).mid(1),
             QStringList({QStringLiteral("Ф1"),
                          QStringLiteral(">>"),
                          QStringLiteral("Ф2"),
                          QStringLiteral("Ф3"),
                          QStringLiteral(">>")}));

    // Deleting selects the next phase; the last one's neighbour is the one
    // before it.
    m_link.calls.clear();
    click(3, 3);
    action(Command::Minus)->trigger();
    QCOMPARE(project().PhaseCount(), 2);
    QCOMPARE(page()->SelectedPhase(), second);
    QCOMPARE(page()->SelectedStepColumn(), 3);
    action(Command::Minus)->trigger();
    QCOMPARE(project().PhaseCount(), 1);
    QCOMPARE(page()->SelectedPhase(), phase(0));
    QCOMPARE(page()->SelectedStepColumn(), 1);
    QVERIFY(!action(Command::Minus)->isEnabled());
    // The scheme editor never keeps a deleted phase.
    QCOMPARE(m_link.calls,
             QStringList(
                 {QStringLiteral("show 2"), QStringLiteral("show 2"), QStringLiteral("show 1")}));
}

void PhasesPageTest::twelvePhasesAtMost()
{
    for (int count = 1; count < Project::MaxPhaseCount; ++count) {
        QVERIFY(action(Command::Plus)->isEnabled());
        action(Command::Plus)->trigger();
    }
    QCOMPARE(project().PhaseCount(), 12);
    QVERIFY(!action(Command::Plus)->isEnabled());
    // The call phase would be a thirteenth.
    QVERIFY(!page()->callButton()->isEnabled());
    QVERIFY(!page()->callButton()->toolTip().isEmpty());
    QVERIFY(!model()->setCallSupport(true));
    QCOMPARE(project().DirectionCount(), 0);
    QVERIFY(!project().CallPhasesEnabled());
    // One fewer allows it again.
    action(Command::Minus)->trigger();
    QVERIFY(page()->callButton()->isEnabled());
    QVERIFY(action(Command::Plus)->isEnabled());
}

void PhasesPageTest::showDetailsKeepsThePhase()
{
    twoPhasesOfTwoVehicles();
    click(1, 3);
    QCOMPARE(page()->SelectedStepColumn(), 3);
    QTest::mouseClick(page()->detailsButton(), Qt::LeftButton);
    QVERIFY(page()->DetailsShown());
    QCOMPARE(page()->detailsButton()->text(), QStringLiteral("Свернуть промтакты"));
    QCOMPARE(page()->SelectedPhase(), phase(1));
    QCOMPARE(page()->SelectedStepColumn(), 5);
    QVERIFY(view()->selectionModel()->isSelected(model()->index(6, 5)));
    QTest::mouseClick(page()->detailsButton(), Qt::LeftButton);
    QCOMPARE(page()->detailsButton()->text(), QStringLiteral("Развернуть промтакты"));
    QCOMPARE(page()->SelectedStepColumn(), 3);
    // Viewing is no edit.
    QVERIFY(!project().Modified);
}

void PhasesPageTest::callSupportAddsAndRemovesTheCallDirection()
{
    twoPhasesOfTwoVehicles();
    auto *directions = qobject_cast<DirectionsPage *>(m_window->page(Page::Trends));
    QTest::mouseClick(page()->detailsButton(), Qt::LeftButton);
    QTest::mouseClick(page()->callButton(), Qt::LeftButton);
    QVERIFY(page()->CallSupport());
    QCOMPARE(page()->callButton()->text(), QStringLiteral("Отключить поддержку ТВП"));
    QCOMPARE(project().DirectionCount(), 3);
    QCOMPARE(project().HeadAtRow(2)->HeadType(), CallHeadType);
    QCOMPARE(project().PhaseCount(), 3);
    // The call phase is the last working phase with the call panel open.
    TPhase *call = phase(2);
    QVERIFY(call->IsOpen(project().HeadAtRow(1)));
    QVERIFY(call->IsOpen(project().HeadAtRow(2)));
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount + 3);
    QCOMPARE(text(7, 0), QStringLiteral("3ТВП"));
    QVERIFY(project().Modified);
    QCOMPARE(directions->SelectedTrendRow(), 2 + 2);
    QCOMPARE(m_link.calls, QStringList{QStringLiteral("add 2")});

    // "Рабочий" spans exactly the working columns, "ТВП" exactly the call
    // columns, whose numbers carry "*".
    const int work = project().WorkStepCount(true);
    const int callSteps = project().CallStepCount(true);
    QVERIFY(callSteps > 0);
    QCOMPARE(model()->columnCount(), 1 + work + callSteps);
    QCOMPARE(text(0, 1), QStringLiteral("Рабочий"));
    QCOMPARE(text(0, work + 1), QStringLiteral("ТВП"));
    QCOMPARE(view()->cellRect(0, work), view()->cellRect(0, 1));
    QVERIFY(view()->cellRect(0, work + 1) != view()->cellRect(0, work));
    QCOMPARE(view()->cellRect(0, work + callSteps), view()->cellRect(0, work + 1));
    for (int column = 1; column < model()->columnCount(); ++column) {
        QCOMPARE(text(1, column).endsWith(u'*'), column > work);
        QCOMPARE(model()->index(1, column).data(Qt::BackgroundRole).value<QColor>(),
                 column > work ? QColor(255, 255, 221) : QColor(234, 255, 234));
    }
    // The call phase is selected and deleted like any other while it is not
    // the only one.
    click(3, project().PhaseStepIndex(call, true) + 1);
    QCOMPARE(page()->SelectedPhase(), call);
    QVERIFY(!action(Command::Minus)->isEnabled());
    action(Command::Plus)->trigger();
    QCOMPARE(project().CallPhases().Count(), 4);
    QVERIFY(action(Command::Minus)->isEnabled());

    // Off: the call direction and the call phases go.
    project().Modified = false;
    m_link.calls.clear();
    QTest::mouseClick(page()->callButton(), Qt::LeftButton);
    QVERIFY(!page()->CallSupport());
    QCOMPARE(page()->callButton()->text(), QStringLiteral("Включить поддержку ТВП"));
    QCOMPARE(project().DirectionCount(), 2);
    QCOMPARE(project().PhaseCount(), 2);
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount + 2);
    QCOMPARE(model()->columnCount(), 1 + project().WorkStepCount(true));
    QVERIFY(project().Modified);
    QCOMPARE(directions->SelectedTrendRow(), 3);
    QCOMPARE(m_link.calls, QStringList({QStringLiteral("show none"), QStringLiteral("remove 2")}));
}

void PhasesPageTest::callSupportOffRemovesTheCallDirectionOnly()
{
    twoPhasesOfTwoVehicles();
    QTest::mouseClick(page()->callButton(), Qt::LeftButton);
    // A pedestrian direction behind the call panel stays.
    project().AddDirection(1);
    m_window->ShowPage(Page::Phases);
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount + 4);
    m_link.calls.clear();
    QTest::mouseClick(page()->callButton(), Qt::LeftButton);
    QCOMPARE(project().DirectionCount(), 3);
    QStringList kinds;
    for (const TTrendGroup *direction : project().Directions()) {
        kinds << direction->KindName();
    }
    QCOMPARE(kinds,
             QStringList({QStringLiteral("Транспортное"),
                          QStringLiteral("Транспортное"),
                          QStringLiteral("Пешеходное")}));
    QCOMPARE(text(7, 0), QStringLiteral("3П"));
    QCOMPARE(m_link.calls, QStringList{QStringLiteral("remove 2")});
}

void PhasesPageTest::callSupportOffForgetsTheCallPhase()
{
    twoPhasesOfTwoVehicles();
    QTest::mouseClick(page()->callButton(), Qt::LeftButton);
    TPhase *call = phase(2);
    click(3, project().PhaseStepIndex(call, false) + 1);
    QCOMPARE(page()->SelectedPhase(), call);
    m_link.calls.clear();
    QTest::mouseClick(page()->callButton(), Qt::LeftButton);
    QCOMPARE(page()->SelectedPhase(), nullptr);
    QCOMPARE(page()->SelectedStepColumn(), -1);
    QVERIFY(!view()->selectionModel()->hasSelection());
    QCOMPARE(m_link.calls, QStringList({QStringLiteral("show none"), QStringLiteral("remove 2")}));
}

void PhasesPageTest::directionsChangedElsewhere()
{
    twoPhasesOfTwoVehicles();
    click(3, 3);
    // The directions page deletes a direction, its timings change; shown
    // again, the page reads rows and steps anew and keeps its phase.
    m_window->ShowPage(Page::Trends);
    project().HeadAtRow(1)->SetTiming(TrendState::GreenFlashing, 9);
    project().DeleteDirection(0);
    m_window->ShowPage(Page::Phases);
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount + 1);
    QCOMPARE(model()->columnCount(), 1 + project().TotalStepCount(false));
    QCOMPARE(page()->SelectedPhase(), phase(1));
    QCOMPARE(page()->SelectedStepColumn(), project().PhaseStepIndex(phase(1), false) + 1);
    QCOMPARE(rowTexts(4).mid(1), strings({"1", "2", "1", "9"}));
    // A new project selects its only phase again.
    m_window->newProjectReset();
    QCOMPARE(page()->SelectedPhase(), project().WorkPhases().first());
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount);
}

void PhasesPageTest::stepTextsFitTheirCells()
{
    twoPhasesOfTwoVehicles();
    QTest::mouseClick(page()->callButton(), Qt::LeftButton);
    QFont font = m_window->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    m_window->setFont(font);
    m_window->ShowPage(Page::Phases);
    verifyTextsFit();
    // The buttons show their captions whole and the grid stays below them.
    for (const QPushButton *button : {page()->detailsButton(), page()->callButton()}) {
        QVERIFY(button->width() >= button->sizeHint().width());
    }
    QVERIFY(view()->geometry().top() > page()->callButton()->geometry().bottom());
}

void PhasesPageTest::aLongerMinimumWidensTheColumns()
{
    // Widely spaced letters: "1" fits the drawn width, "255" does not.
    QFont font = m_window->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 14);
    m_window->setFont(font);
    twoPhasesOfTwoVehicles();
    verifyTextsFit();
    const int narrow = view()->cellRect(4, 1).width();
    // As the spin edit sets it: the minimum and the later start times widen
    // their columns at once.
    QVERIFY(model()->setData(model()->index(4, 1), 255, Qt::EditRole));
    QCOMPARE(text(4, 1), QStringLiteral("255"));
    QVERIFY(view()->cellRect(4, 1).width() > narrow);
    verifyTextsFit();
}

void PhasesPageTest::verifyTextsFit()
{
    const QFont stepFont = StepColumns::stepFont().resolve(view()->font());
    for (int row = 1; row < model()->rowCount(); ++row) {
        for (int column = 0; column < model()->columnCount(); ++column) {
            const QModelIndex cell = model()->index(row, column);
            const QFontMetrics metrics(cell.data(Qt::FontRole).isValid() ? stepFont
                                                                         : view()->font());
            const QString shown = cell.data().toString();
            QVERIFY2(metrics.horizontalAdvance(shown) + 2 <= view()->cellRect(row, column).width(),
                     qPrintable(QStringLiteral("%1 in row %2").arg(shown).arg(row)));
        }
    }
}

} // namespace Rlg

QTEST_MAIN(Rlg::PhasesPageTest)
#include "phasespage_test.moc"
