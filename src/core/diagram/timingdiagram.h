#pragma once

// TimingDiagram: one cycle of a project as a time-scaled diagram, built from
// the expanded step view (the numbers the grids and the flash image show).
// Every shown head is a row of bars, one bar per run of steps in which the
// head keeps its state and its conflict mark; the bars of a row cover the
// working cycle from 0 to CycleLength without gap. With call support on, the
// call branch has bars of its own from CallStart to CallEnd: it replaces the
// last working phase's transition, so CallStart is where that transition
// starts. A value: it holds no pointer into the project and stays valid
// after the project changes (the caller builds it anew).

#include <QString>

#include <vector>

namespace Rlg {

class Project;

struct DiagramBar
{
    // The head's state code in the step view (1 green, 2 green flashing,
    // 3 yellow, 4 advance red, 6 red, 7 red with yellow, 8 advance green).
    int State = 6;
    // Seconds from the start of the cycle.
    int Start = 0;
    int Length = 0;
    // The head lets traffic through together with a head it conflicts with.
    bool Conflict = false;

    int end() const { return Start + Length; }
    friend bool operator==(const DiagramBar &, const DiagramBar &) = default;
};

struct DiagramRow
{
    // The project's row of the head.
    int Row = 0;
    // "3П": the direction's number and the head type's prefix.
    QString Name;
    std::vector<DiagramBar> Bars;
    // Empty while call support is off.
    std::vector<DiagramBar> CallBars;
    friend bool operator==(const DiagramRow &, const DiagramRow &) = default;
};

struct DiagramStep
{
    // Position in the expanded step sequence.
    int Step = 0;
    int Start = 0;
    int Length = 0;
    // "4", "7*".
    QString Number;
    // "Ф2" for a main step, empty for an intermediate one.
    QString Phase;
    bool CallBranch = false;
    friend bool operator==(const DiagramStep &, const DiagramStep &) = default;
};

class TimingDiagram
{
public:
    // cycle: a cycle index, or -1 for every main step at its MinTime. Throws
    // "Нет цикла с номером %1" (the number from 1) for an index the project has no cycle for.
    static TimingDiagram build(const Project &project, int cycle);

    int Cycle = -1;
    // "Цикл 2 «Утро»: 62 с/70 с", "Минимальные длительности: 40 с".
    QString Title;
    // Seconds of the working cycle.
    int CycleLength = 0;
    bool HasCallBranch = false;
    int CallStart = 0;
    int CallEnd = 0;
    std::vector<DiagramStep> Steps;
    std::vector<DiagramRow> Rows;

    // "Зеленый мигающий" and so on.
    static QString stateName(int state);
    // Code 0, 1, 2 and 8: the head lets traffic through.
    static bool isPermissive(int state);
    // The bar of rowIndex (an index into Rows) holding second of the working
    // cycle (callBranch false) or of the call branch; null when none does.
    const DiagramBar *barAt(int rowIndex, bool callBranch, int second) const;

    friend bool operator==(const TimingDiagram &, const TimingDiagram &) = default;
};

} // namespace Rlg
