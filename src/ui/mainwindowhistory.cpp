// Undo and redo of the main window: the history of the project's edits, its
// commands (shortcuts, toolbar buttons, context-menu entries; the scheme
// editor window adds them when built) and the swap of a restored project.

#include "ui/mainwindow.h"

#include "ui/diagram/picturepane.h"
#include "ui/pages/cyclespage.h"

#include "core/history/undohistory.h"
#include "core/model/project.h"

#include <QAction>

#include <optional>
#include <utility>

namespace Rlg {

namespace {

// One undo or redo step: the picture pane, when built, shows the restored
// project once the step is done instead of at every turn of it.
void stepHoldingPicture(PicturePane *pane, UndoHistory &history, bool (UndoHistory::*move)())
{
    std::optional<PicturePane::Hold> hold;
    if (pane) {
        hold.emplace(*pane);
    }
    (history.*move)();
}

} // namespace

void MainWindow::createHistory()
{
    m_history = new UndoHistory(m_catalogue, this);
    m_history->setInstaller(
        [this](std::unique_ptr<Project> project) { return restoreProject(std::move(project)); });
    connect(m_history, &UndoHistory::changed, this, &MainWindow::updateHistoryCommands);
    connect(m_history, &UndoHistory::failed, this, [this](const QString &message) {
        m_errorReporter(message);
    });

    QAction *undo = action(Command::Undo);
    QAction *redo = action(Command::Redo);
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(undo, &QAction::triggered, this, [this] {
        stepHoldingPicture(m_picturePane, *m_history, &UndoHistory::undo);
    });
    connect(redo, &QAction::triggered, this, [this] {
        stepHoldingPicture(m_picturePane, *m_history, &UndoHistory::redo);
    });
    updateHistoryCommands();
}

std::unique_ptr<Project> MainWindow::restoreProject(std::unique_ptr<Project> project)
{
    // The cycle the user was editing stays selected where it still exists,
    // and the diagram beside the page keeps showing it; a hidden cycles page
    // selects it when it next reads the project.
    const Page shown = activePage();
    const int cycle = selectedCycle();
    std::unique_ptr<Project> replaced = installProject(std::move(project));
    UpdateCaption();
    m_restoredCycle = cycle;
    auto *cycles = qobject_cast<CyclesPage *>(m_pages[size_t(Page::Cycles)]);
    if (cycles && !m_stalePages[size_t(Page::Cycles)]) {
        cycles->selectCycle(std::exchange(m_restoredCycle, -1));
    }
    ShowPage(shown);
    return replaced;
}

int MainWindow::selectedCycle() const
{
    const auto *cycles = qobject_cast<const CyclesPage *>(m_pages[size_t(Page::Cycles)]);
    if (!cycles) {
        return -1;
    }
    return m_stalePages[size_t(Page::Cycles)] ? m_restoredCycle : cycles->selectedCycle();
}

void MainWindow::updateHistoryCommands()
{
    // Undo, redo and saving move Modified: the title bar follows.
    setWindowModified(m_project->Modified);
    const struct
    {
        Command command;
        bool enabled;
        QString step;
        QString caption;
    } commands[] = {
        {Command::Undo, m_history->canUndo(), m_history->undoText(), QStringLiteral("Отменить")},
        {Command::Redo, m_history->canRedo(), m_history->redoText(), QStringLiteral("Повторить")},
    };
    for (const auto &command : commands) {
        QAction *target = action(command.command);
        const QString hint = command.enabled && !command.step.isEmpty()
                                 ? QStringLiteral("%1: %2").arg(command.caption, command.step)
                                 : command.caption;
        target->setEnabled(command.enabled);
        target->setText(hint);
        target->setToolTip(hint);
        target->setStatusTip(hint);
    }
}

} // namespace Rlg
