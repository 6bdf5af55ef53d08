/*
 * Presents the project's heads as a table and carries the grid's edits back to the project.
 * Columns are first translated to a lamp slot or a timing value; applies() then decides whether
 * the cell means anything for its head, and painting, flags and both edit paths rely on that one
 * answer. An edit changes the project, announces the affected cells or rows to the views, and then
 * reports itself with Edited(). Grid rows include the header rows while the project counts head
 * rows from 0, so HeaderRowCount is added or subtracted at each crossing.
 */
#include "ui/pages/directionsgridmodel.h"

#include "ui/cellpainting.h"
#include "ui/grid/gridroles.h"
#include "ui/images.h"

#include "core/model/headtypes.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"

#include <QColor>
#include <QIcon>

#include <array>

namespace Rlg {

namespace {

using Model = DirectionsGridModel;

// The timing value of each timing column.
constexpr std::array<int, 5> TimingOfColumn = {TrendState::GreenFlashing,
                                               TrendState::Yellow,
                                               TrendState::AdvanceRed,
                                               TrendState::RedYellow,
                                               TrendState::AdvanceGreen};

// The fill of a cell that does not apply (and of the header cells).
QColor columnFill(int column)
{
    // The tests go from left to right and each relies on the ones before it. The ranges are
    // columns 0 to 1, 2 to 8 for the outputs, 9 to 11 for monitoring and the spare column, 12 to
    // 14 for the first timing group and 15 to 16 for the second.
    if (column <= Model::TypeColumn) {
        return {221, 255, 255};
    }
    if (column <= Model::LastOutputColumn) {
        return {234, 234, 255};
    }
    if (column <= Model::SpareColumn) {
        return {255, 255, 221};
    }
    if (column < Model::FirstTimingColumn + 3) {
        return {234, 255, 234};
    }
    return {255, 234, 234};
}

// The colour test is passed as a pointer to a TModelOutput method, so one helper serves red and
// green. An unwired slot counts as not holding the colour.
bool holdsOutputOf(const TTrend *head, int slot, bool (TModelOutput::*isColour)() const)
{
    const TControllerOutput *output = head->GetOutput(slot);
    return output && (output->ModelOutput->*isColour)();
}

} // namespace

DirectionsGridModel::DirectionsGridModel(QObject *parent)
    : HeadRowsModel(parent)
{}

// Output columns run from 2 to 8, so column 5 is slot 3.
int DirectionsGridModel::slotOfColumn(int column)
{
    return column >= FirstOutputColumn && column <= LastOutputColumn ? column - FirstOutputColumn
                                                                     : -1;
}

// The result is a TrendState value, not a position among the timing columns: column 13 is position
// 1 and yields TrendState::Yellow.
int DirectionsGridModel::timingOfColumn(int column)
{
    return column >= FirstTimingColumn && column <= LastTimingColumn
               ? TimingOfColumn[size_t(column - FirstTimingColumn)]
               : -1;
}

// Each span gives row, column, height and width. Number and type cover both header rows; the
// outputs take seven columns, monitoring with the spare column three, and the timing groups three
// and two. headerRowData() fills the first cell of each span, so the two must change together.
QList<GridSpan> DirectionsGridModel::headerSpans()
{
    return {
        {0, NumberColumn, 2, 1},
        {0, TypeColumn, 2, 1},
        {0, FirstOutputColumn, 1, LastOutputColumn - FirstOutputColumn + 1},
        {0, RedMonitoringColumn, 1, SpareColumn - RedMonitoringColumn + 1},
        {0, FirstTimingColumn, 1, 3},
        {0, FirstTimingColumn + 3, 1, 2},
    };
}

// Null also without a project and past the last row, so callers can use it as their range check.
// Grid row 2 is head row 0.
TTrend *DirectionsGridModel::headAt(int gridRow) const
{
    if (!project() || gridRow < HeaderRowCount || gridRow >= HeaderRowCount + headRowCount()) {
        return nullptr;
    }
    return project()->HeadAtRow(gridRow - HeaderRowCount);
}

// Monitoring depends on the present wiring, not on the head type alone: once slot 0 holds no red
// output, the red monitoring cell stops applying and takes no more edits. Slot 2 governs the green
// one in the same way.
bool DirectionsGridModel::applies(const QModelIndex &index) const
{
    const TTrend *head = index.isValid() ? headAt(index.row()) : nullptr;
    if (!head) {
        return false;
    }
    const int column = index.column();
    if (const int slot = slotOfColumn(column); slot >= 0) {
        return head->usesSlot(slot);
    }
    if (const int timing = timingOfColumn(column); timing >= 0) {
        return head->usesTiming(timing);
    }
    switch (column) {
    case RedMonitoringColumn:
        return holdsOutputOf(head, 0, &TModelOutput::isRed);
    case GreenMonitoringColumn:
        return holdsOutputOf(head, 2, &TModelOutput::isGreen);
    default:
        return false;
    }
}

// Needs a project, which is not checked. The project's answer is a head row; for head row 6 the
// caller gets grid row 8.
int DirectionsGridModel::addDirection(int headType)
{
    // A direction joins at the end, so the rows before it stay as they were
    // until its rows are announced.
    const int first = project()->AddDirection(headType);
    appendHeadRows(HeaderRowCount);
    project()->Edited(QStringLiteral("Добавить направление"));
    return HeaderRowCount + first;
}

void DirectionsGridModel::deleteDirectionAtRow(int gridRow)
{
    // Covers a missing project as well as header rows and rows out of range, so the project is not
    // touched in those cases.
    if (!headAt(gridRow)) {
        return;
    }
    // The directions after it are renumbered, so every row may change.
    resetAround([&] { project()->DeleteDirectionAtRow(gridRow - HeaderRowCount); });
    project()->Edited(QStringLiteral("Удалить направление"));
}

bool DirectionsGridModel::setOutput(const QModelIndex &index, TControllerOutput *output)
{
    const int slot = slotOfColumn(index.column());
    TTrend *head = headAt(index.row());
    // applies() is false for a row without a head, so head is not null from here on.
    if (slot < 0 || !applies(index)) {
        return false;
    }
    // Choosing the output already wired succeeds without being reported as an edit.
    if (head->GetOutput(slot) == output) {
        return true;
    }
    project()->SetHeadOutput(index.row() - HeaderRowCount, slot, output);
    // A refusal by the project is noticed by reading the slot back; nothing is announced then.
    if (head->GetOutput(slot) != output) {
        return false;
    }
    // The heads of a direction share its slots; unwiring may switch
    // monitoring off.
    directionChanged(head->Direction());
    project()->Edited(QStringLiteral("Изменить подключение"));
    return true;
}

void DirectionsGridModel::directionChanged(const TTrendGroup *direction)
{
    // The direction's shown heads are taken as consecutive rows starting at its first head. With
    // that head in row 3 and two heads shown, grid rows 5 to 6 are announced; the 1 is subtracted
    // because the lower corner of dataChanged is inclusive. A negative row means there is nothing
    // to announce.
    const int first = project()->RowOfHead(direction->Head(0));
    if (first < 0) {
        return;
    }
    emit dataChanged(index(HeaderRowCount + first, 0),
                     index(HeaderRowCount + first + direction->ShownHeadCount() - 1,
                           ColumnCount - 1));
}

int DirectionsGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : HeaderRowCount + headRowCount();
}

int DirectionsGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DirectionsGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    if (index.row() < HeaderRowCount) {
        return headerRowData(index.row(), index.column(), role);
    }
    const TTrend *head = headAt(index.row());
    return head ? headData(head, index.row(), index.column(), role) : QVariant();
}

QVariant DirectionsGridModel::headerRowData(int row, int column, int role) const
{
    if (role == Qt::BackgroundRole) {
        return columnFill(column);
    }
    const int slot = slotOfColumn(column);
    const int timing = timingOfColumn(column);
    // Tooltips belong to the second header row, where the timing columns have their separate
    // pictures; the first row shows one picture for a whole group.
    if (role == Qt::ToolTipRole && row == 1 && timing >= 0) {
        return timingName(timing).toString();
    }
    if (row == 0) {
        if (role == Qt::DisplayRole) {
            switch (column) {
            case NumberColumn:
                return QStringLiteral("№");
            case TypeColumn:
                return QStringLiteral("Тип");
            case FirstOutputColumn:
                return QStringLiteral("Выходы");
            case RedMonitoringColumn:
                return QStringLiteral("Контроль");
            // The remaining columns either lie under a span or, for the timing groups, carry a
            // picture instead of a text.
            default:
                return {};
            }
        }
        if (role == Qt::DecorationRole && column == FirstTimingColumn) {
            return Images::stateIcon(TrendState::Closing);
        }
        if (role == Qt::DecorationRole && column == FirstTimingColumn + 3) {
            return Images::stateIcon(TrendState::Opening);
        }
        return {};
    }
    if (role != Qt::DecorationRole) {
        return {};
    }
    if (slot >= 0) {
        return Images::slotIcon(slot);
    }
    if (timing >= 0) {
        return Images::stateIcon(timing);
    }
    switch (column) {
    case RedMonitoringColumn:
        return Images::monitoringIcon(0);
    case GreenMonitoringColumn:
        return Images::monitoringIcon(2);
    case SpareColumn:
        return Images::lampPowerIcon();
    default:
        return {};
    }
}

QVariant DirectionsGridModel::headData(const TTrend *head, int row, int column, int role) const
{
    const QModelIndex cell = index(row, column);
    const int slot = slotOfColumn(column);
    const int timing = timingOfColumn(column);
    switch (role) {
    case Qt::DisplayRole:
        if (column == NumberColumn) {
            return project()->HeadName(row - HeaderRowCount);
        }
        if (slot >= 0 && head->usesSlot(slot)) {
            return project()->OutputLabel(head->GetOutput(slot));
        }
        // A value whose state is unused is left blank here but still handed out in Qt::EditRole,
        // so an editor opened on the blank cell starts from the stored value.
        if (timing >= 0 && head->usesTiming(timing) && head->IsStateUsed(timing)) {
            return QString::number(head->GetTiming(timing));
        }
        return {};
    case Qt::EditRole:
        if (timing >= 0 && head->usesTiming(timing)) {
            return int(head->GetTiming(timing));
        }
        if (column == RedMonitoringColumn && applies(cell)) {
            return head->RedMonitoring();
        }
        if (column == GreenMonitoringColumn && applies(cell)) {
            return head->GreenMonitoring();
        }
        return {};
    case Qt::DecorationRole:
        return column == TypeColumn ? QVariant(Images::headTypeIcon(head->HeadType())) : QVariant();
    case Qt::BackgroundRole:
        // An empty answer leaves an applying cell to the grid's own colour.
        return applies(cell) ? QVariant() : QVariant(columnFill(column));
    case Qt::ToolTipRole:
        return timing >= 0 && head->usesTiming(timing) ? timingName(timing).toString() : QVariant();
    case GridRole::CheckMarkRole:
        // The role carries the colour of the mark; an empty answer means no mark. The applies()
        // test hides a switch that is on while its slot holds no output of the right colour.
        if (column == RedMonitoringColumn && applies(cell) && head->RedMonitoring()) {
            return CellPainting::redMarkColor();
        }
        if (column == GreenMonitoringColumn && applies(cell) && head->GreenMonitoring()) {
            return CellPainting::greenMarkColor();
        }
        return {};
    default:
        return {};
    }
}

// Refused values return before the project changes, so a false result leaves the head and the
// views as they were.
bool DirectionsGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !applies(index)) {
        return false;
    }
    TTrend *head = headAt(index.row());
    const int column = index.column();
    if (const int timing = timingOfColumn(column); timing >= 0) {
        bool ok = false;
        const int seconds = value.toInt(&ok);
        // The range is checked before the narrowing to quint8, where 256 would wrap to 0. Zero
        // itself is accepted.
        if (!ok || seconds < 0 || seconds > MaxTiming) {
            return false;
        }
        head->SetTiming(timing, quint8(seconds));
        // The ordering rule may have moved the head's other values.
        emit dataChanged(this->index(index.row(), FirstTimingColumn),
                         this->index(index.row(), LastTimingColumn));
        // Typing into one cell is one step.
        project()->Edited(QStringLiteral("Изменить длительность"),
                          QStringLiteral("timing %1 %2").arg(index.row()).arg(column));
        return true;
    }
    // The type must be exactly bool: a number such as 1 is refused, although QVariant could
    // convert it.
    if (value.userType() != QMetaType::Bool) {
        return false;
    }
    if (column == RedMonitoringColumn) {
        head->SetRedMonitoring(value.toBool());
    } else if (column == GreenMonitoringColumn) {
        head->SetGreenMonitoring(value.toBool());
    } else {
        // An output cell can apply and so get this far, but its wiring changes through
        // setOutput(), not here.
        return false;
    }
    emit dataChanged(index, index);
    project()->Edited(QStringLiteral("Изменить контроль"));
    return true;
}

// Header cells are enabled but not selectable. Output cells are left without the editable flag
// even where they apply, since setData() refuses them; the timing and monitoring columns named
// here are the ones it accepts, so the two lists have to agree.
Qt::ItemFlags DirectionsGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    if (index.row() < HeaderRowCount) {
        return Qt::ItemIsEnabled;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int column = index.column();
    if ((timingOfColumn(column) >= 0 || column == RedMonitoringColumn
         || column == GreenMonitoringColumn)
        && applies(index)) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

} // namespace Rlg
