#pragma once

// StepColumns: what the phases and the cycles grids share. Column 0 holds the
// row captions and column c shows step c - 1 of the project's step view (the
// expanded or the collapsed sequence): the working part first, then the call
// branch. Five header rows stand above each grid's own rows:
//
// - "Цикл": "Рабочий" spanning the working columns, "ТВП" the call columns;
// - "Такт": the step numbers, "Время": the start times (both in bold Courier);
// - "Фазы": the phase of a main step in red, ">>" for an intermediate step;
// - "Tmin": the durations with every main step at its minimum, a main
//   step's cell in the grid's own colour.
//
// The columns' fills: the caption column its own colour, the working part
// light green, the call branch light yellow.
//
// It keeps the steps as it read them (which column is whose main step, which
// lie in the call branch), so that a model can tell whether its columns are
// still the project's and a cell need not walk the step view to learn it;
// the values are read live. The project is not owned; the models read it
// again after every change of its steps they make, and when shown after
// changes elsewhere.

#include "ui/grid/gridspan.h"

#include <QColor>
#include <QList>
#include <QVariant>

#include <vector>

class QFont;

namespace Rlg {

class Project;
class TPhase;

class StepColumns
{
public:
    enum HeaderRow { CycleRow, StepNumberRow, StartTimeRow, PhaseRow, MinTimeRow };
    static constexpr int HeaderRowCount = MinTimeRow + 1;

    explicit StepColumns(const QColor &captionFill);

    // Reads the project's steps in the mode (no project: none).
    void read(const Project *project, bool expanded);
    const Project *project() const { return m_project; }
    bool isExpanded() const { return m_expanded; }
    // Whether the steps read are still the project's.
    bool isCurrent() const;
    // The caption column and one column per step read.
    int columnCount() const { return 1 + int(m_steps.size()); }

    // The step of a column; -1 for the caption column.
    int stepOf(int column) const
    {
        return column >= 1 && column <= int(m_steps.size()) ? column - 1 : -1;
    }
    // The phase whose main step the column shows, or null.
    TPhase *phaseAt(int column) const;
    // The column of the phase's main step, or -1.
    int columnOf(const TPhase *phase) const;
    bool isMainStep(int column) const { return phaseAt(column) != nullptr; }

    // The fill of a column's cells (a main step's cells below the "Фазы" row
    // take the grid's own colour instead).
    QColor fill(int column) const;
    // "Рабочий" over the working columns, "ТВП" over the call columns.
    QList<GridSpan> spans() const;

    // A header row's cell. startCycle: the cycle whose start times the
    // "Время" row shows, -1 for minimum durations; minTimeCaption: the
    // caption of the "Tmin" row.
    QVariant headerData(
        int row, int column, int role, int startCycle, const QString &minTimeCaption) const;
    // The header rows' cells are selectable but the first row's; the editable
    // one is a main step's minimum.
    Qt::ItemFlags headerFlags(int row, int column) const;

    // The merge key of typing into a phase's minimum ("Tmin" row), the same
    // on both grids and in either mode: one phase's time typed is one step.
    static QString minTimeMergeKey(const Project &project, const TPhase *phase);

    // The font of the step numbers and start times: bold Courier; the rest
    // comes from the grid's font.
    static QFont stepFont();
    // The texts of a header row's step columns, for the columns' width.
    QStringList rowTexts(int row, int startCycle) const;

private:
    struct Step
    {
        // The phase whose main step it is, or null.
        TPhase *phase = nullptr;
        bool callBranch = false;
        friend bool operator==(const Step &, const Step &) = default;
    };
    static std::vector<Step> stepsOf(const Project *project, bool expanded);

    QColor m_captionFill;
    const Project *m_project = nullptr;
    bool m_expanded = false;
    std::vector<Step> m_steps;
    int m_workSteps = 0;
};

} // namespace Rlg
