/*
 * Checks that applying a skin colours the main window's named components from the skin's tables,
 * keeps the styles already in force when no skin is chosen, and picks tab pictures from a folder.
 * SkinnedWindow builds a window tree with the object names ApplySkin looks for. A TSetupPage on
 * its SETUP tab adds the group boxes, radio buttons and shader bars. Every lookup goes through
 * Child, which stops the whole run on a missing name. init gives each test function and data row a
 * new window over fresh archive paths, and cleanup destroys it, so a skin carries over only where
 * a row applies one first on purpose. Two tests read the shipped pictures from the source tree
 * rather than from the temporary folder.
 */
#include "ScriptedPrompts.h"
#include "archive/ArchivePaths.h"
#include "controls/widgets/Shader.h"
#include "localization/MessageTable.h"
#include "setup/widgets/SetupPage.h"
#include "setup/widgets/SkinPainter.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace {

// Sets the object name and hands the same pointer back, so a widget can be created, named and
// added in one expression.
template <typename Widget> Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Reads one role from the widget's own palette, which is where ApplySkin's colours are expected to
// land.
QColor Colour(const QWidget *widget, QPalette::ColorRole role)
{
    return widget->palette().color(role);
}

} // namespace

// The named components of the main window that a skin colours, with the setup page on its tab.
class SkinnedWindow final : public QMainWindow
{
public:
    // The tree is built only from parented widgets and widgets taken over by addWidget, addTab,
    // setCornerWidget or setCentralWidget, so the window owns all of it and destroying it in
    // cleanup frees everything.
    SkinnedWindow(ArchivePaths &paths, Prompts &prompts, const MessageTable &messages)
    {
        setObjectName("MainForm");
        auto *central = new QWidget(this);
        auto *layout = new QVBoxLayout(central);
        Pages = Named(new QTabWidget(central), "APC1");
        auto *tips = Named(new QWidget, "ATS_Tips");
        auto *tipsLayout = new QVBoxLayout(tips);
        tipsLayout->addWidget(Named(new QLabel("Tips", tips), "HT_Tree"));
        tipsLayout->addWidget(Named(new QLabel("Title", tips), "HT_Title"));
        // The splitter's two panes get different colours from a skin (TreeTips its selection,
        // PanelMemo the tab background), so both are named.
        auto *splitter = Named(new QSplitter(tips), "Splites1");
        splitter->addWidget(Named(new QTreeView, "TreeTips"));
        splitter->addWidget(Named(new QWidget, "PanelMemo"));
        tipsLayout->addWidget(splitter);
        tipsLayout->addWidget(Named(new QToolBar(tips), "ToolBar1"));
        Pages->addTab(tips, "TIPS LIST");
        auto *setup = Named(new QWidget, "ATS_Setup");
        // The page is parented to the SETUP tab, so its children, such as GB_Skins, RB_Local and
        // L_Local, are reached by the window's recursive findChild.
        Page = new TSetupPage(paths, prompts, messages, setup);
        Pages->addTab(setup, "SETUP");
        Pages->addTab(Named(new QWidget, "ATS_Help"), "HELP");
        Pages->addTab(Named(new QWidget, "ATS_About"), "ABOUT...");
        // The menu panel sits in the tab widget's top-left corner and carries B_Menu, whose
        // flatness and text colour a skin sets.
        auto *menuPanel = Named(new QWidget(Pages), "AP_Menu");
        Named(new QPushButton("Menu", menuPanel), "B_Menu");
        Pages->setCornerWidget(menuPanel, Qt::TopLeftCorner);
        layout->addWidget(Pages);
        auto *welcome = Named(new QWidget(central), "Welcome");
        Named(new QLabel("Welcome", welcome), "WelcomeCaption");
        layout->addWidget(Named(new QLabel("status", central), "HT_StatusBar"));
        setCentralWidget(central);
        // The popup menu is a parented child that is never shown; it only has to be findable by
        // name so its style sheet can be read back.
        Named(new QMenu(this), "PopupMenu1");
    }

    // findChild searches the whole tree, so names under the setup page are found as well; a
    // missing one ends the run with qFatal instead of failing later on a null pointer.
    template <typename Widget = QWidget> Widget *Child(const char *name) const
    {
        auto *widget = findChild<Widget *>(QLatin1String(name));
        if (!widget)
            qFatal("no component %s", name);
        return widget;
    }

    // Kept so TabPictures can reach the tab widget's own QTabBar.
    QTabWidget *Pages = nullptr;
    TSetupPage *Page = nullptr;
};

class ApplySkinTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    MessageTable m_messages;
    ScriptedPrompts m_prompts;
    ArchivePaths m_paths;
    // Recreated in init and reset in cleanup, so each data row starts from an unskinned window.
    std::unique_ptr<SkinnedWindow> m_window;

    // A path under the temporary folder that this test never creates, so no tab picture can be
    // found there and only colours are applied.
    QString EmptySkinsFolder() const { return m_dir.filePath("no pictures") + "/"; }

    // QVERIFY inside this helper returns only from the helper on failure; the test is still marked
    // failed but goes on.
    void SavePicture(const QString &file, const QByteArray &format = "BMP") const
    {
        // Any readable image will do, since only the presence of a loadable file decides whether a
        // tab picture is used.
        QImage picture(40, 17, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        QVERIFY(picture.save(file, format));
    }

private slots:
    void init()
    {
        // Program and data paths are both placed under the temporary folder, so nothing outside it
        // is read or written.
        m_paths = ComputeStartupPaths(m_dir.filePath("bin/SNV"), m_dir.filePath("share") + "/");
        m_window = std::make_unique<SkinnedWindow>(m_paths, m_prompts, m_messages);
    }

    void cleanup() { m_window.reset(); }

    // before is a skin applied first, or -1 for none, so a row can show that a later skin replaces
    // what an earlier one set.
    void SkinColoursTheNamedComponents_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("skin");
        QTest::addColumn<QColor>("caption");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QColor>("menuText");
        QTest::newRow("2007 Obsidian: black captions and white menu text")
            << -1 << 4 << QColor(Qt::black) << true << QColor(Qt::white);
        // Skin 4 first leaves a flat menu button and white menu text; applying skin 0 must undo
        // both.
        QTest::newRow("2003 Blue after Obsidian: #0080C0 captions and an opaque menu button")
            << 4 << 0 << QColor(0x00, 0x80, 0xC0) << false << QColor(Qt::black);
        QTest::newRow("XP: black captions, a transparent button with black text")
            << 0 << 6 << QColor(Qt::black) << true << QColor(Qt::black);
    }
    // The expected colours come from the same SkinColoursFor call ApplySkin relies on, so the test
    // checks which component gets which colour rather than the colour values.
    void SkinColoursTheNamedComponents()
    {
        QFETCH(int, before);
        QFETCH(int, skin);
        QFETCH(QColor, caption);
        QFETCH(bool, transparent);
        QFETCH(QColor, menuText);
        const SkinnedWindow &window = *m_window;
        if (before >= 0)
            ApplySkin(m_window.get(), before, EmptySkinsFolder());

        // ApplySkin returns the tool style it put in force, which for a real skin is the one the
        // skin table names.
        QCOMPARE(ApplySkin(m_window.get(), skin, EmptySkinsFolder()), *SkinAt(skin).Style);
        // These group boxes belong to the setup page; all of them take the caption colour.
        for (const char *name :
             {"GB_Language", "GB_Skins", "GB_Tips", "GB_Check", "GB_Misc", "GB_Developer", "GB_Path", "GB_HotKey"})
            QCOMPARE(Colour(window.Child(name), QPalette::WindowText), caption);
        QCOMPARE(Colour(window.Child("WelcomeCaption"), QPalette::WindowText), caption);
        auto *button = window.Child<QPushButton>("B_Menu");
        QCOMPARE(button->isFlat(), transparent);
        QCOMPARE(Colour(button, QPalette::ButtonText), menuText);

        const SkinColours colours = SkinColoursFor(SkinAt(skin), ToolStyleOf(*SkinAt(skin).Style));
        // The bare hex values in SkinColours are passed through QColor so that QCOMPARE compares
        // colours rather than integers.
        QCOMPARE(Colour(window.Child("TreeTips"), QPalette::Highlight), QColor(colours.TreeSelection));
        QCOMPARE(Colour(m_window.get(), QPalette::Window), QColor(colours.Window));
        for (const char *name : {"ATS_Setup", "ATS_Help", "ATS_About", "HT_StatusBar", "RB_Local", "RB_Net"})
            QCOMPARE(Colour(window.Child(name), QPalette::Window), QColor(colours.Window));
        QCOMPARE(Colour(window.Child("ATS_Tips"), QPalette::Window), QColor(colours.TipsPage));
        QCOMPARE(Colour(window.Child("L_Local"), QPalette::Window), QColor(colours.LocalPathLabel));
        QCOMPARE(Colour(window.Child("AP_Menu"), QPalette::Window), QColor(colours.TabBackground));
        QCOMPARE(Colour(window.Child("PanelMemo"), QPalette::Window), QColor(colours.TabBackground));
        QCOMPARE(Colour(window.Child("Splites1"), QPalette::Window), QColor(colours.Window));
        // Eight bars are expected in the whole window tree; each takes the skin's two gradient end
        // colours.
        const QList<TShader *> bars = m_window->findChildren<TShader *>();
        QCOMPARE(bars.size(), 8);
        for (const TShader *bar : bars) {
            QCOMPARE(bar->FromColor(), QColor(colours.BarFrom));
            QCOMPARE(bar->ToColor(), QColor(colours.BarTo));
        }
    }

    // Skin 4 first, so that its tool bar and menu style sheets are in force before "no skin" is
    // applied.
    void NoSkinKeepsTheStylesInForce()
    {
        ApplySkin(m_window.get(), 4, EmptySkinsFolder());
        const QString toolBar = m_window->Child("ToolBar1")->styleSheet();
        const QString menu = m_window->Child("PopupMenu1")->styleSheet();

        // With -1 the style passed in is kept and returned unchanged.
        QCOMPARE(ApplySkin(m_window.get(), -1, EmptySkinsFolder(), ToolStyleId::Office2007Obsidian),
                 ToolStyleId::Office2007Obsidian);
        // The style sheets must be exactly as skin 4 left them, since "no skin" replaces none of
        // them.
        QCOMPARE(m_window->Child("ToolBar1")->styleSheet(), toolBar);
        QCOMPARE(m_window->Child("PopupMenu1")->styleSheet(), menu);
        // The skin's own colours are those of "no skin".
        QCOMPARE(Colour(m_window->Child("GB_Skins"), QPalette::WindowText), QColor(0x00, 0x80, 0xC0));
        QVERIFY(m_window->Child<QPushButton>("B_Menu")->isFlat());
        // The window falls back to the page colour of the kept tool style.
        QCOMPARE(Colour(m_window.get(), QPalette::Window), QColor(ToolStyleOf(ToolStyleId::Office2007Obsidian).Page));
    }

    // The inactive picture is only tried once an active one has been accepted, so the rows without
    // a readable active picture expect neither file to be used.
    void TabPictures_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<bool>("activeReadable");
        QTest::addColumn<bool>("activeUsed");
        QTest::addColumn<bool>("inactiveUsed");
        QTest::newRow("both pictures are used") << true << true << true << true << true;
        QTest::newRow("without the active picture the inactive one is not tried")
            << false << true << true << false << false;
        QTest::newRow("an unreadable active picture is ignored like a missing one")
            << true << true << false << false << false;
        QTest::newRow("the active picture alone") << true << false << true << true << false;
    }
    void TabPictures()
    {
        QFETCH(bool, active);
        QFETCH(bool, inactive);
        QFETCH(bool, activeReadable);
        QFETCH(bool, activeUsed);
        QFETCH(bool, inactiveUsed);
        // Each row gets its own folder named after its data tag, so files saved by one row cannot
        // be found by another.
        const QString folder = m_dir.filePath(QTest::currentDataTag()) + "/";
        QVERIFY(QDir().mkpath(folder));
        const QString activeFile = TabPictureFile(folder, "2007 Luna", true);
        const QString inactiveFile = TabPictureFile(folder, "2007 Luna", false);
        // The active picture is the skin name followed by " Active.bmp" in the given folder.
        QCOMPARE(activeFile, folder + "2007 Luna Active.bmp");
        if (active && activeReadable)
            SavePicture(activeFile);
        // A file that exists but holds no image must count as missing.
        if (active && !activeReadable) {
            QFile garbage(activeFile);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write("not a picture");
        }
        if (inactive)
            SavePicture(inactiveFile);

        // The leading :: is needed because the slot TabPictures hides the type of the same name
        // inside this class.
        const ::TabPictures pictures = FindTabPictures(folder, "2007 Luna");
        QCOMPARE(pictures.Active, activeUsed ? activeFile : QString());
        QCOMPARE(pictures.Inactive, inactiveUsed ? inactiveFile : QString());

        // With or without pictures, the skin's colours are applied.
        ApplySkin(m_window.get(), 3, folder);
        // Skin 3's caption colour is applied whatever pictures the folder holds.
        QCOMPARE(Colour(m_window->Child("GB_Skins"), QPalette::WindowText), QColor(0x78, 0x9E, 0xD4));
        // Only the tab widget's direct QTabBar child is wanted, not any tab bar deeper in the
        // tree.
        const auto *bar = m_window->Pages->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
        // The tab bar's style sheet names the active file only when that picture was used.
        QCOMPARE(bar->styleSheet().contains(activeFile), activeUsed);
    }

    // scripts/make-skins draws these; a skin renamed without new pictures would lose them silently.
    void EveryShippedSkinHasBothTabPictures_data()
    {
        QTest::addColumn<int>("skin");
        // One data row per skin in the table, tagged with the skin's name so a failure names the
        // skin.
        for (int i = 0; i < SkinCount; ++i)
            QTest::newRow(qPrintable(SkinAt(i).Name)) << i;
    }
    void EveryShippedSkinHasBothTabPictures()
    {
        QFETCH(int, skin);
        // The macro gives the source tree, so the pictures checked are the ones in the repository.
        const QString folder = QStringLiteral(SNV_SOURCE_DIR "/data/SNV.Skins/");
        const ::TabPictures pictures = FindTabPictures(folder, SkinAt(skin).Name);
        QVERIFY(!pictures.Active.isEmpty());
        QVERIFY(!pictures.Inactive.isEmpty());
    }

    void TheWelcomePicturesAre64PixelsSquare()
    {
        // Three welcome pictures are checked, Welcome1.png to Welcome3.png.
        for (int i = 1; i <= 3; ++i) {
            const QImage picture(QStringLiteral(SNV_SOURCE_DIR "/data/SNV.Skins/Welcome%1.png").arg(i));
            QCOMPARE(picture.size(), QSize(64, 64));
            // The pictures must carry an alpha channel as well as being 64 by 64.
            QVERIFY(picture.hasAlphaChannel());
        }
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot.
QTEST_MAIN(ApplySkinTest)
#include "ApplySkinTest.moc"
