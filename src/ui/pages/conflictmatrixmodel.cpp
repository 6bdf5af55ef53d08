/*
 * Shows the project's conflicts as a square grid without a copy of its own: data asks the two
 * heads on each call and setData writes to them. Heads start at grid row and column 1 but at row 0
 * in the project, so lookups shift by one. Reading a conflict, changing it and the editable flag
 * all depend on isPairCell, past which both heads are known to exist.
 */
#include "ui/pages/conflictmatrixmodel.h"

#include "ui/cellpainting.h"
#include "ui/grid/gridroles.h"

#include "core/model/project.h"
#include "core/model/ttrend.h"

#include <QGuiApplication>
#include <QPalette>

namespace Rlg {

ConflictMatrixModel::ConflictMatrixModel(QObject *parent)
    : HeadRowsModel(parent)
{}

// Also null without a project or past the last head, so isPairCell can test any index with it.
// With 5 heads, 1 to 5 give the project's rows 0 to 4.
TTrend *ConflictMatrixModel::headAt(int rowOrColumn) const
{
    if (!project() || rowOrColumn < 1 || rowOrColumn > headRowCount()) {
        return nullptr;
    }
    return project()->HeadAtRow(rowOrColumn - 1);
}

bool ConflictMatrixModel::isPairCell(const QModelIndex &index) const
{
    return index.isValid() && index.row() != index.column() && headAt(index.row())
           && headAt(index.column());
}

int ConflictMatrixModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : headRowCount() + 1;
}

int ConflictMatrixModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : headRowCount() + 1;
}

QVariant ConflictMatrixModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    if (!isPairCell(index)) {
        // The corner, the head names and the diagonal.
        switch (role) {
        case Qt::BackgroundRole:
            return QGuiApplication::palette().color(QPalette::Window);
        case Qt::DisplayRole:
            if (row == 0 && column > 0) {
                return project()->HeadName(column - 1);
            }
            if (column == 0 && row > 0) {
                return project()->HeadName(row - 1);
            }
            return {};
        default:
            return {};
        }
    }
    const bool conflict = IsConflict(headAt(row), headAt(column));
    switch (role) {
    case Qt::EditRole:
        return conflict;
    case GridRole::CheckMarkRole:
        return conflict ? QVariant(CellPainting::redMarkColor()) : QVariant();
    case Qt::ToolTipRole:
        return QStringLiteral("%1 — %2").arg(project()->HeadName(row - 1),
                                             project()->HeadName(column - 1));
    default:
        return {};
    }
}

bool ConflictMatrixModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // A value that is not a bool is refused, not converted.
    if (role != Qt::EditRole || !index.isValid() || !isPairCell(index)
        || value.userType() != QMetaType::Bool) {
        return false;
    }
    SetConflict(headAt(index.row()), headAt(index.column()), value.toBool());
    project()->Edited(value.toBool() ? QStringLiteral("Добавить конфликт")
                                     : QStringLiteral("Удалить конфликт"));
    // One conflict shows in two cells, such as (2, 5) and (5, 2), so views must hear of both. A
    // single range over them would cover 16 cells.
    const QModelIndex mirror = this->index(index.column(), index.row());
    emit dataChanged(index, index);
    emit dataChanged(mirror, mirror);
    return true;
}

Qt::ItemFlags ConflictMatrixModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // No cell is selectable, so a click leaves no selection behind.
    return isPairCell(index) ? Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::ItemIsEnabled;
}

} // namespace Rlg
