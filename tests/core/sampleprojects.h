#pragma once

// Projects built in code through the model's own operations, for the tests
// of everything that stores or exports a project (project file, flash image,
// report). Each builder returns a new project that is not modified; its
// controllers use the models of sampleCatalogue(), which has the IDs and
// outputs of the bundled catalogue's models 1 and 4, so a file saved from a
// sample also reads with the bundled catalogue.

#include <QString>

#include <memory>

namespace Rlg {

class Catalogue;
class Project;

// Two models: ID 1 "РЛГ-3/8" (red 1, 2, 4; yellow 8, 10; green 20, 40, 80)
// and ID 4 "РЛГ-3/32М" (11 red, 10 yellow, 11 green, power mask 7FF); every
// switch of the "General" section on, AllRedTime 3, YBTime 2.
std::unique_ptr<Catalogue> sampleCatalogue();

// One controller of model 1, one vehicle direction, one working phase with
// the vehicle head open, nothing else; the new-project plans.
std::unique_ptr<Project> minimalProject(const Catalogue &catalogue);

// Every feature of a project, each in a form the file stores:
// - values: a name with a dash, system identifier 17, quick call on, all-red
//   duration 5;
// - two controllers (model 1 with LED heads and a spare option bit, model 4);
// - one direction of every kind in kind order (vehicle, pedestrian,
//   pedestrian with sound, arrow, tram, arrow with sound), then the call
//   panel added by switching call support on; slots rewired across the two
//   controllers, one slot left empty; timing values, monitoring switches and
//   lamp powers on every shown head;
// - conflicts, among them two heads of one direction and the tram's
//   forbidding head;
// - three working phases and two call phases with their open heads and
//   minimum durations;
// - two named cycles; three day plans with "ОС", "ЖМ" and both cycles; two
//   week plans; a year plan of three entries;
// - a scheme with a trajectory and a label on several rows (one trajectory
//   selected, one with both heads) and a 200 by 200 background picture.
std::unique_ptr<Project> fullProject(const Catalogue &catalogue);

// The largest project the project file holds: every list at its one-byte
// limit (255 controllers of model 4, 255 directions of every kind with 510
// rows, 255 conflicting pairs, 12 phases with up to 255 open heads each, 255
// cycles, 255 day plans of 255 entries, 255 week plans of 7 entries, 255
// year-plan entries), a 200 by 200 background picture of noise and a
// trajectory and a label on every row.
std::unique_ptr<Project> largestProject(const Catalogue &catalogue);

// Everything the project file stores, plus what the model derives from it
// (the transitions' step boundaries, the border copies, use counts), as
// text, one fact a line: two projects that describe alike are the same
// project as far as any file or export can tell.
QString describeProject(const Project &project);

// Broken model invariants, one a line; empty for a sound project: every
// wired output names the direction whose slot holds it and every other
// output is free, at most 12 phases, one scheme row per row, plans in order
// and within their ranges, use counts equal to the entries choosing each
// object.
QString modelFaults(const Project &project);

} // namespace Rlg
