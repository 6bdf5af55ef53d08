#include "ui/pages/controllerspage.h"

#include "ui/cellpainting.h"
#include "ui/images.h"
#include "ui/layoutmetrics.h"
#include "ui/pages/controllersdelegate.h"
#include "ui/pages/controllerstreemodel.h"
#include "ui/pages/settingsstrip.h"

#include "core/model/appsettings.h"
#include "core/model/project.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace Rlg {

namespace {

// The tree's header: each caption centred on the header colour, with the grid
// colour's line at its right and bottom edges.
class ControllersHeader : public QHeaderView
{
public:
    explicit ControllersHeader(QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
    {}

protected:
    // Qt measures a caption in bold, for the sections it highlights; this
    // header paints every caption in the view's font and highlights none.
    // Measured in bold, the captions also loaded a second face at start-up.
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        option.text = model()->headerData(logicalIndex, orientation()).toString();
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }

    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->save();
        painter->fillRect(rect, QColor(239, 238, 224));
        // The right and bottom lines only: the frame of a rectangle reaching
        // one pixel past the top and left edges.
        CellPainting::paintFrame(*painter,
                                 rect.adjusted(-1, -1, 0, 0),
                                 CellPainting::gridLineColor());
        painter->setPen(Qt::black);
        painter->drawText(rect.adjusted(2, 0, -2, 0),
                          Qt::AlignCenter | Qt::TextSingleLine,
                          model()->headerData(logicalIndex, orientation()).toString());
        painter->restore();
    }
};

} // namespace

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

    m_view->setHeader(new ControllersHeader(m_view));
    QHeaderView *header = m_view->header();
    header->setStretchLastSection(false);
    const LayoutMetrics metrics(m_view);
    header->setMinimumSectionSize(metrics.scaled(50));
    header->setSectionsMovable(false);
    // 55 pixels held the labels in the font the layout was drawn for; a
    // larger desktop font widens the column so that "2-10к" and its lamp
    // still fit beside the indentation (outputs sit one level below the
    // controllers, whose arrows take a level of their own).
    const int labelWidth = m_view->fontMetrics().horizontalAdvance(QStringLiteral("99-99ж"))
                           + Images::CellImageSize + 2 * ControllersDelegate::ImageMargin
                           + m_view->indentation() * (m_view->rootIsDecorated() ? 2 : 1);
    header->resizeSection(ControllersTreeModel::NumberColumn,
                          std::max(metrics.scaled(55), labelWidth));
    header->resizeSection(ControllersTreeModel::ModelColumn, metrics.scaled(200));
    header->resizeSection(ControllersTreeModel::LampTypeColumn, metrics.scaled(120));
    // A wide window widens the model and direction column, which holds the
    // longest texts; the other two keep their widths.
    header->setSectionResizeMode(ControllersTreeModel::ModelColumn, QHeaderView::Stretch);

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
    connect(m_settingsStrip, &SettingsStrip::edited, this, &MainPage::commandsChanged);
    m_view->installEventFilter(this);
}

void ControllersPage::setProject(Project *project)
{
    m_model->setProject(project);
    m_settingsStrip->setProject(project);
    // Without a project (the page hidden through an undo step) there is
    // nothing to expand, and the tree would measure its header for nothing.
    if (project) {
        m_view->expandAll();
    }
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
    switchLampType(index.row());
}

void ControllersPage::switchLampType(int controller)
{
    const QModelIndex cell = m_model->index(controller, ControllersTreeModel::LampTypeColumn);
    if (m_model->setData(cell, !cell.data(Qt::EditRole).toBool(), Qt::EditRole)) {
        emit commandsChanged();
    }
}

bool ControllersPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        // Space on a controller's row switches its lamp type, as a click on
        // that cell does.
        const auto *key = static_cast<QKeyEvent *>(event);
        const QModelIndex current = m_view->currentIndex();
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && current.isValid()
            && !current.parent().isValid()) {
            switchLampType(current.row());
            return true;
        }
    } else if (watched == m_view && event->type() == QEvent::FocusIn) {
        // Reached by the keyboard, the tree shows where it stands: the current
        // row (the first when there was none) is selected, since only the
        // selection is painted.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::MouseFocusReason && m_model->rowCount() > 0) {
            QModelIndex current = m_view->currentIndex();
            if (!current.isValid()) {
                current = m_model->index(0, 0);
            }
            if (!m_view->selectionModel()->isSelected(current)) {
                m_view->selectionModel()->setCurrentIndex(current,
                                                          QItemSelectionModel::ClearAndSelect
                                                              | QItemSelectionModel::Rows);
            }
        }
    }
    return MainPage::eventFilter(watched, event);
}

QSize ControllersPage::wholeTreeSize() const
{
    int rows = 0;
    for (int c = 0; c < m_model->rowCount(); ++c) {
        rows += 1 + m_model->rowCount(m_model->index(c, 0));
    }
    const QHeaderView *header = m_view->header();
    int width = 0;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        width += header->sectionSize(column);
    }
    const int frame = 2 * m_view->frameWidth();
    const int rowHeight = ControllersDelegate::rowHeight(m_view->font());
    return {width + frame + m_view->verticalScrollBar()->sizeHint().width(),
            header->sizeHint().height() + rows * rowHeight + frame};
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
