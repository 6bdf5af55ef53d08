#pragma once

// SchemeTreeModel: the scheme tree of the editor window, three levels over a
// project's scheme. Level 0 has one row per row of shown heads (named like
// the head, with its direction's picture), level 1 the objects filed under
// that row in row order ("#1", "#2" ...), level 2 the points of a
// trajectory in point order. The binding lies in the scheme: it files every
// object under its row, so a node is found from its object and the reverse.
//
// The model keeps a mirror of what it has announced to its views (the rows,
// each row's objects and each trajectory's point count) and brings it in
// step with the scheme through sync(); the window calls it after every
// change of the scheme, and insertSchemeRows / removeSchemeRows when a
// direction's rows come or go. The project outlives the model's use of it.
//
// Trajectories can be dragged within the tree: dropped onto a row they
// become its last object, dropped between the objects of a row they are
// filed there (so they belong to that row's head).

#include <QAbstractItemModel>
#include <QColor>

#include <vector>

namespace Rlg {

class Project;
class TvxArrowPoint;
class TvxSchemeObject;

class SchemeTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum class Level { None = -1, Row = 0, Object = 1, Point = 2 };
    static constexpr auto MimeType = "application/x-rlg-scheme-trajectory";

    explicit SchemeTreeModel(QObject *parent = nullptr);

    Project *project() const { return m_project; }
    // Shows project (null: nothing) from scratch.
    void setProject(Project *project);
    // Rebuilds the whole tree from the scheme.
    void reset();

    // The canvas's selected object, for the pictures; null for none.
    void setSelectedObject(const TvxSchemeObject *object);
    const TvxSchemeObject *selectedObject() const { return m_selected; }
    // The row names and pictures follow the rows' positions, the selection
    // and the trajectories' colours; the window calls this after a change of
    // any of them.
    void refreshDisplay();

    // count rows were inserted into the scheme at row (a new direction).
    void insertSchemeRows(int row, int count);
    // The rows from row on are about to leave the scheme: their nodes go
    // now. Until the scheme has lost them too, sync() must not be called.
    void removeSchemeRows(int row, int count);
    // Brings the object and point nodes in step with the scheme: objects
    // gone or filed elsewhere leave their rows, new ones join, point nodes
    // follow their trajectories. A different number of rows rebuilds all.
    void sync();

    // Lookups, all linear.
    static Level level(const QModelIndex &index);
    // The object node on index's path: index itself at level 1, its parent
    // at level 2; invalid above.
    static QModelIndex objectNode(const QModelIndex &index);
    QModelIndex rowIndex(int row) const;
    QModelIndex objectIndex(const TvxSchemeObject *object) const;
    QModelIndex pointIndex(const TvxArrowPoint *point) const;
    // The row of the level-0 ancestor (index itself at level 0), or -1.
    int schemeRow(const QModelIndex &index) const;
    // The object of a level-1 node, or of the parent of a level-2 node.
    TvxSchemeObject *objectOf(const QModelIndex &index) const;
    // The point of a level-2 node.
    TvxArrowPoint *pointOf(const QModelIndex &index) const;

    static QColor levelFill(Level level);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section,
                        Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data,
                         Qt::DropAction action,
                         int row,
                         int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data,
                      Qt::DropAction action,
                      int row,
                      int column,
                      const QModelIndex &parent) override;

signals:
    // A trajectory dropped in the tree is about to be filed at its new place
    // (the tree's nodes change), and has been.
    void aboutToMoveTrajectory();
    void trajectoryMoved(Rlg::TvxSchemeObject *object);

private:
    struct ObjectNode
    {
        TvxSchemeObject *object = nullptr;
        int pointCount = 0;
    };
    using ObjectNodes = std::vector<ObjectNode>;
    // A row keeps what it shows: its name and its direction's kind follow
    // the row's position only when refreshDisplay() says so, so that rows
    // leaving and coming keep their names until the change is announced.
    struct RowNode
    {
        QString name;
        int kindCode = -1;
        ObjectNodes objects;
    };

    static int pointCountOf(const TvxSchemeObject *object);
    RowNode rowFromScheme(int row) const;
    ObjectNodes objectsFromScheme(int row) const;
    void setRowLook(RowNode &node, int row) const;
    void syncPoints(int row);
    // The trajectory a drop at (row, parent) would move, or null when the
    // drop is refused.
    TvxSchemeObject *droppedTrajectory(const QMimeData *data,
                                       Qt::DropAction action,
                                       int row,
                                       const QModelIndex &parent) const;
    QVariant objectPicture(const TvxSchemeObject *object) const;
    QVariant pointPicture(const QModelIndex &index) const;

    Project *m_project = nullptr;
    const TvxSchemeObject *m_selected = nullptr;
    std::vector<RowNode> m_rows;
};

} // namespace Rlg
