/*
 * Serves a project's controllers and outputs to item views as a two-level tree without copying
 * them: cells are read from the project on demand, located by the row position packed into the
 * index. index() packs that position, controllerRow() and parent() unpack it, and data() hands the
 * request to controllerData() or outputData() by level. Adding and deleting wrap the project call
 * in the begin and end notifications, repaint the rows through refreshAll(), and report the edit
 * last. With no project set the tree is empty.
 */
#include "ui/pages/controllerstreemodel.h"

#include "ui/images.h"

#include "core/model/headtypes.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/model/ttrendgroup.h"

#include <QColor>

namespace Rlg {

namespace {

// A top-level index has internal id 0; an output index carries its
// controller's row + 1.
constexpr quintptr TopLevel = 0;

QColor controllerFill()
{
    return {255, 234, 234};
}

QColor outputFill()
{
    return {221, 255, 255};
}

} // namespace

ControllersTreeModel::ControllersTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{}

// A full reset, because indexes hold only positions, which mean nothing in another project. Null
// is accepted and leaves no rows.
void ControllersTreeModel::setProject(Project *project)
{
    beginResetModel();
    m_project = project;
    endResetModel();
}

QString ControllersTreeModel::lampTypeText(bool led)
{
    return led ? QStringLiteral("Светодиодный") : QStringLiteral("Ламповый");
}

// An index of another model, such as a proxy's, gives -1, since its internal id would not follow
// this encoding. For an output the id is decoded: 3 means controller row 2.
int ControllersTreeModel::controllerRow(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this) {
        return -1;
    }
    return index.internalId() == TopLevel ? index.row() : int(index.internalId() - 1);
}

// Goes through index(), so a position outside the tree gives an invalid index.
QModelIndex ControllersTreeModel::controllerIndex(int controller, int column) const
{
    return index(controller, column);
}

QModelIndex ControllersTreeModel::addController(TModel *model)
{
    Q_ASSERT(m_project);
    // The count before the append is the row the new controller will take: with two controllers it
    // is row 2. Views must hear of the insertion before the project changes.
    const int row = m_project->ControllerCount();
    beginInsertRows({}, row, row);
    m_project->AddController(model);
    endInsertRows();
    refreshAll();
    m_project->Edited(QStringLiteral("Добавить контроллер"));
    return index(row, NumberColumn);
}

void ControllersTreeModel::deleteController(int controller)
{
    // An assertion vanishes in release builds, so the caller must pass an existing row.
    Q_ASSERT(m_project && controller >= 0 && controller < m_project->ControllerCount());
    // Announcing the controller's row is enough; its output rows go with it.
    beginRemoveRows({}, controller, controller);
    m_project->DeleteController(controller);
    endRemoveRows();
    refreshAll();
    m_project->Edited(QStringLiteral("Удалить контроллер"));
}

// Each dataChanged signal may span only rows of one parent, so the controllers get one signal and
// each controller's outputs another.
void ControllersTreeModel::refreshAll()
{
    const int count = rowCount();
    if (count == 0) {
        return;
    }
    emit dataChanged(index(0, 0), index(count - 1, ColumnCount - 1));
    for (int row = 0; row < count; ++row) {
        const QModelIndex parent = index(row, 0);
        const int outputs = rowCount(parent);
        // Without outputs, row -1 would give an invalid corner index.
        if (outputs > 0) {
            emit dataChanged(index(0, 0, parent), index(outputs - 1, ColumnCount - 1, parent));
        }
    }
}

QModelIndex ControllersTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex() compares with rowCount() and columnCount(), so negative or excessive positions,
    // and anything below an output, give an invalid index.
    if (!hasIndex(row, column, parent)) {
        return {};
    }
    if (!parent.isValid()) {
        return createIndex(row, column, TopLevel);
    }
    // The + 1 keeps controller 0 apart from TopLevel: outputs of controller 0 carry id 1, those of
    // controller 2 carry id 3.
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex ControllersTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == TopLevel) {
        return {};
    }
    // Parents are reported in column 0, which has to agree with rowCount(), where only that column
    // has children.
    return createIndex(int(child.internalId() - 1), 0, TopLevel);
}

int ControllersTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!m_project) {
        return 0;
    }
    if (!parent.isValid()) {
        return m_project->ControllerCount();
    }
    // Output rows fail the first test and fall through to 0, which ends the tree at two levels.
    if (parent.internalId() == TopLevel && parent.column() == 0) {
        return m_project->Controller(parent.row())->OutputCount();
    }
    return 0;
}

int ControllersTreeModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

TController *ControllersTreeModel::controllerAt(const QModelIndex &index) const
{
    const int row = controllerRow(index);
    // Compared with the project's present count, so a row beyond it gives null instead of reaching
    // Controller().
    if (!m_project || row < 0 || row >= m_project->ControllerCount()) {
        return nullptr;
    }
    return m_project->Controller(row);
}

TControllerOutput *ControllersTreeModel::outputAt(const QModelIndex &index) const
{
    // For an output index the row counts within its controller, so the controller is found first
    // and its own output count is the limit.
    if (!index.isValid() || index.internalId() == TopLevel) {
        return nullptr;
    }
    TController *controller = controllerAt(index);
    if (!controller || index.row() >= controller->OutputCount()) {
        return nullptr;
    }
    return controller->Output(index.row());
}

QVariant ControllersTreeModel::data(const QModelIndex &index, int role) const
{
    // checkIndex() confirms that row and column exist under their parent; controllerData() relies
    // on this and does not test the row again.
    if (!index.isValid() || !checkIndex(index) || !m_project) {
        return {};
    }
    if (index.internalId() == TopLevel) {
        return controllerData(index.row(), index.column(), role);
    }
    if (const TControllerOutput *output = outputAt(index)) {
        return outputData(output, index.column(), role);
    }
    return {};
}

QVariant ControllersTreeModel::controllerData(int row, int column, int role) const
{
    const TController *controller = m_project->Controller(row);
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case NumberColumn:
            return QString::number(row + 1);
        case ModelColumn:
            return controller->Model()->Caption;
        case LampTypeColumn:
            return lampTypeText(controller->IsLed());
        }
        break;
    case Qt::EditRole:
        // The editor gets the bool that setData() takes back, not the displayed text.
        if (column == LampTypeColumn) {
            return controller->IsLed();
        }
        break;
    case Qt::BackgroundRole:
        // The number cell of a controller row has a frame and no fill.
        if (column != NumberColumn) {
            return controllerFill();
        }
        break;
    case LockedRole:
        // Other columns return an empty variant, which reads as false through toBool().
        if (column == NumberColumn) {
            return !m_project->CanDeleteController(row);
        }
        break;
    case Qt::DecorationRole:
        if (column == NumberColumn && !m_project->CanDeleteController(row)) {
            return Images::lockMarker();
        }
        break;
    }
    return {};
}

// An output with no direction still has its label, lamp picture and fill; its other two cells stay
// blank.
QVariant ControllersTreeModel::outputData(const TControllerOutput *output,
                                          int column,
                                          int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        if (column == NumberColumn) {
            return m_project->OutputLabel(output);
        }
        if (const TTrendGroup *direction = output->Direction) {
            if (column == ModelColumn) {
                return QStringLiteral("%1 %2")
                    .arg(m_project->IndexOfDirection(direction) + 1)
                    .arg(direction->KindName());
            }
            if (column == LampTypeColumn) {
                return slotLetter(direction->SlotOf(output)).toString();
            }
        }
        break;
    case Qt::BackgroundRole:
        return outputFill();
    case Qt::DecorationRole:
        if (column == NumberColumn) {
            const TModelOutput *modelOutput = output->ModelOutput;
            // The first match wins, in the order red, yellow, green. An output that is none of
            // these has no picture.
            if (modelOutput->isRed()) {
                return Images::lamp(Images::redLamp());
            }
            if (modelOutput->isYellow()) {
                return Images::lamp(Images::yellowLamp());
            }
            if (modelOutput->isGreen()) {
                return Images::lamp(Images::greenLamp());
            }
        } else if (const TTrendGroup *direction = output->Direction) {
            // Reached for the two remaining columns only, so whatever is not ModelColumn is the
            // lamp cell.
            return column == ModelColumn ? Images::directionKind(direction->KindCode())
                                         : Images::slotLamp(direction->SlotOf(output));
        }
        break;
    }
    return {};
}

bool ControllersTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The type must be exactly bool: an int 1 or the text "true" is refused although QVariant
    // could convert it.
    if (!index.isValid() || !checkIndex(index) || role != Qt::EditRole
        || index.internalId() != TopLevel || index.column() != LampTypeColumn
        || value.typeId() != QMetaType::Bool) {
        return false;
    }
    TController *controller = controllerAt(index);
    if (!controller) {
        return false;
    }
    const bool led = value.toBool();
    // Setting the present type again succeeds but reports no edit, so the project is not marked
    // modified for nothing.
    if (controller->IsLed() != led) {
        controller->SetLed(led);
        m_project->Edited(QStringLiteral("Изменить тип ламп"));
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    }
    return true;
}

Qt::ItemFlags ControllersTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index)) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.internalId() == TopLevel && index.column() == LampTypeColumn) {
        result |= Qt::ItemIsEditable;
    }
    // Tells views that they need not ask output rows for children.
    if (index.internalId() != TopLevel) {
        result |= Qt::ItemNeverHasChildren;
    }
    return result;
}

QVariant ControllersTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        switch (section) {
        case NumberColumn:
            return QStringLiteral("№/Вых.");
        case ModelColumn:
            return QStringLiteral("Модель/направление");
        case LampTypeColumn:
            return QStringLiteral("Тип ламп/сигнал");
        }
    }
    if (role == Qt::BackgroundRole) {
        return QColor(239, 238, 224);
    }
    return {};
}

} // namespace Rlg
