#pragma once

// GridPage: a page of the main window whose editor is one GridView. The page
// keeps the view laid out by the grids' scroll-bar rules (GridView::placeIn)
// within its client area less the grid's margins: when it is shown, when it
// is resized and whenever the grid's content size changes. A page with more
// than the grid (buttons above it) gives the grid's area itself.

#include "ui/pages/mainpage.h"

#include <QMargins>

namespace Rlg {

class GridView;

class GridPage : public MainPage
{
    Q_OBJECT

public:
    GridView *gridView() const { return m_view; }

    // Lays the grid out for the page's current size and content.
    void relayout() override;

protected:
    explicit GridPage(QWidget *parent = nullptr);

    // Design pixels (LayoutMetrics) between the page's edges and the grid.
    void setGridMargins(const QMargins &designMargins);
    // Where the grid may lie, in the page's coordinates.
    virtual QRect gridArea() const;
    // Places the grid into gridArea().
    void placeGrid();

    void resizeEvent(QResizeEvent *event) override;

private:
    GridView *m_view;
    QMargins m_designMargins;
};

} // namespace Rlg
