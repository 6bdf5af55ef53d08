#pragma once

// The largest project the program allows, shared by the benchmarks: four
// 32-output controllers filled with directions of every kind (trams and the
// call panel included), timings that give every transition several steps,
// ten working phases with every editable head open in two of them, and the
// call branch with two call phases.

#include <memory>

namespace Rlg {

class Catalogue;
class Project;

namespace Bench {

constexpr int ControllerCount = 4;
constexpr int WorkPhaseCount = 10;

// Fills an empty project with the controllers, directions and phases above.
// The catalogue's first model is the 32-output one of largeCatalogue()
// (tests/core/testsupport.h).
void fillLargestSignalPlan(Project &project, const Catalogue &catalogue);

// Adds cycles; phase p lasts 10 + 5c + p seconds in cycle c.
void addCycles(Project &project, int count);

// Every pair of shown heads conflicts unless some phase opens both.
void addConflicts(Project &project);

constexpr int ConflictingPlanCycles = 4;
// The signal plan above on largeCatalogue() with ConflictingPlanCycles cycles
// and addConflicts, built on the first call and kept for the run of the
// benchmark program.
Project &conflictingSignalPlan();

} // namespace Bench
} // namespace Rlg
