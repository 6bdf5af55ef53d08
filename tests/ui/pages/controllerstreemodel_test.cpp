/*
 * Exercises the tree model directly, with no view: controllers are the top-level rows and their
 * outputs the child rows, with the same three columns on both levels. Tests change the data either
 * through the model, by adding, deleting or setData, or behind it, by wiring directions in the
 * project, and then read the cells again. Each test starts from one controller with 8 outputs and
 * an unmodified project. Labels depend on how many controllers there are, so a change to one
 * controller can alter the text of the others.
 */
#include "ui/pages/controllerstreemodel.h"

#include "uitestsupport.h"

#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/ttrendgroup.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace Rlg {

using Model = ControllersTreeModel;

// The controllers tree: its rows and labels, adding and deleting
// controllers, and switching the lamp type through setData, all under the
// item-model tester.
class ControllersTreeModelTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneControllerWithItsOutputs();
    void headers();
    void labelsFollowTheNumberOfControllers();
    void lockedMarker();
    void deletingRenumbers();
    void lampTypeSwitches();
    void setDataRefuses_data();
    void setDataRefuses();
    void newProject();
    void wiredOutputsShowTheirDirectionAndLamp();

private:
    QStringList outputLabels(int controller) const;

    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<Project> m_project;
    // Deleted by hand in cleanup, because it has to go before the project it points to.
    Model *m_model = nullptr;
    // Kept so that deletingRenumbers can swap it for a more lenient one. It is a child of the
    // model and is otherwise deleted with it.
    QAbstractItemModelTester *m_tester = nullptr;
};

void ControllersTreeModelTest::init()
{
    m_catalogue = testCatalogue();
    m_project = std::make_unique<Project>();
    m_model = new Model;
    // Attached before the model gets a project, so that setting the project and inserting the
    // first controller are checked as well.
    m_tester = new QAbstractItemModelTester(m_model,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest,
                                            m_model);
    m_model->setProject(m_project.get());
    m_model->addController(m_catalogue->Models.Items(0));
    // Adding the fixture's controller is an edit; the tests start from its state.
    m_project->Modified = false;
}

void ControllersTreeModelTest::cleanup()
{
    // The model holds a plain pointer to the project, so it is deleted while the project still
    // exists. The tester, its child, goes with it.
    delete m_model;
    m_model = nullptr;
    m_project.reset();
    m_catalogue.reset();
}

QStringList ControllersTreeModelTest::outputLabels(int controller) const
{
    QStringList labels;
    // Output rows hang under the controller's cell in column 0, so that cell serves as the parent
    // for every column of an output.
    const QModelIndex parent = m_model->index(controller, 0);
    for (int row = 0; row < m_model->rowCount(parent); ++row) {
        labels << m_model->index(row, Model::NumberColumn, parent).data().toString();
    }
    return labels;
}

void ControllersTreeModelTest::oneControllerWithItsOutputs()
{
    QCOMPARE(m_model->rowCount(), 1);
    const QModelIndex controller = m_model->index(0, 0);
    QCOMPARE(m_model->rowCount(controller), 8);
    QCOMPARE(controller.data().toString(), QStringLiteral("1"));
    QCOMPARE(m_model->index(0, Model::ModelColumn).data().toString(), QStringLiteral("РЛГ-3/8"));
    QCOMPARE(m_model->index(0, Model::LampTypeColumn).data().toString(), QStringLiteral("Ламповый"));
    // Numbering starts again for each letter: three к, two ж and three з make the 8 outputs. With
    // a single controller the labels carry no controller number.
    QCOMPARE(outputLabels(0),
             (QStringList{QStringLiteral("1к"),
                          QStringLiteral("2к"),
                          QStringLiteral("3к"),
                          QStringLiteral("1ж"),
                          QStringLiteral("2ж"),
                          QStringLiteral("1з"),
                          QStringLiteral("2з"),
                          QStringLiteral("3з")}));
    // Fills: controller rows pink (the number cell framed only), outputs cyan.
    QVERIFY(!controller.data(Qt::BackgroundRole).isValid());
    QCOMPARE(m_model->index(0, Model::ModelColumn).data(Qt::BackgroundRole).value<QColor>(),
             QColor(255, 234, 234));
    QCOMPARE(m_model->index(3, Model::LampTypeColumn, controller)
                 .data(Qt::BackgroundRole)
                 .value<QColor>(),
             QColor(221, 255, 255));
    // Each output shows the lamp of its colour.
    QVERIFY(!m_model->index(0, 0, controller).data(Qt::DecorationRole).value<QPixmap>().isNull());
    // A free output names no direction (wiredOutputsShowTheirDirectionAndLamp).
    QCOMPARE(m_model->index(0, Model::ModelColumn, controller).data().toString(), QString());
    // Any cell of the tree leads to its controller: column 2 of the sixth output gives row 0, the
    // controller above it. An invalid index gives -1.
    QCOMPARE(m_model->controllerRow(m_model->index(5, 2, controller)), 0);
    QCOMPARE(m_model->controllerRow(QModelIndex()), -1);
}

void ControllersTreeModelTest::headers()
{
    // Each header names two things, the part before the slash for controller rows and the part
    // after it for output rows, since both levels share the columns.
    QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("№/Вых."));
    QCOMPARE(m_model->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Модель/направление"));
    QCOMPARE(m_model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Тип ламп/сигнал"));
}

void ControllersTreeModelTest::labelsFollowTheNumberOfControllers()
{
    // The spy has to exist before the insertion. Inserting row 1 says nothing about row 0, yet its
    // labels go from 1к to 1-1к, so the model must announce that change separately.
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    const QModelIndex added = m_model->addController(m_catalogue->Models.Items(1));
    QCOMPARE(added, m_model->index(1, 0));
    QCOMPARE(m_model->rowCount(added), 16);
    QCOMPARE(outputLabels(0).first(), QStringLiteral("1-1к"));
    QCOMPARE(outputLabels(1).first(), QStringLiteral("2-1к"));
    QCOMPARE(outputLabels(1).last(), QStringLiteral("2-6з"));
    // The first controller's rows were told to repaint.
    QVERIFY(!changed.isEmpty());
}

void ControllersTreeModelTest::lockedMarker()
{
    // The only controller cannot be deleted.
    QCOMPARE(m_model->index(0, 0).data(Model::LockedRole).toBool(), true);
    // A second controller lifts the lock from the first, and the lock's picture in the decoration
    // role goes with it.
    m_model->addController(m_catalogue->Models.Items(0));
    QCOMPARE(m_model->index(0, 0).data(Model::LockedRole).toBool(), false);
    QVERIFY(m_model->index(0, 0).data(Qt::DecorationRole).isNull());
    // Nor one whose outputs serve a direction.
    TTrendGroup *direction = wireToNewDirection(*m_project, m_project->Controller(1)->Output(0));
    QCOMPARE(m_model->index(1, 0).data(Model::LockedRole).toBool(), true);
    // The direction is deleted in the project and the model is not told, yet the next read shows
    // the lock gone. DeleteDirection takes a position, so the pointer is turned into one first.
    m_project->DeleteDirection(m_project->IndexOfDirection(direction));
    QCOMPARE(m_model->index(1, 0).data(Model::LockedRole).toBool(), false);
}

void ControllersTreeModelTest::deletingRenumbers()
{
    m_model->addController(m_catalogue->Models.Items(1));
    m_model->addController(m_catalogue->Models.Items(0));
    // The tester expects the row after a removed one to keep its text; here
    // it is the controller's number, which is its position and so changes.
    // Only that check may complain, once per deletion.
    delete m_tester;
    m_tester = new QAbstractItemModelTester(m_model,
                                            QAbstractItemModelTester::FailureReportingMode::Warning,
                                            m_model);
    const QRegularExpression renumbered(QStringLiteral("FAIL! Compared values are not the same"));
    QSignalSpy removed(m_model, &QAbstractItemModel::rowsRemoved);
    // Has to come before the deletion. It absorbs one matching message, and the test fails if that
    // message never arrives, so the second deletion needs its own call.
    QTest::ignoreMessage(QtWarningMsg, renumbered);
    // The models stand as 8, 16 and 8 outputs. Taking out the middle one moves the third
    // controller from number 3 to 2, and its model name confirms that the right one was removed.
    m_model->deleteController(1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->index(1, 0).data().toString(), QStringLiteral("2"));
    QCOMPARE(m_model->index(1, Model::ModelColumn).data().toString(), QStringLiteral("РЛГ-3/8"));
    QCOMPARE(outputLabels(1).first(), QStringLiteral("2-1к"));
    QTest::ignoreMessage(QtWarningMsg, renumbered);
    // One controller remains, so its outputs lose the prefix and 2-1к becomes 1к.
    m_model->deleteController(0);
    QCOMPARE(outputLabels(0).first(), QStringLiteral("1к"));
}

void ControllersTreeModelTest::lampTypeSwitches()
{
    const QModelIndex lampType = m_model->index(0, Model::LampTypeColumn);
    QVERIFY(m_model->flags(lampType) & Qt::ItemIsEditable);
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    QVERIFY(m_model->setData(lampType, true));
    QCOMPARE(lampType.data().toString(), QStringLiteral("Светодиодный"));
    QVERIFY(m_project->Controller(0)->IsLed());
    QVERIFY(m_project->Modified);
    QCOMPARE(changed.count(), 1);

    // Setting the same type again is no change.
    m_project->Modified = false;
    // Setting the current value counts as success but is not an edit: the project stays unmodified
    // and the spy still holds the one signal from the first switch.
    QVERIFY(m_model->setData(lampType, true));
    QVERIFY(!m_project->Modified);
    QCOMPARE(changed.count(), 1);

    QVERIFY(m_model->setData(lampType, false));
    QCOMPARE(lampType.data().toString(), QStringLiteral("Ламповый"));
    QVERIFY(m_project->Modified);
}

void ControllersTreeModelTest::setDataRefuses_data()
{
    // A value of -1 aims at the controller's own row, 0 and above at one of its outputs.
    QTest::addColumn<int>("outputRow");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");

    // Each row departs in a single point from setting a bool, with the edit role, in the lamp type
    // cell of a controller, so a refusal can be traced to that point.
    QTest::newRow("number column")
        << -1 << int(Model::NumberColumn) << int(Qt::EditRole) << QVariant(true);
    QTest::newRow("model column") << -1 << int(Model::ModelColumn) << int(Qt::EditRole)
                                  << QVariant(true);
    QTest::newRow("display role") << -1 << int(Model::LampTypeColumn) << int(Qt::DisplayRole)
                                  << QVariant(true);
    // The very text that the cell displays for this lamp type is still refused as a value.
    QTest::newRow("text value") << -1 << int(Model::LampTypeColumn) << int(Qt::EditRole)
                                << QVariant(QStringLiteral("Светодиодный"));
    // A 1 would convert to true, so this row requires the model to check the variant's type and
    // not merely convert it.
    QTest::newRow("number value") << -1 << int(Model::LampTypeColumn) << int(Qt::EditRole)
                                  << QVariant(1);
    QTest::newRow("output row") << 2 << int(Model::LampTypeColumn) << int(Qt::EditRole)
                                << QVariant(true);
}

void ControllersTreeModelTest::setDataRefuses()
{
    QFETCH(int, outputRow);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, value);

    const QModelIndex controller = m_model->index(0, 0);
    const QModelIndex target = outputRow < 0 ? m_model->index(0, column)
                                             : m_model->index(outputRow, column, controller);
    // A refusal must show in the return value and also leave the project untouched, both the lamp
    // type and the modified flag.
    QVERIFY(!m_model->setData(target, value, role));
    QVERIFY(!m_project->Controller(0)->IsLed());
    QVERIFY(!m_project->Modified);
}

void ControllersTreeModelTest::newProject()
{
    Project other;
    m_model->setProject(&other);
    QCOMPARE(m_model->rowCount(), 0);
    // The new controller goes to the project set last. The count of 1 in m_project is the one that
    // init added.
    m_model->addController(m_catalogue->Models.Items(1));
    QCOMPARE(other.ControllerCount(), 1);
    QCOMPARE(m_project->ControllerCount(), 1);
    // The local project is destroyed when this test returns, before cleanup deletes the model, so
    // the model is detached from it here.
    m_model->setProject(nullptr);
    QCOMPARE(m_model->rowCount(), 0);
}

void ControllersTreeModelTest::wiredOutputsShowTheirDirectionAndLamp()
{
    // Outputs of the 8-output model: 1к 2к 3к 1ж 2ж 1з 2з 3з.
    m_project->AddDirection(0);
    const QModelIndex controller = m_model->index(0, 0);
    // Reads the text anew on each call, so it shows the state after each AddDirection. The
    // controller index stays valid because no rows are added or removed here.
    auto cell = [&](int output, int column) {
        return m_model->index(output, column, controller).data().toString();
    };
    // The direction takes the first output of each colour, rows 0, 3 and 5, and its cells show the
    // direction's number and name. Row 1 stays free, so both its texts are empty.
    QCOMPARE(cell(0, Model::ModelColumn), QStringLiteral("1 Транспортное"));
    QCOMPARE(cell(0, Model::LampTypeColumn), QStringLiteral("к"));
    QCOMPARE(cell(3, Model::LampTypeColumn), QStringLiteral("ж"));
    QCOMPARE(cell(5, Model::ModelColumn), QStringLiteral("1 Транспортное"));
    QCOMPARE(cell(5, Model::LampTypeColumn), QStringLiteral("з"));
    QVERIFY(!m_model->index(5, Model::ModelColumn, controller).data(Qt::DecorationRole).isNull());
    QCOMPARE(cell(1, Model::ModelColumn), QString());
    QCOMPARE(cell(1, Model::LampTypeColumn), QString());

    // A tram takes yellow outputs first for its lamps; the shared lamp is "н".
    m_project->AddDirection(4);
    // Row 3, the first yellow output, already belongs to direction 1, which leaves only row 4 for
    // the tram. Its next lamp then falls to row 1, the first free red output, which was empty a
    // moment ago.
    QCOMPARE(cell(4, Model::ModelColumn), QStringLiteral("2 Трамвай"));
    QCOMPARE(cell(4, Model::LampTypeColumn), QStringLiteral("л"));
    QCOMPARE(cell(1, Model::LampTypeColumn), QStringLiteral("в"));
}

} // namespace Rlg

// The test class is declared in this source file, so its generated meta-object code is included at
// the end, after the class is known.
QTEST_MAIN(Rlg::ControllersTreeModelTest)
#include "controllerstreemodel_test.moc"
