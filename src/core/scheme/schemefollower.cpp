/*
 * Turns the pages' calls into colourings of the project's scheme and keeps the focus, the known
 * row count and the shown phase in step with it. Adding, removing, focusing a row and showing a
 * phase first run catchUpWithRows, so that a row index is read against the current rows. Deletion
 * takes two steps: RemoveDirectionRows destroys the objects while their rows still exist and
 * records the range, and catchUpWithRows corrects the focus after the project has dropped the
 * rows.
 */
#include "core/scheme/schemefollower.h"

#include "core/model/project.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemecolouring.h"

#include <QTimer>

#include <algorithm>
#include <vector>

namespace Rlg {

SchemeFollower::SchemeFollower(QObject *parent)
    : QObject(parent)
{}

void SchemeFollower::setProject(Project *project)
{
    // A removal recorded for the former project must not be matched against the rows of the new
    // one.
    m_pendingRemovalRow = -1;
    m_pendingRemovalCount = 0;
    m_project = project;
    if (m_project) {
        // A scheme read from a file has not been coloured yet.
        ColourByFocusedRow(m_project->scheme(), -1);
    }
    m_rowCount = m_project ? m_project->scheme().rowCount() : 0;
    m_focusedRow = -1;
    m_lastEchoedRow = -1;
    m_shownPhase.clear();
    emit projectChanged();
}

// Needs m_project to be set; the callers check it. The row is remembered as echoed even when echo
// is false, because the grid already stands on it: after FocusRow(3), setEditorFocus(3) sends no
// rowFocused.
void SchemeFollower::focus(int row, bool echo)
{
    m_focusedRow = row;
    m_shownPhase.clear();
    if (row != m_lastEchoedRow) {
        m_lastEchoedRow = row;
        if (echo) {
            emit rowFocused(row);
        }
    }
    ColourByFocusedRow(m_project->scheme(), row);
}

void SchemeFollower::setEditorFocus(int row)
{
    if (m_project) {
        focus(row, true);
    }
}

void SchemeFollower::AddDirectionRows(int row)
{
    if (!m_project) {
        return;
    }
    catchUpWithRows();
    const TTrend *head = m_project->HeadAtRow(row);
    const int count = head ? head->Direction()->ShownHeadCount() : 0;
    if (count > 0) {
        m_rowCount = m_project->scheme().rowCount();
    }
    emit rowsInserted(row, count);
    const int focused = row >= 0 && row < m_rowCount ? row : -1;
    focus(focused, true);
    emit focusMoved(focused);
}

void SchemeFollower::RemoveDirectionRows(int row)
{
    if (!m_project) {
        return;
    }
    catchUpWithRows();
    const TTrend *head = m_project->HeadAtRow(row);
    if (!head) {
        return;
    }
    const TTrendGroup *direction = head->Direction();
    // The given row may be any of the direction's rows, which lie next to each other. With the
    // direction in rows 4 to 6 and row 6 given, first goes back to 4 and count is 3.
    int first = row;
    while (first > 0 && m_project->HeadAtRow(first - 1)->Direction() == direction) {
        --first;
    }
    const int count = direction->ShownHeadCount();
    // The focus leaves the rows without a colouring of its own; the rows'
    // neighbour takes it once they are gone.
    if (m_focusedRow >= first && m_focusedRow < first + count) {
        m_focusedRow = -1;
    }
    emit rowObjectsAboutToBeRemoved(first, count);
    Scheme &scheme = m_project->scheme();
    for (int r = first; r < first + count && r < scheme.rowCount(); ++r) {
        // The list is copied so that the loop does not depend on what deleteObject does to the
        // row's own list.
        const std::vector<TvxSchemeObject *> objects = scheme.rowObjects(r);
        for (TvxSchemeObject *object : objects) {
            scheme.deleteObject(object);
        }
    }
    emit rowObjectsRemoved();
    // The project removes the rows themselves next; the known rows follow
    // once it has (on the next call or event-loop turn).
    m_pendingRemovalRow = first;
    m_pendingRemovalCount = count;
    // The timer fires after the caller has returned to the event loop. If another call has caught
    // up by then, the row counts agree and nothing happens.
    QTimer::singleShot(0, this, [this] { catchUpWithRows(); });
}

void SchemeFollower::catchUpWithRows()
{
    if (!m_project) {
        return;
    }
    const int schemeRows = m_project->scheme().rowCount();
    const int removedAt = m_pendingRemovalRow;
    int removed = m_pendingRemovalCount;
    m_pendingRemovalRow = -1;
    m_pendingRemovalCount = 0;
    if (schemeRows == m_rowCount) {
        return;
    }
    // The focus can be kept only if exactly the recorded rows went. With 10 known rows, 3 removed
    // at 4 and 7 left, focus 8 becomes 5, focus 5 becomes -1 and focus 2 stays. Any other change
    // of the count drops the focus.
    if (removed > 0 && m_rowCount - removed == schemeRows) {
        if (m_focusedRow >= removedAt + removed) {
            m_focusedRow -= removed;
        } else if (m_focusedRow >= removedAt) {
            m_focusedRow = -1;
        }
    } else {
        removed = 0;
        m_focusedRow = -1;
    }
    m_rowCount = schemeRows;
    emit rowsCaughtUp(removedAt, removed);
    if (m_focusedRow < 0 && schemeRows > 0) {
        // The row that moved up into the gap takes the focus, or the last row if the gap was at
        // the end: removal at 7 with 7 rows left gives row 6. Without a recorded removal, -1 is
        // clamped to row 0.
        const int row = std::clamp(removedAt, 0, schemeRows - 1);
        focus(row, true);
        emit focusMoved(row);
    }
}

void SchemeFollower::FocusRow(int row)
{
    if (!m_project) {
        return;
    }
    catchUpWithRows();
    // The directions grid asked; it is not told back.
    const int focused = row >= 0 && row < m_rowCount ? row : -1;
    focus(focused, false);
    emit focusMoved(focused);
}

void SchemeFollower::ShowPhase(const TPhase *phase)
{
    if (!m_project) {
        return;
    }
    catchUpWithRows();
    emit aboutToShowPhase();
    // A null phase leaves the colours and the shown phase as they were; phaseShown(false) is still
    // sent.
    if (phase) {
        ColourByPhase(m_project->scheme(), *m_project, phase);
        m_shownPhase = m_project->PhaseNumberText(phase);
    }
    emit phaseShown(phase != nullptr);
}

void SchemeFollower::ClearScheme()
{
    if (!m_project) {
        return;
    }
    m_pendingRemovalRow = -1;
    m_pendingRemovalCount = 0;
    Scheme &scheme = m_project->scheme();
    scheme.clearObjects();
    scheme.clearBackground();
    m_rowCount = scheme.rowCount();
    m_focusedRow = -1;
    m_shownPhase.clear();
    emit schemeCleared();
}

} // namespace Rlg
