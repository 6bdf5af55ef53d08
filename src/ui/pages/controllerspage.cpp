#include "ui/pages/controllerspage.h"

#include "ui/images.h"
#include "ui/pages/controllersdelegate.h"
#include "ui/pages/controllerstreemodel.h"
#include "ui/pages/settingsstrip.h"

#include "core/model/appsettings.h"
#include "core/model/project.h"

#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace Rlg {

ControllersPage::ControllersPage(const AppSettings &settings, QWidget *parent)
    : MainPage(parent)
    , m_settings(settings)
    , m_settingsStrip(new SettingsStrip(this))
    , m_view(new QTreeView(this))
    , m_model(new ControllersTreeModel(this))
{
    m_view->setObjectName(QStringLiteral("vtControllers"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(new ControllersDelegate(m_view));
    m_view->setUniformRowHeights(true);
    m_view->setIndentation(12);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAllColumnsShowFocus(true);
    m_view->setExpandsOnDoubleClick(false);
    // The delegate paints the selection; the branch area stays plain.
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Highlight, palette.color(QPalette::Base));
    m_view->setPalette(palette);

    QHeaderView *header = m_view->header();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(50);
    header->setSectionsMovable(false);
    // 55 pixels held the labels in the font the layout was drawn for; a
    // larger desktop font widens the column so that "2-10к" and its lamp
    // still fit beside the indentation (outputs sit one level below the
    // controllers, whose arrows take a level of their own).
    const int labelWidth = m_view->fontMetrics().horizontalAdvance(QStringLiteral("99-99ж"))
                           + Images::CellImageSize + 2 * ControllersDelegate::ImageMargin
                           + m_view->indentation() * (m_view->rootIsDecorated() ? 2 : 1);
    header->resizeSection(ControllersTreeModel::NumberColumn, std::max(55, labelWidth));
    header->resizeSection(ControllersTreeModel::ModelColumn, 200);
    header->resizeSection(ControllersTreeModel::LampTypeColumn, 120);
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(239, 238, 224); color: black;"
                       " border: none; border-right: 1px solid rgb(0, 60, 115);"
                       " border-bottom: 1px solid rgb(0, 60, 115); padding: 2px; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_settingsStrip);
    layout->addWidget(m_view, 1);

    connect(m_view->selectionModel(),
            &QItemSelectionModel::currentChanged,
            this,
            &MainPage::commandsChanged);
    connect(m_view, &QTreeView::clicked, this, &ControllersPage::onClicked);
    connect(m_view, &QTreeView::collapsed, this, &ControllersPage::onCollapsed);
}

void ControllersPage::setProject(Project *project)
{
    m_model->setProject(project);
    m_settingsStrip->setProject(project);
    m_view->expandAll();
    emit commandsChanged();
}

bool ControllersPage::canAdd() const
{
    return m_settings.MultiCascade;
}

bool ControllersPage::canDelete() const
{
    const Project *project = m_model->project();
    const int selected = SelectedController();
    return m_settings.MultiCascade && project && selected != -1
           && project->CanDeleteController(selected);
}

QString ControllersPage::addHint() const
{
    return QStringLiteral("Новый контроллер");
}

QString ControllersPage::deleteHint() const
{
    return QStringLiteral("Удалить контроллер");
}

bool ControllersPage::add()
{
    emit modelChoiceRequested();
    return false;
}

bool ControllersPage::remove()
{
    const int selected = SelectedController();
    if (!canDelete()) {
        return false;
    }
    m_view->selectionModel()->clear();
    emit controllerAboutToBeRemoved(m_model->project()->Controller(selected));
    m_model->deleteController(selected);
    emit commandsChanged();
    return true;
}

TController *ControllersPage::AddControllerOfModel(TModel *model)
{
    const QModelIndex added = m_model->addController(model);
    m_view->expand(added);
    m_view->selectionModel()->setCurrentIndex(added,
                                              QItemSelectionModel::ClearAndSelect
                                                  | QItemSelectionModel::Rows);
    m_view->scrollTo(added);
    TController *controller = m_model->project()->Controller(added.row());
    emit controllerAdded(controller);
    emit commandsChanged();
    return controller;
}

int ControllersPage::SelectedController() const
{
    return m_model->controllerRow(m_view->currentIndex());
}

void ControllersPage::onClicked(const QModelIndex &index)
{
    // A click on a controller's lamp type switches it between lamps and LEDs.
    if (index.column() != ControllersTreeModel::LampTypeColumn || index.parent().isValid()) {
        return;
    }
    m_model->setData(index, !index.data(Qt::EditRole).toBool(), Qt::EditRole);
}

void ControllersPage::onCollapsed(const QModelIndex &index)
{
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid() && current.parent() == index) {
        m_view->selectionModel()->setCurrentIndex(index,
                                                  QItemSelectionModel::ClearAndSelect
                                                      | QItemSelectionModel::Rows);
    }
}

} // namespace Rlg
