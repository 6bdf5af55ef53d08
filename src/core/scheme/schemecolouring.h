#pragma once

// The colour and visibility of the scheme's objects in the three ways the
// scheme is shown: for a phase (the editor's phase view and the report's
// phase pictures), as a whole (the report's scheme picture) and around the
// row the editor has focused. Each rule sets every trajectory's line colour
// and every object's Shown flag; nothing else changes, so the rules can be
// applied one after another in any order. These are the only places that
// decide which trajectories are lime and which silver.

namespace Rlg {

class Project;
class Scheme;
class TPhase;

// A phase: the objects of the rows whose head is open in phase are shown,
// their trajectories lime; the objects of the other rows are hidden, their
// trajectories silver. Objects in no row keep their state. A null phase opens
// no head. scheme has the rows of project (its own scheme or a copy).
void ColourByPhase(Scheme &scheme, const Project &project, const TPhase *phase);

// The whole scheme: every object in a row is shown, every trajectory in a row
// silver; objects in no row are hidden.
void ColourWholeScheme(Scheme &scheme);

// Editing: every object is shown; the trajectories of row are lime, all
// others silver (all of them for row -1).
void ColourByFocusedRow(Scheme &scheme, int row);

} // namespace Rlg
