#pragma once

// Helpers shared by the UI tests.

#include "core/io/programfolder.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QAbstractItemView;
class QWidget;

namespace Rlg {

class Catalogue;
class MainWindow;
class Project;
class TTrendGroup;
struct TControllerOutput;

struct CatalogueSwitches
{
    bool MultiCascade = true;
    bool UseYearPlan = true;
    bool UseCollisions = true;
    quint8 AllRedTime = 3;
};

// Two models: "РЛГ-3/8" (ID 1: red 1, 2, 4; yellow 8, 10; green 20, 40, 80)
// and "РЛГ-3/16" (ID 2: 6 red, 4 yellow, 6 green).
std::unique_ptr<Catalogue> testCatalogue(CatalogueSwitches switches = {});

// A program folder in a temporary directory (nothing beside the program
// unless a test puts it there).
ProgramFolder programFolderIn(const QTemporaryDir &dir);

// A main window over testCatalogue(switches), its program folder in a
// temporary directory, shown and asked to become active (tests wait for
// that). Destroying the fixture closes the window without asking.
struct ShownMainWindow
{
    explicit ShownMainWindow(CatalogueSwitches switches = {});
    ~ShownMainWindow();
    Q_DISABLE_COPY_MOVE(ShownMainWindow)

    QTemporaryDir dir;
    std::unique_ptr<Catalogue> catalogue;
    MainWindow *window;
};

// A new arrow direction of the project, its green slot wired to output.
TTrendGroup *wireToNewDirection(Project &project, TControllerOutput *output);

// A vehicle head open in the first of two working phases, its closing green
// flashing 4 and yellow 2, its opening red with yellow 2: each transition is
// one collapsed step of 4 and 2 seconds.
void addTwoPhasesOfAVehicle(Project &project);

// Scrolls the cell of a grid into view and clicks its centre.
void clickCell(QAbstractItemView *view, int row, int column, Qt::MouseButton button);

// The display texts of one row of a model, column by column.
QStringList rowTexts(const QAbstractItemModel *model, int row);

// Runs check on the modal dialog that the next action opens, then lets
// check close it; fails the test when none opens within a few seconds.
void whenModalOpens(std::function<void(QWidget *dialog)> check);

} // namespace Rlg
