/*
 * Each trigger, a resize, new margins, a relayout() call or a change of content size, ends in
 * placeGrid(), which hands the area from the virtual gridArea() to GridView::placeIn().
 */
#include "ui/grid/gridpage.h"

#include "ui/grid/gridview.h"
#include "ui/layoutmetrics.h"

namespace Rlg {

GridPage::GridPage(QWidget *parent)
    : MainPage(parent)
    , m_view(new GridView(this))
{
    connect(m_view, &GridView::contentSizeChanged, this, &GridPage::placeGrid);
}

void GridPage::relayout()
{
    placeGrid();
}

void GridPage::setGridMargins(const QMargins &designMargins)
{
    m_designMargins = designMargins;
    placeGrid();
}

QRect GridPage::gridArea() const
{
    // Built anew on each call, so no scaled margin is kept that a later change could leave stale.
    const LayoutMetrics metrics(this);
    return rect().marginsRemoved(QMargins(metrics.scaled(m_designMargins.left()),
                                          metrics.scaled(m_designMargins.top()),
                                          metrics.scaled(m_designMargins.right()),
                                          metrics.scaled(m_designMargins.bottom())));
}

void GridPage::placeGrid()
{
    m_view->placeIn(gridArea());
}

void GridPage::resizeEvent(QResizeEvent *event)
{
    MainPage::resizeEvent(event);
    relayout();
}

} // namespace Rlg
