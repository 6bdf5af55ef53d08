/*
 * Drives the scheme editor window the way a user and the directions page would, and checks that
 * the project, the tree, the canvas and the property page stay in step. Each test starts with a
 * fresh project and a newly shown window, so no direction or object carries over. Directions go
 * into the project and are then announced to the follower, objects are made on the focused row,
 * and mouse and key events go to the widgets. Results are read back from the scheme's rows, the
 * tree's current node, the canvas selection and the rowFocused signal. Several tests clear
 * Modified after their set-up, because creating objects sets it too.
 */
#include "ui/scheme/schemeform.h"

#include "ui/controls/tvxintspin.h"
#include "ui/layoutmetrics.h"
#include "ui/scheme/schemecurvesmenu.h"
#include "ui/scheme/schemetreemodel.h"
#include "ui/scheme/tvxcrscheme.h"

#include "uitestsupport.h"

#include "core/io/json/projectjsonreader.h"
#include "core/io/profile/cataloguereader.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tphase.h"
#include "core/scheme/gifcodec.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemecolors.h"
#include "core/scheme/schemefollower.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxarrowpoint.h"
#include "core/scheme/tvxtrendlabel.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace Rlg {

namespace {

using Level = SchemeTreeModel::Level;
using Command = SchemeForm::Command;

// Head types handed to Project::AddDirection. The vehicle and pedestrian directions take one row
// each here, while TramLeft takes three, so the row numbers in the tests depend on which types
// were added before.
constexpr int Vehicle = 0;
constexpr int Pedestrian = 1;
constexpr int TramLeft = 4;

} // namespace

// The scheme editor window over a real project, through the scheme link the
// pages use, its commands and menus, the tree and the canvas.
class SchemeFormTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after every test function, and again for every data row
    // of newObjects.
    void init();
    void cleanup();

    void layoutAndCommands();
    void directionRowsFollowTheProject();
    void removingATramTakesExactlyItsRows();
    void focusRowAndTheEcho();
    // Qt Test pairs the table with the test by name: newObjects runs once per row that
    // newObjects_data adds, so the two names must change together.
    void newObjects_data();
    void newObjects();
    void newTrajectoryNeedsAFocusedRow();
    void canvasAndTreeFollowEachOther();
    void ctrlDragCopyJoinsTheRow();
    void insertCopyCommand();
    void deletingFromTheTreeAndTheCanvas();
    void pointCommandsAndTheirEnabling();
    void zOrderMovesTheNode();
    void collapsingTheFocusedBranchFocusesIt();
    void dragAndDropInTheTree();
    void propertyPage();
    void showPhase();
    void labelTextsFollowRenumbering();
    void planPicture();
    void clearScheme();
    void foldingTheEditor();
    void zoomResizesTheWindowAndKeepsTheScheme();
    void exampleProject();

private:
    // Adds a direction to the project and tells the window, as the
    // directions page does; returns its first row.
    int addDirection(int headType);
    // Accepts any row of a direction, not just its first; the rest of that direction's rows go
    // with it.
    void deleteDirectionAtRow(int row);
    // Leaves the new object selected on the canvas and its node focused in the tree, so a later
    // step that needs another selection has to make it explicitly.
    TvxSchemeObject *newObject(int row, int tag);
    // These shortcuts read through m_form and m_project at each call, so they hold good only
    // between init and cleanup.
    QModelIndex current() const { return m_form->tree()->currentIndex(); }
    SchemeTreeModel *model() const { return m_form->model(); }
    TvxCRScheme *canvas() const { return m_form->canvas(); }
    Scheme &scheme() const { return m_project->scheme(); }
    QAction *action(Command command) const { return m_form->action(command); }
    // Points are in scheme pixels, not widget pixels, so the same coordinates work at every zoom.
    void mouse(QEvent::Type type,
               QPoint p,
               Qt::MouseButton button,
               Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<Project> m_project;
    // Owned by hand: created in init and deleted in cleanup, where it has to go before the project
    // it points at.
    SchemeForm *m_form = nullptr;
    // Messages the form reports through the reporter set in init. The test object outlives the
    // single tests, so init empties the list.
    QStringList m_errors;
};

void SchemeFormTest::init()
{
    m_catalogue = testCatalogue();
    m_project = std::make_unique<Project>();
    m_project->AddController(m_catalogue->Models.Items(1));
    m_form = new SchemeForm;
    // Collecting the messages lets a test count them with no message box to wait for.
    m_form->setErrorReporter([this](const QString &message) { m_errors << message; });
    m_form->setProject(m_project.get());
    // Checks the model's signals and indexes for consistency after each change and fails the
    // running test on a violation. As a child of the form it is deleted along with it.
    new QAbstractItemModelTester(model(),
                                 QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 m_form);
    m_form->show();
    m_form->activateWindow();
    // Keyboard focus and shortcuts work only in an active window, and many tests send keys, so
    // nothing starts before the activation has arrived.
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    // planPicture expects exactly one message, so anything reported by earlier tests or by the
    // set-up must not count.
    m_errors.clear();
}

void SchemeFormTest::cleanup()
{
    // The form goes first because it was given a raw pointer to the project; the project and then
    // the catalogue follow.
    delete m_form;
    m_form = nullptr;
    m_project.reset();
    m_catalogue.reset();
}

int SchemeFormTest::addDirection(int headType)
{
    // The project has to know the direction before the follower adds its rows, since the row
    // passed on is the one the project has just returned.
    const int row = m_project->AddDirection(headType);
    m_form->follower()->AddDirectionRows(row);
    return row;
}

void SchemeFormTest::deleteDirectionAtRow(int row)
{
    // The reverse order of adding: the follower drops the rows while the direction still exists in
    // the project, and only then does the project delete it.
    m_form->follower()->RemoveDirectionRows(row);
    m_project->DeleteDirectionAtRow(row);
    // Delivers events still queued in the window, so that the caller's checks see the settled
    // state.
    QCoreApplication::processEvents();
}

TvxSchemeObject *SchemeFormTest::newObject(int row, int tag)
{
    // NewObject works on the focused row, so the focus has to be set first. Tags 1 to 14 make
    // trajectories, 15 makes a label.
    m_form->follower()->FocusRow(row);
    m_form->NewObject(tag);
    return canvas()->SelectedObject();
}

void SchemeFormTest::mouse(QEvent::Type type,
                           QPoint p,
                           Qt::MouseButton button,
                           Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers modifiers)
{
    const double zoom = canvas()->zoom();
    // Aims at the middle of the enlarged scheme pixel, so that rounding cannot land on a
    // neighbour. At zoom 2 the scheme point (10, 30) becomes the widget position (21, 61).
    const QPointF local((p.x() + 0.5) * zoom, (p.y() + 0.5) * zoom);
    QMouseEvent event(type, local, canvas()->mapToGlobal(local), button, buttons, modifiers);
    // sendEvent delivers the event before it returns, so the caller can check the result on the
    // next line.
    QCoreApplication::sendEvent(canvas(), &event);
}

void SchemeFormTest::drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    // A move without buttons comes first, as with a real mouse that reaches the spot before it
    // presses. With from equal to to the whole sequence is a plain click.
    mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
    // The buttons argument is the state after the event, hence NoButton on release although the
    // left button caused it.
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
}

void SchemeFormTest::layoutAndCommands()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Схема движения"));
    QVERIFY(m_form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(canvas()->size(), QSize(200, 200));
    // The editor on the left, the canvas, the buttons on the right.
    QVERIFY(m_form->editorPanel()->x() < canvas()->mapTo(m_form, QPoint()).x());
    // Both positions are mapped to the window, because the button and the canvas may sit in
    // different parent widgets and their own x values could not be compared.
    QVERIFY(m_form->button(Command::HideScheme)->mapTo(m_form, QPoint()).x()
            > canvas()->mapTo(m_form, QPoint()).x());
    QVERIFY(m_form->width() >= 515);

    // Hint and shortcut expected for each command; an empty sequence means that the command must
    // have no shortcut. Delete appears twice, for MinusCurve and for DeleteCurve, and
    // deletingFromTheTreeAndTheCanvas shows the two apart by keyboard focus.
    const struct
    {
        Command command;
        QString hint;
        QKeySequence shortcut;
    } expected[] = {
        {Command::SchemeEdit,
         QStringLiteral("Скрыть редактор"),
         QKeySequence(QStringLiteral("Ctrl+E"))},
        {Command::LoadScheme, QStringLiteral("Загрузить план перекрестка"), {}},
        {Command::ClearScheme, QStringLiteral("Очичтить план перекрестка"), {}},
        {Command::PlusCurve, QStringLiteral("Новая траектория"), {}},
        {Command::MinusCurve, QStringLiteral("Удалить траекторию"), QKeySequence(Qt::Key_Delete)},
        {Command::HideScheme, QStringLiteral("Закрыть"), {}},
        {Command::InsertPoint,
         QStringLiteral("Вставить точку"),
         QKeySequence(QStringLiteral("Ctrl+Shift+Ins"))},
        {Command::DeletePoint,
         QStringLiteral("Удалить точку"),
         QKeySequence(QStringLiteral("Ctrl+Shift+Del"))},
        {Command::CurveToFront, QStringLiteral("На передний план"), QKeySequence(Qt::Key_Home)},
        {Command::CurveToEnd, QStringLiteral("На задний план"), QKeySequence(Qt::Key_End)},
        {Command::DeleteCurve, QStringLiteral("Удалить объект"), QKeySequence(Qt::Key_Delete)},
        {Command::InsertCopy, QStringLiteral("Вставить копию"), QKeySequence(Qt::Key_Insert)},
        {Command::Reverse, QStringLiteral("Реверс"), QKeySequence(Qt::Key_F5)},
        {Command::FlipVertical,
         QStringLiteral("Отразить вертикально"),
         QKeySequence(Qt::Key_PageUp)},
        {Command::FlipHorizontal,
         QStringLiteral("Отразить горизонтально"),
         QKeySequence(Qt::Key_PageDown)},
    };
    for (const auto &e : expected) {
        QCOMPARE(action(e.command)->text(), e.hint);
        QCOMPARE(action(e.command)->shortcut(), e.shortcut);
    }
    // The six buttons, 30 by 30.
    const int side = LayoutMetrics(m_form).scaled(30);
    for (const Command command : {Command::SchemeEdit, Command::HideScheme}) {
        QCOMPARE(m_form->button(command)->size(), QSize(side, side));
    }
    // Closing hides; the window is shown again as it was.
    action(Command::HideScheme)->trigger();
    // The form is hidden and not destroyed, which is why the same pointer can be shown again
    // below.
    QVERIFY(!m_form->isVisible());
    m_form->show();
    QVERIFY(m_form->isVisible());
}

void SchemeFormTest::directionRowsFollowTheProject()
{
    // Unlike a FocusRow call, adding a direction does emit rowFocused, because the focus moves to
    // the new direction's first row.
    QSignalSpy echo(m_form, &SchemeForm::rowFocused);
    addDirection(Vehicle);
    QCOMPARE(model()->rowCount(), 1);
    QCOMPARE(current(), model()->rowIndex(0));
    QCOMPARE(echo.last().at(0).toInt(), 0);
    // A tram's three shown heads come as three rows; the first is focused.
    const int tram = addDirection(TramLeft);
    // The vehicle holds row 0, so the tram starts at 1 and covers rows 1 to 3, which makes four
    // rows in all.
    QCOMPARE(tram, 1);
    QCOMPARE(model()->rowCount(), 4);
    QCOMPARE(current(), model()->rowIndex(1));
    QCOMPARE(model()->data(model()->rowIndex(1)).toString(), m_project->HeadName(1));
    QCOMPARE(model()->data(model()->rowIndex(3)).toString(), m_project->HeadName(3));
    QVERIFY(!model()->data(model()->rowIndex(0), Qt::DecorationRole).value<QPixmap>().isNull());
    // A focused row with no object selected shows the trend page, headed by the name of that row's
    // head.
    QCOMPARE(m_form->propertyPage()->currentWidget(), m_form->propertyPage()->trendPage());
    QCOMPARE(m_form->propertyPage()->trendLabel()->text(), m_project->HeadName(1));
}

// Rows before the removal: 0 vehicle, 1 to 3 tram, 4 pedestrian. The objects are spread so that
// the tram owns three of the five, on its second and third rows.
void SchemeFormTest::removingATramTakesExactlyItsRows()
{
    addDirection(Vehicle);
    addDirection(TramLeft);
    addDirection(Pedestrian);
    TvxSchemeObject *vehicle = newObject(0, 1);
    TvxSchemeObject *tramLabel = newObject(2, 15);
    TvxSchemeObject *tramTrajectory = newObject(3, 2);
    TvxSchemeObject *pedestrian = newObject(4, 13);
    QVERIFY(vehicle && tramLabel && tramTrajectory && pedestrian);
    // The tram's trajectory is selected and focused when its direction goes.
    newObject(3, 3);
    QCOMPARE(scheme().objectCount(), 5);
    QSignalSpy echo(m_form, &SchemeForm::rowFocused);

    // Row 2 is the middle one of the tram, yet all three of its rows must go: five rows become
    // two, and the pedestrian row moves from 4 to 1.
    deleteDirectionAtRow(2);
    QCOMPARE(scheme().rowCount(), 2);
    QCOMPARE(model()->rowCount(), 2);
    // Only the objects on the tram's rows are deleted. The vehicle's and the pedestrian's keep
    // their identity, which the pointer comparisons below rely on.
    QCOMPARE(scheme().objectCount(), 2);
    QCOMPARE(scheme().rowOf(vehicle), 0);
    QCOMPARE(scheme().rowOf(pedestrian), 1);
    QCOMPARE(model()->objectOf(model()->index(0, 0, model()->rowIndex(1))), pedestrian);
    QCOMPARE(canvas()->SelectedObject(), nullptr);
    // The row after the removed ones is focused, and the grid is told.
    QCOMPARE(current(), model()->rowIndex(1));
    // One signal for the whole removal, although three rows went; the grid must not be sent
    // through the rows in between.
    QCOMPARE(echo.count(), 1);
    QCOMPARE(echo.last().at(0).toInt(), 1);
    // The name is renumbered as well: the pedestrian was the third direction and is now the
    // second.
    QCOMPARE(model()->data(model()->rowIndex(1)).toString(), QStringLiteral("2П"));

    // The last direction: the row before it is focused.
    deleteDirectionAtRow(1);
    QCOMPARE(model()->rowCount(), 1);
    QCOMPARE(current(), model()->rowIndex(0));
}

void SchemeFormTest::focusRowAndTheEcho()
{
    addDirection(Vehicle);
    addDirection(Vehicle);
    // Attached after the directions are added, since adding them emits the signal too.
    QSignalSpy echo(m_form, &SchemeForm::rowFocused);
    // The directions grid chose the row: it is not told back.
    m_form->follower()->FocusRow(1);
    QCOMPARE(current(), model()->rowIndex(1));
    // Echoing a row back to the grid that has just chosen it could make the two drive each other
    // in a loop.
    QCOMPARE(echo.count(), 0);
    // Row -1 stands for no row: the tree loses its current node and a new trajectory has nowhere
    // to go.
    m_form->follower()->FocusRow(-1);
    QVERIFY(!current().isValid());
    QCOMPARE(m_form->propertyPage()->currentWidget(), m_form->propertyPage()->nonePage());
    QVERIFY(!action(Command::PlusCurve)->isEnabled());
    // The user focuses a row in the tree: the grid follows.
    m_form->tree()->setCurrentIndex(model()->rowIndex(0));
    // A change of the current node in the tree itself counts as the user's, so this one is
    // signalled.
    QCOMPARE(echo.count(), 1);
    QCOMPARE(echo.last().at(0).toInt(), 0);
    QVERIFY(action(Command::PlusCurve)->isEnabled());
    // A row node carries no object, so there is nothing to delete.
    QVERIFY(!action(Command::MinusCurve)->isEnabled());
}

void SchemeFormTest::newObjects_data()
{
    // The tag is both the number NewObject takes and the key of the shape menu's entry.
    QTest::addColumn<int>("tag");
    // Vertices in the order of travel: the first is the start, the last carries the arrow head.
    QTest::addColumn<QList<QPoint>>("points");
    // Radius of the middle vertex. It is compared only for the three-point shapes; the 0 of the
    // straight ones is a filler.
    QTest::addColumn<int>("cornerRadius");
    QTest::addColumn<bool>("startHead");

    QTest::newRow("1 straight up") << 1 << QList<QPoint>{{10, 140}, {10, 10}} << 0 << false;
    QTest::newRow("2 straight right") << 2 << QList<QPoint>{{10, 10}, {140, 10}} << 0 << false;
    QTest::newRow("3 straight down") << 3 << QList<QPoint>{{10, 10}, {10, 140}} << 0 << false;
    QTest::newRow("4 straight left") << 4 << QList<QPoint>{{140, 10}, {10, 10}} << 0 << false;
    QTest::newRow("5 right") << 5 << QList<QPoint>{{50, 50}, {10, 50}, {10, 10}} << 20 << false;
    QTest::newRow("6 right") << 6 << QList<QPoint>{{10, 50}, {10, 10}, {50, 10}} << 20 << false;
    QTest::newRow("7 right") << 7 << QList<QPoint>{{10, 10}, {50, 10}, {50, 50}} << 20 << false;
    QTest::newRow("8 right") << 8 << QList<QPoint>{{50, 10}, {50, 50}, {10, 50}} << 20 << false;
    QTest::newRow("9 left") << 9 << QList<QPoint>{{10, 50}, {50, 50}, {50, 10}} << 20 << false;
    QTest::newRow("10 left") << 10 << QList<QPoint>{{10, 10}, {10, 50}, {50, 50}} << 20 << false;
    QTest::newRow("11 left") << 11 << QList<QPoint>{{50, 10}, {10, 10}, {10, 50}} << 20 << false;
    QTest::newRow("12 left") << 12 << QList<QPoint>{{50, 50}, {50, 10}, {10, 10}} << 20 << false;
    // Pedestrians walk both ways, so tags 13 and 14 have a head at the start as well as at the
    // end.
    QTest::newRow("13 pedestrians") << 13 << QList<QPoint>{{20, 100}, {20, 10}} << 0 << true;
    QTest::newRow("14 pedestrians") << 14 << QList<QPoint>{{100, 20}, {10, 20}} << 0 << true;
}

void SchemeFormTest::newObjects()
{
    QFETCH(int, tag);
    QFETCH(QList<QPoint>, points);
    QFETCH(int, cornerRadius);
    QFETCH(bool, startHead);
    addDirection(Vehicle);
    addDirection(Pedestrian);
    // A label is put into the row first, so that the new trajectory's place after it can be
    // checked.
    TvxSchemeObject *label = newObject(1, 15);
    m_project->Modified = false;

    // Chosen from the shape menu, under the focused row.
    m_form->follower()->FocusRow(1);
    // Goes through the menu entry and not through NewObject, so the wiring between entry and tag
    // is tested too.
    m_form->curvesMenu()->entry(tag)->trigger();
    auto *arrow = dynamic_cast<TvxArrow *>(canvas()->SelectedObject());
    QVERIFY(arrow);
    QVERIFY(m_project->Modified);
    QList<QPoint> vertices;
    for (int i = 0; i < arrow->Points().Count(); ++i) {
        vertices << arrow->Points().Items(i)->Vertex();
    }
    QCOMPARE(vertices, points);
    // Only a bend has a rounded middle point; in a straight shape item 1 is already the end.
    if (points.size() == 3) {
        QCOMPARE(int(arrow->Points().Items(1)->Radius()), cornerRadius);
    }
    QVERIFY(arrow->Points().HasEndHead());
    QCOMPARE(arrow->Points().HasStartHead(), startHead);
    QCOMPARE(arrow->Points().LineColor(), QColor(SchemeColor::Lime));
    // The last object of its row, after the label; its node is focused and
    // has a node per point.
    QCOMPARE(scheme().rowObjects(1), (std::vector<TvxSchemeObject *>{label, arrow}));
    QCOMPARE(current(), model()->objectIndex(arrow));
    // One child node per vertex: two for a straight shape, three for a turn.
    QCOMPARE(model()->rowCount(current()), points.size());
    QVERIFY(m_form->tree()->isExpanded(model()->rowIndex(1)));
    // Objects are numbered from 1 within their row, labels included: the label is #1, so the
    // trajectory is #2.
    QCOMPARE(model()->data(current()).toString(), QStringLiteral("#2"));
    // The canvas takes the keyboard focus, so the next key press acts on the new object.
    QCOMPARE(QApplication::focusWidget(), canvas());
}

void SchemeFormTest::newTrajectoryNeedsAFocusedRow()
{
    addDirection(Vehicle);
    m_form->follower()->FocusRow(-1);
    QVERIFY(!action(Command::PlusCurve)->isEnabled());
    // Called directly, past the disabled action: the form itself has to ignore the request when no
    // row is focused.
    m_form->NewObject(1);
    QCOMPARE(scheme().objectCount(), 0);
    // A label leads its row and reads the row's name.
    m_form->follower()->FocusRow(0);
    QVERIFY(action(Command::PlusCurve)->isEnabled());
    // The trajectory is made before the label, so the order checked below shows that a label is
    // inserted at the front and not appended.
    TvxSchemeObject *trajectory = newObject(0, 2);
    auto *label = dynamic_cast<TvxTrendLabel *>(newObject(0, 15));
    QVERIFY(label);
    QCOMPARE(label->Text(), QStringLiteral("1Т"));
    QCOMPARE(scheme().rowObjects(0), (std::vector<TvxSchemeObject *>{label, trajectory}));
    QCOMPARE(label->GetBounds().left, 0);
    QCOMPARE(label->GetBounds().top, 0);
}

void SchemeFormTest::canvasAndTreeFollowEachOther()
{
    addDirection(Vehicle);
    addDirection(Vehicle);
    auto *first = dynamic_cast<TvxArrow *>(newObject(0, 1));  // x = 10, y 10..140
    auto *second = dynamic_cast<TvxArrow *>(newObject(1, 2)); // y = 10, x 10..140
    QSignalSpy echo(m_form, &SchemeForm::rowFocused);

    // Clicking a trajectory on the canvas focuses its node; the trajectories
    // of its row turn lime, the others silver.
    drag({10, 100}, {10, 100});
    // The click at (10, 100) lies on the first trajectory only; the second runs along y = 10.
    QCOMPARE(canvas()->SelectedObject(), first);
    QCOMPARE(current(), model()->objectIndex(first));
    QCOMPARE(echo.last().at(0).toInt(), 0);
    QCOMPARE(first->Points().LineColor(), QColor(SchemeColor::Lime));
    QCOMPARE(second->Points().LineColor(), QColor(SchemeColor::Silver));
    QCOMPARE(m_form->propertyPage()->objectGroup()->title(), QStringLiteral("Траектория #1"));
    QVERIFY(m_form->propertyPage()->objectGroup()->isVisible());
    // The object is selected but none of its points, so the point group stays hidden.
    QVERIFY(!m_form->propertyPage()->pointGroup()->isVisible());

    // Focusing a point node selects the point on the canvas.
    const QModelIndex point = model()->index(1, 0, model()->objectIndex(second));
    // Child 1 of the object node is its second point. Nodes and points count from 0, the title
    // shown to the user from 1, hence "#2" below.
    m_form->tree()->setCurrentIndex(point);
    QCOMPARE(canvas()->SelectedObject(), second);
    QCOMPARE(second->Points().SelectedPoint(), second->Points().Items(1));
    QCOMPARE(echo.last().at(0).toInt(), 1);
    QVERIFY(m_form->propertyPage()->pointGroup()->isVisible());
    QCOMPARE(m_form->propertyPage()->pointGroup()->title(), QStringLiteral("Точка #2"));
    QCOMPARE(model()->data(point, Qt::BackgroundRole).value<QColor>(), QColor(SchemeColor::Blue));
    // Only the focused node's ancestors are open.
    QVERIFY(m_form->tree()->isExpanded(model()->objectIndex(second)));
    QVERIFY(!m_form->tree()->isExpanded(model()->rowIndex(0)));

    // A point pressed on the canvas becomes the focused node.
    drag({10, 10}, {10, 10});
    // (10, 10) is the end of the first trajectory and the start of the second. The second is
    // selected, and the press must go to its point.
    QCOMPARE(current(), model()->pointIndex(second->Points().Items(0)));

    // Moving it on the canvas changes the model and marks the project.
    m_project->Modified = false;
    // Starts on a vertex, so that vertex alone moves. A drag that starts on the line between
    // vertices moves the whole trajectory, as the zoom test does.
    drag({10, 10}, {30, 40});
    QCOMPARE(second->Points().Items(0)->Vertex(), QPoint(30, 40));
    QVERIFY(m_project->Modified);
    // The point keeps its node: moving a vertex must not cost the tree its current index.
    QCOMPARE(current(), model()->pointIndex(second->Points().Items(0)));

    // Clicking empty canvas deselects and leaves no node focused.
    drag({150, 150}, {150, 150});
    QCOMPARE(canvas()->SelectedObject(), nullptr);
    QVERIFY(!current().isValid());
    // Losing the focus is signalled as well, with -1, so the grid can drop its row.
    QCOMPARE(echo.last().at(0).toInt(), -1);
    QCOMPARE(m_form->propertyPage()->currentWidget(), m_form->propertyPage()->nonePage());
}

void SchemeFormTest::ctrlDragCopyJoinsTheRow()
{
    addDirection(Vehicle);
    addDirection(Vehicle);
    newObject(0, 2);
    TvxSchemeObject *source = newObject(1, 1); // x = 10, y 10..140
    // Creating the label moves the selection to it, so the source has to be selected again before
    // the drag.
    TvxSchemeObject *label = newObject(1, 15);
    canvas()->Select(source);
    m_project->Modified = false;
    // Moves by (30, -10): the copy's left edge goes from 10 to 40, while the source stays at 10.
    drag({10, 100}, {40, 90}, Qt::ControlModifier);
    // One object in row 0, then the source, the label and the copy in row 1.
    QCOMPARE(scheme().objectCount(), 4);
    TvxSchemeObject *copy = canvas()->SelectedObject();
    QVERIFY(copy != source);
    // The copy is the last object of the source's row and is focused.
    QCOMPARE(scheme().rowObjects(1), (std::vector<TvxSchemeObject *>{label, source, copy}));
    QCOMPARE(current(), model()->objectIndex(copy));
    QCOMPARE(copy->GetBounds().left, 40);
    QCOMPARE(source->GetBounds().left, 10);
    QVERIFY(m_project->Modified);
}

void SchemeFormTest::insertCopyCommand()
{
    addDirection(Vehicle);
    TvxSchemeObject *source = newObject(0, 5);
    canvas()->setFocus();
    // Enabling depends on which widget has the focus and what is selected, so it is refreshed
    // after setFocus and before the key is sent.
    m_form->UpdateActions();
    QVERIFY(action(Command::InsertCopy)->isEnabled());
    // Insert copies and moves the copy by 10, 10; the key's release files it.
    QTest::keyPress(canvas(), Qt::Key_Insert);
    QCOMPARE(scheme().objectCount(), 2);
    TvxSchemeObject *copy = canvas()->SelectedObject();
    // While the key is down the copy is on the canvas but belongs to no row, which rowOf reports
    // as -1. That is why press and release are sent separately here and not as one keyClick.
    QCOMPARE(scheme().rowOf(copy), -1);
    QTest::keyRelease(canvas(), Qt::Key_Insert);
    QCOMPARE(scheme().rowObjects(0), (std::vector<TvxSchemeObject *>{source, copy}));
    // The source spans 10 to 50 both ways, so the copy starts at (20, 20).
    QCOMPARE(copy->GetBounds().left, source->GetBounds().left + 10);
    QCOMPARE(copy->GetBounds().top, source->GetBounds().top + 10);
}

void SchemeFormTest::deletingFromTheTreeAndTheCanvas()
{
    addDirection(Vehicle);
    TvxSchemeObject *a = newObject(0, 1);
    TvxSchemeObject *b = newObject(0, 2);
    TvxSchemeObject *c = newObject(0, 3);
    // Delete in the tree deletes the focused node's object; the focus goes
    // to the next object, else the one before, else the row.
    m_form->tree()->setCurrentIndex(model()->objectIndex(b));
    // The Delete key serves two commands, so the widget with the keyboard focus decides. Here the
    // tree has it; the last part of the test gives it to the canvas.
    m_form->tree()->setFocus();
    m_project->Modified = false;
    QTest::keyClick(m_form->tree(), Qt::Key_Delete);
    QCOMPARE(scheme().rowObjects(0), (std::vector<TvxSchemeObject *>{a, c}));
    // The row held a, b, c: after b the focus goes to c, after c, which has no successor, back to
    // a, and after a to the row.
    QCOMPARE(current(), model()->objectIndex(c));
    QCOMPARE(canvas()->SelectedObject(), c);
    QVERIFY(m_project->Modified);
    action(Command::MinusCurve)->trigger();
    // Deleted through the action this time, which removes the focused node's object just as the
    // key does.
    QCOMPARE(current(), model()->objectIndex(a));
    // From a point node the whole trajectory goes.
    m_form->tree()->setCurrentIndex(model()->index(0, 0, model()->objectIndex(a)));
    action(Command::MinusCurve)->trigger();
    QCOMPARE(scheme().objectCount(), 0);
    QCOMPARE(current(), model()->rowIndex(0));
    // The focus is back on the row node, which holds no object to delete.
    QVERIFY(!action(Command::MinusCurve)->isEnabled());

    // Delete on the canvas deletes the selected object and its node.
    TvxSchemeObject *label = newObject(0, 15);
    QVERIFY(label);
    canvas()->setFocus();
    // Refreshes the enabling for the new focus; otherwise the canvas's command could still carry
    // its state from before.
    m_form->UpdateActions();
    QVERIFY(action(Command::DeleteCurve)->isEnabled());
    QTest::keyClick(canvas(), Qt::Key_Delete);
    QCOMPARE(scheme().objectCount(), 0);
    QCOMPARE(model()->rowCount(model()->rowIndex(0)), 0);
}

void SchemeFormTest::pointCommandsAndTheirEnabling()
{
    addDirection(Vehicle);
    auto *arrow = dynamic_cast<TvxArrow *>(newObject(0, 5));
    // Without a selected point the point commands do not apply.
    m_form->UpdateActions();
    // With no point selected the point command is hidden altogether, while the reverse is merely
    // disabled and the z-order command, which needs only an object, stays available.
    QVERIFY(!action(Command::InsertPoint)->isVisible());
    QVERIFY(!action(Command::Reverse)->isEnabled());
    QVERIFY(action(Command::CurveToFront)->isEnabled());

    m_form->tree()->setCurrentIndex(model()->pointIndex(arrow->Points().Items(1)));
    QVERIFY(action(Command::InsertPoint)->isEnabled());
    QVERIFY(action(Command::DeletePoint)->isEnabled());
    m_project->Modified = false;
    // Three points become four, and the inserted one is selected, so the tree's current node has
    // to be the node of the selected point.
    action(Command::InsertPoint)->trigger();
    QCOMPARE(arrow->Points().Count(), 4);
    QCOMPARE(model()->rowCount(model()->objectIndex(arrow)), 4);
    QCOMPARE(current(), model()->pointIndex(arrow->Points().SelectedPoint()));
    QVERIFY(m_project->Modified);
    // Two deletions take the four points down to two. A trajectory needs a start and an end, so
    // the command is then disabled.
    action(Command::DeletePoint)->trigger();
    action(Command::DeletePoint)->trigger();
    QCOMPARE(arrow->Points().Count(), 2);
    QCOMPARE(model()->rowCount(model()->objectIndex(arrow)), 2);
    QVERIFY(!action(Command::DeletePoint)->isEnabled());

    // Reverse and the flips go to the selected trajectory.
    const QPoint first = arrow->Points().First()->Vertex();
    action(Command::Reverse)->trigger();
    // The order of the points is turned round while their places stay: the former first vertex is
    // now the last.
    QCOMPARE(arrow->Points().Last()->Vertex(), first);
    // Flipping twice restores the original, so the last vertex must be where it was.
    action(Command::FlipHorizontal)->trigger();
    action(Command::FlipHorizontal)->trigger();
    QCOMPARE(arrow->Points().Last()->Vertex(), first);

    // The window's menu reads as the hints; the canvas's shows what applies.
    m_form->prepareSchemePopup();
    QStringList shown;
    for (QAction *entry : m_form->schemePopup()->actions()) {
        // Commands that do not apply remain in the menu as hidden entries, so listing the actions
        // alone would not show what the user sees.
        if (entry->isVisible() && !entry->isSeparator()) {
            shown << entry->text();
        }
    }
    QVERIFY(shown.contains(QStringLiteral("Реверс")));
    // The trajectory is down to two points, so deleting one is not offered.
    QVERIFY(!shown.contains(QStringLiteral("Удалить точку")));
}

void SchemeFormTest::zOrderMovesTheNode()
{
    addDirection(Vehicle);
    TvxSchemeObject *a = newObject(0, 1);
    TvxSchemeObject *b = newObject(0, 2);
    TvxSchemeObject *c = newObject(0, 3);
    canvas()->setFocus();
    // The middle object is used because it can move both ways; the last one created was selected
    // until here.
    canvas()->Select(b);
    m_form->UpdateActions();
    // End sends it to the back of the drawing and to the front of its row.
    QTest::keyClick(canvas(), Qt::Key_End);
    // Index 0 is drawn first and lies at the back; with three objects index 2 is the front. The
    // row's order follows the drawing order, so both change together.
    QCOMPARE(canvas()->IndexOf(b), 0);
    QCOMPARE(scheme().rowObjects(0), (std::vector<TvxSchemeObject *>{b, a, c}));
    QCOMPARE(current(), model()->objectIndex(b));
    QTest::keyClick(canvas(), Qt::Key_Home);
    QCOMPARE(canvas()->IndexOf(b), 2);
    QCOMPARE(scheme().rowObjects(0), (std::vector<TvxSchemeObject *>{a, c, b}));
}

void SchemeFormTest::collapsingTheFocusedBranchFocusesIt()
{
    addDirection(Vehicle);
    auto *arrow = dynamic_cast<TvxArrow *>(newObject(0, 5));
    // The focus is two levels below the row, so the collapse hides both the point's node and its
    // object's.
    m_form->tree()->setCurrentIndex(model()->pointIndex(arrow->Points().Items(2)));
    QCOMPARE(canvas()->SelectedObject(), arrow);
    m_form->tree()->collapse(model()->rowIndex(0));
    // A hidden node must not stay current: the focus rises to the collapsed row, and the canvas
    // drops the selection with it.
    QCOMPARE(current(), model()->rowIndex(0));
    QCOMPARE(canvas()->SelectedObject(), nullptr);
    QVERIFY(!arrow->Selected());
}

void SchemeFormTest::dragAndDropInTheTree()
{
    addDirection(Vehicle);
    addDirection(Vehicle);
    TvxSchemeObject *a = newObject(0, 1);
    TvxSchemeObject *b = newObject(0, 2);
    TvxSchemeObject *label = newObject(1, 15);
    TvxSchemeObject *c = newObject(1, 3);
    // Asks canDropMimeData before dropMimeData, as a view does during a real drag. Row -1 means
    // onto the parent itself, any other row means before that child. False means that the model
    // refused at some stage.
    auto drop = [this](TvxSchemeObject *object, int row, const QModelIndex &parent) {
        // mimeData hands its result to the caller, so the unique_ptr frees it. It is null when the
        // object may not be dragged.
        std::unique_ptr<QMimeData> data(model()->mimeData({model()->objectIndex(object)}));
        if (!data || !model()->canDropMimeData(data.get(), Qt::MoveAction, row, 0, parent)) {
            return false;
        }
        return model()->dropMimeData(data.get(), Qt::MoveAction, row, 0, parent);
    };
    // Onto another row: its last object, belonging to its head.
    m_project->Modified = false;
    // The model does the whole move inside dropMimeData; nothing here removes the source row
    // afterwards, and the object must not be left in its old place.
    QVERIFY(drop(a, -1, model()->rowIndex(1)));
    QCOMPARE(scheme().rowObjects(1), (std::vector<TvxSchemeObject *>{label, c, a}));
    QCOMPARE(current(), model()->objectIndex(a));
    QCOMPARE(canvas()->SelectedObject(), a);
    QVERIFY(m_project->Modified);
    // Above a trajectory.
    QVERIFY(drop(a, 1, model()->rowIndex(1)));
    // Position 1 is counted with the label at 0, so a moves from the end to between the label and
    // c.
    QCOMPARE(scheme().rowObjects(1), (std::vector<TvxSchemeObject *>{label, a, c}));
    // Below a trajectory of the other row.
    QVERIFY(drop(c, 1, model()->rowIndex(0)));
    // Row 0 held only b after a had left, so position 1 puts c behind it.
    QCOMPARE(scheme().rowObjects(0), (std::vector<TvxSchemeObject *>{b, c}));
    // Refused: a label, onto an object, above a label, out of the rows.
    QVERIFY(!model()->mimeData({model()->objectIndex(label)}));
    QVERIFY(!drop(a, -1, model()->objectIndex(b)));
    // Position 0 would put a trajectory before the label, which has to lead its row.
    QVERIFY(!drop(a, 0, model()->rowIndex(1)));
    QVERIFY(!drop(a, 0, QModelIndex()));
    // The refused drops must leave the row exactly as it was.
    QCOMPARE(scheme().rowObjects(1), (std::vector<TvxSchemeObject *>{label, a}));
}

void SchemeFormTest::propertyPage()
{
    addDirection(Vehicle);
    auto *arrow = dynamic_cast<TvxArrow *>(newObject(0, 6)); // (10, 50), (10, 10)/20, (50, 10)
    SchemePropertyPage *page = m_form->propertyPage();
    using Spin = SchemePropertyPage::Spin;
    QCOMPARE(page->spin(Spin::CurveX)->position(), 10);
    // The vertices span x from 10 to 50, hence a width of 40.
    QCOMPARE(page->spin(Spin::Width)->position(), 40);
    QVERIFY(page->spin(Spin::Width)->isEnabled());
    // The limits match the scheme's 200 by 200 pixels and do not depend on the window's zoom.
    for (int s = 0; s < SchemePropertyPage::SpinCount; ++s) {
        QCOMPARE(page->spin(Spin(s))->maximum(), 200);
        QCOMPARE(page->spin(Spin(s))->minimum(), 0);
    }
    // Filling the page changed nothing.
    m_project->Modified = false;
    // Refilling the spins sets their positions, and that must not be taken for user input, or
    // merely selecting an object would mark the project as changed.
    m_form->UpdatePropertyPage();
    QVERIFY(!m_project->Modified);

    page->spin(Spin::CurveX)->setPosition(30);
    // CurveX moves the whole trajectory: the left edge goes from 10 to 30 and the right from 50 to
    // 70, and the width stays 40.
    QCOMPARE(arrow->GetBounds(), (SchemeRect{30, 10, 70, 50}));
    QVERIFY(m_project->Modified);
    // Height stretches from the top edge, which stays at 10, so the bottom lands on 90.
    page->spin(Spin::Height)->setPosition(80);
    QCOMPARE(arrow->GetBounds(), (SchemeRect{30, 10, 70, 90}));

    m_form->tree()->setCurrentIndex(model()->pointIndex(arrow->Points().Items(1)));
    QCOMPARE(page->spin(Spin::PointR)->position(), 20);
    page->spin(Spin::PointR)->setPosition(35);
    QCOMPARE(int(arrow->Points().Items(1)->Radius()), 35);
    page->spin(Spin::PointX)->setPosition(100);
    QCOMPARE(arrow->Points().Items(1)->X(), 100);
    // The other two vertices are at x = 30 and 70. With the corner at 100 the bounds run from 30
    // to 100, so the width shown for the trajectory becomes 70 although only a point was edited.
    QCOMPARE(page->spin(Spin::Width)->position(), 70);

    // A label has no width or height of its own.
    newObject(0, 15);
    QVERIFY(!page->spin(Spin::Width)->isEnabled());
    // The label goes to the front of the row, so it is number 1 although it was made second.
    QCOMPARE(page->objectGroup()->title(), QStringLiteral("Ярлычок #1"));
}

void SchemeFormTest::showPhase()
{
    addDirection(Vehicle);
    addDirection(Vehicle);
    auto *open = dynamic_cast<TvxArrow *>(newObject(0, 1));
    TvxSchemeObject *openLabel = newObject(0, 15);
    auto *closed = dynamic_cast<TvxArrow *>(newObject(1, 2));
    TPhase *phase = m_project->PhaseByIndex(0);
    // SetOpen is keyed by the head, not by the row number, so the rows are first resolved to their
    // heads.
    phase->SetOpen(m_project->HeadAtRow(0), true);
    phase->SetOpen(m_project->HeadAtRow(1), false);

    m_form->follower()->ShowPhase(phase);
    // Showing a phase is a view of the whole junction, so nothing may stay selected for editing.
    QCOMPARE(canvas()->SelectedObject(), nullptr);
    QCOMPARE(open->Points().LineColor(), QColor(SchemeColor::Lime));
    // A label follows the state of its row's head, just as the trajectories do.
    QVERIFY(open->Shown() && openLabel->Shown());
    QCOMPARE(closed->Points().LineColor(), QColor(SchemeColor::Silver));
    QVERIFY(!closed->Shown());
    QCOMPARE(m_form->propertyPage()->currentWidget(), m_form->propertyPage()->phasePage());
    QCOMPARE(m_form->propertyPage()->phaseLabel()->text(), QStringLiteral("1"));
    // The hidden trajectory cannot be picked.
    QCOMPARE(canvas()->ObjectAt({10, 100}), open);
    // (100, 10) lies on the closed trajectory, and the pick must find nothing there.
    QCOMPARE(canvas()->ObjectAt({100, 10}), nullptr);

    // Focusing a row shows everything again.
    m_form->follower()->FocusRow(1);
    QVERIFY(closed->Shown());
    // Lime now means "in the focused row" again and no longer "open in the phase".
    QCOMPARE(closed->Points().LineColor(), QColor(SchemeColor::Lime));
}

void SchemeFormTest::labelTextsFollowRenumbering()
{
    // The directions are named 1Т, 2П and 3Т. Removing the first shifts the numbers down while the
    // letter stays with its type, which gives 1П and 2Т.
    addDirection(Vehicle);
    addDirection(Pedestrian);
    addDirection(Vehicle);
    auto *second = dynamic_cast<TvxTrendLabel *>(newObject(1, 15));
    auto *third = dynamic_cast<TvxTrendLabel *>(newObject(2, 15));
    QCOMPARE(second->Text(), QStringLiteral("2П"));
    deleteDirectionAtRow(0);
    // The label reads the new name although nobody touched it: the text follows its row's head and
    // was not fixed when the label was made.
    QCOMPARE(second->Text(), QStringLiteral("1П"));
    QCOMPARE(third->Text(), QStringLiteral("2Т"));
    QCOMPARE(model()->data(model()->rowIndex(0)).toString(), QStringLiteral("1П"));
}

void SchemeFormTest::planPicture()
{
    addDirection(Vehicle);
    QTemporaryDir dir;
    QImage picture(640, 480, QImage::Format_RGB32);
    // A single colour comes through the scaling and the GIF palette unchanged, so one pixel can
    // later be compared exactly.
    picture.fill(QColor(30, 120, 200));
    const QString png = dir.filePath(QStringLiteral("plan.png"));
    QVERIFY(picture.save(png));
    // Takes the place of the file dialog, which would block the test, and returns the prepared
    // path.
    m_form->setPictureChooser([png](QWidget *) { return png; });
    m_project->Modified = false;
    action(Command::LoadScheme)->trigger();
    QVERIFY(scheme().hasBackground());
    // Whatever format was loaded, the scheme keeps the plan as GIF data, here made from a PNG and
    // scaled from 640 by 480 to 200 by 200.
    QVERIFY(scheme().backgroundGif().startsWith("GIF"));
    QCOMPARE(scheme().background().size(), QSize(200, 200));
    QVERIFY(m_project->Modified);
    QCOMPARE(canvas()->frame().pixel(100, 100), QColor(30, 120, 200).rgb());

    // A file that is no picture is reported; the plan stays.
    const QByteArray before = scheme().backgroundGif();
    const QString text = dir.filePath(QStringLiteral("plan.jpg"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // Calls the loader directly, since the chooser would still return the valid PNG.
    m_form->LoadPlanPicture(text);
    QCOMPARE(m_errors.size(), 1);
    // The bytes are compared and not just hasBackground, so replacing the plan with something else
    // would be noticed too.
    QCOMPARE(scheme().backgroundGif(), before);

    m_project->Modified = false;
    action(Command::ClearScheme)->trigger();
    QVERIFY(!scheme().hasBackground());
    QVERIFY(m_project->Modified);
}

void SchemeFormTest::clearScheme()
{
    addDirection(Vehicle);
    newObject(0, 1);
    // Set directly on the scheme, so that clearing has both objects and a plan to remove.
    scheme().setBackgroundImage(QImage(10, 10, QImage::Format_RGB32));
    m_form->follower()->ClearScheme();
    QCOMPARE(scheme().objectCount(), 0);
    QVERIFY(!scheme().hasBackground());
    QCOMPARE(canvas()->SelectedObject(), nullptr);
    // Clearing removes the objects, not the directions: the row is still there, just without
    // children.
    QCOMPARE(model()->rowCount(model()->rowIndex(0)), 0);
    QCOMPARE(m_form->propertyPage()->currentWidget(), m_form->propertyPage()->nonePage());
    // Another project replaces everything.
    Project other;
    m_form->setProject(&other);
    QCOMPARE(model()->rowCount(), 0);
    // The canvas has to draw from the new project's scheme and keep no pointer to the former one.
    QCOMPARE(canvas()->scheme(), &other.scheme());
    // The local project ends with this function while the form lives until cleanup, so the form
    // has to be given the lasting project back.
    m_form->setProject(m_project.get());
}

void SchemeFormTest::foldingTheEditor()
{
    const QRect before = m_form->geometry();
    // The canvas's place on the screen is noted, because folding must not make the plan jump under
    // the user's eyes.
    const QPoint canvasOnScreen = canvas()->mapToGlobal(QPoint());
    action(Command::SchemeEdit)->trigger();
    QVERIFY(m_form->editorCollapsed());
    QVERIFY(!m_form->editorPanel()->isVisible());
    QCOMPARE(action(Command::SchemeEdit)->toolTip(), QStringLiteral("Показать редактор"));
    // The window system may apply a new geometry later, so these checks retry. The right edge
    // stays and the left one moves in by the width of the panel, which a hidden panel still
    // reports.
    QTRY_COMPARE(m_form->geometry().right(), before.right());
    QTRY_COMPARE(m_form->width(), before.width() - m_form->editorPanel()->width());
    QTRY_COMPARE(canvas()->mapToGlobal(QPoint()), canvasOnScreen);
    action(Command::SchemeEdit)->trigger();
    QVERIFY(!m_form->editorCollapsed());
    // Unfolding has to restore position and size exactly, or the window would creep with every
    // toggle.
    QTRY_COMPARE(m_form->geometry(), before);
    QCOMPARE(action(Command::SchemeEdit)->toolTip(), QStringLiteral("Скрыть редактор"));
}

void SchemeFormTest::zoomResizesTheWindowAndKeepsTheScheme()
{
    addDirection(Vehicle);
    auto *arrow = dynamic_cast<TvxArrow *>(newObject(0, 6));
    const QSize before = m_form->size();
    QTest::keyClick(m_form, Qt::Key_Plus, Qt::ControlModifier);
    // One step from 1 goes to 1.25: the canvas grows from 200 to 250 pixels, and the window widens
    // by the same 50.
    QTRY_COMPARE(canvas()->zoom(), 1.25);
    QTRY_COMPARE(m_form->width(), before.width() + 50);
    m_form->requestZoom(2.0);
    QTRY_COMPARE(canvas()->size(), QSize(400, 400));
    // The same drag in scheme pixels; the stored values do not see the zoom.
    m_project->Modified = false;
    // Grabs the line between the vertices (10, 50) and (10, 10), so the whole trajectory moves by
    // (10, 10). Its first vertex lands on (20, 60), with no trace of the zoom of 2.
    drag({10, 30}, {20, 40});
    QCOMPARE(arrow->Points().First()->Vertex(), QPoint(20, 60));
    QCOMPARE(arrow->GetBounds(), (SchemeRect{20, 20, 60, 60}));
    // Ctrl+0 returns to zoom 1, and the window has to shrink back to its first width as well.
    QTest::keyClick(m_form, Qt::Key_0, Qt::ControlModifier);
    QTRY_COMPARE(canvas()->size(), QSize(200, 200));
    QTRY_COMPARE(m_form->width(), before.width());
}

void SchemeFormTest::exampleProject()
{
    // The example project's scheme with its plan picture, for a look.
    const auto catalogue = CatalogueReader::readFile(QStringLiteral(BUNDLED_CATALOGUE));
    // The paths are macros that the build defines, and the macros have to expand to string
    // literals for QStringLiteral.
    std::unique_ptr<Project> example = ReadProjectJson(QStringLiteral(EXAMPLE_PROJECT), *catalogue);
    m_form->setProject(example.get());
    QCOMPARE(model()->rowCount(), example->RowCount());
    QVERIFY(example->scheme().hasBackground());
    int objects = 0;
    for (int r = 0; r < model()->rowCount(); ++r) {
        objects += model()->rowCount(model()->rowIndex(r));
    }
    // The object nodes under all rows add up to the scheme's count, so every object belongs to a
    // row and none is shown twice.
    QCOMPARE(objects, example->scheme().objectCount());
    m_form->follower()->FocusRow(0);
    m_form->tree()->setCurrentIndex(model()->index(0, 0, model()->rowIndex(0)));
    // The first child of row 0 is focused so that the screenshot shows a selected object and a
    // filled property page.
    QVERIFY(canvas()->SelectedObject());
    QVERIFY(QDir().mkpath(QStringLiteral(SCREENSHOT_DIR)));
    // The saved picture is meant for a person to look at; the test checks only that it could be
    // written.
    QVERIFY(m_form->grab().save(QStringLiteral(SCREENSHOT_DIR "/schemeform.png")));
    // The example project is freed on return, so the form must let go of it first.
    m_form->setProject(m_project.get());
}

} // namespace Rlg

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because a Q_OBJECT class defined in a source file has no header from which moc could build it
// separately.
QTEST_MAIN(Rlg::SchemeFormTest)
#include "schemeform_test.moc"
