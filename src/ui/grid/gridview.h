#pragma once

// GridView: the draw grid of the main window's pages (directions, conflicts,
// phases, cycles) over a table model whose every row and column, header rows
// included, is a row or column of the model.
//
// - Sizes: one row height and a width per column, given in pixels of the
//   design font and scaled by LayoutMetrics for the view's font; a page may
//   ask for a larger minimum width (in real pixels) so that its widest text
//   fits.
// - The first rows and columns may be fixed: they stay in place while the
//   rest scrolls under them. A span joins cells into one; it lies within the
//   fixed or within the scrolling rows (and columns).
// - Painting: every cell through the item delegate (GridDelegate), each cell
//   but those of the last column and row one pixel wider and taller so that
//   neighbouring frames share their lines. The selection model says which
//   cells are painted as selected; with framesCurrentCell the current cell is
//   framed as well.
// - Clicks: a mouse press (or the second press of a double click) on a cell
//   takes the focus, which closes any in-place editor, and is reported as
//   cellPressed; the view itself selects nothing and edits nothing. The page
//   decides.
// - Cells that may be painted as selected must be selectable (the selection
//   model ignores the others).
// - Layout: placeIn() fits the view into an area of its parent by the
//   scroll-bar rules of the grids (see there).
// - The one in-place editor of the view is its CellEditor.

#include "ui/grid/gridspan.h"
#include "ui/layoutmetrics.h"

#include <QAbstractItemView>
#include <QHash>
#include <QList>

namespace Rlg {

class CellEditor;

class GridView : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit GridView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    // Design pixels (LayoutMetrics).
    void setRowHeight(int designHeight);
    // The widths of the first columns; every later column is defaultWidth
    // wide. Design pixels.
    void setColumnWidths(const QList<int> &designWidths, int defaultDesignWidth);
    // The least widths in real pixels, in the same manner (0: no minimum).
    void setMinimumColumnWidths(const QList<int> &widths, int defaultWidth);

    int rowHeight() const;
    int columnWidth(int column) const;
    // The width a column needs so that the widest of texts, in the view's
    // font (or in font), keeps a gap to both of its edges. Each text's
    // width is measured once per font: the pages fit their columns again
    // after every change, mostly to the same texts.
    int fittingWidth(const QStringList &texts) const;
    int fittingWidth(const QStringList &texts, const QFont &font) const;
    // The whole grid's size: every column by every row.
    QSize contentSize() const;

    void setFixedRowCount(int count);
    int fixedRowCount() const { return m_fixedRows; }
    void setFixedColumnCount(int count);
    int fixedColumnCount() const { return m_fixedColumns; }

    void setSpans(const QList<GridSpan> &spans);
    const QList<GridSpan> &spans() const { return m_spans; }
    // The span holding the cell, or null.
    const GridSpan *spanAt(int row, int column) const;

    // Frames the current index in blue (the selected cell of a row).
    void setFramesCurrentCell(bool frames);

    // The cell (its span when it has one) in viewport coordinates.
    QRect cellRect(int row, int column) const;

    // Fits the view into area (the parent's coordinates): a scroll bar
    // appears in each direction whose content does not fit, taking the other
    // bar's size into account when one is needed; the view takes the smaller
    // of its content size (plus the bars) and the area. A direction without
    // a bar shows its first row or column.
    void placeIn(const QRect &area);

    CellEditor *cellEditor() const { return m_cellEditor; }

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    // The cell under a viewport point; cells within a span answer for
    // themselves.
    QModelIndex indexAt(const QPoint &point) const override;
    void keyboardSearch(const QString &) override {}
    QSize sizeHint() const override;

signals:
    void cellPressed(const QModelIndex &index, Qt::MouseButton button);
    // The content size changed (rows, columns, sizes or font); the page lays
    // the view out again.
    void contentSizeChanged();

protected:
    QModelIndex moveCursor(CursorAction, Qt::KeyboardModifiers) override { return {}; }
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    QSize viewportSizeHint() const override;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Range
    {
        int first;
        int end; // one past the last
    };

    int rowCount() const;
    int columnCount() const;
    // Content coordinates (as if nothing were scrolled).
    int columnX(int column) const;
    int columnAtX(int contentX) const;
    int fixedWidth() const;
    int fixedHeight() const;
    // The cell itself, ignoring spans, in viewport coordinates.
    QRect plainCellRect(int row, int column) const;
    int viewportX(int column) const;
    int viewportY(int row) const;
    void press(QMouseEvent *event);
    void paintRegion(QPainter &painter,
                     QStyleOptionViewItem &option,
                     Range rows,
                     Range columns,
                     const QRect &clip);

    int m_designRowHeight = 18;
    QList<int> m_designWidths;
    int m_defaultDesignWidth = 64;
    QList<int> m_minimumWidths;
    int m_defaultMinimumWidth = 0;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    QList<GridSpan> m_spans;
    bool m_framesCurrentCell = false;
    QSize m_lastContentSize;
    LayoutMetrics m_metrics;
    CellEditor *m_cellEditor;
    // Text widths in pixels by font (QFont::key()) and text.
    mutable QHash<QString, QHash<QString, int>> m_textWidths;
};

} // namespace Rlg
