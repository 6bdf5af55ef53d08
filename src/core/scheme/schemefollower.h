#pragma once

// SchemeFollower: what the scheme editor does to the project's scheme when
// the pages call it, whether or not the editor window exists. The editor
// colours the objects by the row it has focused or by the phase shown, and
// those colourings set the objects' Shown flags, which the project file
// stores; so the row the editor has focused, the rows it knows while a
// deleted direction's rows leave, and the phase it shows are kept here, and
// the colouring follows from them by the rules of schemecolouring.h. A
// project edited while the window was never built is thus the same project,
// byte for byte, as one edited with the window open.
//
// The editor window, when it exists, is a view of this state: it shows what
// the signals announce and reports the focus its tree takes
// (setEditorFocus). The follower refers to the project it is given, which
// must outlive its use here.

#include "core/scheme/schemelink.h"

#include <QObject>
#include <QString>

namespace Rlg {

class Project;

class SchemeFollower : public QObject, public SchemeLink
{
    Q_OBJECT

public:
    explicit SchemeFollower(QObject *parent = nullptr);

    Project *project() const { return m_project; }
    // Follows project's scheme (null: none): no row focused, no phase shown,
    // every object shown in the editing colours.
    void setProject(Project *project);

    // SchemeLink
    void AddDirectionRows(int row) override;
    void RemoveDirectionRows(int row) override;
    void FocusRow(int row) override;
    void ShowPhase(const TPhase *phase) override;
    void ClearScheme() override;

    // The editor focused a node of row (-1: none): the scheme is coloured
    // around it and the directions grid hears of a new row (rowFocused).
    void setEditorFocus(int row);
    // Takes in the rows a deleted direction took with it (once the project
    // has dropped them), or any other change of the scheme's row count.
    void catchUpWithRows();

    // The focused row, -1 for none.
    int focusedRow() const { return m_focusedRow; }
    // The rows the editor knows; while a deleted direction's rows leave it
    // still counts them.
    int rowCount() const { return m_rowCount; }
    // The number text of the phase the editor shows ("1", "1*"), empty when
    // it shows none (a focus change ends the phase view).
    const QString &shownPhase() const { return m_shownPhase; }

signals:
    // The editor's focus moved to another row (-1: none) by its own choice;
    // the directions grid follows. Not sent for FocusRow, which the grid
    // asked for.
    void rowFocused(int row);
    // The editor's view follows (each after the scheme changed):
    void projectChanged();
    // count rows were inserted at row (a reset when the counts disagree).
    void rowsInserted(int row, int count);
    // The objects of count rows from first are about to be destroyed; the
    // focus left them already.
    void rowObjectsAboutToBeRemoved(int first, int count);
    void rowObjectsRemoved();
    // The rows known now are the scheme's: removed rows went at removedAt
    // (removed 0: everything may have changed).
    void rowsCaughtUp(int removedAt, int removed);
    // A link call moved the focus to row (-1: none).
    void focusMoved(int row);
    // ShowPhase: before the scheme is coloured for the phase, and after.
    void aboutToShowPhase();
    void phaseShown(bool shown);
    void schemeCleared();

private:
    void focus(int row, bool echo);

    Project *m_project = nullptr;
    int m_focusedRow = -1;
    int m_rowCount = 0;
    int m_lastEchoedRow = -1;
    QString m_shownPhase;
    // Rows a deleted direction takes with it, dropped from the known rows
    // once the project has removed them from the scheme.
    int m_pendingRemovalRow = -1;
    int m_pendingRemovalCount = 0;
};

} // namespace Rlg
