/*
 * Presents a check report to views as a read-only table with one row per finding and two columns.
 * A table row is directly the position in the report's findings, so the order is the report's own.
 * The report is replaced as a whole through setReport, and data and the counts read from that
 * copy.
 */
#include "ui/checkfindingsmodel.h"

#include <QApplication>
#include <QStyle>

namespace Rlg {

CheckFindingsModel::CheckFindingsModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void CheckFindingsModel::setReport(CheckReport report)
{
    // The swap must stay between the two reset calls: views then drop their old indexes and ask
    // for the row count again.
    beginResetModel();
    m_report = std::move(report);
    endResetModel();
}

int CheckFindingsModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children; without this a tree view would find the whole table again under each
    // row.
    return parent.isValid() ? 0 : int(m_report.findings().size());
}

int CheckFindingsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CheckFindingsModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes, so the row can be used as a position
    // below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const CheckFinding &finding = m_report.findings().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (Column(index.column())) {
        case PlaceColumn:
            return finding.place;
        case TextColumn:
            return finding.text;
        case ColumnCount:
            break;
        }
        return {};
    case Qt::ToolTipRole:
        return finding.line();
    case Qt::DecorationRole:
        if (index.column() == PlaceColumn) {
            return QApplication::style()->standardIcon(
                finding.isError() ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning);
        }
        return {};
    // This and the roles below ignore the column, so CheckPanel::activate gets the same phase and
    // step from either cell of a row.
    case PhaseRole:
        return finding.phaseIndex;
    case StepRole:
        return finding.step;
    case ErrorRole:
        return finding.isError();
    case HeadsRole:
        return finding.heads;
    default:
        return {};
    }
}

QVariant CheckFindingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (Column(section)) {
    case PlaceColumn:
        return QStringLiteral("Где");
    case TextColumn:
        return QStringLiteral("Замечание");
    case ColumnCount:
        break;
    }
    return {};
}

} // namespace Rlg
