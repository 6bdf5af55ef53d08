/*
 * Works out pixel positions from row and column numbers by arithmetic, and uses the same few
 * functions to paint, hit-test, scroll and size the view. Content coordinates become viewport ones
 * by subtracting the scroll offset, except in fixed rows and columns. Changes to sizes, fixed
 * counts or the model's shape end in updateGeometries(), which sets the scroll ranges and emits
 * contentSizeChanged() so that the owner can call placeIn(). Painting splits the viewport into
 * four regions, and presses go out as cellPressed() without touching the selection.
 */
#include "ui/grid/gridview.h"

#include "ui/cellpainting.h"
#include "ui/grid/celleditor.h"
#include "ui/grid/griddelegate.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace Rlg {

GridView::GridView(QWidget *parent)
    : QAbstractItemView(parent)
    , m_metrics(font())
    , m_cellEditor(new CellEditor(this))
{
    setFrameShape(QFrame::NoFrame);
    // This stops the view's own selecting only; paintRegion() still reads whatever is put into the
    // selection model from outside.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoScroll(false);
    // Both bars start hidden and placeIn() alone switches them, so the room it reckons for a bar
    // matches the bars shown.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new GridDelegate(this));
    // The cells paint the whole viewport.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void GridView::setModel(QAbstractItemModel *model)
{
    // Without this a replaced model would go on running the relayout lambda connected below.
    if (QAbstractItemModel *old = this->model()) {
        disconnect(old, nullptr, this, nullptr);
    }
    m_cellEditor->followModel(model);
    QAbstractItemView::setModel(model);
    if (!model) {
        return;
    }
    // The scroll ranges and the content size follow the model at once, not
    // after the view's delayed layout.
    auto relayout = [this] {
        updateGeometries();
        viewport()->update();
    };
    connect(model, &QAbstractItemModel::modelReset, this, relayout);
    connect(model, &QAbstractItemModel::layoutChanged, this, relayout);
    connect(model, &QAbstractItemModel::rowsInserted, this, relayout);
    connect(model, &QAbstractItemModel::rowsRemoved, this, relayout);
    connect(model, &QAbstractItemModel::columnsInserted, this, relayout);
    connect(model, &QAbstractItemModel::columnsRemoved, this, relayout);
    // The signals tell of later changes only; the size the model has now needs this first call.
    updateGeometries();
}

void GridView::setRowHeight(int designHeight)
{
    m_designRowHeight = designHeight;
    updateGeometries();
}

void GridView::setColumnWidths(const QList<int> &designWidths, int defaultDesignWidth)
{
    m_designWidths = designWidths;
    m_defaultDesignWidth = defaultDesignWidth;
    updateGeometries();
}

void GridView::setMinimumColumnWidths(const QList<int> &widths, int defaultWidth)
{
    m_minimumWidths = widths;
    m_defaultMinimumWidth = defaultWidth;
    updateGeometries();
}

int GridView::rowHeight() const
{
    return m_metrics.scaled(m_designRowHeight);
}

int GridView::columnWidth(int column) const
{
    // updateGeometries() asks for column columnCount() - 1, which is -1 for an empty grid.
    column = std::max(0, column);
    const int design = column < m_designWidths.size() ? m_designWidths[column]
                                                      : m_defaultDesignWidth;
    const int minimum = column < m_minimumWidths.size() ? m_minimumWidths[column]
                                                        : m_defaultMinimumWidth;
    // At a scale of one, design widths {40} with default 64 and minimums {50} with default 0 give
    // 50 for column 0 and 64 for column 1.
    return std::max(m_metrics.scaled(design), minimum);
}

int GridView::fittingWidth(const QStringList &texts) const
{
    return fittingWidth(texts, font());
}

int GridView::fittingWidth(const QStringList &texts, const QFont &font) const
{
    // Four design pixels on either side.
    constexpr qsizetype MaxKeptWidths = 8192;
    QHash<QString, int> &widths = m_textWidths[font.key()];
    // The limit is tested once, before any measuring, so a single call may exceed it. The font's
    // whole table is then dropped at the next call.
    if (widths.size() > MaxKeptWidths) {
        widths.clear();
    }
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &text : texts) {
        auto width = widths.constFind(text);
        if (width == widths.cend()) {
            width = widths.insert(text, metrics.horizontalAdvance(text));
        }
        widest = std::max(widest, *width);
    }
    // The gap scales with the view's font even when another font is measured. An empty list yields
    // the gap alone.
    return widest + 2 * m_metrics.scaled(4);
}

int GridView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int GridView::columnCount() const
{
    return model() ? model()->columnCount(rootIndex()) : 0;
}

// With own widths 30 and 40 and 64 for the rest, column 5 starts at 30 + 40 + 3 * 64 = 262. A
// column within the lists makes the last term zero. The column count is a valid argument too and
// gives the right edge of the whole grid.
int GridView::columnX(int column) const
{
    // The first columns each have their own width, the rest all the same.
    const int own = std::min<int>(column,
                                  int(std::max(m_designWidths.size(), m_minimumWidths.size())));
    int x = 0;
    for (int c = 0; c < own; ++c) {
        x += columnWidth(c);
    }
    return x + (column - own) * columnWidth(own);
}

// The inverse of columnX(), with -1 for a position left of the first column or past the last. With
// widths 30, 40 and then 64, position 200 leaves 130 after the first two, and 130 / 64 = 2 makes
// it column 4.
int GridView::columnAtX(int contentX) const
{
    const int count = columnCount();
    if (contentX < 0) {
        return -1;
    }
    const int own = std::min<int>(count,
                                  int(std::max(m_designWidths.size(), m_minimumWidths.size())));
    int x = 0;
    for (int c = 0; c < own; ++c) {
        x += columnWidth(c);
        if (contentX < x) {
            return c;
        }
    }
    const int width = columnWidth(own);
    const int column = own + (contentX - x) / std::max(1, width);
    return column < count ? column : -1;
}

QSize GridView::contentSize() const
{
    return {columnX(columnCount()), rowCount() * rowHeight()};
}

int GridView::fixedWidth() const
{
    // The fixed count may exceed what the model holds, so it is cut here at each use and not when
    // it is set. The count can thus be set before the model is filled.
    return columnX(std::min(m_fixedColumns, columnCount()));
}

int GridView::fixedHeight() const
{
    return std::min(m_fixedRows, rowCount()) * rowHeight();
}

void GridView::setFixedRowCount(int count)
{
    m_fixedRows = std::max(0, count);
    updateGeometries();
    viewport()->update();
}

void GridView::setFixedColumnCount(int count)
{
    m_fixedColumns = std::max(0, count);
    updateGeometries();
    viewport()->update();
}

void GridView::setSpans(const QList<GridSpan> &spans)
{
    // Spans alter no row height or column width, so the scroll ranges stay as they are and a
    // repaint is enough.
    m_spans = spans;
    viewport()->update();
}

const GridSpan *GridView::spanAt(int row, int column) const
{
    // Where spans overlap, the first in the list wins. The pointer returned leads into m_spans and
    // must not be kept across setSpans().
    for (const GridSpan &span : m_spans) {
        if (span.contains(row, column)) {
            return &span;
        }
    }
    return nullptr;
}

void GridView::setFramesCurrentCell(bool frames)
{
    m_framesCurrentCell = frames;
    viewport()->update();
}

int GridView::viewportX(int column) const
{
    const int x = columnX(column);
    return column < m_fixedColumns ? x : x - horizontalOffset();
}

int GridView::viewportY(int row) const
{
    const int y = row * rowHeight();
    return row < m_fixedRows ? y : y - verticalOffset();
}

QRect GridView::plainCellRect(int row, int column) const
{
    return {viewportX(column), viewportY(row), columnWidth(column), rowHeight()};
}

QRect GridView::cellRect(int row, int column) const
{
    if (const GridSpan *span = spanAt(row, column)) {
        // Two opposite corner cells are enough because a span keeps to one side of the fixed
        // boundary; across it one corner would scroll and the other would not.
        return plainCellRect(span->row, span->column)
            .united(
                plainCellRect(span->row + span->rowSpan - 1, span->column + span->columnSpan - 1));
    }
    return plainCellRect(row, column);
}

QRect GridView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != model()) {
        return {};
    }
    return cellRect(index.row(), index.column());
}

QModelIndex GridView::indexAt(const QPoint &point) const
{
    // Integer division rounds towards zero, so without this test a point just above the grid would
    // count as row 0.
    if (!model() || point.x() < 0 || point.y() < 0) {
        return {};
    }
    const int height = rowHeight();
    const int fixedH = fixedHeight();
    // A point in the fixed band is already in content coordinates, any other needs the offset
    // added. With rows of 18 pixels, one of them fixed, and an offset of 36, y = 10 is row 0 and y
    // = 20 is row 56 / 18 = 3.
    const int row = point.y() < fixedH ? point.y() / height
                                       : (point.y() + verticalOffset()) / height;
    const int column = columnAtX(point.x() < fixedWidth() ? point.x()
                                                          : point.x() + horizontalOffset());
    if (row >= rowCount() || column < 0) {
        return {};
    }
    return model()->index(row, column, rootIndex());
}

// Moves by the least distance that brings the cell into the scrolling part, whatever the hint.
// Fixed rows and columns are in place already and cause no scrolling in their direction.
void GridView::scrollTo(const QModelIndex &index, ScrollHint)
{
    if (!index.isValid()) {
        return;
    }
    const QRect area = viewport()->rect().adjusted(fixedWidth(), fixedHeight(), 0, 0);
    if (index.row() >= m_fixedRows) {
        // Column 0 is a mere filler, as only the top and bottom edges are read.
        const QRect cell = plainCellRect(index.row(), 0);
        if (cell.top() < area.top()) {
            // With the area starting at 18, a cell top at 0 and an offset of 36, the new offset is
            // 36 - 18 = 18, which puts the cell right under the fixed rows.
            verticalScrollBar()->setValue(verticalOffset() - (area.top() - cell.top()));
        } else if (cell.bottom() > area.bottom()) {
            verticalScrollBar()->setValue(verticalOffset() + (cell.bottom() - area.bottom()));
        }
    }
    if (index.column() >= m_fixedColumns) {
        const QRect cell = plainCellRect(0, index.column());
        if (cell.left() < area.left()) {
            horizontalScrollBar()->setValue(horizontalOffset() - (area.left() - cell.left()));
        } else if (cell.right() > area.right()) {
            horizontalScrollBar()->setValue(horizontalOffset() + (cell.right() - area.right()));
        }
    }
}

int GridView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int GridView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

QRegion GridView::visualRegionForSelection(const QItemSelection &) const
{
    // The base class repaints this region when the selection changes; the whole viewport also
    // covers spans and the frame lines that cells share.
    return viewport()->rect();
}

QSize GridView::sizeHint() const
{
    return contentSize();
}

QSize GridView::viewportSizeHint() const
{
    return contentSize();
}

void GridView::placeIn(const QRect &area)
{
    const QSize content = contentSize();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    // Content of 190 by 120 in an area of 200 by 100 with bars 15 thick first needs the vertical
    // bar, since 120 > 100. That leaves 185 of width, less than 190, so the horizontal one comes
    // as well.
    bool horizontal = content.width() > area.width();
    bool vertical = content.height() > area.height();
    // A bar takes room from the other direction, which may then need one too.
    if (horizontal && !vertical) {
        vertical = content.height() > area.height() - barHeight;
    }
    if (vertical && !horizontal) {
        horizontal = content.width() > area.width() - barWidth;
    }
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The lower bound of zero matters when the area is negative, as margins larger than the page
    // would make it.
    const QSize
        size(std::max(0, std::min(area.width(), content.width() + (vertical ? barWidth : 0))),
             std::max(0, std::min(area.height(), content.height() + (horizontal ? barHeight : 0))));
    setGeometry(QRect(area.topLeft(), size));
    // An unchanged rectangle brings no resize event, so the ranges are renewed here in any case.
    updateGeometries();
}

void GridView::updateGeometries()
{
    const QSize content = contentSize();
    const QSize visible = viewport()->size();
    QScrollBar *horizontal = horizontalScrollBar();
    // The range is the overflow alone. Content that fits gets 0 to 0, which pulls the offset back
    // to zero.
    horizontal->setRange(0, std::max(0, content.width() - visible.width()));
    // A page is the scrolling part only, as the fixed columns hide what lies beneath them.
    horizontal->setPageStep(std::max(1, visible.width() - fixedWidth()));
    horizontal->setSingleStep(std::max(1, columnWidth(columnCount() - 1)));
    QScrollBar *vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, content.height() - visible.height()));
    vertical->setPageStep(std::max(1, visible.height() - fixedHeight()));
    vertical->setSingleStep(std::max(1, rowHeight()));
    QAbstractItemView::updateGeometries();
    m_cellEditor->updateGeometry();
    if (content != m_lastContentSize) {
        // Stored before the signal goes out: a slot that calls placeIn() comes back into this
        // function, finds the size unchanged and so ends the recursion.
        m_lastContentSize = content;
        emit contentSizeChanged();
    }
}

void GridView::scrollContentsBy(int, int)
{
    // The fixed rows and columns do not move; everything is painted again.
    viewport()->update();
    // A scroll within an unchanged range does not pass through updateGeometries(), so the editor
    // has to be told here too.
    m_cellEditor->updateGeometry();
}

void GridView::paintEvent(QPaintEvent *event)
{
    if (!model() || !itemDelegate()) {
        return;
    }
    QPainter painter(viewport());
    const QRect visible = viewport()->rect();
    // Qt does not erase an opaque viewport, so any part that no cell covers needs this fill.
    painter.fillRect(event->rect(), palette().color(QPalette::Window));

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int rows = rowCount();
    const int columns = columnCount();
    const int fixedRows = std::min(m_fixedRows, rows);
    const int fixedColumns = std::min(m_fixedColumns, columns);
    const int fixedW = fixedWidth();
    const int fixedH = fixedHeight();
    const QRect dirty = event->rect();

    // The scrolling cells first; the fixed ones over them, each fixed cell's
    // widened edge covering the line it shares with the scrolling ones.
    const QRect body(fixedW, fixedH, visible.width() - fixedW, visible.height() - fixedH);
    paintRegion(painter, option, {fixedRows, rows}, {fixedColumns, columns}, body & dirty);
    // The clip reaches one pixel past the fixed band. With a fixed height of 18 it covers y = 0 to
    // 18, and y = 18 is also the top line of the first scrolling row when unscrolled.
    paintRegion(painter,
                option,
                {0, fixedRows},
                {fixedColumns, columns},
                QRect(fixedW, 0, visible.width() - fixedW, fixedH + 1) & dirty);
    paintRegion(painter,
                option,
                {fixedRows, rows},
                {0, fixedColumns},
                QRect(0, fixedH, fixedW + 1, visible.height() - fixedH) & dirty);
    // The corner comes last because its clip overlaps both fixed bands by that one pixel.
    paintRegion(painter,
                option,
                {0, fixedRows},
                {0, fixedColumns},
                QRect(0, 0, fixedW + 1, fixedH + 1) & dirty);
}

void GridView::paintRegion(
    QPainter &painter, QStyleOptionViewItem &option, Range rows, Range columns, const QRect &clip)
{
    if (clip.isEmpty() || rows.first >= rows.end || columns.first >= columns.end) {
        return;
    }
    // Partly scrolled cells start outside their region; the clip keeps them from painting over the
    // fixed ones.
    painter.setClipRect(clip);
    const int lastRow = rowCount() - 1;
    const int lastColumn = columnCount() - 1;
    const QItemSelectionModel *selection = selectionModel();
    // An invalid index equals no cell's index, so without framing the comparison in paintCell
    // never holds.
    const QModelIndex current = m_framesCurrentCell ? currentIndex() : QModelIndex();
    // One option object serves all cells, so both flags are taken out here and set again cell by
    // cell; otherwise one cell's state would pass to the next.
    const QStyle::State baseState = option.state
                                    & ~(QStyle::State_Selected | QStyle::State_HasFocus);

    // The rows and columns that meet the clip.
    const int height = rowHeight();
    const int firstY = viewportY(rows.first);
    // With rows of 18, one fixed, and an offset of 40, row 1 lies at y = -22. A clip from y = 18
    // then begins 40 / 18 = 2 rows further, at row 3, which spans y = 14 to 31.
    const int firstRow = std::max(rows.first, rows.first + (clip.top() - firstY) / height);
    const int endRow = std::min(rows.end, rows.first + (clip.bottom() - firstY) / height + 1);
    const int firstX = viewportX(columns.first);
    const int startColumn = columnAtX(clip.left() - firstX + columnX(columns.first));
    // A clip that starts right of the last column yields -1; taking the end instead leaves the
    // column loop empty.
    const int firstColumn = std::max(columns.first, startColumn < 0 ? columns.end : startColumn);

    auto paintCell = [&](const QModelIndex &index, const QRect &rect, int lastR, int lastC) {
        option.rect = CellPainting::gridCellRect(rect, lastC == lastColumn, lastR == lastRow);
        option.state = baseState;
        if (selection && selection->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        if (index == current) {
            option.state |= QStyle::State_HasFocus;
        }
        itemDelegate()->paint(&painter, option, index);
    };

    QList<const GridSpan *> paintedSpans;
    for (int row = firstRow; row < endRow; ++row) {
        int x = viewportX(firstColumn);
        for (int column = firstColumn; column < columns.end && x <= clip.right(); ++column) {
            const int width = columnWidth(column);
            // A span is painted whole at the first of its cells met in this region, with its
            // anchor's index. It therefore shows even when the anchor itself has scrolled out of
            // sight, and its other cells are passed over.
            if (const GridSpan *span = spanAt(row, column)) {
                if (!paintedSpans.contains(span)) {
                    paintedSpans.append(span);
                    paintCell(model()->index(span->row, span->column, rootIndex()),
                              cellRect(row, column),
                              span->row + span->rowSpan - 1,
                              span->column + span->columnSpan - 1);
                }
            } else {
                paintCell(model()->index(row, column, rootIndex()),
                          QRect(x, viewportY(row), width, height),
                          row,
                          column);
            }
            // Advances over span cells as well, painted or not, since the next plain cell takes
            // its left edge from x.
            x += width;
        }
    }
    painter.setClipping(false);
}

void GridView::press(QMouseEvent *event)
{
    // Focus moves before cellPressed goes out, so an editor that closes on losing it does so
    // before the page reacts to the press.
    if (!hasFocus() && focusPolicy() != Qt::NoFocus) {
        setFocus(Qt::MouseFocusReason);
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    // Accepted for empty space too, so that a press beside the cells does not travel on to the
    // parent.
    event->accept();
    if (index.isValid()) {
        emit cellPressed(index, event->button());
    }
}

void GridView::mousePressEvent(QMouseEvent *event)
{
    press(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click of a double click is a click of its own: a quick
    // second click on a check mark switches it back.
    press(event);
}

void GridView::mouseMoveEvent(QMouseEvent *event)
{
    // No drag selection: the pages select on clicks alone.
    event->accept();
}

// Press, move and release all bypass the base class, so its pressed(), clicked() and
// doubleClicked() signals are not sent from here; listeners need cellPressed().
void GridView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void GridView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // Must come before updateGeometries(), which reads the scale through rowHeight() and
        // columnWidth(). With the old metrics the content size would seem unchanged and
        // contentSizeChanged() would not be sent.
        m_metrics = LayoutMetrics(font());
        m_textWidths.clear();
        updateGeometries();
    }
    QAbstractItemView::changeEvent(event);
}

} // namespace Rlg
