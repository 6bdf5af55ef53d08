/*
 * Maps the scheme to a three-level tree through m_rows, the mirror of what the views have been
 * told. Row counts and object lookups are answered from the mirror, not from the live scheme, so
 * they change only inside the begin and end calls that announce the change. An index carries its
 * ancestors' positions in its internal id, so its parent is computed without a search. reset()
 * rebuilds the mirror, sync() repairs the objects and point counts, and refreshDisplay() renews
 * names and kinds and asks for a repaint. Rows are inserted after the scheme has gained them but
 * removed before it loses them.
 */
#include "ui/scheme/schemetreemodel.h"

#include "core/model/project.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"
#include "core/scheme/scheme.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxarrowpoint.h"

#include <algorithm>

namespace Rlg {

namespace {

// An index names its parent in its internal id: 0 for a row; row + 1 for an
// object; (position + 1) << 32 | (row + 1) for a point.
static_assert(sizeof(quintptr) >= 8, "the scheme tree packs two positions into an item id");

// The offset of 1 keeps the id of an object under row 0 apart from 0, the id of a level-0 node.
constexpr quintptr objectId(int row)
{
    return quintptr(row) + 1;
}

// For row 2 and object position 0 the upper half is 1 and the lower half 3; idRow() and
// idPosition() turn these back into 2 and 0.
constexpr quintptr pointId(int row, int position)
{
    return (quintptr(position) + 1) << 32 | (quintptr(row) + 1);
}

// Works for object and point ids alike, as both keep the row in the lower half. The id 0 gives -1.
int idRow(quintptr id)
{
    return int(id & 0xffffffffu) - 1;
}

// An object id has an empty upper half and gives -1, which is how level() tells it from a point.
int idPosition(quintptr id)
{
    return int(id >> 32) - 1;
}

} // namespace

SchemeTreeModel::SchemeTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{}

void SchemeTreeModel::setProject(Project *project)
{
    m_project = project;
    // The selected object belonged to the previous project, so it is dropped before the views read
    // the new tree.
    m_selected = nullptr;
    reset();
}

// Views lose their indexes, and with them selection and expansion, so the finer updates are
// preferred where they suffice. Without a project the tree becomes empty.
void SchemeTreeModel::reset()
{
    beginResetModel();
    m_rows.clear();
    if (m_project) {
        const int rows = m_project->scheme().rowCount();
        m_rows.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            m_rows.push_back(rowFromScheme(r));
        }
    }
    endResetModel();
}

void SchemeTreeModel::setSelectedObject(const TvxSchemeObject *object)
{
    m_selected = object;
    refreshDisplay();
}

void SchemeTreeModel::refreshDisplay()
{
    if (m_rows.empty()) {
        return;
    }
    // While a direction's rows are leaving, the names wait for them to go.
    if (m_project && int(m_rows.size()) == m_project->scheme().rowCount()) {
        for (int r = 0; r < int(m_rows.size()); ++r) {
            setRowLook(m_rows[size_t(r)], r);
        }
    }
    // Sent even when the names were not read again, because the pictures may have changed.
    // dataChanged covers only nodes with one common parent, hence a separate signal for each row's
    // objects and each object's points.
    emit dataChanged(rowIndex(0), rowIndex(int(m_rows.size()) - 1));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const ObjectNodes &objects = m_rows[size_t(r)].objects;
        if (objects.empty()) {
            continue;
        }
        const QModelIndex row = rowIndex(r);
        emit dataChanged(index(0, 0, row), index(int(objects.size()) - 1, 0, row));
        for (int p = 0; p < int(objects.size()); ++p) {
            const int points = objects[size_t(p)].pointCount;
            if (points > 0) {
                const QModelIndex object = index(p, 0, row);
                emit dataChanged(index(0, 0, object), index(points - 1, 0, object));
            }
        }
    }
}

// An object that is not a trajectory has no points and so no child nodes; null gives 0 as well.
int SchemeTreeModel::pointCountOf(const TvxSchemeObject *object)
{
    const auto *arrow = dynamic_cast<const TvxArrow *>(object);
    return arrow ? arrow->Points().Count() : 0;
}

SchemeTreeModel::RowNode SchemeTreeModel::rowFromScheme(int row) const
{
    RowNode node;
    setRowLook(node, row);
    node.objects = objectsFromScheme(row);
    return node;
}

void SchemeTreeModel::setRowLook(RowNode &node, int row) const
{
    node.name = m_project->HeadName(row);
    const TTrend *head = m_project->HeadAtRow(row);
    // A row without a head takes the kind -1.
    node.kindCode = head ? head->Direction()->KindCode() : -1;
}

SchemeTreeModel::ObjectNodes SchemeTreeModel::objectsFromScheme(int row) const
{
    ObjectNodes nodes;
    for (TvxSchemeObject *object : m_project->scheme().rowObjects(row)) {
        nodes.push_back({object, pointCountOf(object)});
    }
    return nodes;
}

// Call this once the scheme already holds the new rows. With 5 rows in the mirror and a count of
// 2, the scheme must report 7; with any other total the mirror cannot be matched row by row and is
// rebuilt.
void SchemeTreeModel::insertSchemeRows(int row, int count)
{
    if (!m_project || count <= 0) {
        return;
    }
    row = std::clamp(row, 0, int(m_rows.size()));
    if (int(m_rows.size()) + count != m_project->scheme().rowCount()) {
        reset();
        return;
    }
    beginInsertRows({}, row, row + count - 1);
    m_rows.insert(m_rows.begin() + row, size_t(count), RowNode());
    for (int r = row; r < row + count; ++r) {
        // Reads the scheme at the same position, which is right only because the scheme already
        // has its new rows.
        m_rows[size_t(r)] = rowFromScheme(r);
    }
    endInsertRows();
}

// Touches the mirror alone, as the scheme still has these rows. A count past the end is cut: with
// 6 rows, row 4 and count 5 remove rows 4 and 5.
void SchemeTreeModel::removeSchemeRows(int row, int count)
{
    if (row < 0 || row >= int(m_rows.size()) || count <= 0) {
        return;
    }
    const int last = std::min(row + count, int(m_rows.size())) - 1;
    beginRemoveRows({}, row, last);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + last + 1);
    endRemoveRows();
}

void SchemeTreeModel::sync()
{
    if (!m_project) {
        return;
    }
    const Scheme &scheme = m_project->scheme();
    if (int(m_rows.size()) != scheme.rowCount()) {
        reset();
        return;
    }
    for (int r = 0; r < int(m_rows.size()); ++r) {
        ObjectNodes &nodes = m_rows[size_t(r)].objects;
        const std::vector<TvxSchemeObject *> &objects = scheme.rowObjects(r);
        // Same objects in the same order; a mere reordering counts as a change. The mirror's
        // pointers are only compared here, not followed, since an object may already be gone.
        // syncPoints() follows them, but only after this match.
        const bool same = nodes.size() == objects.size()
                          && std::equal(objects.begin(),
                                        objects.end(),
                                        nodes.begin(),
                                        [](const TvxSchemeObject *o, const ObjectNode &n) {
                                            return o == n.object;
                                        });
        if (same) {
            syncPoints(r);
            continue;
        }
        // The row's objects changed: its object nodes are replaced.
        const QModelIndex parent = rowIndex(r);
        // The old nodes go before the new ones come, each step announced separately. Empty lists
        // are skipped, because their range would run from 0 to -1, which Qt does not accept.
        if (!nodes.empty()) {
            beginRemoveRows(parent, 0, int(nodes.size()) - 1);
            nodes.clear();
            endRemoveRows();
        }
        if (!objects.empty()) {
            beginInsertRows(parent, 0, int(objects.size()) - 1);
            nodes = objectsFromScheme(r);
            endInsertRows();
        }
    }
}

// Announces the difference at the end of the list: 3 points growing to 5 insert nodes 3 and 4, and
// 5 shrinking to 3 remove them. That suffices because a point node stands for a position and not
// for a particular point. Nodes that stay but now show another point need refreshDisplay().
void SchemeTreeModel::syncPoints(int row)
{
    ObjectNodes &nodes = m_rows[size_t(row)].objects;
    for (int p = 0; p < int(nodes.size()); ++p) {
        ObjectNode &node = nodes[size_t(p)];
        const int count = pointCountOf(node.object);
        if (count == node.pointCount) {
            continue;
        }
        const QModelIndex parent = index(p, 0, rowIndex(row));
        if (count > node.pointCount) {
            beginInsertRows(parent, node.pointCount, count - 1);
            node.pointCount = count;
            endInsertRows();
        } else {
            beginRemoveRows(parent, count, node.pointCount - 1);
            node.pointCount = count;
            endRemoveRows();
        }
    }
}

SchemeTreeModel::Level SchemeTreeModel::level(const QModelIndex &index)
{
    if (!index.isValid()) {
        return Level::None;
    }
    const quintptr id = index.internalId();
    // Must come before the position test: the id 0 also yields position -1 and would pass for an
    // object.
    if (id == 0) {
        return Level::Row;
    }
    return idPosition(id) < 0 ? Level::Object : Level::Point;
}

QModelIndex SchemeTreeModel::objectNode(const QModelIndex &index)
{
    switch (level(index)) {
    case Level::Object:
        return index;
    case Level::Point:
        return index.parent();
    default:
        return {};
    }
}

QModelIndex SchemeTreeModel::rowIndex(int row) const
{
    if (row < 0 || row >= int(m_rows.size())) {
        return {};
    }
    return createIndex(row, 0, quintptr(0));
}

// Searches the mirror, so an object added to the scheme is found only after sync(), and one just
// taken out is still found until then.
QModelIndex SchemeTreeModel::objectIndex(const TvxSchemeObject *object) const
{
    if (!object) {
        return {};
    }
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const ObjectNodes &nodes = m_rows[size_t(r)].objects;
        for (int p = 0; p < int(nodes.size()); ++p) {
            if (nodes[size_t(p)].object == object) {
                return createIndex(p, 0, objectId(r));
            }
        }
    }
    return {};
}

QModelIndex SchemeTreeModel::pointIndex(const TvxArrowPoint *point) const
{
    if (!point) {
        return {};
    }
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const ObjectNodes &nodes = m_rows[size_t(r)].objects;
        for (int p = 0; p < int(nodes.size()); ++p) {
            const auto *arrow = dynamic_cast<const TvxArrow *>(nodes[size_t(p)].object);
            // A point belongs to the trajectory whose collection holds it. The check against the
            // announced count keeps a point the views have not been told of from getting an index.
            if (arrow && point->Collection() == &arrow->Points()
                && point->Index() < nodes[size_t(p)].pointCount) {
                return createIndex(point->Index(), 0, pointId(r, p));
            }
        }
    }
    return {};
}

int SchemeTreeModel::schemeRow(const QModelIndex &index) const
{
    switch (level(index)) {
    case Level::Row:
        return index.row();
    case Level::Object:
    case Level::Point:
        return idRow(index.internalId());
    case Level::None:
        break;
    }
    return -1;
}

TvxSchemeObject *SchemeTreeModel::objectOf(const QModelIndex &index) const
{
    const Level l = level(index);
    if (l != Level::Object && l != Level::Point) {
        return nullptr;
    }
    const int r = idRow(index.internalId());
    // An object's position is its own index row; a point's index row is the point's place, so its
    // object's position comes from the id.
    const int p = l == Level::Object ? index.row() : idPosition(index.internalId());
    // An index kept from before a change can name a place the mirror no longer has; it gives null.
    if (r < 0 || r >= int(m_rows.size()) || p < 0 || p >= int(m_rows[size_t(r)].objects.size())) {
        return nullptr;
    }
    return m_rows[size_t(r)].objects[size_t(p)].object;
}

TvxArrowPoint *SchemeTreeModel::pointOf(const QModelIndex &index) const
{
    if (level(index) != Level::Point) {
        return nullptr;
    }
    auto *arrow = dynamic_cast<TvxArrow *>(objectOf(index));
    // Checked against the live trajectory, which may have lost points since the last sync().
    if (!arrow || index.row() >= arrow->Points().Count()) {
        return nullptr;
    }
    return arrow->Points().Items(index.row());
}

QColor SchemeTreeModel::levelFill(Level level)
{
    switch (level) {
    case Level::Row:
        return {255, 234, 234};
    case Level::Object:
        return {255, 255, 221};
    case Level::Point:
        return {234, 255, 255};
    case Level::None:
        break;
    }
    return Qt::white;
}

QModelIndex SchemeTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // rowCount() returns 0 for a point or an outdated parent, so no index is made below either.
    if (column != 0 || row < 0 || row >= rowCount(parent)) {
        return {};
    }
    switch (level(parent)) {
    case Level::None:
        return createIndex(row, 0, quintptr(0));
    case Level::Row:
        return createIndex(row, 0, objectId(parent.row()));
    case Level::Object:
        // The parent's id supplies the row and its index row the object's position: a point of the
        // second object under row 2 gets pointId(2, 1).
        return createIndex(row, 0, pointId(idRow(parent.internalId()), parent.row()));
    case Level::Point:
        break;
    }
    return {};
}

QModelIndex SchemeTreeModel::parent(const QModelIndex &child) const
{
    const quintptr id = child.internalId();
    switch (level(child)) {
    case Level::Object:
        return createIndex(idRow(id), 0, quintptr(0));
    case Level::Point:
        // Unpacks what index() packed: pointId(2, 1) leads to the object at position 1 with
        // objectId(2), and that in turn to row 2.
        return createIndex(idPosition(id), 0, objectId(idRow(id)));
    case Level::Row:
    case Level::None:
        break;
    }
    return {};
}

int SchemeTreeModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children, the usual rule for tree models in Qt.
    if (parent.column() > 0) {
        return 0;
    }
    switch (level(parent)) {
    case Level::None:
        return int(m_rows.size());
    case Level::Row:
        return parent.row() < int(m_rows.size()) ? int(m_rows[size_t(parent.row())].objects.size())
                                                 : 0;
    case Level::Object: {
        const int r = idRow(parent.internalId());
        if (r < 0 || r >= int(m_rows.size())
            || parent.row() >= int(m_rows[size_t(r)].objects.size())) {
            return 0;
        }
        // The announced count, not the trajectory's current one. A live count would change outside
        // the begin and end calls and put the views out of step.
        return m_rows[size_t(r)].objects[size_t(parent.row())].pointCount;
    }
    case Level::Point:
        break;
    }
    return 0;
}

int SchemeTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

} // namespace Rlg
