/*
 * Builds the two menus of ControllerMenus from a project's controllers and checks captions,
 * enabled states and signals. init() hands each test a fresh, empty project, and controllers go
 * into the project first and into the menus second. On deletion the order turns round: the menus
 * let go of a controller while the project still holds it. Entries are found by position, so the
 * checks rest on the head both menus share, one fixed entry and a separator, with the controllers
 * from index 2 on.
 */
#include "ui/controllermenus.h"

#include "uitestsupport.h"

#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/ttrendgroup.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace Rlg {

// The output-choice menu and the export menu follow the controllers list,
// with captions fixed when a controller is added.
class ControllerMenusTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionsAreFixedWhenAdded();
    void resetListsTheNewProjectWhenAskedFor();
    void outputsAreOfferedWhileFree();
    void choosingEntriesSignals();

private:
    static QStringList texts(const QMenu *menu);
    QMenu *submenu(int controllerEntry) const;

    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<Project> m_project;
    std::unique_ptr<QWidget> m_parent;
    // A plain pointer that cleanup() neither deletes nor clears, so it may be used only between
    // init() and cleanup().
    ControllerMenus *m_menus = nullptr;
};

void ControllerMenusTest::init()
{
    m_catalogue = testCatalogue();
    m_project = std::make_unique<Project>();
    m_parent = std::make_unique<QWidget>();
    m_menus = new ControllerMenus(nullptr, m_parent.get());
    m_menus->reset(m_project.get());
}

void ControllerMenusTest::cleanup()
{
    // The widget the menus were created with goes first, then the project whose controllers they
    // list, then the catalogue those controllers were made from.
    m_parent.reset();
    m_project.reset();
    m_catalogue.reset();
}

QStringList ControllerMenusTest::texts(const QMenu *menu)
{
    QStringList result;
    for (const QAction *action : menu->actions()) {
        // Separators show up as "-", so a comparison also covers how the entries are grouped.
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return result;
}

QMenu *ControllerMenusTest::submenu(int controllerEntry) const
{
    // The argument is a place in the list and not the number in the caption: after the second of
    // three is removed, 1 finds the entry numbered 3.
    return m_menus->outputsMenu()->actions().at(2 + controllerEntry)->menu();
}

void ControllerMenusTest::captionsAreFixedWhenAdded()
{
    // Without controllers even the save entry and the separator are missing.
    QVERIFY(m_menus->controllersMenu()->isEmpty());
    // Model 0 comes twice, so that two controllers differ in nothing but the number before the
    // name.
    for (int model : {0, 1, 0}) {
        m_menus->addController(m_project->AddController(m_catalogue->Models.Items(model)));
    }
    QCOMPARE(texts(m_menus->controllersMenu()),
             (QStringList{QStringLiteral("Сохранить в файл…"),
                          QStringLiteral("-"),
                          QStringLiteral("1. РЛГ-3/8"),
                          QStringLiteral("2. РЛГ-3/16"),
                          QStringLiteral("3. РЛГ-3/8")}));
    QCOMPARE(texts(m_menus->outputsMenu()).mid(0, 3),
             (QStringList{QStringLiteral("[Нет]"),
                          QStringLiteral("-"),
                          QStringLiteral("1. РЛГ-3/8")}));
    // The first controller's labels were made while it was alone.
    QCOMPARE(texts(submenu(0)),
             (QStringList{QStringLiteral("1к"),
                          QStringLiteral("2к"),
                          QStringLiteral("3к"),
                          QStringLiteral("-"),
                          QStringLiteral("1ж"),
                          QStringLiteral("2ж"),
                          QStringLiteral("-"),
                          QStringLiteral("1з"),
                          QStringLiteral("2з"),
                          QStringLiteral("3з")}));
    // With a second controller present the output labels carry the controller's number, while
    // those of the first stay as they were.
    QCOMPARE(texts(submenu(1)).first(), QStringLiteral("2-1к"));

    // Deleting the second keeps the numbers of the others.
    m_menus->removeController(m_project->Controller(1));
    // The menus were told first because the pointer from Controller(1) is of use only until this
    // call.
    m_project->DeleteController(1);
    QCOMPARE(texts(m_menus->controllersMenu()).mid(2),
             (QStringList{QStringLiteral("1. РЛГ-3/8"), QStringLiteral("3. РЛГ-3/8")}));
    QCOMPARE(texts(m_menus->outputsMenu()).mid(2),
             (QStringList{QStringLiteral("1. РЛГ-3/8"), QStringLiteral("3. РЛГ-3/8")}));

    // A reset lists the project as it is now.
    m_menus->reset(m_project.get());
    QCOMPARE(texts(m_menus->controllersMenu()).mid(2),
             (QStringList{QStringLiteral("1. РЛГ-3/8"), QStringLiteral("2. РЛГ-3/8")}));
    m_menus->reset(nullptr);
    QVERIFY(m_menus->controllersMenu()->isEmpty());
    QVERIFY(m_menus->outputsMenu()->isEmpty());
}

void ControllerMenusTest::resetListsTheNewProjectWhenAskedFor()
{
    // The menus are made after a reset only when asked for: an add or a
    // delete right after one acts on the new project's list, numbered as
    // a reset numbers it.
    m_menus->addController(m_project->AddController(m_catalogue->Models.Items(1)));
    QCOMPARE(texts(m_menus->outputsMenu()).mid(2), QStringList{QStringLiteral("1. РЛГ-3/16")});
    Project other;
    for (int model : {0, 0, 1}) {
        other.AddController(m_catalogue->Models.Items(model));
    }
    m_menus->reset(&other);
    // The old project is destroyed before the menus are looked at again, so whatever they do from
    // here on must not reach its controllers.
    m_project.reset();
    // This one becomes number 4 after the three listed by the reset. Removing the second then
    // leaves 1, 3 and 4, which shows that the reset's numbering was in place before either call
    // took effect.
    m_menus->addController(other.AddController(m_catalogue->Models.Items(0)));
    m_menus->removeController(other.Controller(1));
    other.DeleteController(1);
    const QStringList listed{QStringLiteral("1. РЛГ-3/8"),
                             QStringLiteral("3. РЛГ-3/16"),
                             QStringLiteral("4. РЛГ-3/8")};
    QCOMPARE(texts(m_menus->controllersMenu()).mid(2), listed);
    QCOMPARE(texts(m_menus->outputsMenu()).mid(2), listed);
    QCOMPARE(texts(submenu(1)).first(), QStringLiteral("3-1к"));

    // An export chosen after a reset names a controller of the new project.
    m_menus->reset(&other);
    std::vector<const TController *> exported;
    connect(m_menus, &ControllerMenus::exportRequested, this, [&](const TController *c) {
        exported.push_back(c);
    });
    QMenu *menu = m_menus->controllersMenu();
    // The menu is never popped up here, so the signal that asks for its entries is sent by hand.
    emit menu->aboutToShow();
    // Index 3 is the head of two plus one, the second controller.
    menu->actions().at(3)->trigger();
    QCOMPARE(exported, std::vector<const TController *>{other.Controller(1)});
    // The local project ends with this function while the menus live on until cleanup(), so they
    // have to let go of it here.
    m_menus->reset(nullptr);
}

void ControllerMenusTest::outputsAreOfferedWhileFree()
{
    m_menus->addController(m_project->AddController(m_catalogue->Models.Items(0)));
    m_project->AddDirection(0); // takes 1к, 1ж, 1з
    emit m_menus->outputsMenu()->aboutToShow();
    // Separators count as entries: 0 to 2 are the к outputs, 4 and 5 the ж ones, 7 to 9 the з
    // ones.
    QList<QAction *> entries = submenu(0)->actions();
    QVERIFY(!entries.at(0)->isEnabled());
    QVERIFY(entries.at(1)->isEnabled());
    QVERIFY(!entries.at(4)->isEnabled());
    QVERIFY(!entries.at(7)->isEnabled());
    QVERIFY(entries.at(8)->isEnabled());
    m_project->DeleteDirection(0);
    emit m_menus->outputsMenu()->aboutToShow();
    // The actions fetched before the second showing are used again, so a refresh has to update the
    // entries in place and not make new ones.
    QVERIFY(entries.at(0)->isEnabled());
}

void ControllerMenusTest::choosingEntriesSignals()
{
    TController *controller = m_project->AddController(m_catalogue->Models.Items(0));
    m_menus->addController(controller);
    std::vector<TControllerOutput *> chosen;
    std::vector<const TController *> exported;
    connect(m_menus, &ControllerMenus::outputChosen, this, [&](TControllerOutput *output) {
        chosen.push_back(output);
    });
    connect(m_menus, &ControllerMenus::exportRequested, this, [&](const TController *c) {
        exported.push_back(c);
    });
    QSignalSpy saved(m_menus, &ControllerMenus::saveToFilesRequested);
    m_menus->outputsMenu()->actions().at(0)->trigger();
    submenu(0)->actions().at(1)->trigger();
    m_menus->controllersMenu()->actions().at(0)->trigger();
    m_menus->controllersMenu()->actions().at(2)->trigger();
    // The "[Нет]" entry reports a null output, and the entry at index 1, 2к, reports Output(1).
    // The order in the vector is the order of the clicks.
    QCOMPARE(chosen, (std::vector<TControllerOutput *>{nullptr, controller->Output(1)}));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(exported, std::vector<const TController *>{controller});
}

} // namespace Rlg

QTEST_MAIN(Rlg::ControllerMenusTest)
#include "controllermenus_test.moc"
