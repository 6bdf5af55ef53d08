#pragma once

// ControllersTreeModel: the project's controllers and their outputs as a
// two-level tree. Top-level rows are the controllers in list order, each with
// one child row per output in the controller's order; a row carries no data
// of its own, so a row's controller is the one at its position (its parent's
// position for an output row). Adding and deleting controllers goes through
// this model so the view stays in step; switching a controller's lamp type
// is setData on its lamp-type cell. The project is not owned.

#include <QAbstractItemModel>

namespace Rlg {

class Project;
class TController;
class TModel;
struct TControllerOutput;

class ControllersTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column {
        // Controller number / output label.
        NumberColumn,
        // Model caption / the direction an output serves.
        ModelColumn,
        // Lamp type / the lamp an output serves.
        LampTypeColumn,
        ColumnCount
    };

    enum Role {
        // bool: the controller cannot be deleted (its number cell shows the
        // marker).
        LockedRole = Qt::UserRole + 1,
    };

    explicit ControllersTreeModel(QObject *parent = nullptr);

    Project *project() const { return m_project; }
    void setProject(Project *project);

    static QString lampTypeText(bool led);

    // The controller a row belongs to (its parent's for an output row), or -1.
    int controllerRow(const QModelIndex &index) const;
    QModelIndex controllerIndex(int controller, int column = NumberColumn) const;

    // Appends a controller of the model (with its output rows) and returns
    // its index.
    QModelIndex addController(TModel *model);
    // Removes the controller and its rows; the caller checks that the
    // project allows it.
    void deleteController(int controller);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The lamp-type cell of a controller row takes a bool (true: LED heads)
    // in Qt::EditRole; a change marks the project modified. Anything else is
    // refused.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section,
                        Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    TController *controllerAt(const QModelIndex &index) const;
    TControllerOutput *outputAt(const QModelIndex &index) const;
    QVariant controllerData(int row, int column, int role) const;
    QVariant outputData(const TControllerOutput *output, int column, int role) const;
    // Labels and markers of every row depend on the number of controllers.
    void refreshAll();

    Project *m_project = nullptr;
};

} // namespace Rlg
