#pragma once

// What the diagram and calendar views answer alike: a tooltip naming what
// lies under the mouse, and a new layout when the font changes.

#include <QString>

#include <functional>

class QEvent;
class QPoint;
class QWidget;

namespace Rlg {

// Handles the tooltip and font-change events of view; textAt names what
// lies at a point (empty for nothing). Returns true when the event was a
// tooltip, which is then fully handled.
bool HandlePictureViewEvent(QWidget *view,
                            QEvent *event,
                            const std::function<QString(const QPoint &)> &textAt,
                            const std::function<void()> &relayout);

} // namespace Rlg
