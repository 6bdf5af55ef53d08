#include "ui/mainwindow.h"

#include "ui/checkpanel.h"
#include "ui/controls/tvxedit.h"
#include "ui/controls/tvxintedit.h"
#include "ui/controls/tvxintspin.h"
#include "ui/layoutmetrics.h"
#include "ui/pages/controllerspage.h"
#include "ui/pages/controllerstreemodel.h"
#include "ui/pages/directionsgridmodel.h"
#include "ui/pages/directionspage.h"
#include "ui/pages/mainpage.h"
#include "ui/pages/settingsstrip.h"
#include "ui/startup.h"

#include "mainwindowfixture.h"

#include "core/bytes/cp1251.h"
#include "core/io/profile/settingsfile.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace Rlg {

using Page = MainWindow::Page;

// The window as a traffic engineer uses it all day: no edit lost, the title
// as it should be, shortcuts wherever the focus is, one language, sizes that
// follow the font and the screen, what each command did, file names that
// work, pages built when first shown.
class MainWindowUseTest : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init() { initFixture(); }
    void cleanup() { cleanupFixture(); }

    void settingsEditsAreNeverLost_data();
    void settingsEditsAreNeverLost();
    void titleBarShowsTheCaptionExactly();
    void commandShortcutsWorkInTextFields_data();
    void commandShortcutsWorkInTextFields();
    void saveQuestionHasKeyboardLetters();
    void fileErrorsAreRussian();
    void sizesFollowTheFont();
    void framesStayWholeAtFractionalScaling();
    void firstWindowShowsTheTreeWhole();
    void remembersItsSizeAndPlace();
    void wideWindowUsesItsRoom();
    void findingsFitASmallScreen();
    void commandsSayWhatTheyDid();
    void spaceSwitchesTheLampType();
    void tabShowsTheCurrentRow();
    void proposedFileNameHoldsNoSlash();
    void recentFileWindows1251CannotHoldSurvivesARestart();
    void projectOfThirteenPhasesIsNotSaved();
    void pagesAreBuiltWhenFirstShown();
};

void MainWindowUseTest::settingsEditsAreNeverLost_data()
{
    QTest::addColumn<int>("setting");
    QTest::newRow("name") << 0;
    QTest::newRow("system identifier") << 1;
    QTest::newRow("all-red duration") << 2;
    QTest::newRow("quick call") << 3;
}

// Every value of the strip goes into the project file and the controllers'
// images: changing any of them marks the project, and closing asks.
void MainWindowUseTest::settingsEditsAreNeverLost()
{
    QFETCH(int, setting);
    createWindow();
    SettingsStrip *strip = controllers()->settingsStrip();
    switch (setting) {
    case 0:
        typeText(strip->projectNameEdit(), QStringLiteral("Х"));
        break;
    case 1:
        QTest::keyClick(strip->systemIdSpin()->edit(), Qt::Key_Up);
        break;
    case 2:
        QTest::keyClick(strip->allRedTimeSpin()->edit(), Qt::Key_Up);
        break;
    default:
        QTest::mouseClick(strip->quickCallBox(), Qt::LeftButton);
        break;
    }
    QVERIFY(m_window->project().Modified);
    QVERIFY(m_window->isWindowModified());
    QVERIFY(titleBarText(m_window).endsWith(u'*'));
    m_saveAnswer = QMessageBox::Cancel;
    m_window->close();
    QCOMPARE(m_saveQuestions, 1);
    QVERIFY(m_window->isVisible());
}

// The title bar holds the caption and nothing else, after every change of
// it; message boxes hold their own titles.
void MainWindowUseTest::titleBarShowsTheCaptionExactly()
{
    createWindow();
    TitleRecorder recorder(m_window);
    m_window->setProjectReader([](const QString &path, const Catalogue &catalogue) {
        auto project = std::make_unique<Project>();
        project->Name = QFileInfo(path).baseName();
        project->AddController(catalogue.Models.Items(0));
        return project;
    });
    const QString first = m_dir->filePath(QStringLiteral("Первый.RLG"));
    const QString second = m_dir->filePath(QStringLiteral("Второй.RLG"));
    m_window->OpenProject(first);
    QCOMPARE(recorder.titles.last(), QStringLiteral("Первый - %1").arg(first));
    m_window->OpenProject(second);
    QCOMPARE(recorder.titles.last(), QStringLiteral("Второй - %1").arg(second));
    QCOMPARE(titleBarText(m_window), recorder.titles.last());

    action(Command::New)->trigger();
    m_window->modelsMenu()->hide();
    m_window->modelsMenu()->actions().at(0)->trigger();
    QCOMPARE(titleBarText(m_window), QStringLiteral("Новый перекресток*"));
    m_window->project().Modified = false;
    m_window->UpdateCommands();
    QCOMPARE(recorder.titles.last(), QStringLiteral("Новый перекресток"));

    QLineEdit *name = controllers()->settingsStrip()->projectNameEdit();
    name->setFocus();
    name->selectAll();
    typeText(name, QStringLiteral("Мира"));
    QCOMPARE(recorder.titles.last(), QStringLiteral("Мира*"));
    for (const QString &title : std::as_const(recorder.titles)) {
        QVERIFY2(!title.contains(u'\u2014'), qPrintable(title));
    }

    QString boxTitle;
    whenModalOpens([&](QWidget *dialog) {
        boxTitle = titleBarText(dialog);
        qobject_cast<QDialog *>(dialog)->reject();
    });
    Startup::showError(QStringLiteral("Файл не найден"), m_window);
    QCOMPARE(boxTitle, QStringLiteral("Ошибка"));
}

void MainWindowUseTest::commandShortcutsWorkInTextFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("name") << QStringLiteral("edProjectName");
    QTest::newRow("system identifier") << QStringLiteral("seSystemID");
    QTest::newRow("all-red duration") << QStringLiteral("udAllRedTime");
}

void MainWindowUseTest::commandShortcutsWorkInTextFields()
{
    QFETCH(QString, field);
    writeFile(m_dir->filePath(QStringLiteral("DataExp.so")));
    createWindow();
    QWidget *target = m_window->findChild<QWidget *>(field);
    QVERIFY(target);
    if (auto *spin = qobject_cast<TvxIntSpin *>(target)) {
        target = spin->edit();
    }
    auto *edit = qobject_cast<QLineEdit *>(target);
    QVERIFY(edit);
    const QString text = edit->text();

    // Delete is disabled for the only controller: the field keeps its text
    // all the same (Ctrl+Delete would erase a word).
    edit->setFocus();
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(edit->text(), text);
    QCOMPARE(m_window->project().ControllerCount(), 1);

    // Ctrl+Insert adds: the models menu opens.
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ControlModifier);
    QVERIFY(m_window->modelsMenu()->isVisible());
    m_window->modelsMenu()->hide();
    m_window->modelsMenu()->actions().at(1)->trigger();
    QCOMPARE(m_window->project().ControllerCount(), 2);

    // Ctrl+Delete deletes the selected second controller.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_window->project().ControllerCount(), 1);
    QCOMPARE(edit->text(), text);

    // Ctrl+E opens the export menu.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(m_window->controllersMenu()->isVisible());
    m_window->controllersMenu()->hide();
    QCOMPARE(edit->text(), text);
}

void MainWindowUseTest::saveQuestionHasKeyboardLetters()
{
    m_catalogue = testCatalogue();
    MainWindow window(*m_catalogue, programFolderIn(*m_dir));
    window.show();
    window.project().Modified = true;
    QStringList buttons;
    QString title;
    whenModalOpens([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        title = titleBarText(box);
        for (QAbstractButton *button : box->buttons()) {
            buttons << button->text();
        }
        box->button(QMessageBox::Cancel)->click();
    });
    QVERIFY(!window.maybeSaveChanges());
    buttons.sort();
    QCOMPARE(buttons,
             (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет"), QStringLiteral("&Отмена")}));
    QCOMPARE(title, QStringLiteral("Конфигуратор контроллеров РЛГ"));
    window.project().Modified = false;
}

// What the C library says about a file is English; the user reads Russian.
void MainWindowUseTest::fileErrorsAreRussian()
{
    createWindow();
    const QString missing = m_dir->filePath(QStringLiteral("нет.RLG"));
    m_window->OpenProject(missing);
    QCOMPARE(m_errors,
             QStringList{QStringLiteral("Не удалось открыть файл %1: нет такого файла или папки")
                             .arg(missing)});

    m_errors.clear();
    m_window->project().Modified = true;
    whenModalOpens([&](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        fileDialog->selectFile(m_dir->filePath(QStringLiteral("нет/проект.RLG")));
        static_cast<QDialog *>(fileDialog)->accept();
    });
    QVERIFY(!m_window->SaveAs());
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.first().endsWith(QStringLiteral(": нет такого файла или папки")),
             qPrintable(m_errors.first()));
}

// With a large desktop font, no caption touches the edge of its button or
// cell: the sizes drawn for the small font grow with it.
void MainWindowUseTest::sizesFollowTheFont()
{
    const QFont original = QApplication::font();
    QFont large = original;
    large.setPixelSize(24);
    QApplication::setFont(large);
    createWindow();
    const QFontMetrics metrics(m_window->font());
    const LayoutMetrics layout(m_window);
    QVERIFY(layout.factor() > 1.5);

    for (const auto page : {Page::Controllers, Page::WeekPlans, Page::Collisions}) {
        QAbstractButton *button = m_window->pageButton(page);
        for (const QString &line : button->text().remove(u'&').split(u'\n')) {
            QVERIFY2(button->width() >= metrics.horizontalAdvance(line) + 2 * layout.scaled(8),
                     qPrintable(line));
        }
        QVERIFY(button->height() >= 2 * metrics.height());
    }
    QToolButton *tool = m_window->toolButton(Command::New);
    QCOMPARE(tool->width(), layout.scaled(30));
    QVERIFY(tool->iconSize().width() > 24);

    QTreeView *view = controllers()->controllersView();
    const QRect row = view->visualRect(view->model()->index(0, 0));
    QVERIFY(row.height() >= metrics.height() + 4);
    QVERIFY(view->header()->sectionSize(ControllersTreeModel::LampTypeColumn)
            >= metrics.horizontalAdvance(QStringLiteral("Светодиодный")) + 4);

    TvxIntSpin *spin = controllers()->settingsStrip()->allRedTimeSpin();
    QVERIFY(spin->edit()->height() >= metrics.height());
    QVERIFY(spin->edit()->width() >= metrics.horizontalAdvance(QStringLiteral("255")));
    QApplication::setFont(original);
}

// At 125 % every frame line of the strip is a whole line of device pixels:
// nothing painted over it, nothing lost between pixels.
void MainWindowUseTest::framesStayWholeAtFractionalScaling()
{
    createWindow();
    SettingsStrip *strip = controllers()->settingsStrip();
    m_window->pageStack()->setFocus();
    const QColor outline(0, 0, 128);
    for (QWidget *widget : {static_cast<QWidget *>(strip->systemIdSpin()),
                            static_cast<QWidget *>(strip->projectNameEdit())}) {
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
            QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            widget->render(&image);
            const int middleY = image.height() / 2;
            const int middleX = image.width() / 4;
            const QString where = widget->objectName() + QStringLiteral(" at %1").arg(ratio);
            QVERIFY2(image.pixelColor(0, middleY) == outline,
                     qPrintable(where + QStringLiteral(" left")));
            QVERIFY2(image.pixelColor(middleX, 0) == outline,
                     qPrintable(where + QStringLiteral(" top")));
            // A bottom edge that falls mid-pixel leaves its last row to the
            // widget below: the line is on one of the last two rows.
            QVERIFY2(image.pixelColor(middleX, image.height() - 1) == outline
                         || image.pixelColor(middleX, image.height() - 2) == outline,
                     qPrintable(where + QStringLiteral(" bottom")));
        }
    }

    // The tree's grid: every line one device pixel wide, across and down.
    QTreeView *view = controllers()->controllersView();
    const QColor grid(0, 60, 115);
    const qreal ratio = 1.25;
    QImage image(view->viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    view->viewport()->render(&image);
    auto gridRuns = [&](QPoint from, QPoint step, int count) {
        QList<int> runs;
        int run = 0;
        for (int i = 0; i < count; ++i) {
            const QPoint p = from + step * i;
            if (image.pixelColor(p) == grid) {
                ++run;
            } else if (run > 0) {
                runs << run;
                run = 0;
            }
        }
        return runs;
    };
    const QRect output = view->visualRect(view->model()->index(2, 0, view->model()->index(0, 0)));
    const int y = int(output.center().y() * ratio);
    const QList<int> across = gridRuns(QPoint(0, y), QPoint(1, 0), image.width());
    QVERIFY(across.size() >= 3);
    QCOMPARE(across, QList<int>(across.size(), 1));
    const QRect caption = view->visualRect(view->model()->index(0, 1));
    const int x = int(caption.center().x() * ratio);
    const int rows = int(
        view->visualRect(view->model()->index(7, 0, view->model()->index(0, 0))).bottom() * ratio);
    const QList<int> down = gridRuns(QPoint(x, 0), QPoint(0, 1), rows);
    QVERIFY(down.size() >= 8);
    QCOMPARE(down, QList<int>(down.size(), 1));
}

// A project of two 16-output controllers (34 rows) named on the command
// line: on a 1920 by 1080 screen its tree shows whole, no row or column
// hidden.
void MainWindowUseTest::firstWindowShowsTheTreeWhole()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen.height() < 1000) {
        QSKIP("needs the 1920 by 1080 screen of the test's platform configuration");
    }
    createWindow({}, QAbstractItemModelTester::FailureReportingMode::QtTest, [this] {
        m_window->setProjectReader([](const QString &, const Catalogue &catalogue) {
            auto project = std::make_unique<Project>();
            project->AddController(catalogue.Models.Items(1));
            project->AddController(catalogue.Models.Items(1));
            return project;
        });
        QVERIFY(m_window->openProjectFromCommandLine(m_dir->filePath(QStringLiteral("two.RLG"))));
    });
    QTreeView *view = controllers()->controllersView();
    QCOMPARE(view->model()->rowCount(), 2);
    QVERIFY(!view->verticalScrollBar()->isVisible());
    QVERIFY(!view->horizontalScrollBar()->isVisible());
    int columns = 0;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        columns += view->header()->sectionSize(c);
    }
    QVERIFY(columns <= view->viewport()->width());
    QVERIFY(m_window->width() >= 640);
    QVERIFY(screen.contains(m_window->frameGeometry()));
}

void MainWindowUseTest::remembersItsSizeAndPlace()
{
    createWindow();
    m_window->resize(900, 700);
    m_window->move(40, 30);
    const QRect placed = m_window->geometry();
    m_window->close();
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("config/window.ini"))));
    delete m_window;
    m_window = nullptr;

    createWindow();
    QCOMPARE(m_window->geometry(), placed);
}

// Maximised, the fields keep their size beside their labels and the tree
// widens its model and direction column.
void MainWindowUseTest::wideWindowUsesItsRoom()
{
    createWindow();
    SettingsStrip *strip = controllers()->settingsStrip();
    QTreeView *view = controllers()->controllersView();
    const int modelColumn = view->header()->sectionSize(ControllersTreeModel::ModelColumn);
    m_window->resize(1800, 1000);
    QApplication::processEvents();
    QVERIFY(strip->projectNameEdit()->width() < 700);
    QVERIFY(strip->quickCallBox()->x() < strip->allRedTimeSpin()->geometry().right() + 60);
    QVERIFY(view->header()->sectionSize(ControllersTreeModel::ModelColumn) > modelColumn + 500);
}

// On a laptop's 1280 by 800 screen at 150 % the findings open beside the
// page inside the screen, their title and buttons whole.
void MainWindowUseTest::findingsFitASmallScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen.width() > 900) {
        QSKIP("needs the 1280 by 800 screen at 150 % of the test's platform configuration");
    }
    createWindow();
    m_window->checkAction()->trigger();
    QVERIFY(m_window->isCheckPanelBuilt());
    CheckPanel *panel = m_window->checkPanel();
    QTRY_VERIFY(panel->isVisible());
    QApplication::processEvents();
    QVERIFY2(screen.contains(m_window->frameGeometry()),
             qPrintable(QStringLiteral("window %1 wide on a screen %2 wide")
                            .arg(m_window->frameGeometry().width())
                            .arg(screen.width())));
    const QRect inWindow(panel->mapTo(m_window, QPoint()), panel->size());
    QVERIFY(m_window->rect().contains(inWindow));
    // Nothing squeezed below what its text needs.
    for (const QWidget *child : panel->findChildren<QWidget *>()) {
        if (child->isVisible() && child->parentWidget() == panel) {
            QVERIFY2(panel->rect().contains(child->geometry()), qPrintable(child->objectName()));
            QVERIFY2(child->width() >= child->minimumSizeHint().width(),
                     qPrintable(QStringLiteral("%1 %2 < %3 in %4")
                                    .arg(child->objectName())
                                    .arg(child->width())
                                    .arg(child->minimumSizeHint().width())
                                    .arg(panel->width())));
        }
    }
    const auto *caption = panel->findChild<QLabel *>(QStringLiteral("lbCheckCaption"));
    // The title may take two lines, but no word is cut.
    for (const QString &word : caption->text().split(QLatin1Char(' '))) {
        QVERIFY(caption->width() >= caption->fontMetrics().horizontalAdvance(word));
    }
    QVERIFY(caption->height() >= caption->heightForWidth(caption->width()));
    // The page keeps the room it was made for.
    QVERIFY(m_window->pageStack()->width() >= m_window->pageStack()->minimumWidth());
}

void MainWindowUseTest::commandsSayWhatTheyDid()
{
    // A plug-in that is no library: the user learns why nothing happened.
    // (First: a library once loaded stays loaded for the process.)
    const QString plugin = m_dir->filePath(QStringLiteral("DataExp.so"));
    writeFile(plugin, "not a library");
    createWindow();
    controllers()->AddControllerOfModel(model(1));
    QStringList writeErrors;
    m_window->setWriteErrorReporter([&](const QString &message) { writeErrors << message; });
    m_window->controllersMenu()->actions().at(2)->trigger();
    QCOMPARE(writeErrors.size(), 1);
    QVERIFY2(writeErrors.first().startsWith(
                 QStringLiteral("Прошивка контроллера 1 (РЛГ-3/8) не передана: модуль экспорта ")),
             qPrintable(writeErrors.first()));
    QCOMPARE(m_window->statusMessage(), writeErrors.first());

    // A hint shows over the result while the mouse is on a command, and
    // the result comes back after it.
    QStatusTipEvent tip(QStringLiteral("Сохранить проект"));
    QApplication::sendEvent(m_window, &tip);
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Сохранить проект"));
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(m_window, &none);
    QCOMPARE(m_window->statusBar()->currentMessage(), QString());
    QCOMPARE(m_window->statusMessage(), writeErrors.first());

    whenModalOpens([&](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        fileDialog->selectFile(m_dir->filePath(QStringLiteral("cross.k0")));
        static_cast<QDialog *>(fileDialog)->accept();
    });
    m_window->controllersMenu()->actions().at(0)->trigger();
    QCOMPARE(m_window->statusMessage(),
             QStringLiteral("Записаны файлы прошивок cross.k0, cross.k1 в папку %1")
                 .arg(QDir::toNativeSeparators(m_dir->path())));

    QVERIFY(QFile::remove(plugin));
    QVERIFY(QFile::copy(QStringLiteral(EXPORT_PLUGIN), plugin));
    QTemporaryDir exportDir;
    qputenv("RLG_EXPORT_DIR", exportDir.path().toLocal8Bit());
    m_window->controllersMenu()->actions().at(3)->trigger();
    qunsetenv("RLG_EXPORT_DIR");
    QCOMPARE(m_window->statusMessage(),
             QStringLiteral(
                 "Прошивка контроллера 2 (РЛГ-3/16) передана модулю экспорта DataExp.so"));
    QCOMPARE(writeErrors.size(), 1);
}

void MainWindowUseTest::spaceSwitchesTheLampType()
{
    createWindow();
    QTreeView *view = controllers()->controllersView();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(m_window->project().Controller(0)->IsLed());
    QVERIFY(m_window->project().Modified);
    QVERIFY(m_window->isWindowModified());
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(!m_window->project().Controller(0)->IsLed());
    // An output row has no lamp type.
    view->setCurrentIndex(view->model()->index(1, 0, view->model()->index(0, 0)));
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(!m_window->project().Controller(0)->IsLed());
}

// After a new project nothing is current in the tree; reaching it with Tab
// selects a row, so the user sees where the keys will act.
void MainWindowUseTest::tabShowsTheCurrentRow()
{
    createWindow();
    m_window->newProjectReset();
    QTreeView *view = controllers()->controllersView();
    controllers()->AddControllerOfModel(model(0));
    view->selectionModel()->clear();
    QCheckBox *quickCall = controllers()->settingsStrip()->quickCallBox();
    quickCall->setFocus(Qt::TabFocusReason);
    QTest::keyClick(quickCall, Qt::Key_Tab);
    QVERIFY(view->hasFocus());
    QVERIFY(view->currentIndex().isValid());
    QVERIFY(view->selectionModel()->isSelected(view->currentIndex()));
}

void MainWindowUseTest::proposedFileNameHoldsNoSlash()
{
    createWindow();
    const QString rlg = QStringLiteral("RLG");
    QCOMPARE(MainWindow::proposedFileName(QStringLiteral(" ул. Ленина / пр. Мира "), rlg),
             QStringLiteral("ул. Ленина - пр. Мира.RLG"));
    QCOMPARE(MainWindow::proposedFileName(QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
                                          QStringLiteral("chm")),
             QStringLiteral("a-b.chm"));

    m_window->project().Name = QStringLiteral("ул. Ленина / пр. Мира");
    QString proposed;
    whenModalOpens([&](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        proposed = QFileInfo(fileDialog->selectedFiles().value(0)).fileName();
        // Saved as proposed, in the test's own folder.
        fileDialog->setDirectory(m_dir->path());
        fileDialog->selectFile(proposed);
        static_cast<QDialog *>(fileDialog)->accept();
    });
    QVERIFY(m_window->SaveAs());
    QCOMPARE(proposed, QStringLiteral("ул. Ленина - пр. Мира.RLG"));
    QVERIFY(QFile::exists(m_dir->filePath(proposed)));
    QVERIFY(m_errors.isEmpty());
}

void MainWindowUseTest::recentFileWindows1251CannotHoldSurvivesARestart()
{
    const QString greek = m_dir->filePath(QStringLiteral("Αθήνα.RLG"));
    const QString russian = m_dir->filePath(QStringLiteral("Москва.RLG"));
    writeFile(greek);
    writeFile(russian);
    createWindow();
    m_window->AddRecent(greek);
    m_window->AddRecent(russian);
    m_window->close();
    delete m_window;
    m_window = nullptr;

    createWindow();
    QCOMPARE(m_window->recentFiles().files(), (QStringList{russian, greek}));
    // The path Windows-1251 holds keeps its old form.
    QFile ini(iniPath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray bytes = ini.readAll();
    QVERIFY(bytes.contains("2=" + toCp1251(russian) + "\r\n"));
    QVERIFY(bytes.contains("1=" + SettingsFile::storedPath(greek).toLatin1() + "\r\n"));
    QVERIFY(SettingsFile::storedPath(greek).startsWith(QStringLiteral("file:///")));
}

// No project of thirteen phases is written: the reader would refuse the file
// and the project would be lost.
void MainWindowUseTest::projectOfThirteenPhasesIsNotSaved()
{
    createWindow();
    Project &project = m_window->project();
    while (project.PhaseCount() < 13) {
        project.AddWorkPhase();
    }
    project.Modified = true;
    const QString path = m_dir->filePath(QStringLiteral("phases.RLG"));
    whenModalOpens([&](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        fileDialog->selectFile(path);
        static_cast<QDialog *>(fileDialog)->accept();
    });
    QVERIFY(!m_window->SaveAs());
    QCOMPARE(m_errors,
             QStringList{QStringLiteral("Проект не может быть сохранен: слишком много фаз (13, "
                                        "в проекте может быть не более 12)")});
    QVERIFY(!QFile::exists(path));
    QVERIFY(project.Modified);
}

// Only the first page is built at start; the others when first shown, with
// the project of that moment.
void MainWindowUseTest::pagesAreBuiltWhenFirstShown()
{
    createWindow();
    QVERIFY(m_window->isPageBuilt(Page::Controllers));
    for (const auto page : {Page::Trends, Page::Phases, Page::Cycles, Page::YearPlan}) {
        QVERIFY(!m_window->isPageBuilt(page));
    }
    // Nor are the scheme editor window, the picture below the pages and the
    // check's findings, which the first page does not show.
    QVERIFY(!m_window->isSchemeFormBuilt());
    QVERIFY(!m_window->isPicturePaneBuilt());
    QVERIFY(!m_window->isCheckPanelBuilt());
    m_window->newProjectReset();
    m_window->ShowPage(Page::Phases);
    QVERIFY(m_window->isPageBuilt(Page::Phases));
    QVERIFY(m_window->isPicturePaneBuilt());
    QCOMPARE(m_window->pageStack()->currentWidget(), m_window->page(Page::Phases));
    QCOMPARE(m_window->page(Page::Phases)->objectName(), QStringLiteral("tsPhases"));
    QCOMPARE(action(Command::Plus)->toolTip(), QStringLiteral("Новая фаза"));
    QVERIFY(!m_window->isPageBuilt(Page::Trends));
    MainPage *phases = m_window->page(Page::Phases);
    m_window->ShowPage(Page::Controllers);
    m_window->ShowPage(Page::Phases);
    QCOMPARE(m_window->page(Page::Phases), phases);

    // A page built after a new project shows that project: two directions
    // added before the directions page was built are its rows.
    m_window->project().AddDirection(0);
    m_window->project().AddDirection(1);
    m_window->ShowPage(Page::Trends);
    auto *directions = qobject_cast<DirectionsPage *>(m_window->page(Page::Trends));
    QVERIFY(directions);
    QCOMPARE(directions->gridModel()->rowCount(),
             m_window->project().RowCount() + DirectionsGridModel::HeaderRowCount);
}

} // namespace Rlg

QTEST_MAIN(Rlg::MainWindowUseTest)
#include "mainwindowuse_test.moc"
