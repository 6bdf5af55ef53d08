/*
 * Drives a real MainWindow in tests, against a test catalogue and a temporary program folder. A
 * test calls initFixture, then createWindow, then cleanupFixture; the accessors in between reach
 * through the live window, catalogue or folder. Error messages and save questions land in members
 * instead of dialogs, so tests can inspect or answer them. The free functions write files,
 * simulate typing, and read back titles and menu entries.
 */
#include "mainwindowfixture.h"

#include "ui/mainwindow.h"
#include "ui/pages/controllerspage.h"
#include "ui/pages/controllerstreemodel.h"

#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tmodel.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace Rlg {

void MainWindowFixture::initFixture()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_errors.clear();
    m_saveAnswer = QMessageBox::No;
    m_saveQuestions = 0;
}

void MainWindowFixture::createWindow(CatalogueSwitches switches,
                                     QAbstractItemModelTester::FailureReportingMode testerMode,
                                     const std::function<void()> &beforeShow)
{
    // The window takes a reference to the catalogue, so the catalogue is built first and
    // cleanupFixture releases it last.
    m_catalogue = testCatalogue(switches);
    m_window = new MainWindow(*m_catalogue, programFolderIn(*m_dir));
    m_window->setErrorReporter([this](const QString &message) { m_errors << message; });
    // The answer is read when the question comes, so a test may change m_saveAnswer after the
    // window exists.
    m_window->setSavePrompt([this] {
        ++m_saveQuestions;
        return m_saveAnswer;
    });
    // Parented to the window, the tester is deleted along with it.
    new QAbstractItemModelTester(controllers()->controllersModel(), testerMode, m_window);
    if (beforeShow) {
        beforeShow();
    }
    m_window->show();
    m_window->activateWindow();
    // A failed QVERIFY returns from this function only; the caller carries on.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void MainWindowFixture::cleanupFixture()
{
    if (m_window) {
        // Nothing modified: closing asks nothing.
        m_window->project().Modified = false;
        m_window->close();
        delete m_window;
        m_window = nullptr;
    }
    m_catalogue.reset();
    m_dir.reset();
}

TModel *MainWindowFixture::model(int index) const
{
    return m_catalogue->Models.Items(index);
}

QAction *MainWindowFixture::action(Command command) const
{
    return m_window->action(command);
}

ControllersPage *MainWindowFixture::controllers() const
{
    return m_window->controllersPage();
}

QString MainWindowFixture::iniPath() const
{
    return m_dir->filePath(QStringLiteral("RLG-3.ini"));
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Qt key codes for Latin letters equal their uppercase code points: 'a' sends Key_A, while
        // the event text keeps the lowercase letter.
        const auto key = Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}

// Rebuilds the displayed title from the raw one. In a run of adjacent "[*]", an odd count makes
// the last one the modified marker; pairs are escapes. "x[*]" gives "x*" when modified and "x"
// otherwise, while "x[*][*]" gives "x[*]".
QString titleBarText(const QWidget *window)
{
    const QString placeHolder = QStringLiteral("[*]");
    QString title = window->windowTitle();
    qsizetype index = title.indexOf(placeHolder);
    while (index != -1) {
        index += placeHolder.size();
        int count = 1;
        while (title.indexOf(placeHolder, index) == index) {
            ++count;
            index += placeHolder.size();
        }
        if (count % 2) {
            const qsizetype last = title.lastIndexOf(placeHolder, index - 1);
            title.replace(last,
                          placeHolder.size(),
                          window->isWindowModified() ? QStringLiteral("*") : QString());
            index = last;
        }
        index = title.indexOf(placeHolder, index);
    }
    title.replace(QStringLiteral("[*][*]"), placeHolder);
    const QString display = QGuiApplication::applicationDisplayName();
    // Without an explicit display name Qt returns the application name, so equality means no
    // suffix.
    const bool displaySet = display != QCoreApplication::applicationName();
    if (displaySet && !title.endsWith(display)) {
        title += QStringLiteral(" \u2014 ") + display;
    }
    return title;
}

TitleRecorder::TitleRecorder(QWidget *window)
    : m_window(window)
{
    window->installEventFilter(this);
}

bool TitleRecorder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window
        && (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ModifiedChange)) {
        titles << titleBarText(m_window);
    }
    // Returning false lets the window still handle the event.
    return false;
}

QStringList visibleTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
    }
    return texts;
}

} // namespace Rlg
