// The scheme tree: what its nodes show, and dragging trajectories.

#include "ui/scheme/schemetreemodel.h"

#include "ui/images.h"
#include "ui/scheme/schemeimages.h"

#include "core/model/project.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemecolors.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxarrowpoint.h"

#include <QMimeData>
#include <QPixmap>

namespace Rlg {

namespace {

// A null object gives false, since dynamic_cast of a null pointer yields null, so callers may pass
// the result of a lookup unchecked.
bool isTrajectory(const TvxSchemeObject *object)
{
    return dynamic_cast<const TvxArrow *>(object);
}

// Whether a trajectory is active is read from its line colour alone. The arrow is dereferenced, so
// it must not be null.
bool isActiveColour(const TvxArrow *arrow)
{
    return arrow->Points().LineColor() == QColor(SchemeColor::Lime);
}

} // namespace

// The label test comes before the selection test, so a label keeps the same picture when it is
// selected.
QVariant SchemeTreeModel::objectPicture(const TvxSchemeObject *object) const
{
    using Picture = SchemeImages::ObjectPicture;
    const auto *arrow = dynamic_cast<const TvxArrow *>(object);
    if (!arrow) {
        return SchemeImages::objectPicture(Picture::Label);
    }
    if (object == m_selected) {
        return SchemeImages::objectPicture(Picture::SelectedTrajectory);
    }
    // With nothing selected every trajectory shows as active. Once anything is selected, a label
    // included, only lime trajectories still do.
    return SchemeImages::objectPicture(!m_selected || isActiveColour(arrow)
                                           ? Picture::ActiveTrajectory
                                           : Picture::InactiveTrajectory);
}

// Shape and state are found independently and combined at the end. An index without a trajectory
// or a point gives an empty variant, so the node has no picture.
QVariant SchemeTreeModel::pointPicture(const QModelIndex &index) const
{
    using Shape = SchemeImages::PointShape;
    using State = SchemeImages::PointState;
    const auto *arrow = dynamic_cast<const TvxArrow *>(objectOf(index));
    const TvxArrowPoint *point = pointOf(index);
    if (!arrow || !point) {
        return {};
    }
    const TvxArrowPoints &points = arrow->Points();
    Shape shape = Shape::Inner;
    // The first point is tested before the last, so the point of a one-point trajectory gets a
    // start shape.
    if (point == points.First()) {
        shape = points.HasStartHead() ? Shape::StartWithHead : Shape::StartPlain;
    } else if (point == points.Last()) {
        shape = points.HasEndHead() ? Shape::EndWithHead : Shape::EndPlain;
    }
    State state = State::Inactive;
    // Only the selected trajectory can show a selected point. The others follow the same colour
    // rule as objectPicture, so a trajectory and its points agree.
    if (arrow == m_selected) {
        state = point == points.SelectedPoint() ? State::Selected : State::OfSelectedObject;
    } else if (!m_selected || isActiveColour(arrow)) {
        state = State::Active;
    }
    return SchemeImages::pointPicture(shape, state);
}

QVariant SchemeTreeModel::data(const QModelIndex &index, int role) const
{
    if (!m_project || !index.isValid()) {
        return {};
    }
    const Level l = level(index);
    switch (role) {
    case Qt::DisplayRole:
        if (l == Level::Row) {
            return m_rows[size_t(index.row())].name;
        }
        if (l == Level::Object) {
            // Objects are numbered from 1 within their own row: index row 0 shows as "#1".
            return QStringLiteral("#%1").arg(index.row() + 1);
        }
        return {};
    case Qt::DecorationRole:
        if (l == Level::Row) {
            const int kindCode = m_rows[size_t(index.row())].kindCode;
            // A negative kindCode means there is no direction picture to look up, and the row
            // stays without one.
            return kindCode >= 0 ? QVariant(Images::directionKind(kindCode)) : QVariant();
        }
        if (l == Level::Object) {
            return objectPicture(objectOf(index));
        }
        return pointPicture(index);
    case Qt::BackgroundRole: {
        // The collection's selected point counts only while its trajectory is the selected object.
        // Otherwise, and on every other node, the fill of the level is used.
        const TvxArrowPoint *point = pointOf(index);
        if (point && objectOf(index) == m_selected
            && point->Collection()->SelectedPoint() == point) {
            return QColor(SchemeColor::Blue);
        }
        return levelFill(l);
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant SchemeTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return QStringLiteral("№");
    }
    return {};
}

Qt::ItemFlags SchemeTreeModel::flags(const QModelIndex &index) const
{
    // The invalid index is the root of the tree. The flag only lets a drop there be asked about:
    // droppedTrajectory still demands a parent at Level::Row.
    if (!index.isValid()) {
        return Qt::ItemIsDropEnabled;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (level(index)) {
    case Level::Row:
        // A drop between two objects has their row as parent, so this flag serves drops onto a row
        // and drops inside it.
        flags |= Qt::ItemIsDropEnabled;
        break;
    case Level::Object:
        if (isTrajectory(objectOf(index))) {
            flags |= Qt::ItemIsDragEnabled;
        }
        break;
    default:
        break;
    }
    if (level(index) == Level::Point) {
        flags |= Qt::ItemNeverHasChildren;
    }
    return flags;
}

Qt::DropActions SchemeTreeModel::supportedDragActions() const
{
    // Must agree with droppedTrajectory, which refuses every action but a move.
    return Qt::MoveAction;
}

Qt::DropActions SchemeTreeModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList SchemeTreeModel::mimeTypes() const
{
    return {QString::fromLatin1(MimeType)};
}

QMimeData *SchemeTreeModel::mimeData(const QModelIndexList &indexes) const
{
    // The size is tested first, because first() must not be called on an empty list.
    if (indexes.size() != 1 || level(indexes.first()) != Level::Object || !m_project) {
        return nullptr;
    }
    const TvxSchemeObject *object = objectOf(indexes.first());
    if (!isTrajectory(object)) {
        return nullptr;
    }
    // The model and the object's place in the drawing order: a drop is taken
    // only from this model and only while the object is still there.
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(MimeType),
                  QByteArray::number(quintptr(this)) + ' '
                      + QByteArray::number(m_project->scheme().indexOf(object)));
    return data;
}

// Both canDropMimeData and dropMimeData decide through this method, so a drop that is offered is
// judged by the same rules when it is made. Null means refused.
TvxSchemeObject *SchemeTreeModel::droppedTrajectory(const QMimeData *data,
                                                    Qt::DropAction action,
                                                    int row,
                                                    const QModelIndex &parent) const
{
    if (!m_project || !data || action != Qt::MoveAction || level(parent) != Level::Row) {
        return nullptr;
    }
    // Expects the two fields written by mimeData, the model's address and the drawing index. Data
    // without this format is empty and splits into one empty field, which the size test refuses.
    const QList<QByteArray> fields = data->data(QString::fromLatin1(MimeType)).split(' ');
    bool modelOk = false;
    bool indexOk = false;
    if (fields.size() != 2 || fields[0].toULongLong(&modelOk) != quintptr(this)) {
        return nullptr;
    }
    const int index = fields[1].toInt(&indexOk);
    const Scheme &scheme = m_project->scheme();
    // The scheme may have lost objects since the drag began, so the index is checked against the
    // present count. The -1 of an object not found is refused here too.
    if (!modelOk || !indexOk || index < 0 || index >= scheme.objectCount()) {
        return nullptr;
    }
    TvxSchemeObject *object = scheme.object(index);
    if (!isTrajectory(object)) {
        return nullptr;
    }
    // Onto a row, or between two objects of a row next to a trajectory
    // (above the one after or below the one before).
    if (row >= 0) {
        const ObjectNodes &nodes = m_rows[size_t(parent.row())].objects;
        const bool above = row < int(nodes.size()) && isTrajectory(nodes[size_t(row)].object);
        const bool below = row > 0 && row <= int(nodes.size())
                           && isTrajectory(nodes[size_t(row) - 1].object);
        if (!above && !below) {
            return nullptr;
        }
    }
    return object;
}

bool SchemeTreeModel::canDropMimeData(
    const QMimeData *data, Qt::DropAction action, int row, int, const QModelIndex &parent) const
{
    return droppedTrajectory(data, action, row, parent);
}

// The signal before the move is emitted only once the drop is accepted, so a refused drop leaves
// no trace with listeners.
bool SchemeTreeModel::dropMimeData(
    const QMimeData *data, Qt::DropAction action, int row, int, const QModelIndex &parent)
{
    TvxSchemeObject *object = droppedTrajectory(data, action, row, parent);
    if (!object) {
        return false;
    }
    emit aboutToMoveTrajectory();
    Scheme &scheme = m_project->scheme();
    // Read before the scheme changes, because sync() may leave the parent index out of date.
    const int targetRow = parent.row();
    int position = row;
    // Its own place in the row is freed first.
    if (position >= 0 && scheme.rowOf(object) == targetRow
        && scheme.positionInRow(object) < position) {
        --position;
    }
    scheme.fileObject(object, targetRow, position);
    // The nodes are brought in line with the scheme before trajectoryMoved, so its listeners find
    // the object at its new place.
    sync();
    emit trajectoryMoved(object);
    return true;
}

} // namespace Rlg
