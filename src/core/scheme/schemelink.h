#pragma once

// SchemeLink: the calls with which the pages keep the scheme editor in step.
// The editor binds the scheme's objects to the rows of shown heads, so it
// hears when a direction's rows come or go, which row the directions grid
// selected and which phase the phases page chose. SchemeFollower answers them
// on the project's scheme whether or not the editor window exists; this base
// does nothing.

namespace Rlg {

class TPhase;

class SchemeLink
{
public:
    virtual ~SchemeLink() = default;

    // A direction was created; row is the row of its first shown head.
    virtual void AddDirectionRows(int row) { static_cast<void>(row); }
    // The direction of the head at row is about to be deleted.
    virtual void RemoveDirectionRows(int row) { static_cast<void>(row); }
    // The directions grid selected a row; -1 when none.
    virtual void FocusRow(int row) { static_cast<void>(row); }
    // The phases page chose a phase; null when none.
    virtual void ShowPhase(const TPhase *phase) { static_cast<void>(phase); }
    // The new-project reset emptied the project.
    virtual void ClearScheme() {}
};

} // namespace Rlg
