#pragma once

// The main window under test: a window on the two-model test catalogue in a
// folder of its own, with its error reports and save questions caught, and
// the helpers its tests share.

#include "ui/command.h"

#include "uitestsupport.h"

#include <QAbstractItemModelTester>
#include <QMessageBox>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTemporaryDir;

namespace Rlg {

class Catalogue;
class ControllersPage;
class MainWindow;
class TModel;

class MainWindowFixture
{
protected:
    void initFixture();
    void cleanupFixture();
    // beforeShow runs on the window before it is first shown (a project
    // named on the command line is read then).
    void createWindow(CatalogueSwitches switches = {},
                      QAbstractItemModelTester::FailureReportingMode testerMode
                      = QAbstractItemModelTester::FailureReportingMode::QtTest,
                      const std::function<void()> &beforeShow = {});
    TModel *model(int index) const;
    QAction *action(Command command) const;
    ControllersPage *controllers() const;
    QString iniPath() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Catalogue> m_catalogue;
    MainWindow *m_window = nullptr;
    QStringList m_errors;
    // What the save question answers, and how often it was asked.
    QMessageBox::StandardButton m_saveAnswer = QMessageBox::No;
    int m_saveQuestions = 0;
};

void writeFile(const QString &path, const QByteArray &data = "x");

// QTest::keyClicks takes Latin-1 only.
void typeText(QWidget *widget, const QString &text);

// The text a title bar of Qt's X11 and Wayland plug-ins shows for a window:
// its title with the modified mark resolved, then " — " and the
// application's display name, once one was set, unless the title already
// ends with it (QPlatformWindow::formatWindowTitle).
QString titleBarText(const QWidget *window);

// Records the title bar's text every time the window's title changes.
class TitleRecorder : public QObject
{
public:
    explicit TitleRecorder(QWidget *window);
    QStringList titles;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};

// The captions of a menu's visible entries, "-" for a separator.
QStringList visibleTexts(const QMenu *menu);

} // namespace Rlg
