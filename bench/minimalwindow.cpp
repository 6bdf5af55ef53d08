// The yardstick of the program's start-up time: a minimal Qt Widgets program
// that shows one empty main window. Like rlg-configurator, it closes the
// window RLG_QUIT_AFTER_MS milliseconds after showing it.

#include "yardstick.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(640, 479);
    return showAndRun(window);
}
