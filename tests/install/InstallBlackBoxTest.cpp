// The installed program under Xvfb and openbox, started as the menu entry starts it: the command of its Exec
// line from the prefix's bin/. The window must be the one the entry names (StartupWMClass), so that a desktop
// groups it under the entry, and it must carry the installed icon.
#include "InstalledPrefix.h"
#include "RealProgramTest.h"

#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <xcb/xcb.h>

namespace {

// The _NET_WM_ICON pictures of `window`: width, height, then width × height ARGB values, one picture after
// another.
QList<QImage> WindowIcons(const QByteArray &display, quint32 window)
{
    QList<QImage> icons;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display.constData(), nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return icons;
    const char name[] = "_NET_WM_ICON";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(connection.get(), xcb_intern_atom(connection.get(), 1, sizeof name - 1, name), nullptr),
        &free);
    if (!atom)
        return icons;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
        xcb_get_property_reply(connection.get(),
                               xcb_get_property(connection.get(), 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 1 << 22),
                               nullptr),
        &free);
    if (!property || property->format != 32)
        return icons;
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(property.get()));
    const qsizetype count = xcb_get_property_value_length(property.get()) / 4;
    for (qsizetype at = 0; at + 2 <= count;) {
        const int width = int(values[at]);
        const int height = int(values[at + 1]);
        at += 2;
        if (width <= 0 || height <= 0 || at + qsizetype(width) * height > count)
            break;
        QImage icon(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                icon.setPixel(x, y, values[at++]);
        }
        icons << icon;
    }
    return icons;
}

} // namespace

class InstallBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    InstallBlackBoxTest() : RealProgramTest(QString()) {}

private:
    InstalledPrefix m_prefix;

    void PrepareTestCase() override
    {
        const QString failure = m_prefix.Install();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(RealProgram::WriteSettings("ShowWelcome=0\n"));
    }

private slots:
    void TheMenuEntryStartsTheWindowItNamesWithTheInstalledIcon()
    {
        const QSettings entry(m_prefix.File(QStringLiteral("share/applications/snipvault.desktop")),
                              QSettings::IniFormat);
        const QString command = entry.value(QStringLiteral("Desktop Entry/Exec")).toString().section(u' ', 0, 0);
        const QString found = QStandardPaths::findExecutable(command, {m_prefix.File(QStringLiteral("bin"))});
        QCOMPARE(found, m_prefix.File(QStringLiteral("bin/SNV")));

        RealProgram program(m_session, found);
        QVERIFY(program.Start());
        QVERIFY(program.WaitForActiveMainWindow());
        const quint32 window = program.MainWindow();
        const QByteArray windowClass = entry.value(QStringLiteral("Desktop Entry/StartupWMClass")).toByteArray();
        QVERIFY(!windowClass.isEmpty());
        QVERIFY2(m_session.VisibleWindowsOfClass(windowClass).contains(window), windowClass.constData());

        // The icon's pictures are read once the window's first frame is on the screen, a moment after it maps.
        const auto smallIcon = [&] {
            for (const QImage &icon : WindowIcons(m_session.Environment().value("DISPLAY").toLocal8Bit(), window)) {
                if (icon.size() == QSize(16, 16))
                    return icon;
            }
            return QImage();
        };
        QImage small;
        QTRY_VERIFY2_WITH_TIMEOUT(!(small = smallIcon()).isNull(), "the window has no 16 px icon", 10000);
        const QImage installed = QImage(m_prefix.File(QStringLiteral("share/icons/hicolor/16x16/apps/snipvault.png")))
                                     .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(small, installed);
        program.End();
    }
};

QTEST_MAIN(InstallBlackBoxTest)
#include "InstallBlackBoxTest.moc"
