// The reference for the start-up benchmark: the least a Qt Widgets program does to show a window, one empty
// main window of the program's default size.
#include "app/Settings.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    const Settings defaults;
    window.resize(defaults.Width, defaults.Height);
    window.move(10, 10);
    window.show();
    return application.exec();
}
