/*
 * Presents a project's plans and their entries as a tree, reading every cell straight from the
 * project's lists. An index holds only positions: nodeAt turns it into a plan and entry pair, on
 * which the reading and editing functions then work, and indexOf goes the other way. Insertions
 * and removals change the lists between the model's begin and end calls, and the edits made here
 * report to the project once the views have been told. Subclasses supply the lists, the keys and
 * the targets.
 */
#include "ui/pages/plantreemodel.h"

#include "ui/grid/gridroles.h"
#include "ui/images.h"

#include "core/model/project.h"
#include "core/model/tlinkedobject.h"

#include <QColor>

#include <limits>
#include <utility>
#include <vector>

namespace Rlg {

namespace {

// A top-level index has internal id 0; an entry below a plan carries its
// plan's row + 1.
constexpr quintptr TopLevel = 0;

// Design pixels between a cell's right edge and its picture.
constexpr int ImageMargin = 3;

} // namespace

PlanTreeModel::PlanTreeModel(bool entriesAtTop, QObject *parent)
    : QAbstractItemModel(parent)
    , m_entriesAtTop(entriesAtTop)
{}

void PlanTreeModel::setProject(Project *project)
{
    // An undo step mostly restores plans of as many entries as those shown:
    // the rows stay (a tree lays out each of its tens of thousands of rows
    // again after a reset) and only their cells change.
    if (m_project && project) {
        // Counted before the swap below, because the counts are read through the current project.
        const std::vector<int> shown = entryCounts();
        Project *const old = std::exchange(m_project, project);
        // Compares plan by plan, not by total: counts of 2 and 3 against 3 and 2 differ, although
        // both hold five entries, and lead to a reset.
        if (entryCounts() == shown) {
            const auto rowsChanged = [this](const QModelIndex &parent) {
                // A parent without rows has no last row to name in the signal.
                if (rowCount(parent) > 0) {
                    emit dataChanged(index(0, KeyColumn, parent),
                                     index(rowCount(parent) - 1, PlanColumn, parent));
                }
            };
            rowsChanged({});
            // Where entries are the top-level rows, the call above has already covered them;
            // otherwise each plan's child rows need a signal of their own.
            if (!m_entriesAtTop) {
                for (int plan = 0; plan < planCount(); ++plan) {
                    rowsChanged(index(plan, KeyColumn));
                }
            }
            return;
        }
        // The old project goes back in place so that the model still describes the old rows when
        // the reset is announced.
        m_project = old;
    }
    beginResetModel();
    m_project = project;
    endResetModel();
}

std::vector<int> PlanTreeModel::entryCounts() const
{
    std::vector<int> counts(static_cast<size_t>(planCount()));
    for (int plan = 0; plan < planCount(); ++plan) {
        counts[size_t(plan)] = entryCount(plan);
    }
    return counts;
}

int PlanTreeModel::entryCount(int plan) const
{
    // Also gives 0 without a project, so callers may use the count as a bounds check before they
    // touch planAt.
    if (!m_project || plan < 0 || plan >= planCount()) {
        return 0;
    }
    return planAt(plan)->ItemCount();
}

int PlanTreeModel::maxEntries() const
{
    return std::numeric_limits<int>::max();
}

// The index counts from zero, the number shown from one: index 0 with the name "A" gives "A (#1)".
QString PlanTreeModel::caption(const QString &name, int index)
{
    return QStringLiteral("%1 (#%2)").arg(name).arg(index + 1);
}

// Decodes the internal id that index() stored. With plans as rows, row 2 with id 0 is plan 2
// itself, while row 2 with id 4 is entry 2 of plan 3. With entries at the top, the row is an entry
// of plan 0.
PlanTreeModel::Node PlanTreeModel::nodeAt(const QModelIndex &index) const
{
    // What checkIndex tells, without asking the parent for its row count:
    // the tree asks for the flags of every row when it lays them out.
    if (!m_project || !index.isValid() || index.model() != this || index.column() < 0
        || index.column() >= ColumnCount) {
        return {};
    }
    Node node;
    if (m_entriesAtTop) {
        node = {0, index.row()};
    } else if (index.internalId() == TopLevel) {
        node = {index.row(), -1};
    } else {
        node = {int(index.internalId() - 1), index.row()};
    }
    // A view may hold an index longer than its row exists, so the positions are checked against
    // the present counts. A plan's own node has entry -1 and needs only the plan to exist.
    const bool exists = node.plan < planCount()
                        && (node.entry < 0 || node.entry < entryCount(node.plan));
    return exists ? node : Node{};
}

QModelIndex PlanTreeModel::indexOf(Node node, int column) const
{
    if (!node.isValid()) {
        return {};
    }
    // With entries at the top the plan itself has no row, so its node has no index.
    if (m_entriesAtTop) {
        return node.entry < 0 ? QModelIndex() : index(node.entry, column);
    }
    if (node.entry < 0) {
        return index(node.plan, column);
    }
    // The parent index must be in the key column, the only one under which rowCount reports
    // children.
    return index(node.entry, column, index(node.plan, KeyColumn));
}

bool PlanTreeModel::isEntryOf(Node node) const
{
    return m_project && node.isEntry() && node.plan < planCount()
           && node.entry < entryCount(node.plan);
}

TLinkedObject *PlanTreeModel::entryTarget(Node node) const
{
    return isEntryOf(node) ? planAt(node.plan)->Item(node.entry)->Target() : nullptr;
}

bool PlanTreeModel::setEntryTarget(const QModelIndex &index, TLinkedObject *target)
{
    const Node node = nodeAt(index);
    // The target must be among the choices offered now; null is refused, so an entry cannot be
    // cleared this way.
    if (!node.isEntry() || !target || !targetChoices().contains(target)) {
        return false;
    }
    // Choosing the present target again succeeds without recording an edit.
    if (entryTarget(node) != target) {
        storeTarget(node, target);
        entryChanged(node, PlanColumn);
    }
    return true;
}

QModelIndex PlanTreeModel::addPlan()
{
    if (!m_project || m_entriesAtTop) {
        return {};
    }
    // The new row is announced at the end of the list before the plan exists, so a subclass with
    // plan rows must append exactly one plan in appendPlan.
    const int row = planCount();
    beginInsertRows({}, row, row);
    appendPlan();
    endInsertRows();
    markModified(QStringLiteral("Добавить план"));
    return index(row, KeyColumn);
}

bool PlanTreeModel::canDeletePlan(int plan) const
{
    // The range is tested before planAt is called, and the last remaining plan stays.
    return m_project && !m_entriesAtTop && plan >= 0 && plan < planCount() && planCount() > 1
           && planAt(plan)->UseCount() == 0;
}

void PlanTreeModel::deletePlan(int plan)
{
    if (!canDeletePlan(plan)) {
        return;
    }
    beginRemoveRows({}, plan, plan);
    removePlan(plan);
    // The rows that move up keep their numbers until told of the new ones.
    m_renumberedFrom = plan;
    endRemoveRows();
    m_renumberedFrom = -1;
    // When the last plan was deleted, no row moved up and there is nothing to renumber.
    if (plan < planCount()) {
        emit dataChanged(index(plan, KeyColumn), index(planCount() - 1, PlanColumn));
    }
    markModified(QStringLiteral("Удалить план"));
}

bool PlanTreeModel::canAddEntryAfter(Node node) const
{
    // The order matters: isEntryOf proves that the plan and entry exist before the plan is asked
    // whether it can insert there.
    return isEntryOf(node) && entryCount(node.plan) < maxEntries()
           && planAt(node.plan)->CanInsertAfter(node.entry);
}

QModelIndex PlanTreeModel::addEntryAfter(Node node)
{
    if (!canAddEntryAfter(node)) {
        return {};
    }
    const Node added{node.plan, node.entry + 1};
    // Entries hang below their plan's row, or below the invisible root when they are the top-level
    // rows.
    const QModelIndex parent = m_entriesAtTop ? QModelIndex() : index(node.plan, KeyColumn);
    beginInsertRows(parent, added.entry, added.entry);
    const TLinkedObjItem *item = insertEntryAfter(node);
    endInsertRows();
    // canAddEntryAfter holds exactly when the plan makes the entry.
    Q_ASSERT(item);
    Q_UNUSED(item);
    markModified(QStringLiteral("Добавить запись"));
    return indexOf(added);
}

bool PlanTreeModel::canDeleteEntry(Node node) const
{
    // A plan keeps at least one entry.
    return isEntryOf(node) && entryCount(node.plan) > 1;
}

void PlanTreeModel::deleteEntry(Node node)
{
    if (!canDeleteEntry(node)) {
        return;
    }
    const QModelIndex parent = m_entriesAtTop ? QModelIndex() : index(node.plan, KeyColumn);
    beginRemoveRows(parent, node.entry, node.entry);
    planAt(node.plan)->DeleteItem(node.entry);
    endRemoveRows();
    markModified(QStringLiteral("Удалить запись"));
}

void PlanTreeModel::cellChanged(const QModelIndex &index)
{
    emit dataChanged(index, index);
    // Typing into one cell (a name, a time) is one step.
    const Node node = nodeAt(index);
    const QString text = node.isPlan() ? QStringLiteral("Изменить название плана")
                         : index.column() == KeyColumn ? QStringLiteral("Изменить время")
                                                       : QStringLiteral("Изменить запись");
    // The merge key names the class, plan, entry and column, so repeated edits of one cell carry
    // the same key and edits of another cell a different one. Renaming the third plan ends the key
    // in "2 -1 1".
    markModified(text,
                 QStringLiteral("%1 %2 %3 %4")
                     .arg(QString::fromLatin1(metaObject()->className()))
                     .arg(node.plan)
                     .arg(node.entry)
                     .arg(index.column()));
}

void PlanTreeModel::markModified(const QString &text, const QString &mergeKey)
{
    // Adding and deleting pass no merge key, unlike the edits of a cell.
    if (m_project) {
        m_project->Edited(text, mergeKey);
    }
}

QModelIndex PlanTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex checks against rowCount and columnCount, and since an entry has no rows below it,
    // the tree ends at two levels.
    if (!hasIndex(row, column, parent)) {
        return {};
    }
    if (!parent.isValid()) {
        return createIndex(row, column, TopLevel);
    }
    // The plan's row is stored plus one because 0 already marks the top level: entries of plan 0
    // carry 1.
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex PlanTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == TopLevel) {
        return {};
    }
    // Undoes the plus one of index(): a child with id 3 belongs to the plan in row 2.
    return createIndex(int(child.internalId() - 1), KeyColumn, TopLevel);
}

int PlanTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!m_project) {
        return 0;
    }
    if (!parent.isValid()) {
        return m_entriesAtTop ? entryCount(0) : planCount();
    }
    // Top-level entries carry the same id as plan rows, so the id alone does not tell them apart
    // and m_entriesAtTop is tested too.
    if (!m_entriesAtTop && parent.internalId() == TopLevel && parent.column() == KeyColumn) {
        return entryCount(parent.row());
    }
    return 0;
}

int PlanTreeModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant PlanTreeModel::data(const QModelIndex &index, int role) const
{
    const Node node = nodeAt(index);
    if (!node.isValid()) {
        return {};
    }
    if (role == GridRole::ImageMarginRole) {
        return ImageMargin;
    }
    return node.isPlan() ? planData(node.plan, index.column(), role)
                         : entryData(node, index.column(), role);
}

QVariant PlanTreeModel::planData(int plan, int column, int role) const
{
    const TLinkedObject *object = planAt(plan);
    switch (role) {
    case Qt::DisplayRole: {
        // Example: of four plans the second (row 1) is deleted. The former third plan is now at
        // row 1, but while the removal runs it counts as 2 and still shows "3"; once
        // m_renumberedFrom is -1 again it shows "2".
        const int number = m_renumberedFrom >= 0 && plan >= m_renumberedFrom ? plan + 1 : plan;
        return column == KeyColumn ? QString::number(number + 1) : caption(object->Name, number);
    }
    case Qt::EditRole:
        // The editor gets the bare name, without the number that the displayed caption adds.
        return column == PlanColumn ? QVariant(object->Name) : QVariant();
    case Qt::DecorationRole:
        if (column == KeyColumn) {
            // Marks a plan that a higher plan chooses (so it cannot go).
            return object->UseCount() > 0 ? QVariant(Images::anchorIcon(Images::Anchor::UsedPlan))
                                          : QVariant();
        }
        return planIcon().isNull() ? QVariant() : QVariant(planIcon());
    case Qt::BackgroundRole:
        // The number cell is a frame on the tree's own background.
        return column == PlanColumn ? QVariant(planFill()) : QVariant();
    }
    return {};
}

QVariant PlanTreeModel::entryData(Node node, int column, int role) const
{
    // Answered before the columns part, so both cells of an entry get the same fill.
    if (role == Qt::BackgroundRole) {
        return m_entriesAtTop ? planFill() : entryFill();
    }
    if (column == KeyColumn) {
        return keyData(node, role);
    }
    const TLinkedObject *target = entryTarget(node);
    switch (role) {
    case Qt::DisplayRole:
        return targetCaption(target);
    case Qt::DecorationRole: {
        const QIcon icon = targetIcon(target);
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    }
    return {};
}

bool PlanTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const Node node = nodeAt(index);
    if (role != Qt::EditRole || !node.isValid()) {
        return false;
    }
    if (node.isPlan() && index.column() == PlanColumn) {
        // Other types are refused, not converted to text.
        if (value.typeId() != QMetaType::QString) {
            return false;
        }
        const QString name = value.toString();
        // A name of 40 characters is accepted, one of 41 is refused whole and not cut.
        if (name.size() > MaxNameLength) {
            return false;
        }
        TLinkedObject *plan = planAt(node.plan);
        // Confirming an unchanged name counts as success but records no edit.
        if (plan->Name != name) {
            plan->Name = name;
            cellChanged(index);
        }
        return true;
    }
    if (node.isEntry() && index.column() == KeyColumn) {
        return setKey(node, value);
    }
    return false;
}

Qt::ItemFlags PlanTreeModel::flags(const QModelIndex &index) const
{
    const Node node = nodeAt(index);
    if (!node.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // An entry's plan column is not editable here, since its target changes through setEntryTarget
    // and setData refuses it.
    const bool editable = node.isPlan() ? index.column() == PlanColumn
                                        : index.column() == KeyColumn;
    if (editable) {
        result |= Qt::ItemIsEditable;
    }
    // Tells the view that it need not look for children; plan rows go without the flag because
    // entries hang below them.
    if (m_entriesAtTop || index.internalId() != TopLevel) {
        result |= Qt::ItemNeverHasChildren;
    }
    return result;
}

QVariant PlanTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= ColumnCount) {
        return {};
    }
    return columnTitle(section);
}

} // namespace Rlg
