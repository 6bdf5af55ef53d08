#pragma once

// ConflictsPage: the conflicts page (tsCollisions) with its grid
// (dgCollisions) over the shown heads. A left click on a pair cell switches
// the conflict of the two heads (both cells of the pair); a click on a head
// name or the diagonal does nothing. The page has no selection and neither
// add nor delete. Its rows follow the directions each time it is laid out.

#include "ui/grid/gridpage.h"

namespace Rlg {

class ConflictMatrixModel;

class ConflictsPage : public GridPage
{
    Q_OBJECT

public:
    explicit ConflictsPage(QWidget *parent = nullptr);

    void setProject(Project *project) override;
    QString addHint() const override { return {}; }
    QString deleteHint() const override { return {}; }
    void relayout() override;

    ConflictMatrixModel *matrixModel() const { return m_model; }

private:
    void onCellPressed(const QModelIndex &index, Qt::MouseButton button);

    ConflictMatrixModel *m_model;
};

} // namespace Rlg
