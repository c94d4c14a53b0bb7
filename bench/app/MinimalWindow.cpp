// The reference for the complete window in the start-up benchmark: the least a Qt Widgets program of this kind
// does, a main window of the program's default size with a tree beside an editor, the tree holding the focus and
// opening a menu on the menu key, so that the benchmark probes it exactly as it probes the program.
#include "app/Settings.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QSplitter>
#include <QTreeView>
#include <Qsci/qsciscintilla.h>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    const Settings defaults;
    window.resize(defaults.Width, defaults.Height);
    window.move(10, 10);

    auto *splitter = new QSplitter(Qt::Horizontal, &window);
    auto *tree = new QTreeView(splitter);
    tree->setHeaderHidden(true);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(tree);
    menu->addAction(QStringLiteral("New Language"));
    QObject::connect(tree, &QWidget::customContextMenuRequested, menu,
                     [tree, menu](const QPoint &position) { menu->popup(tree->viewport()->mapToGlobal(position)); });
    new QsciScintilla(splitter);
    // The tree takes the program's share of the width, so that the probe finds its ground at the same place.
    splitter->setSizes({defaults.Width * 27 / 100, defaults.Width * 73 / 100});
    window.setCentralWidget(splitter);
    tree->setFocus();
    window.show();
    return application.exec();
}
