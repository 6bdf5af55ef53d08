#include "ui/pages/cyclespage.h"

#include "ui/controls/tvxintedit.h"
#include "ui/controls/tvxintspin.h"
#include "ui/grid/celleditor.h"
#include "ui/grid/gridroles.h"
#include "ui/grid/gridview.h"
#include "ui/images.h"
#include "ui/mainwindow.h"
#include "ui/pages/cyclesgridmodel.h"
#include "ui/pages/phasespage.h"

#include "uitestsupport.h"

#include "core/model/catalogue.h"
#include "core/model/headtypes.h"
#include "core/model/project.h"
#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLineEdit>
#include <QTest>

namespace Rlg {

using Model = CyclesGridModel;
using Page = MainWindow::Page;

namespace {

QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts) {
        list << QString::fromUtf8(text);
    }
    return list;
}

// Types text of any script, one key press per character.
void type(QWidget *widget, const QString &text)
{
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), {});
    }
}

} // namespace

// The cycles page in the main window, driven as a user drives it: clicks on
// the grid's cells, the window's add and delete commands and typing into the
// in-place editors; its model runs under the item-model tester.
//
// The fixture: a vehicle direction whose closing goes green flashing 4,
// yellow 2, and whose opening red with yellow 2, and two working phases,
// the head open in the first; so each transition is one collapsed step of
// 4 and 2 seconds.
class CyclesPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aNewProjectShowsTheHeaderRows();
    void addingCycles();
    void addingACycleClosesTheOpenEditor();
    void startTimesFollowTheSelectedCycle();
    void theDurationSpinEdit();
    void theMinimumSpinEditSelectsThePhase();
    void theNameEditor();
    void aCycleChosenByADayPlanStays();
    void deletingKeepsTheSelectionInTheRows();
    void phasesChangedElsewhere();

private:
    CyclesPage *page() const;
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
    void addCycles(int count);
    void twoPhasesOfAVehicle();

    std::unique_ptr<ShownMainWindow> m_shown;
    MainWindow *m_window = nullptr;
};

void CyclesPageTest::init()
{
    m_shown = std::make_unique<ShownMainWindow>();
    m_window = m_shown->window;
    new QAbstractItemModelTester(model(),
                                 QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_window->ShowPage(Page::Cycles);
    project().Modified = false;
}

void CyclesPageTest::cleanup()
{
    m_shown.reset();
}

CyclesPage *CyclesPageTest::page() const
{
    return qobject_cast<CyclesPage *>(m_window->page(Page::Cycles));
}

void CyclesPageTest::addCycles(int count)
{
    for (int i = 0; i < count; ++i) {
        QVERIFY(action(Command::Plus)->isEnabled());
        action(Command::Plus)->trigger();
    }
}

void CyclesPageTest::twoPhasesOfAVehicle()
{
    addTwoPhasesOfAVehicle(project());
    m_window->ShowPage(Page::Cycles);
    project().Modified = false;
}

void CyclesPageTest::aNewProjectShowsTheHeaderRows()
{
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount);
    QCOMPARE(model()->columnCount(), 2);
    QCOMPARE(view()->fixedRowCount(), 0);
    QCOMPARE(page()->SelectedCycleRow(), -1);
    QCOMPARE(rowTexts(0), strings({"Цикл", "Рабочий"}));
    QCOMPARE(rowTexts(1), strings({"Такт", "1"}));
    QCOMPARE(rowTexts(3), strings({"Фазы", "Ф1"}));
    QCOMPARE(rowTexts(4), strings({"Tmin (1 с)", "1"}));
    QCOMPARE(model()->index(4, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(239, 234, 255));
    QCOMPARE(action(Command::Plus)->toolTip(), QStringLiteral("Новый цикл"));
    QCOMPARE(action(Command::Minus)->toolTip(), QStringLiteral("Удалить цикл"));
    QVERIFY(action(Command::Plus)->isEnabled());
    QVERIFY(!action(Command::Minus)->isEnabled());
    // The caption column is wider than the step columns.
    QVERIFY(view()->columnWidth(0) > 3 * view()->columnWidth(1));
}

void CyclesPageTest::addingCycles()
{
    twoPhasesOfAVehicle();
    addCycles(2);
    QCOMPARE(project().CycleCount(), 2);
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount + 2);
    QCOMPARE(view()->fixedRowCount(), Model::HeaderRowCount);
    QVERIFY(project().Modified);
    // The new cycle's row is selected, every cell of it.
    QCOMPARE(page()->SelectedCycleRow(), 6);
    for (int column = 0; column < model()->columnCount(); ++column) {
        QVERIFY(view()->selectionModel()->isSelected(model()->index(6, column)));
        QVERIFY(!view()->selectionModel()->isSelected(model()->index(5, column)));
    }
    QVERIFY(action(Command::Minus)->isEnabled());
    // Collapsed steps: phase 1, its transition, phase 2, its transition; a
    // new cycle gives every phase its minimum.
    QCOMPARE(rowTexts(1), strings({"Такт", "1", "2…3", "4", "5"}));
    QCOMPARE(rowTexts(4), strings({"Tmin (8 с)", "1", "4", "1", "2"}));
    QCOMPARE(rowTexts(6), strings({"Новый цикл (#2) (8 с)", "1", "4", "1", "2"}));
    // Main steps on the grid's own colour; the caption too.
    QVERIFY(!model()->index(6, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model()->index(6, 1).data(Qt::BackgroundRole).isValid());
    QCOMPARE(model()->index(6, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(234, 255, 234));
    QVERIFY(!model()->index(6, 0).data(Qt::DecorationRole).isValid());
}

void CyclesPageTest::addingACycleClosesTheOpenEditor()
{
    // The duration editor on the first cycle's row goes when the new cycle
    // takes the selection.
    twoPhasesOfAVehicle();
    addCycles(1);
    click(5, 1);
    QVERIFY(view()->cellEditor()->isOpen());
    addCycles(1);
    QCOMPARE(page()->SelectedCycleRow(), 6);
    QVERIFY(!view()->cellEditor()->isOpen());
    QCOMPARE(project().CycleCount(), 2);
}

void CyclesPageTest::startTimesFollowTheSelectedCycle()
{
    twoPhasesOfAVehicle();
    addCycles(2);
    phase(0)->SetCycleTime(0, 10);
    phase(0)->SetCycleTime(1, 20);
    project().Modified = false;
    // Minimum durations until a cycle row is clicked.
    click(2, 1);
    QCOMPARE(page()->SelectedCycleRow(), -1);
    QCOMPARE(rowTexts(2), strings({"Время", "0", "1", "5", "6"}));
    click(5, 2);
    QCOMPARE(page()->SelectedCycleRow(), 5);
    QCOMPARE(rowTexts(2), strings({"Время", "0", "10", "14", "15"}));
    QVERIFY(!view()->cellEditor()->isOpen());
    click(6, 0, Qt::RightButton);
    QCOMPARE(rowTexts(2), strings({"Время", "0", "20", "24", "25"}));
    QVERIFY(!view()->cellEditor()->isOpen());
    // The "Tmin" row is a row of its own: minimum durations.
    click(4, 2);
    QCOMPARE(page()->SelectedCycleRow(), 4);
    QCOMPARE(rowTexts(2), strings({"Время", "0", "1", "5", "6"}));
    QVERIFY(!action(Command::Minus)->isEnabled());
    click(0, 0);
    QCOMPARE(page()->SelectedCycleRow(), -1);
    QVERIFY(!view()->selectionModel()->hasSelection());
    QVERIFY(!project().Modified);
}

void CyclesPageTest::theDurationSpinEdit()
{
    twoPhasesOfAVehicle();
    addCycles(1);
    phase(1)->SetMinTime(3);
    project().Modified = false;
    click(5, 3);
    auto *spin = qobject_cast<TvxIntSpin *>(view()->cellEditor()->editor());
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 3);
    QCOMPARE(spin->maximum(), 255);
    QCOMPARE(spin->position(), 3);
    QCOMPARE(spin->suffix(), QStringLiteral("с"));
    QTRY_VERIFY(spin->edit()->hasFocus());
    QTest::keyClicks(spin->edit(), QStringLiteral("30"));
    QTest::keyClick(spin->edit(), Qt::Key_Return);
    QCOMPARE(phase(1)->CycleTime(0), 30);
    QVERIFY(project().Modified);
    QCOMPARE(rowTexts(5), strings({"Новый цикл (#1) (37 с)", "1", "4", "30", "2"}));
    QCOMPARE(rowTexts(2), strings({"Время", "0", "1", "5", "35"}));
    // The model keeps a duration within the phase's minimum and 255.
    QVERIFY(!model()->setData(model()->index(5, 3), 2, Qt::EditRole));
    QVERIFY(!model()->setData(model()->index(5, 3), 256, Qt::EditRole));
    QVERIFY(!model()->setData(model()->index(5, 2), 5, Qt::EditRole));
    QCOMPARE(phase(1)->CycleTime(0), 30);
    // An intermediate step's column opens nothing; the editor goes.
    QPointer<TvxIntSpin> editor = spin;
    click(5, 4);
    QCOMPARE(page()->SelectedCycleRow(), 5);
    QVERIFY(!view()->cellEditor()->isOpen());
    QTRY_VERIFY(editor.isNull());
}

void CyclesPageTest::theMinimumSpinEditSelectsThePhase()
{
    twoPhasesOfAVehicle();
    addCycles(2);
    phase(1)->SetCycleTime(0, 6);
    phase(1)->SetCycleTime(1, 9);
    // The phases page is made for the click when it was not shown yet.
    QVERIFY(!m_window->isPageBuilt(Page::Phases));
    click(4, 3);
    QVERIFY(m_window->isPageBuilt(Page::Phases));
    auto *phases = qobject_cast<PhasesPage *>(m_window->page(Page::Phases));
    QCOMPARE(phases->SelectedPhase(), phase(1));
    auto *spin = qobject_cast<TvxIntSpin *>(view()->cellEditor()->editor());
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 6);
    QTRY_VERIFY(spin->edit()->hasFocus());
    QTest::keyClick(spin->edit(), Qt::Key_PageUp);
    QTest::keyClick(spin->edit(), Qt::Key_Up);
    QTest::keyClick(spin->edit(), Qt::Key_Up);
    QCOMPARE(phase(1)->MinTime(), 4);
    QCOMPARE(rowTexts(4).first(), QStringLiteral("Tmin (11 с)"));
    // The durations stay: none lies below the largest minimum offered.
    QCOMPARE(text(5, 3), QStringLiteral("6"));
    QCOMPARE(text(6, 3), QStringLiteral("9"));
    QVERIFY(project().Modified);
    // The phases page shows it selected.
    m_window->ShowPage(Page::Phases);
    QCOMPARE(phases->SelectedStepColumn(), 3);
}

void CyclesPageTest::theNameEditor()
{
    addCycles(2);
    project().Modified = false;
    click(5, 0);
    auto *edit = qobject_cast<QLineEdit *>(view()->cellEditor()->editor());
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("Новый цикл"));
    QCOMPARE(edit->selectedText(), edit->text());
    QCOMPARE(edit->maxLength(), 40);
    QTRY_VERIFY(edit->hasFocus());
    type(edit, QStringLiteral("Утро"));
    QCOMPARE(project().CycleByIndex(0)->Name, QStringLiteral("Утро"));
    QVERIFY(project().Modified);
    QCOMPARE(text(5, 0), QStringLiteral("Утро (#1) (1 с)"));
    // Forty characters at most.
    type(edit, QString(50, u'ж'));
    QCOMPARE(project().CycleByIndex(0)->Name.size(), 40);
    QVERIFY(!model()->setData(model()->index(5, 0), QString(41, u'ж'), Qt::EditRole));
    // Clicking elsewhere closes it; the "Tmin" caption has no editor.
    click(4, 0);
    QVERIFY(!view()->cellEditor()->isOpen());
    QCOMPARE(page()->SelectedCycleRow(), 4);
}

void CyclesPageTest::aCycleChosenByADayPlanStays()
{
    addCycles(2);
    TDayPlan *plan = project().DayPlanByIndex(0);
    plan->SetEntryCycle(0, project().CycleByIndex(0));
    m_window->ShowPage(Page::Cycles);
    const QModelIndex caption = model()->index(5, 0);
    QCOMPARE(caption.data(Qt::DecorationRole).value<QIcon>().pixmap(11, 11).toImage(),
             Images::anchorIcon(Images::Anchor::UsedPlan).pixmap(11, 11).toImage());
    QCOMPARE(caption.data(GridRole::ImageMarginRole).toInt(), 3);
    QVERIFY(!model()->index(6, 0).data(Qt::DecorationRole).isValid());
    click(5, 0);
    QVERIFY(!action(Command::Minus)->isEnabled());
    click(6, 0);
    QVERIFY(action(Command::Minus)->isEnabled());
    // Once no entry chooses it, it can go.
    plan->SetEntryCycle(0, project().CycleOS());
    click(5, 0);
    QVERIFY(!caption.data(Qt::DecorationRole).isValid());
    QVERIFY(action(Command::Minus)->isEnabled());
}

void CyclesPageTest::deletingKeepsTheSelectionInTheRows()
{
    twoPhasesOfAVehicle();
    addCycles(3);
    for (int cycle = 0; cycle < 3; ++cycle) {
        project().CycleByIndex(cycle)->Name = QStringLiteral("Ц%1").arg(cycle + 1);
        phase(0)->SetCycleTime(cycle, quint8(10 + cycle));
    }
    // The middle one: its row now holds the third, renumbered.
    click(6, 1);
    QVERIFY(view()->cellEditor()->isOpen());
    project().Modified = false;
    action(Command::Minus)->trigger();
    QCOMPARE(project().CycleCount(), 2);
    QVERIFY(project().Modified);
    QVERIFY(!view()->cellEditor()->isOpen());
    QCOMPARE(page()->SelectedCycleRow(), 6);
    QCOMPARE(text(6, 0), QStringLiteral("Ц3 (#2) (19 с)"));
    QCOMPARE(text(6, 1), QStringLiteral("12"));
    QCOMPARE(rowTexts(2), strings({"Время", "0", "12", "16", "17"}));
    // The last one: the new last row.
    action(Command::Minus)->trigger();
    QCOMPARE(page()->SelectedCycleRow(), 5);
    QCOMPARE(text(5, 0), QStringLiteral("Ц1 (#1) (17 с)"));
    // The only one: nothing selected, no fixed rows.
    action(Command::Minus)->trigger();
    QCOMPARE(project().CycleCount(), 0);
    QCOMPARE(page()->SelectedCycleRow(), -1);
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount);
    QCOMPARE(view()->fixedRowCount(), 0);
    QVERIFY(!action(Command::Minus)->isEnabled());
    QCOMPARE(rowTexts(2), strings({"Время", "0", "1", "5", "6"}));
}

void CyclesPageTest::phasesChangedElsewhere()
{
    twoPhasesOfAVehicle();
    addCycles(1);
    // The phases page adds a phase and a direction's timing changes; shown
    // again, the page reads its steps anew.
    m_window->ShowPage(Page::Phases);
    project().InsertPhaseCopy(phase(0));
    project().HeadAtRow(0)->SetTiming(TrendState::GreenFlashing, 7);
    m_window->ShowPage(Page::Cycles);
    QCOMPARE(model()->columnCount(), 1 + project().TotalStepCount(false));
    QCOMPARE(rowTexts(3), strings({"Фазы", "Ф1", "Ф2", ">>", "Ф3", ">>"}));
    QCOMPARE(rowTexts(5), strings({"Новый цикл (#1) (12 с)", "1", "1", "7", "1", "2"}));
    QCOMPARE(page()->SelectedCycleRow(), 5);
    // A new project has no cycles and nothing selected.
    m_window->newProjectReset();
    QCOMPARE(model()->rowCount(), Model::HeaderRowCount);
    QCOMPARE(page()->SelectedCycleRow(), -1);
}

} // namespace Rlg

QTEST_MAIN(Rlg::CyclesPageTest)
#include "cyclespage_test.moc"
