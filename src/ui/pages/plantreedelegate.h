#pragma once

// PlanTreeDelegate: paints the cells of the plan trees the way the grids
// are painted (GridDelegate: fill and frame, the selected style, an image at
// the right edge, centred text), each cell but those of the last column one
// pixel wider and taller so that neighbouring frames share their lines. The
// focused row needs no frame of its own: it is the selected one. Rows are 19
// design pixels high (LayoutMetrics).

#include "ui/grid/griddelegate.h"

namespace Rlg {

class PlanTreeDelegate : public GridDelegate
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 19;

    using GridDelegate::GridDelegate;

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace Rlg
