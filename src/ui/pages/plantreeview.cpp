#include "ui/pages/plantreeview.h"

#include "ui/cellpainting.h"
#include "ui/grid/celleditor.h"
#include "ui/images.h"
#include "ui/layoutmetrics.h"
#include "ui/pages/plantreedelegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>

#include <algorithm>

namespace Rlg {

namespace {

// Design pixels: the indentation of a level, and the gaps around a key
// text and its picture.
constexpr int Indentation = 12;
constexpr int KeyTextGap = 4;

// The header: each section a frame on the window's colour (its left edge on
// the previous section's right one), the title centred; the room beyond the
// last section in the window's colour.
class PlanTreeHeader : public QHeaderView
{
public:
    explicit PlanTreeHeader(QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
    {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        if (!rect.isValid()) {
            return;
        }
        QRect cell = rect;
        if (visualIndex(logicalIndex) > 0) {
            cell.setLeft(cell.left() - 1);
        }
        CellPainting::paintPlainCell(*painter, cell, palette().color(QPalette::Window));
        CellPainting::drawCentredText(*painter,
                                      rect,
                                      model()->headerData(logicalIndex, orientation()).toString(),
                                      font(),
                                      palette().color(QPalette::WindowText));
    }

    void paintEvent(QPaintEvent *event) override
    {
        QHeaderView::paintEvent(event);
        const int end = length() - offset();
        if (end < viewport()->width()) {
            QPainter painter(viewport());
            painter.fillRect(QRect(end, 0, viewport()->width() - end, viewport()->height()),
                             palette().color(QPalette::Window));
        }
    }
};

} // namespace

PlanTreeView::PlanTreeView(QWidget *parent)
    : QTreeView(parent)
    , m_cellEditor(new CellEditor(this))
{
    setHeader(new PlanTreeHeader(this));
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new PlanTreeDelegate(this));
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
    // The delegate paints the selection and needs no focus frame; the
    // branch area stays plain.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Highlight, palette.color(QPalette::Base));
    setPalette(palette);

    QHeaderView *header = this->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setDefaultAlignment(Qt::AlignCenter);

    connect(this, &QTreeView::expanded, m_cellEditor, &CellEditor::updateGeometry);
    connect(this, &QTreeView::collapsed, m_cellEditor, &CellEditor::updateGeometry);
    applySizes();
}

void PlanTreeView::setModel(QAbstractItemModel *model)
{
    m_cellEditor->followModel(model);
    QTreeView::setModel(model);
    applySizes();
}

void PlanTreeView::fitKeyColumn(const QStringList &texts, int levels)
{
    m_keyTexts = texts;
    m_keyLevels = levels;
    applySizes();
}

void PlanTreeView::applySizes()
{
    const LayoutMetrics metrics(this);
    setIndentation(metrics.scaled(Indentation));
    header()->setFixedHeight(metrics.scaled(PlanTreeDelegate::RowHeight));
    header()->setMinimumSectionSize(metrics.scaled(MinimumColumnWidth));
    if (!model() || model()->columnCount() < 2) {
        return;
    }
    int textWidth = 0;
    for (const QString &text : m_keyTexts) {
        textWidth = std::max(textWidth, fontMetrics().horizontalAdvance(text));
    }
    const int needed = indentation() * m_keyLevels + textWidth
                       + metrics.scaled(Images::CellImageSize + 3 * KeyTextGap);
    header()->resizeSection(0, std::max(metrics.scaled(KeyColumnWidth), needed));
    header()->resizeSection(1, metrics.scaled(PlanColumnWidth));
}

void PlanTreeView::dataChanged(const QModelIndex &topLeft,
                               const QModelIndex &bottomRight,
                               const QList<int> &roles)
{
    // Rows that changed only in their cells (a plan renumbered, the plans
    // of a restored project) keep their height, all rows being alike, and
    // whether they have children, which rows come and go to change: a
    // repaint shows them. QTreeView would measure each row of the range,
    // tens of thousands after an undo step.
    if (topLeft.isValid() && bottomRight.isValid() && topLeft.row() != bottomRight.row()) {
        viewport()->update();
        return;
    }
    QTreeView::dataChanged(topLeft, bottomRight, roles);
}

QItemSelectionModel::SelectionFlags PlanTreeView::selectionCommand(const QModelIndex &index,
                                                                   const QEvent *) const
{
    // A node is always selected: a click beside the rows, or with Ctrl,
    // keeps it.
    if (!index.isValid()) {
        return QItemSelectionModel::NoUpdate;
    }
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void PlanTreeView::updateGeometries()
{
    QTreeView::updateGeometries();
    m_cellEditor->updateGeometry();
}

void PlanTreeView::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    m_cellEditor->updateGeometry();
}

void PlanTreeView::changeEvent(QEvent *event)
{
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        applySizes();
    }
}

} // namespace Rlg
