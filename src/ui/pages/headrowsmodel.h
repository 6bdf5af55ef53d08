#pragma once

// HeadRowsModel: the base of the grid models whose rows (and, for the
// conflicts, columns) follow the project's rows of shown heads. The model
// reads the project live but keeps the number of head rows, which changes
// only between the begin and end of a change the views hear of; so after
// directions came or went elsewhere the model is not current until
// refresh(). A model whose shape follows more of the project (the phases
// grid's columns follow its steps) keeps that too, through readShape() and
// isShapeCurrent(). The project is not owned.

#include <QAbstractTableModel>

#include <functional>

namespace Rlg {

class Project;

class HeadRowsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    Project *project() const { return m_project; }
    // Shows another project (or none): a reset.
    void setProject(Project *project);
    // Reads the project's rows again: a reset.
    void refresh();
    // Whether the model's head rows are the project's.
    bool isCurrent() const;

protected:
    using QAbstractTableModel::QAbstractTableModel;

    // The project's rows as the views know them.
    int headRowCount() const { return m_headRows; }
    // Announces the head rows the project appended since (each at grid row
    // headerRows + its row).
    void appendHeadRows(int headerRows);
    // Runs change on the project inside a reset.
    void resetAround(const std::function<void()> &change);
    // The rest of the model's shape: read inside every reset, after the
    // head rows, and compared by isCurrent().
    virtual void readShape() {}
    virtual bool isShapeCurrent() const { return true; }

private:
    Project *m_project = nullptr;
    int m_headRows = 0;
};

} // namespace Rlg
