#pragma once

// How the scheme shows a phase, the one rule the scheme editor window and the
// report pictures share. Each object filed under a row follows the head of
// that row: it is shown exactly when the head is open in the phase, and a
// trajectory is drawn lime when the head is open, silver otherwise. Objects
// in no row (a fresh copy the editor has not filed yet) keep their state.
// The selection is the caller's: showing a phase changes only the objects'
// shown flag and line colour.

namespace Rlg {

class Project;
class Scheme;
class TPhase;

// scheme is project's own or a copy with the same rows. A null phase opens
// no head.
void ShowPhaseOnScheme(Scheme &scheme, const Project &project, const TPhase *phase);

// The whole scheme as the report's scheme picture shows it: every object in
// a row shown, every trajectory silver, every object in no row hidden.
void ShowWholeScheme(Scheme &scheme);

} // namespace Rlg
