#pragma once

// ConflictMatrixModel: the conflicts grid (dgCollisions), N + 1 rows by
// N + 1 columns for the N shown heads: row 0 and column 0 name the heads,
// cell (r, c) stands for the pair of heads of rows r - 1 and c - 1 and holds
// a red check mark while they conflict. The corner, the headers and the
// diagonal are painted on the window's colour; every other cell on the
// grid's own.
//
// Switching a conflict is setData (a bool in Qt::EditRole) on either cell of
// the pair; both cells change and the project is marked modified. The
// project is not owned; the model reads it live and keeps only its row
// count, so refresh() is due when directions came or went.

#include <QAbstractTableModel>

namespace Rlg {

class Project;
class TTrend;

class ConflictMatrixModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ConflictMatrixModel(QObject *parent = nullptr);

    Project *project() const { return m_project; }
    void setProject(Project *project);
    // Reads the project's rows again.
    void refresh();
    // Whether the model's rows are the project's.
    bool isCurrent() const;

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

private:
    Project *m_project = nullptr;
    int m_heads = 0;
};

} // namespace Rlg
