#pragma once

// What both start-up yardsticks do once their window is built, as
// rlg-configurator does: show it, close it RLG_QUIT_AFTER_MS milliseconds
// later when that is set, and run until it is closed.

#include <QApplication>
#include <QTimer>
#include <QWidget>

inline int showAndRun(QWidget &window)
{
    window.show();
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("RLG_QUIT_AFTER_MS", &ok);
    if (ok && ms >= 0) {
        QTimer::singleShot(ms, &window, &QWidget::close);
    }
    return QApplication::exec();
}
