#pragma once

// DirectionsGridModel: the directions grid (dgTrends): two header rows, then
// one row per shown head of the project (grid row r + 2 for head row r).
// Columns: the head's name and type picture, its seven lamp slots with the
// outputs wired to them, red and green lamp monitoring, a spare column, and
// the five timing values the user edits (green flashing, yellow, advance
// red; red with yellow, advance green).
//
// A cell of a head row applies when the head type uses its slot or timing
// value, or (monitoring) when slot 0 holds a red output or slot 2 a green
// one. An applying cell takes the grid's own colour, any other cell its
// column's colour; only applying cells take edits. Timing values show only
// while their state is used.
//
// Every edit of the grid goes through this model and marks the project
// modified: timing values and monitoring switches through setData, wiring
// through setOutput, directions through addDirection and
// deleteDirectionAtRow. The rows follow the project as HeadRowsModel says.

#include "ui/grid/gridspan.h"

#include "ui/pages/headrowsmodel.h"

#include <QList>

namespace Rlg {

class TTrend;
class TTrendGroup;
struct TControllerOutput;

class DirectionsGridModel : public HeadRowsModel
{
    Q_OBJECT

public:
    enum Column {
        NumberColumn,
        TypeColumn,
        // Lamp slot column - FirstOutputColumn.
        FirstOutputColumn,
        LastOutputColumn = FirstOutputColumn + 6,
        RedMonitoringColumn,
        GreenMonitoringColumn,
        SpareColumn,
        FirstTimingColumn,
        LastTimingColumn = FirstTimingColumn + 4,
        ColumnCount
    };
    static constexpr int HeaderRowCount = 2;
    static constexpr int MaxTiming = 255;

    explicit DirectionsGridModel(QObject *parent = nullptr);

    // The lamp slot of an output column, the timing value of a timing column;
    // -1 for any other column.
    static int slotOfColumn(int column);
    static int timingOfColumn(int column);
    // "№", "Тип", "Выходы", "Контроль" and the two timing groups.
    static QList<GridSpan> headerSpans();

    // The head of a grid row, or null for a header row.
    TTrend *headAt(int gridRow) const;
    bool applies(const QModelIndex &index) const;

    // Appends a direction of the head type's kind (its slots wired to free
    // outputs) and returns the grid row of its first head.
    int addDirection(int headType);
    // Deletes the direction owning the head of a grid row.
    void deleteDirectionAtRow(int gridRow);
    // Wires the slot of an output cell to output (null unwires it). False
    // when the cell does not apply or the output serves another direction.
    bool setOutput(const QModelIndex &index, TControllerOutput *output);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Timing cells take an int of 0 to 255, monitoring cells a bool, both in
    // Qt::EditRole and only where they apply; anything else is refused.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVariant headerRowData(int row, int column, int role) const;
    QVariant headData(const TTrend *head, int row, int column, int role) const;
    // Every cell of the direction's rows changed.
    void directionChanged(const TTrendGroup *direction);
};

} // namespace Rlg
