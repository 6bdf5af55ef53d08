/*
 * Answers a view's tooltip events through textAt and its font changes through relayout, and leaves
 * other events to the caller.
 */
#include "ui/diagram/pictureviewevents.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace Rlg {

bool HandlePictureViewEvent(QWidget *view,
                            QEvent *event,
                            const std::function<QString(const QPoint &)> &textAt,
                            const std::function<void()> &relayout)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text = textAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, view);
        }
        return true;
    }
    case QEvent::FontChange:
        relayout();
        // Returns false although the layout was redone, so that the caller still passes the font
        // change to QWidget::event.
        return false;
    default:
        return false;
    }
}

} // namespace Rlg
