#pragma once

// UndoHistory: undo and redo of the user's edits of one project, on a
// QUndoStack. Every step keeps the project as its project file holds it
// before and after the edit (the file holds every value the user edits, and
// the computed ones follow from them), so undoing or redoing a step builds a
// new project from those bytes and hands it to the installer, which swaps it
// in as opening a file does.
//
// The history listens to its project's Edited: each reported edit becomes a
// step named by its text, and consecutive edits with the same merge key are
// one step. A change made without Edited is not lost: undo, redo and
// setClean record it first as a step of its own. The project's Modified
// flag follows the stack: clean (the state last saved or opened) means not
// modified.
//
// Reading a large project back costs most of a step; so while the user
// pauses after an edit or a step, the history builds the projects the next
// undo and the next redo would read, and the step then only installs one.
// They are built from the steps' bytes as a step would build them, and
// nothing but the history sees them until then. The project a step replaced
// is dropped in that pause too.
//
// The history owns its stack (a Qt child), the snapshots, the projects
// built ahead and the one last replaced; the project and the catalogue are
// not owned. The installer takes ownership of a restored project; it must
// keep it until it installs another one.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QTimer;
class QUndoStack;

namespace Rlg {

class Catalogue;
class Project;

class UndoHistory : public QObject
{
    Q_OBJECT

public:
    // Installs a restored project and returns the one it replaced (or
    // null), which the history drops once the user pauses.
    using Installer = std::function<std::unique_ptr<Project>(std::unique_ptr<Project> project)>;

    // The catalogue restored projects take their models from; it outlives
    // the history.
    explicit UndoHistory(const Catalogue &catalogue, QObject *parent = nullptr);
    ~UndoHistory() override;

    // Receives every project that undo or redo builds.
    void setInstaller(Installer installer) { m_installer = std::move(installer); }

    // Starts over on project (a new or opened one): no steps, the project as
    // it stands is the state to return to. clean: that state counts as
    // saved; otherwise the project stays modified until it is saved. Null
    // detaches the history from any project.
    void reset(Project *project, bool clean = true);

    // The project edits are recorded for: the last one reset or installed.
    Project *project() const { return m_project; }
    QUndoStack *stack() const { return m_stack; }

    // Records the finished edit named text (see Project::Edited). An edit
    // that changed nothing the file holds makes no step.
    void record(const QString &text, const QString &mergeKey = {});

    bool canUndo() const;
    bool canRedo() const;
    // The names of the steps undo and redo would take, empty for none.
    QString undoText() const;
    QString redoText() const;
    // Go one step back or forward; false (with failed() emitted) when the
    // project could not be rebuilt, which leaves it as it was.
    bool undo();
    bool redo();

    // The project was saved: its present state is the clean one.
    void setClean();

    // The project file's bytes of the project's present state, its scheme
    // objects shown and not selected as an installed project's are (which
    // phase the scheme shows, and what is selected, is no edit); throws
    // RlgError when the project cannot be written.
    static QByteArray snapshot(const Project &project);

    // How long the user pauses after an edit or a step before the history
    // builds the projects of the next undo and redo.
    static constexpr int PreparePauseMs = 150;
    // Builds them now (and drops any that no step leads to any more); what
    // the pause runs, public for tests and measurements that take it.
    void prepareSteps();
    // How many projects are built ahead (at most two: the next undo's and
    // the next redo's).
    int preparedCount() const { return int(m_prepared.size()); }

signals:
    // The steps or their names changed: the commands follow. Once per
    // edit, step, save or start.
    void changed();
    // A step could not be taken; message is in the program's words.
    void failed(const QString &message);

private:
    class SnapshotCommand;
    friend class SnapshotCommand;

    // A project built from a step's bytes, and the bytes it writes.
    struct Built
    {
        QByteArray bytes;
        std::unique_ptr<Project> project;
        QByteArray current;
    };

    // Records a change not reported through Edited; false when the present
    // state cannot be written.
    bool recordUnreported();
    // Writes the project's present state into m_present; throws RlgError
    // when the file cannot hold it.
    void writePresent();
    // Records m_present as the state after the edit named text.
    void recordPresent(const QString &text, const QString &mergeKey);
    // One step back or forward (undo and redo): canMove and move are the
    // stack's.
    bool step(bool (QUndoStack::*canMove)() const, void (QUndoStack::*move)());
    void restore(const QByteArray &bytes);
    // Reads bytes into a new project; throws RlgError for bytes it cannot
    // read.
    Built build(const QByteArray &bytes) const;
    // The project built ahead from bytes, or m_prepared's end.
    std::vector<Built>::iterator findPrepared(const QByteArray &bytes);
    void attach(Project *project);
    void followCleanState();

    const Catalogue &m_catalogue;
    QUndoStack *m_stack;
    Project *m_project = nullptr;
    Installer m_installer;
    // The file's bytes of the last recorded state; empty when the project's
    // state could not be written.
    QByteArray m_current;
    // The file's bytes of the present state as last written; its storage is
    // reused while no step takes it.
    QByteArray m_present;
    // While a step's redo runs because it was just pushed: the edit is done.
    bool m_pushing = false;
    // While the history itself moves the stack: the stack's signals wait
    // for the one report at the end (every report rebuilds the picture).
    bool m_quiet = false;
    // The projects of the next undo and redo, when built ahead.
    std::vector<Built> m_prepared;
    // The project the last step replaced, dropped in the next pause (or
    // by the next step).
    std::unique_ptr<Project> m_replaced;
    QTimer *m_prepareTimer;
};

} // namespace Rlg
