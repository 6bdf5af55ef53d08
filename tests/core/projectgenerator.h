#pragma once

// Random projects, the same for the same seed: for tests that check a
// property over many projects.

#include "flashtestsupport.h"

#include <random>

namespace Rlg {

class Project;

class ProjectGenerator
{
public:
    explicit ProjectGenerator(unsigned seed)
        : m_random(seed)
    {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(int percent) { return below(100) < percent; }

    // A new project on a new catalogue (one model of 8 or 32 outputs):
    // controllers, directions of every kind with timings and monitoring,
    // working and call phases, cycles, day, week and year plans.
    CatalogueProject project();
    // Puts each pair of the project's shown heads in conflict at the given
    // chance (the projects have none of their own).
    void addConflicts(Project &project, int percent);

private:
    void wireDirections(Project &project);
    void buildPhases(Project &project);
    void buildPlans(Project &project);

    std::mt19937 m_random;
};

} // namespace Rlg
