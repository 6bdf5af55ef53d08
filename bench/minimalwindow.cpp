// The yardstick of the program's start-up time: a minimal Qt Widgets program
// that shows one empty main window. Like rlg-configurator, it closes the
// window RLG_QUIT_AFTER_MS milliseconds after showing it.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(640, 479);
    window.show();
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("RLG_QUIT_AFTER_MS", &ok);
    if (ok && ms >= 0) {
        QTimer::singleShot(ms, &window, &QWidget::close);
    }
    return app.exec();
}
