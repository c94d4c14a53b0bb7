/*
 * Tests how the lines of a language file reach live Qt objects. Component lines name a window, a
 * path of object names and a property, and their value is applied to the objects found below that
 * window; message lines fill a MessageTable. Helper functions copy captions to related buttons and
 * the tray menu, pad tab texts for a skin, and fill the language box. MainWindowFixture builds a
 * main window holding one object of each kind a line can address. Snapshot collects every
 * reachable text, so a rejected line can be shown to change nothing. Lines are expected to match
 * names without regard to case and to map "caption" to the text, title, tab text or own property
 * that each kind of object uses. "hint" is split at the bar into tool tip and status tip, and any
 * other property, a missing component or an item number out of range is refused.
 */
#include "localization/widgets/WindowLanguage.h"

#include "TestFiles.h"
#include "controls/widgets/HtmlLabel.h"
#include "controls/widgets/Shader.h"
#include "localization/InterfaceTexts.h"
#include "localization/LanguageFile.h"
#include "localization/LanguageState.h"
#include "localization/MessageTable.h"
#include "localization/widgets/InterfaceLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// A control that is neither label nor button and routes its caption through a property of its own.
class CaptionPanel final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption MEMBER Caption)

public:
    using QWidget::QWidget;
    // Declaring it with MEMBER lets a caption line set this field through the property system even
    // though no setter exists.
    QString Caption;
};

namespace {

// Widgets need a QWidget parent, so the parent is cast first; a null parent, or one that is not a
// widget, makes a top-level widget, which QTabWidget::addTab later reparents.
template <typename T> T *Add(QObject *parent, const char *name)
{
    T *object = nullptr;
    if constexpr (std::is_base_of_v<QWidget, T>)
        object = new T(qobject_cast<QWidget *>(parent));
    else
        object = new T(parent);
    object->setObjectName(QLatin1String(name));
    return object;
}

// A small main window with one component of each kind that language lines address.
struct MainWindowFixture
{
    QMainWindow Window;
    QTabWidget *Pages = nullptr;

    MainWindowFixture()
    {
        // Main-window lines must begin with this object name.
        Window.setObjectName(QStringLiteral("MainForm"));
        auto *central = Add<QWidget>(&Window, "P_Central");
        Window.setCentralWidget(central);
        Add<QLabel>(central, "L_Lang")->setText(QStringLiteral("Language"));
        auto *group = Add<QGroupBox>(central, "GB_Language");
        group->setTitle(QStringLiteral("Language"));
        Add<QCheckBox>(group, "CB_Check")->setText(QStringLiteral("Check"));
        Add<QLineEdit>(central, "E_Developer");
        // Three items let a line replace item 1 while item 3 lies out of range.
        Add<QComboBox>(central, "CB_Skins")->addItems({"One", "Two", "Three"});
        auto *font = Add<QComboBox>(central, "CB_Font");
        // Only an editable combo box gets a text line, which the test reads back through
        // currentText.
        font->setEditable(true);
        Add<QPushButton>(central, "B_Exit")->setText(QStringLiteral("Exit"));
        // This tool button starts without text; CopyCommandCaptions is expected to give it the
        // SaveChanges1 caption.
        Add<QToolButton>(central, "B_SaveChanges");
        Add<CaptionPanel>(central, "P_Language");
        Add<THtmlLabel>(central, "HT_Title");
        Add<TShader>(central, "SH_Language");
        Pages = Add<QTabWidget>(central, "APC1");
        // Tab order fixes the indexes the tests rely on: ATS_Menu is 0, ATS_Tips is 1, ATS_Setup
        // is 2 and ATS_Help is 3.
        for (const char *name : {"ATS_Menu", "ATS_Tips", "ATS_Setup", "ATS_Help", "ATS_About"})
            Pages->addTab(Add<QWidget>(nullptr, name), QStringLiteral("tab"));
        // Tab 2 gets text that no line sets, so ApplyTabCaptions has an existing caption to
        // remember and pad.
        Pages->setTabText(2, QStringLiteral("SETUP"));
        auto *menu = Add<QMenu>(&Window, "PopupMenu1");
        Add<QAction>(menu, "Exit1")->setText(QStringLiteral("E&xit"));
        Add<QAction>(menu, "SaveChanges1")->setText(QStringLiteral("Save Changes"));
        // This action sits in a second menu and is expected to take over the SaveChanges1 caption
        // when captions are copied.
        Add<QAction>(Add<QMenu>(&Window, "PopupMenu3"), "MenuSaveChanges1")->setText(QStringLiteral("Save"));
    }

    template <typename T = QObject> T *Find(const char *name) const
    {
        // findChild searches recursively, so objects nested in the central widget, the group box
        // or the menus are found as well.
        return Window.findChild<T *>(QLatin1String(name));
    }
};

// Every text that a line could reach, and some it must not, of every object below `root`.
QStringList Snapshot(const QObject *root)
{
    QStringList texts;
    QList<const QObject *> objects{root};
    objects += root->findChildren<const QObject *>();
    for (const QObject *object : objects) {
        QString entry = object->objectName();
        for (const char *property :
             {"text", "title", "toolTip", "statusTip", "styleSheet", "windowTitle", "caption", "currentText"})
            entry += QLatin1Char('|') + object->property(property).toString();
        // Combo box items are not properties, so they are appended one by one; this lets an item
        // change be detected.
        if (const auto *combo = qobject_cast<const QComboBox *>(object)) {
            for (int i = 0; i < combo->count(); ++i)
                entry += QLatin1Char('|') + combo->itemText(i);
        }
        texts.append(entry);
    }
    return texts;
}

bool ApplyMainLine(MainWindowFixture &fixture, const QString &line)
{
    const std::optional<ComponentLine> parsed = ParseMainWindowLine(line);
    // Both a line that does not parse and one that applies to nothing give false, and the apply
    // step runs only after a successful parse.
    return parsed && ApplyComponentLine(&fixture.Window, *parsed);
}

} // namespace

class WindowLanguageTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    LanguageState State(const QString &language) const
    {
        // The folder and current language vary, while the third value is 1 and the starting flag
        // index is 0 in every test.
        return LanguageState{m_folder.path() + QLatin1Char('/'), language, 1, 0};
    }

    bool WriteLanguage(const QString &language, const QByteArray &text) const
    {
        // The file goes in the same folder that State points to, named after the language with the
        // .lng ending.
        return TestFiles::Write(m_folder.filePath(language + QStringLiteral(".lng")), text);
    }

private slots:
    void LinesSetTextProperties_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("property"); // read back through the Qt property of this name
        QTest::addColumn<QString>("expected");
        QTest::newRow("caption of a label") << "MainForm.L_Lang.caption=Sprache"
                                            << "L_Lang"
                                            << "text"
                                            << "Sprache";
        QTest::newRow("names and properties ignore case") << "MainForm.l_LANG.CAPTION=Sprache"
                                                          << "L_Lang"
                                                          << "text"
                                                          << "Sprache";
        QTest::newRow("the value keeps dots and =") << "MainForm.L_Lang.caption=a.b=c"
                                                    << "L_Lang"
                                                    << "text"
                                                    << "a.b=c";
        QTest::newRow("caption of a group box is its title") << "MainForm.GB_Language.caption=Sprache"
                                                             << "GB_Language"
                                                             << "title"
                                                             << "Sprache";
        QTest::newRow("caption of a check box through a path") << "MainForm.GB_Language.CB_Check.caption=Prüfen"
                                                               << "CB_Check"
                                                               << "text"
                                                               << "Prüfen";
        QTest::newRow("caption of an action") << "MainForm.Exit1.caption=&Beenden"
                                              << "Exit1"
                                              << "text"
                                              << "&Beenden";
        QTest::newRow("caption of a menu is its title") << "MainForm.PopupMenu1.caption=Menü"
                                                        << "PopupMenu1"
                                                        << "title"
                                                        << "Menü";
        // An empty component means the line addresses the window itself.
        QTest::newRow("caption of the window is its title") << "MainForm.caption=Tipps"
                                                            << ""
                                                            << "windowTitle"
                                                            << "Tipps";
        QTest::newRow("caption through a control's own property") << "MainForm.P_Language.caption=Sprache"
                                                                  << "P_Language"
                                                                  << "caption"
                                                                  << "Sprache";
        // The part before the bar becomes the tool tip and the part after it the status tip.
        QTest::newRow("the short hint goes to the tool tip") << "MainForm.B_Exit.hint=Beenden|Beendet das Programm"
                                                             << "B_Exit"
                                                             << "toolTip"
                                                             << "Beenden";
        QTest::newRow("the long hint goes to the status tip") << "MainForm.B_Exit.hint=Beenden|Beendet das Programm"
                                                              << "B_Exit"
                                                              << "statusTip"
                                                              << "Beendet das Programm";
        // With no bar, the whole hint is expected in both the tool tip and the status tip.
        QTest::newRow("a hint without bar goes to both") << "MainForm.Exit1.hint=Beenden"
                                                         << "Exit1"
                                                         << "statusTip"
                                                         << "Beenden";
        QTest::newRow("text of an edit") << "MainForm.E_Developer.text=Ada"
                                         << "E_Developer"
                                         << "text"
                                         << "Ada";
        QTest::newRow("text of an editable combo box") << "MainForm.CB_Font.text=Courier"
                                                       << "CB_Font"
                                                       << "currentText"
                                                       << "Courier";
    }
    void LinesSetTextProperties()
    {
        QFETCH(QString, line);
        QFETCH(QString, component);
        QFETCH(QString, property);
        QFETCH(QString, expected);
        MainWindowFixture fixture;
        QVERIFY(ApplyMainLine(fixture, line));
        // Properties are read back through Qt's property system, so each row names the real Qt
        // property behind the line's property.
        const QObject *target = component.isEmpty() ? &fixture.Window : fixture.Find(qPrintable(component));
        QCOMPARE(target->property(qPrintable(property)).toString(), expected);
    }

    void ACaptionLineSetsTheTabTextOfAPage()
    {
        MainWindowFixture fixture;
        QVERIFY(ApplyMainLine(fixture, QStringLiteral("MainForm.ATS_Help.caption=HILFE")));
        // Index 3 is ATS_Help, so its caption line is expected to set the tab text, which is held
        // by the tab widget and not by the page.
        QCOMPARE(fixture.Pages->tabText(3), QStringLiteral("HILFE"));
    }

    void OwnControlsTakeTheirCaptions()
    {
        MainWindowFixture fixture;
        QVERIFY(ApplyMainLine(fixture, QStringLiteral("MainForm.HT_Title.caption=<b>Titel</b>")));
        QVERIFY(ApplyMainLine(fixture, QStringLiteral("MainForm.SH_Language.caption=Sprache")));
        // These two controls expose their texts only through their own accessors, so they are
        // checked through those accessors.
        QCOMPARE(fixture.Find<THtmlLabel>("HT_Title")->HtmlText(), QStringLiteral("<b>Titel</b>"));
        QCOMPARE(fixture.Find<TShader>("SH_Language")->Caption(), QStringLiteral("Sprache"));
    }

    void ANumberReplacesThatComboItem()
    {
        MainWindowFixture fixture;
        // Item numbers count from 0, so 1 replaces the second item and the first keeps "One".
        QVERIFY(ApplyMainLine(fixture, QStringLiteral("MainForm.CB_Skins.1=Zwei")));
        const auto *skins = fixture.Find<QComboBox>("CB_Skins");
        QCOMPARE(skins->itemText(0), QStringLiteral("One"));
        QCOMPARE(skins->itemText(1), QStringLiteral("Zwei"));
    }

    void LinesThatChangeNothing_data()
    {
        QTest::addColumn<QString>("line");
        // For main-window lines, a blank before "=" becomes part of the property name, so nothing
        // matches.
        QTest::newRow("blanks around = make the property unknown") << "MainForm.L_Lang.caption = Language";
        QTest::newRow("a missing component") << "MainForm.L_Nothing.caption=x";
        QTest::newRow("a missing component on the path") << "MainForm.P_None.L_Lang.caption=x";
        QTest::newRow("an empty component name") << "MainForm..caption=x";
        // These rows name real Qt properties that lie outside the allowed set, so the lines must
        // be refused.
        QTest::newRow("objectName is not reachable") << "MainForm.L_Lang.objectName=Hacked";
        QTest::newRow("styleSheet is not reachable") << "MainForm.L_Lang.styleSheet=color: red";
        QTest::newRow("windowTitle is not reachable") << "MainForm.windowTitle=x";
        QTest::newRow("a label has no text property") << "MainForm.L_Lang.text=x";
        // A label has no items, so an item number on it must be refused.
        QTest::newRow("an item number of a label") << "MainForm.L_Lang.0=x";
        // Only items 0 to 2 exist; 3 is past the end and -1 carries a sign, so both must be
        // refused.
        QTest::newRow("an item the list lacks") << "MainForm.CB_Skins.3=x";
        QTest::newRow("a signed item number") << "MainForm.CB_Skins.-1=x";
    }
    void LinesThatChangeNothing()
    {
        QFETCH(QString, line);
        MainWindowFixture fixture;
        const QStringList before = Snapshot(&fixture.Window);
        // The line must be reported as not applied, and the snapshot taken before must still
        // match.
        QVERIFY(!ApplyMainLine(fixture, line));
        QCOMPARE(Snapshot(&fixture.Window), before);
    }

    void TheMainWindowTakesItsLinesFromTheCurrentFile()
    {
        // In this file the "caption = Language" line is ignored; "mainform" in all lower case is
        // not taken as a main-window line, while "MAINFORM" is; the AboutForm line belongs to
        // another window; and the indented // line is a comment.
        QVERIFY(WriteLanguage(QStringLiteral("Deutsch"),
                              "MainForm.ChrSet.caption=204\r\n"
                              "msg[001]=Hans\r\n"
                              "msg[086]=\"Text nicht gefunden\"\r\n"
                              "MainForm.L_Lang.caption=Sprache\r\n"
                              "MainForm.L_Lang.caption = Language\r\n"
                              "mainform.B_Exit.caption=lower case names no main-window line\r\n"
                              "AboutForm.B_Exit.caption=MainForm is held, but the window is another\r\n"
                              "  // MainForm.E_Developer.text=comment\r\n"
                              "MAINFORM.E_Developer.text=Ada of MainForm\r\n"));
        MainWindowFixture fixture;
        MessageTable messages;
        LanguageState state = State(QStringLiteral("Deutsch"));
        // One call is expected to apply the component lines, load the messages and store the
        // character set.
        QVERIFY(ApplyLanguageToMainWindow(&fixture.Window, state, messages));
        QCOMPARE(fixture.Find<QLabel>("L_Lang")->text(), QStringLiteral("Sprache"));
        // B_Exit keeps its English text because its only line began with lower-case "mainform".
        QCOMPARE(fixture.Find<QPushButton>("B_Exit")->text(), QStringLiteral("Exit"));
        QCOMPARE(fixture.Find<QLineEdit>("E_Developer")->text(), QStringLiteral("Ada of MainForm"));
        QCOMPARE(messages.LookupMessage(QStringLiteral("Text not found")), QStringLiteral("Text nicht gefunden"));
        QCOMPARE(state.CurrentCharset, 204);

        // A file without a character-set line keeps the last one; a missing file changes nothing.
        QVERIFY(WriteLanguage(QStringLiteral("Plain"), "MainForm.L_Lang.caption=Plain\r\n"));
        state.CurrentLanguage = QStringLiteral("Plain");
        QVERIFY(ApplyLanguageToMainWindow(&fixture.Window, state, messages));
        QCOMPARE(state.CurrentCharset, 204);
        state.CurrentLanguage = QStringLiteral("Missing");
        const QStringList before = Snapshot(&fixture.Window);
        // A missing file gives false, leaves every widget text as it was, and keeps the messages
        // loaded earlier, so entry 1 still reads "Hans".
        QVERIFY(!ApplyLanguageToMainWindow(&fixture.Window, state, messages));
        QCOMPARE(Snapshot(&fixture.Window), before);
        QCOMPARE(messages.Translation(1), QStringLiteral("Hans"));
    }

    void AnotherWindowTakesTheLinesBeginningWithItsName()
    {
        // Here, blanks around "=" and around the value are trimmed, so " Nome: " becomes "Nome:";
        // "a.b=c" gives "a.bc"; a leading blank stops the line from being applied; an item line
        // replaces that item; and a caption on a combo box is refused.
        QVERIFY(WriteLanguage(QStringLiteral("Italiano"),
                              "AboutForm.L_Name.caption = Nome: \r\n"
                              "AboutForm.L_Version.caption=a.b=c\r\n"
                              " AboutForm.L_Email.caption=a leading blank hides the window name\r\n"
                              "AboutForm.CB_Currency.1 = Dollaro\r\n"
                              "AboutForm.CB_Currency.caption=no caption on a combo box\r\n"
                              "MainForm.L_Name.caption=main window line\r\n"
                              "msg[001]=Mario\r\n"));
        QDialog about;
        about.setObjectName(QStringLiteral("AboutForm"));
        auto *name = Add<QLabel>(&about, "L_Name");
        auto *version = Add<QLabel>(&about, "L_Version");
        auto *email = Add<QLabel>(&about, "L_Email");
        email->setText(QStringLiteral("Email:"));
        auto *currency = Add<QComboBox>(&about, "CB_Currency");
        currency->addItems({"Euro", "U.S. Dollar"});
        // Only lines beginning with this dialog's object name are applied, so the MainForm and
        // message lines change nothing here.
        QVERIFY(ApplyLanguageToWindow(&about, State(QStringLiteral("Italiano"))));
        QCOMPARE(name->text(), QStringLiteral("Nome:"));
        QCOMPARE(version->text(), QStringLiteral("a.bc"));
        QCOMPARE(email->text(), QStringLiteral("Email:"));
        QCOMPARE(currency->itemText(1), QStringLiteral("Dollaro"));
        // Replacing item 1 does not change the selection, which stays on item 0.
        QCOMPARE(currency->currentText(), QStringLiteral("Euro"));
        QVERIFY(!ApplyLanguageToWindow(&about, State(QStringLiteral("Missing"))));
    }

    void AMenuCaptionReachesTheToolButtonAndTheTrayMenu()
    {
        MainWindowFixture fixture;
        QVERIFY(ApplyMainLine(fixture, QStringLiteral("MainForm.Exit1.caption=&Beenden")));
        QVERIFY(ApplyMainLine(fixture, QStringLiteral("MainForm.SaveChanges1.caption=Speichern")));
        // Captions are expected to go from Exit1 to B_Exit and from SaveChanges1 to B_SaveChanges
        // and MenuSaveChanges1; B_Exit's tool tip gets the caption without its "&".
        CopyCommandCaptions(&fixture.Window);
        QCOMPARE(fixture.Find<QPushButton>("B_Exit")->text(), QStringLiteral("&Beenden"));
        QCOMPARE(fixture.Find<QPushButton>("B_Exit")->toolTip(), QStringLiteral("Beenden"));
        QCOMPARE(fixture.Find<QToolButton>("B_SaveChanges")->text(), QStringLiteral("Speichern"));
        QCOMPARE(fixture.Find<QAction>("MenuSaveChanges1")->text(), QStringLiteral("Speichern"));

        QMenu tray;
        for (const char *name : {"Show1", "About1", "Donate1", "Exit2"})
            Add<QAction>(&tray, name);
        MessageTable messages;
        messages.SetTranslation(1, QStringLiteral("Hans"));
        messages.SetTranslation(140, QStringLiteral("SNV anzeigen"));
        // Show1 is expected to take entry 140, About1 the given text, Donate1 an English text that
        // the table does not translate, and Exit2 the Exit1 caption with its "&".
        ApplyTrayMenuTexts(&tray, &fixture.Window, QStringLiteral("ÜBER..."), messages);
        const auto text = [&tray](const char *name) { return tray.findChild<QAction *>(name)->text(); };
        QCOMPARE(text("Show1"), QStringLiteral("SNV anzeigen"));
        QCOMPARE(text("About1"), QStringLiteral("ÜBER..."));
        QCOMPARE(text("Donate1"), QStringLiteral("Donate..."));
        QCOMPARE(text("Exit2"), QStringLiteral("&Beenden"));
    }

    void TabCaptionsArePaddedForTheSkin()
    {
        MainWindowFixture fixture;
        TabCaptions remembered;
        QVERIFY(ApplyMainLine(fixture, QStringLiteral("MainForm.ATS_Tips.caption=TIPPS")));
        // With skin 0, tab 0 becomes 22 blanks and every other tab gets one blank before its
        // caption and four after; the unpadded captions are stored in remembered.
        ApplyTabCaptions(fixture.Pages, remembered, 0);
        QCOMPARE(fixture.Pages->tabText(0), QString(22, QLatin1Char(' ')));
        QCOMPARE(fixture.Pages->tabText(1), QStringLiteral(" TIPPS    "));
        QCOMPARE(fixture.Pages->tabText(2), QStringLiteral(" SETUP    "));
        QCOMPARE(remembered.Tips, QStringLiteral("TIPPS"));

        // A language without tab lines leaves the tabs reading as before, padded for the skin now chosen.
        ApplyTabCaptions(fixture.Pages, remembered, 5);
        // With skin 5 the padding is one blank on each side, and the remembered captions stay
        // unpadded.
        QCOMPARE(fixture.Pages->tabText(1), QStringLiteral(" TIPPS "));
        QCOMPARE(remembered.Setup, QStringLiteral("SETUP"));
    }

    void TheLanguageBoxShowsTheCurrentFlag()
    {
        QLabel language;
        QLabel flag;
        language.setToolTip(QStringLiteral("Click to choose"));
        QPixmap red(16, 12);
        red.fill(Qt::red);
        LanguageState state = State(QStringLiteral("Deutsch"));
        state.CurrentFlagIndex = 1;
        // The label shows the pixmap at CurrentFlagIndex; index 1 is the red one, and the cache
        // keys match only if that same pixmap is shown.
        ApplyLanguageBox(&language, &flag, state, {QPixmap(16, 12), red});
        QCOMPARE(language.text(), QStringLiteral("Deutsch"));
        QCOMPARE(flag.pixmap().cacheKey(), red.cacheKey());
        // The flag label takes its tool tip from the language label.
        QCOMPARE(flag.toolTip(), QStringLiteral("Click to choose"));

        // An index of -1 selects no flag, so the label is left with a null pixmap.
        state.CurrentFlagIndex = -1;
        ApplyLanguageBox(&language, &flag, state, {red});
        QVERIFY(flag.pixmap().isNull());
    }
};

QTEST_MAIN(WindowLanguageTest)
#include "WindowLanguageTest.moc"
