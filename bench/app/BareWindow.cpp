// The reference for the start-up benchmark: the least a Qt Widgets program does to show a window, one empty
// main window of the program's default size.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(800, 600);
    window.move(10, 10);
    window.show();
    return application.exec();
}
