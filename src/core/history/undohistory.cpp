#include "core/history/undohistory.h"

#include "core/io/projectfile/projectfilereader.h"
#include "core/io/projectfile/projectfilewriter.h"
#include "core/model/project.h"
#include "core/rlgerror.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>

namespace Rlg {

namespace {

// Every step that may merge has this id; the merge keys tell them apart.
constexpr int MergeableId = 1;
// Steps kept: each holds one copy of the project file (a few kilobytes for
// a real intersection, under a megabyte for the largest file).
constexpr int StepLimit = 100;

QString unreportedChangeText()
{
    return QStringLiteral("Изменение");
}

// Snapshots are shared between steps and the projects built ahead: the
// same storage is the same bytes.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

} // namespace

// One step: the project's file bytes before and after the edit.
class UndoHistory::SnapshotCommand : public QUndoCommand
{
public:
    SnapshotCommand(UndoHistory &history,
                    const QString &text,
                    QByteArray before,
                    QByteArray after,
                    QString mergeKey)
        : QUndoCommand(text)
        , m_history(history)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_mergeKey(std::move(mergeKey))
    {}

    int id() const override { return m_mergeKey.isEmpty() ? -1 : MergeableId; }

    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const SnapshotCommand *>(other);
        if (next->m_mergeKey != m_mergeKey) {
            return false;
        }
        m_after = next->m_after;
        // Typing a value back to where it was leaves no step.
        setObsolete(m_after == m_before);
        return true;
    }

    const QByteArray &before() const { return m_before; }
    const QByteArray &after() const { return m_after; }

    void undo() override { m_history.restore(m_before); }

    void redo() override
    {
        // Pushed after the edit was made: the project is already there.
        if (!m_history.m_pushing) {
            m_history.restore(m_after);
        }
    }

private:
    UndoHistory &m_history;
    QByteArray m_before;
    QByteArray m_after;
    QString m_mergeKey;
};

UndoHistory::UndoHistory(const Catalogue &catalogue, QObject *parent)
    : QObject(parent)
    , m_catalogue(catalogue)
    , m_stack(new QUndoStack(this))
    , m_prepareTimer(new QTimer(this))
{
    m_prepareTimer->setSingleShot(true);
    m_prepareTimer->setInterval(PreparePauseMs);
    connect(m_prepareTimer, &QTimer::timeout, this, &UndoHistory::prepareSteps);
    m_stack->setUndoLimit(StepLimit);
    connect(m_stack, &QUndoStack::indexChanged, this, &UndoHistory::followCleanState);
    connect(m_stack, &QUndoStack::cleanChanged, this, &UndoHistory::followCleanState);
}

UndoHistory::~UndoHistory() = default;

QByteArray UndoHistory::snapshot(const Project &project)
{
    ProjectFileWriter writer(project);
    writer.setWithView(false);
    return writer.toBytes();
}

void UndoHistory::attach(Project *project)
{
    // The project left behind may be gone already; its listener, should it
    // still report, finds that it is no longer the history's project.
    m_project = project;
    if (project) {
        project->setEditListener([history = QPointer<UndoHistory>(this),
                                  project](const QString &text, const QString &key) {
            if (history && history->m_project == project) {
                history->record(text, key);
            }
        });
    }
}

void UndoHistory::reset(Project *project, bool clean)
{
    attach(nullptr);
    m_prepared.clear();
    m_replaced.reset();
    {
        const QScopedValueRollback quiet(m_quiet, true);
        m_stack->clear();
        m_current.clear();
        attach(project);
        if (project) {
            try {
                m_current = snapshot(*project);
            } catch (const RlgError &) {
                // Steps start with the first state that can be written.
            }
        }
        // QUndoStack::clear() leaves an empty stack's clean state alone, so a
        // stack made unclean before would stay so: set it either way.
        if (clean) {
            m_stack->setClean();
        } else {
            m_stack->resetClean();
        }
    }
    followCleanState();
}

void UndoHistory::record(const QString &text, const QString &mergeKey)
{
    if (!m_project) {
        return;
    }
    try {
        writePresent();
    } catch (const RlgError &) {
        // A state the file cannot hold cannot be returned to: the history
        // starts over with the next state that can be written, and the
        // project stays modified.
        {
            const QScopedValueRollback quiet(m_quiet, true);
            m_stack->clear();
            m_stack->resetClean();
        }
        m_current.clear();
        followCleanState();
        return;
    }
    recordPresent(text, mergeKey);
}

void UndoHistory::writePresent()
{
    ProjectFileWriter writer(*m_project);
    writer.setWithView(false);
    m_present = writer.toBytes(std::move(m_present));
}

void UndoHistory::recordPresent(const QString &text, const QString &mergeKey)
{
    if (m_current.isEmpty()) {
        m_current = m_present;
    } else if (m_present != m_current) {
        const QScopedValueRollback quiet(m_quiet, true);
        const QScopedValueRollback pushing(m_pushing, true);
        m_stack->push(new SnapshotCommand(*this, text, m_current, m_present, mergeKey));
        m_current = m_present;
    }
    followCleanState();
}

bool UndoHistory::recordUnreported()
{
    if (!m_project) {
        return true;
    }
    try {
        writePresent();
    } catch (const RlgError &) {
        return false;
    }
    // The check runs before every undo and redo: the buffer it writes into
    // is kept for the next one unless it became a step.
    if (m_present != m_current) {
        recordPresent(unreportedChangeText(), QString());
    }
    return true;
}

bool UndoHistory::canUndo() const
{
    return m_stack->canUndo();
}

bool UndoHistory::canRedo() const
{
    return m_stack->canRedo();
}

QString UndoHistory::undoText() const
{
    return m_stack->undoText();
}

QString UndoHistory::redoText() const
{
    return m_stack->redoText();
}

bool UndoHistory::undo()
{
    return step(&QUndoStack::canUndo, &QUndoStack::undo);
}

bool UndoHistory::redo()
{
    return step(&QUndoStack::canRedo, &QUndoStack::redo);
}

bool UndoHistory::step(bool (QUndoStack::*canMove)() const, void (QUndoStack::*move)())
{
    // A change nobody reported becomes a step of its own first: undo takes
    // it back first, and redo, which would overwrite it, finds nothing left
    // to redo.
    recordUnreported();
    if (!(m_stack->*canMove)()) {
        return false;
    }
    try {
        const QScopedValueRollback quiet(m_quiet, true);
        (m_stack->*move)();
    } catch (const RlgError &error) {
        emit failed(error.message());
        return false;
    }
    followCleanState();
    return true;
}

void UndoHistory::setClean()
{
    recordUnreported();
    {
        const QScopedValueRollback quiet(m_quiet, true);
        m_stack->setClean();
    }
    followCleanState();
}

void UndoHistory::restore(const QByteArray &bytes)
{
    Built built;
    const auto prepared = findPrepared(bytes);
    if (prepared != m_prepared.end()) {
        built = std::move(*prepared);
        m_prepared.erase(prepared);
    } else {
        built = build(bytes);
    }
    attach(built.project.get());
    m_current = std::move(built.current);
    m_replaced = m_installer(std::move(built.project));
}

std::vector<UndoHistory::Built>::iterator UndoHistory::findPrepared(const QByteArray &bytes)
{
    return std::find_if(m_prepared.begin(), m_prepared.end(), [&](const Built &b) {
        return sameBytes(b.bytes, bytes);
    });
}

UndoHistory::Built UndoHistory::build(const QByteArray &bytes) const
{
    ProjectFileReader reader(m_catalogue, QString());
    if (m_project) {
        reader.setPictureSource(&m_project->scheme());
    }
    std::unique_ptr<Project> project = reader.read(bytes);
    // A project that took every stored value writes the same bytes again:
    // they are the state later edits are compared with, and writing the
    // project once more would add a third to what a step costs. One whose
    // model reordered a value is compared in its own form.
    QByteArray current = reader.keptEveryValue() ? bytes : snapshot(*project);
    return {bytes, std::move(project), std::move(current)};
}

void UndoHistory::prepareSteps()
{
    m_prepareTimer->stop();
    m_replaced.reset();
    std::vector<QByteArray> wanted;
    const int index = m_stack->index();
    if (m_project && index > 0) {
        wanted.push_back(
            static_cast<const SnapshotCommand *>(m_stack->command(index - 1))->before());
    }
    if (m_project && index < m_stack->count()) {
        wanted.push_back(static_cast<const SnapshotCommand *>(m_stack->command(index))->after());
    }
    const auto isWanted = [&](const QByteArray &bytes) {
        return std::any_of(wanted.begin(), wanted.end(), [&](const QByteArray &w) {
            return sameBytes(w, bytes);
        });
    };
    std::erase_if(m_prepared, [&](const Built &b) { return !isWanted(b.bytes); });
    for (const QByteArray &bytes : wanted) {
        if (findPrepared(bytes) != m_prepared.end()) {
            continue;
        }
        try {
            m_prepared.push_back(build(bytes));
        } catch (const RlgError &) {
            // The step itself reads them again and reports why it cannot.
        }
    }
}

void UndoHistory::followCleanState()
{
    // The history's own moves of the stack report once, at their end.
    if (m_quiet) {
        return;
    }
    if (m_project) {
        m_project->Modified = !m_stack->isClean();
    }
    // Every edit and step passes here: the next ones are built once the
    // user pauses.
    m_prepareTimer->start();
    emit changed();
}

} // namespace Rlg
