#pragma once

// ConflictMatrixModel: the conflicts grid (dgCollisions), N + 1 rows by
// N + 1 columns for the N shown heads: row 0 and column 0 name the heads,
// cell (r, c) stands for the pair of heads of rows r - 1 and c - 1 and holds
// a red check mark while they conflict. The corner, the headers and the
// diagonal are painted on the window's colour; every other cell on the
// grid's own.
//
// Switching a conflict is setData (a bool in Qt::EditRole) on either cell of
// the pair; both cells change and the project is marked modified. The rows
// and columns follow the project as HeadRowsModel says.

#include "ui/pages/headrowsmodel.h"

namespace Rlg {

class TTrend;

class ConflictMatrixModel : public HeadRowsModel
{
    Q_OBJECT

public:
    explicit ConflictMatrixModel(QObject *parent = nullptr);

    // The head a row or column of the grid names, or null for row or
    // column 0.
    TTrend *headAt(int rowOrColumn) const;
    // Whether the cell stands for a pair of two different heads.
    bool isPairCell(const QModelIndex &index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Pair cells only; anything else is refused.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};

} // namespace Rlg
