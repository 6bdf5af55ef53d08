/*
 * Shared helpers for the window tests: a small catalogue, a main window over a temporary folder,
 * ready-made project contents and ways to work dialogs and tables. The window fixture puts the
 * first two together and takes them apart in the right order. Dialog checks go through a timer,
 * since an open modal dialog blocks the test that opened it.
 */
#include "uitestsupport.h"

#include "ui/mainwindow.h"

#include "core/model/catalogue.h"
#include "core/model/headtypes.h"
#include "core/model/project.h"
#include "core/model/tintegerlist.h"
#include "core/model/tmodel.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <initializer_list>

namespace Rlg {

namespace {

TIntegerList codes(std::initializer_list<int> values)
{
    TIntegerList list;
    for (int value : values) {
        list.Add(value);
    }
    return list;
}

// Calls itself through a timer until a modal dialog is up, then runs the check once. The lambda
// copies the check, because this call has returned by the time the timer fires.
void pollForModal(const std::function<void(QWidget *)> &check, int attemptsLeft)
{
    if (QWidget *dialog = QApplication::activeModalWidget()) {
        check(dialog);
        return;
    }
    if (attemptsLeft > 0) {
        QTimer::singleShot(20, [check, attemptsLeft] { pollForModal(check, attemptsLeft - 1); });
    } else {
        // Giving up only leaves a warning; the check is then never run.
        qWarning("no modal dialog opened");
    }
}

} // namespace

std::unique_ptr<Catalogue> testCatalogue(CatalogueSwitches switches)
{
    auto catalogue = std::make_unique<Catalogue>();
    catalogue->Settings.MultiCascade = switches.MultiCascade;
    catalogue->Settings.UseYearPlan = switches.UseYearPlan;
    catalogue->Settings.UseCollisions = switches.UseCollisions;
    catalogue->Settings.AllRedTime = switches.AllRedTime;
    // Each code is a single bit and none is used twice: the three lists hold 3 + 3 + 2 = 8 codes
    // and fill 0xff. The second model has 6 + 6 + 4 = 16 and fills 0xffff.
    catalogue->Models.Add(std::make_unique<TModel>(QStringLiteral("РЛГ-3/8"),
                                                   0,
                                                   codes({0x1, 0x2, 0x4}),
                                                   codes({0x20, 0x40, 0x80}),
                                                   codes({0x8, 0x10}),
                                                   1,
                                                   3));
    catalogue->Models.Add(
        std::make_unique<TModel>(QStringLiteral("РЛГ-3/16"),
                                 0,
                                 codes({0x1, 0x2, 0x4, 0x8, 0x10, 0x20}),
                                 codes({0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000}),
                                 codes({0x40, 0x80, 0x100, 0x200}),
                                 2,
                                 3));
    return catalogue;
}

// Both paths lie inside the temporary folder, so it has to live as long as anything that uses the
// result.
ProgramFolder programFolderIn(const QTemporaryDir &dir)
{
    return ProgramFolder(dir.path(), {}, dir.filePath(QStringLiteral("config")));
}

// The window is built from the catalogue and the folder. Members are initialised in the order of
// their declaration, not of this list, so both must be declared before the window.
ShownMainWindow::ShownMainWindow(CatalogueSwitches switches)
    : catalogue(testCatalogue(switches))
    , window(new MainWindow(*catalogue, programFolderIn(dir)))
{
    window->show();
    window->activateWindow();
}

ShownMainWindow::~ShownMainWindow()
{
    // Cleared first, so the window closes with a project that counts as unchanged.
    window->project().Modified = false;
    window->close();
    // Deleted in the body, before the members are destroyed: the window was given a reference to
    // the catalogue.
    delete window;
}

void addTwoPhasesOfAVehicle(Project &project)
{
    TTrend *head = project.HeadAtRow(project.AddDirection(0));
    head->SetTiming(TrendState::GreenFlashing, 4);
    head->SetTiming(TrendState::Yellow, 2);
    head->SetTiming(TrendState::AdvanceRed, 0);
    head->SetTiming(TrendState::RedYellow, 2);
    head->SetTiming(TrendState::AdvanceGreen, 0);
    // Needs a project that already has a work phase. The head is opened in that first one only;
    // the phase added next is left as AddWorkPhase makes it.
    project.WorkPhases().first()->SetOpen(head, true);
    project.AddWorkPhase();
}

TTrendGroup *wireToNewDirection(Project &project, TControllerOutput *output)
{
    TTrendGroup *direction = project.HeadAtRow(project.AddDirection(3))->Direction();
    direction->Head(0)->SetOutput(2, output);
    return direction;
}

// Returns at once, so call it before the code that opens the dialog. The first look comes when an
// event loop next runs, followed by up to 250 more at 20 ms, about 5 seconds.
void whenModalOpens(std::function<void(QWidget *dialog)> check)
{
    QTimer::singleShot(0, [check = std::move(check)] { pollForModal(check, 250); });
}

void clickCell(QAbstractItemView *view, int row, int column, Qt::MouseButton button)
{
    const QModelIndex index = view->model()->index(row, column);
    // Scrolled into view first, because visualRect gives viewport coordinates and a click outside
    // the viewport would miss the cell.
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    QVERIFY(view->viewport()->rect().contains(cell.center()));
    QTest::mouseClick(view->viewport(), button, {}, cell.center());
}

// Gives one entry per column; a cell without data becomes an empty string, so positions in the
// list match the columns.
QStringList rowTexts(const QAbstractItemModel *model, int row)
{
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column) {
        texts << model->index(row, column).data().toString();
    }
    return texts;
}

} // namespace Rlg
