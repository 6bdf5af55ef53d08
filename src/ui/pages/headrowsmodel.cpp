/*
 * Sends project switches, refreshes and enclosed edits out as full resets that recount the rows,
 * while rows appended at the end go out as an insertion, which lets views keep their selection.
 */
#include "ui/pages/headrowsmodel.h"

#include "core/model/project.h"

namespace Rlg {

void HeadRowsModel::setProject(Project *project)
{
    beginResetModel();
    m_project = project;
    m_headRows = project ? project->RowCount() : 0;
    readShape();
    endResetModel();
}

void HeadRowsModel::refresh()
{
    setProject(m_project);
}

bool HeadRowsModel::isCurrent() const
{
    return !m_project || (m_headRows == m_project->RowCount() && isShapeCurrent());
}

void HeadRowsModel::appendHeadRows(int headerRows)
{
    const int rows = m_project->RowCount();
    if (rows <= m_headRows) {
        return;
    }
    // The range is inclusive: with 5 header rows, growing from 3 heads to 5 announces grid rows 8
    // to 9.
    beginInsertRows({}, headerRows + m_headRows, headerRows + rows - 1);
    m_headRows = rows;
    endInsertRows();
}

void HeadRowsModel::resetAround(const std::function<void()> &change)
{
    beginResetModel();
    change();
    m_headRows = m_project ? m_project->RowCount() : 0;
    readShape();
    endResetModel();
}

} // namespace Rlg
