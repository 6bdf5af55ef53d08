#pragma once

// CheckFindingsModel: the findings of a signal program check as a flat
// table, errors before warnings as the report keeps them. The model holds a
// copy of the report; the project is not involved.

#include "core/check/checkreport.h"

#include <QAbstractTableModel>

namespace Rlg {

class CheckFindingsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        // Where: the step ("Такт 5, Ф2") or the record; an icon tells errors
        // from warnings.
        PlaceColumn,
        // The finding in words, with the heads involved.
        TextColumn,
        ColumnCount
    };

    enum Role {
        // int: the finding's combined phase index, -1 for none.
        PhaseRole = Qt::UserRole + 1,
        // int: the finding's step among the expanded steps, -1 for none.
        StepRole,
        // bool: the finding is an error.
        ErrorRole,
        // QStringList: the names of the heads involved.
        HeadsRole,
    };

    explicit CheckFindingsModel(QObject *parent = nullptr);

    const CheckReport &report() const { return m_report; }
    void setReport(CheckReport report);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section,
                        Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    CheckReport m_report;
};

} // namespace Rlg
