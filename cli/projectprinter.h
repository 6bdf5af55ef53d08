#pragma once

// ProjectPrinter: a project as readable text for "rlgtool show": the project
// values, the controllers with their outputs and what each is wired to, the
// directions with their slots and their heads' timing values, the
// conflicts, the step sequence (main and intermediate steps with the heads
// that change), the cycles, the plans and the scheme's objects. Numbers
// shown are those the program shows (controllers, directions, phases and
// plans from 1), names those of the grids.

class QTextStream;

namespace Rlg {

class Project;

class ProjectPrinter
{
public:
    explicit ProjectPrinter(const Project &project);

    void print(QTextStream &out) const;

private:
    void printControllers(QTextStream &out) const;
    void printDirections(QTextStream &out) const;
    void printConflicts(QTextStream &out) const;
    void printSteps(QTextStream &out) const;
    void printCycles(QTextStream &out) const;
    void printPlans(QTextStream &out) const;
    void printScheme(QTextStream &out) const;

    const Project &m_project;
};

} // namespace Rlg
