#include "app/widgets/CommandIcons.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class CommandIconsTest final : public QObject
{
    Q_OBJECT

private slots:
    void TheThemeIsLookedUpWhenTheIconIsFirstDrawn()
    {
        // Made before the theme is known, as the menus' entries are made at start and drawn when a menu opens.
        const QIcon undo = CommandIcon(Command::Undo);
        const QIcon exit = CommandIcon(Command::Exit);
        QVERIFY(!undo.isNull());

        QTemporaryDir themes;
        QVERIFY(themes.isValid());
        const QDir theme(themes.filePath("plain"));
        QVERIFY(theme.mkpath("16x16/actions"));
        QFile index(theme.filePath("index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=plain\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(theme.filePath("16x16/actions/edit-undo.png")));
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName("plain");

        QCOMPARE(undo.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
        QCOMPARE(undo.name(), QString("edit-undo"));
        // A command the theme lacks is drawn by the program.
        QCOMPARE(exit.pixmap(16, 16).toImage(), DrawnCommandIcon(Command::Exit).pixmap(16, 16).toImage());
    }
};

QTEST_MAIN(CommandIconsTest)
#include "CommandIconsTest.moc"
