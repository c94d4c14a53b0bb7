/*
 * Drives a TSetupPage through its values, signals and child widgets, finding each child by object
 * name and failing the run outright when a name is missing. ScriptedPrompts stands in for every
 * dialog, records the task dialogs and folder requests the page makes, and hands back answers
 * queued by the test. The page shares m_paths with the test, so after a mode change, a folder pick
 * or a fallback the test reads the recomputed tips, templates and syntax folders there directly.
 * init builds fresh prompts, paths and page for each test function and data row, and cleanup
 * destroys the page. Values set by the program are expected to raise no signals, while edits made
 * with the keyboard or mouse are.
 */
#include "setup/widgets/SetupPage.h"

#include "ScriptedPrompts.h"
#include "archive/ArchivePaths.h"
#include "controls/widgets/ZorCheck.h"
#include "localization/MessageTable.h"
#include "setup/widgets/EditorColours.h"
#include "setup/widgets/Shape.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

class SetupPageTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    MessageTable m_messages;
    ScriptedPrompts m_prompts;
    ArchivePaths m_paths;
    std::unique_ptr<TSetupPage> m_page;

    // findChild searches the page recursively; qFatal ends the whole run instead of letting a null
    // pointer crash later.
    template <typename Widget = QWidget> Widget *Child(const char *name)
    {
        auto *widget = m_page->findChild<Widget *>(QLatin1String(name));
        if (!widget)
            qFatal("no component %s", name);
        return widget;
    }

    // Only the two archive fields are set; all other values keep their defaults.
    static SetupValues ArchiveValues(const QString &path, bool local)
    {
        SetupValues values;
        values.Path = path;
        values.Local = local;
        return values;
    }

    // mouseClick presses and releases at the widget's centre, which for check boxes and radio
    // buttons toggles or selects them as a user would.
    void Click(const char *name) { QTest::mouseClick(Child(name), Qt::LeftButton); }

    // A folder under the temporary directory with a trailing slash; it is not created here.
    QString Remote(const char *name) const { return m_dir.filePath(QLatin1String(name)) + QLatin1Char('/'); }

private slots:
    void init()
    {
        // Resetting the prompts empties the recorded requests, so the counts in RemoteFolderCheck
        // and BrowseForTheRemoteFolder see only the current row.
        m_prompts = ScriptedPrompts();
        m_paths = ComputeStartupPaths(m_dir.filePath("bin/SNV"), m_dir.filePath("share") + "/");
        m_page = std::make_unique<TSetupPage>(m_paths, m_prompts, m_messages);
        // A fixed size gives the layout room for every child, which the focus and height tests
        // rely on.
        m_page->resize(900, 700);
    }

    void cleanup() { m_page.reset(); }

    // Every field is set to a value unlike its default, so a field the page failed to show or
    // return would break the equality check.
    void ShowsAndReturnsEveryValueWithoutRaisingSignals()
    {
        SetupValues values;
        values.Skins = 4;
        values.Developer = "Ada";
        values.Path = Remote("share");
        values.Dot = "-";
        values.Local = false;
        values.CheckUpdate = false;
        values.RememberTip = false;
        values.ClBack = 0x123456;
        values.ClText = 0x00FF00;
        values.FName = "DejaVu Sans Mono";
        values.FSize = 14;
        values.Minimize = true;
        values.Minimized = true;
        values.AutoStart = true;
        values.TxtSyntax = false;
        values.Close = false;
        values.CreateLOG = true;
        values.Shortcuts = true;
        values.ShortcutK = 'K';
        // Shift and Win are set and Ctrl is not, which the check boxes below must show.
        values.ShortcutB = HotKeyShift | HotKeyWin;
        values.HideRightMargin = true;
        values.TipCodePage = "KOI8-R";
        // The spy is created before SetValues so that any signal raised by loading would be
        // counted.
        QSignalSpy edited(m_page.get(), &TSetupPage::ValuesEdited);

        m_page->SetValues(values);
        QCOMPARE(m_page->Values(), values);
        QCOMPARE(edited.count(), 0);
        QVERIFY(Child<TZorCheck>("CB_Shift")->isChecked());
        QVERIFY(!Child<TZorCheck>("CB_Ctrl")->isChecked());
        QCOMPARE(Child<QLineEdit>("E_Shortcut")->text(), QStringLiteral("K"));
        QCOMPARE(Child<QLineEdit>("E_Developer")->text(), QStringLiteral("Ada"));
        QVERIFY(Child<QRadioButton>("RB_Net")->isChecked());
        // In remote mode L_Local still shows the data folder.
        QCOMPARE(Child<QLabel>("L_Local")->text(), m_paths.DataFolder);
        QCOMPARE(Child<QComboBox>("CB_CodePage")->currentText(), QStringLiteral("KOI8-R"));
    }

    void TheCodePageOfTipsIsChosenFromTheList()
    {
        auto *box = Child<QComboBox>("CB_CodePage");
        // The automatic code page is named inside the first entry, and that entry stays selected.
        m_page->SetAutomaticCodePage("windows-1251");
        QCOMPARE(box->itemText(0), QStringLiteral("Automatic (windows-1251)"));
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(box->findText("windows-1252") > 0);
        // The list keeps the East Asian code pages after the windows ones.
        QVERIFY(box->findText("Shift_JIS") > box->findText("windows-1252")); // East Asian ones last
        QSignalSpy changed(m_page.get(), &TSetupPage::TipCodePageChanged);
        QSignalSpy edited(m_page.get(), &TSetupPage::ValuesEdited);

        box->setFocus();
        // One step down from Automatic selects windows-1250, and a change by the keyboard raises
        // both TipCodePageChanged and ValuesEdited.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(m_page->Values().TipCodePage, QByteArray("windows-1250"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(edited.count(), 1);
        QTest::keyClick(box, Qt::Key_Up);
        // Automatic is stored as an empty code page name.
        QCOMPARE(m_page->Values().TipCodePage, QByteArray()); // Automatic
        QCOMPARE(changed.count(), 2);

        // Set by the program: shown, no signal; a name the list does not hold shows as Automatic.
        m_page->SetValue(&SetupValues::TipCodePage, "Shift_JIS");
        QCOMPARE(box->currentText(), QStringLiteral("Shift_JIS"));
        // A name not in the list falls back to entry 0 and, like every value set by the program,
        // raises no signal.
        m_page->SetValue(&SetupValues::TipCodePage, "no-such-page");
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(changed.count(), 2);
    }

    // The four rows cover both starting states of autostart, with and without a click, and expect
    // CB_Minimized to be enabled exactly when autostart ends up on.
    void MinimizedFollowsAutoStart_data()
    {
        QTest::addColumn<bool>("autoStartBefore");
        QTest::addColumn<bool>("click");
        QTest::addColumn<bool>("minimizedEnabled");
        QTest::newRow("loaded without autostart: disabled") << false << false << false;
        QTest::newRow("loaded with autostart: enabled") << true << false << true;
        QTest::newRow("checking autostart enables it") << false << true << true;
        QTest::newRow("unchecking autostart disables it") << true << true << false;
    }
    void MinimizedFollowsAutoStart()
    {
        QFETCH(bool, autoStartBefore);
        QFETCH(bool, click);
        QFETCH(bool, minimizedEnabled);
        // Set before the spy is created, so that only the click can be counted.
        m_page->SetValue(&SetupValues::AutoStart, autoStartBefore);
        QSignalSpy autoStart(m_page.get(), &TSetupPage::AutoStartChanged);
        if (click)
            Click("CB_AutoStart");
        QCOMPARE(Child<TZorCheck>("CB_Minimized")->isEnabled(), minimizedEnabled);
        // In every row the final autostart value equals the expected enabled state, so one column
        // serves both checks.
        QCOMPARE(m_page->Values().AutoStart, minimizedEnabled);
        QCOMPARE(autoStart.count(), click ? 1 : 0);
        if (click)
            QCOMPARE(autoStart.at(0).at(0).toBool(), minimizedEnabled);
    }

    void CustomColour_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("clBack");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QColor>("text"); // Auto
        // On cancel the paper stays white, the selector goes back to entry 0 and no colour signal
        // is raised.
        QTest::newRow("cancelling the dialog changes nothing") << true << 0xFFFFFF << 0 << QColor(Qt::black);
        // 0x123456 on screen is stored with red in the low byte; Auto text reads on it in white.
        QTest::newRow("a chosen colour becomes the background")
            << false << 0x563412 << CustomColourEntry << QColor(Qt::white);
    }
    void CustomColour()
    {
        QFETCH(bool, cancel);
        QFETCH(int, clBack);
        QFETCH(int, entry);
        QFETCH(QColor, text);
        TipEditor editor(m_messages);
        // The editor is coloured once from the starting values, then again on each
        // EditorColoursChanged through the connection below.
        ApplyEditorColours(editor, nullptr, m_page->Values());
        connect(m_page.get(), &TSetupPage::EditorColoursChanged, &editor,
                [this, &editor] { ApplyEditorColours(editor, nullptr, m_page->Values()); });
        std::vector<Rgb> asked;
        // The replacement dialog records the colour it is opened with and either cancels or
        // returns 0x123456.
        m_page->SetColourDialog([&asked, cancel](Rgb initial, QWidget *) -> std::optional<Rgb> {
            asked.push_back(initial);
            if (cancel)
                return std::nullopt;
            return 0x123456;
        });
        QSignalSpy colours(m_page.get(), &TSetupPage::EditorColoursChanged);

        auto *selector = Child<TColorSelector>("AColorBack");
        selector->setFocus();
        // Choosing Custom opens the dialog once, starting from the current paper, white.
        QTest::keyClick(selector, Qt::Key_End); // the last entry, Custom
        QCOMPARE(asked, std::vector<Rgb>{0xFFFFFF});
        QCOMPARE(m_page->Values().ClBack, clBack);
        // The text value stays 0 in both rows; only the paper changes.
        QCOMPARE(m_page->Values().ClText, 0);
        QCOMPARE(selector->currentIndex(), entry);
        QCOMPARE(colours.count(), cancel ? 0 : 1);
        // FromStoredColour turns the stored value back into the screen colour the editor should
        // show.
        QCOMPARE(editor.Look().Background, QColor(FromStoredColour(clBack)));
        QCOMPARE(editor.Look().Text, text);
    }

    void AutoTextFollowsThePaperAndChosenBlackStays()
    {
        TipEditor editor(m_messages);
        connect(m_page.get(), &TSetupPage::EditorColoursChanged, &editor,
                [this, &editor] { ApplyEditorColours(editor, nullptr, m_page->Values()); });
        auto *back = Child<TColorSelector>("AColorBack");
        back->setFocus();
        // Each Down moves one palette entry and applies it at once, so the paper is #333333 after
        // eight steps.
        for (int entry = 0; entry < 8; ++entry) // down to #333333
            QTest::keyClick(back, Qt::Key_Down);
        QCOMPARE(back->Colour(), Rgb(0x333333));
        // The text value is still Auto, which on this paper gives white in the editor.
        QCOMPARE(m_page->Values().ClText, StoredAutoText);
        QCOMPARE(editor.Look().Text, QColor(Qt::white));

        auto *text = Child<TColorSelector>("AColorText");
        text->setFocus();
        // One step down from Auto picks the palette's black, which is stored as StoredBlackText
        // rather than as Auto.
        QTest::keyClick(text, Qt::Key_Down); // the palette's black
        QCOMPARE(m_page->Values().ClText, StoredBlackText);
        QCOMPARE(editor.Look().Text, QColor(Qt::black));

        // Read back, the choice shows as black, not as Auto.
        const SetupValues chosen = m_page->Values();
        // Loading the defaults first means the next SetValues has to move the selector off Auto.
        m_page->SetValues(SetupValues());
        QCOMPARE(text->currentIndex(), AutoColourEntry);
        m_page->SetValues(chosen);
        // Entry 1 is black, so the stored black is shown as a chosen colour and not as Auto.
        QCOMPARE(text->currentIndex(), 1);
    }

    void RightMarginLine_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<QColor>("margin");
        // Hidden, the margin line takes the new background 0x123456 and disappears into it.
        QTest::newRow("hidden, it follows the new background") << true << QColor(0x12, 0x34, 0x56);
        // Shown, the line keeps #E2E2E2 whatever the background.
        QTest::newRow("shown, it keeps its grey") << false << QColor(0xE2, 0xE2, 0xE2);
    }
    // The image viewer gets the new background in both rows.
    void RightMarginLine()
    {
        QFETCH(bool, hide);
        QFETCH(QColor, margin);
        TipEditor editor(m_messages);
        ImageViewer viewer;
        connect(m_page.get(), &TSetupPage::EditorColoursChanged, &editor,
                [this, &editor, &viewer] { ApplyEditorColours(editor, &viewer, m_page->Values()); });
        m_page->SetColourDialog([](Rgb, QWidget *) -> std::optional<Rgb> { return 0x123456; });
        // Clicked before the colour change, so that the change is applied with the margin already
        // hidden.
        if (hide)
            Click("CB_HideRightMargin");
        QCOMPARE(m_page->Values().HideRightMargin, hide);

        auto *selector = Child<TColorSelector>("AColorBack");
        selector->setFocus();
        QTest::keyClick(selector, Qt::Key_End);
        QCOMPARE(editor.edgeColor(), margin);
        QCOMPARE(viewer.BackgroundColour(), QColor(0x12, 0x34, 0x56));
    }

    void FontSizeKeepsTheSelectorHeight_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("size 20") << 20;
        // Both ends of the allowed range are tried as well as a size inside it.
        QTest::newRow("the largest size") << MaximumFontSize;
        QTest::newRow("the smallest size") << MinimumFontSize;
    }
    void FontSizeKeepsTheSelectorHeight()
    {
        QFETCH(int, size);
        // The page has to be shown and exposed before the selector's height comes from a real
        // layout.
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        QSignalSpy font(m_page.get(), &TSetupPage::EditorFontChanged);
        auto *spin = Child<QSpinBox>("ASpinEdit1");
        spin->setFocus();
        // Selecting first makes the typed digits replace the current size instead of being added
        // to it.
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(size));
        // Each keystroke may raise EditorFontChanged, so only at least one signal is required.
        QVERIFY(font.count() >= 1);
        QCOMPARE(m_page->Values().FSize, size);
        auto *selector = Child<QFontComboBox>("AFontSelector1");
        QCOMPARE(selector->font().pointSize(), size);
        // The layout is activated so that the height reflects the new font before it is compared.
        m_page->layout()->activate();
        // Whatever the point size, the font selector keeps its fixed height.
        QCOMPARE(selector->height(), TSetupPage::FontSelectorHeight);
    }

    // An empty root means local mode, where the folders come from the data folder instead.
    void ArchiveMode_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shownPath");
        QTest::addColumn<QString>("root"); // empty: the data folder
        QTest::newRow("remote mode takes the folders from the remote path")
            << Remote("share") << "RB_Net" << Remote("share") << Remote("share");
        // An empty remote path is shown and stored as "?", and the folders are then built from
        // "?".
        QTest::newRow("an empty remote path becomes ?") << ""
                                                        << "RB_Net"
                                                        << "?"
                                                        << "?";
        QTest::newRow("local mode takes the folders from the data folder")
            << Remote("share") << "RB_Local" << Remote("share") << "";
    }
    void ArchiveMode()
    {
        QFETCH(QString, path);
        QFETCH(QString, button);
        QFETCH(QString, shownPath);
        QFETCH(QString, root);
        // Start in the other mode, so that the click is a change.
        m_page->SetValues(ArchiveValues(path, button != "RB_Local"));
        QSignalSpy changed(m_page.get(), &TSetupPage::ArchivePathsChanged);
        Click(qPrintable(button));

        // The expected folders are the root with SNV.Tips/, SNV.Templates/ and SNV.Syntax/ added,
        // for example Remote("share") + "SNV.Tips/".
        const bool local = root.isEmpty();
        const QString folder = local ? m_paths.DataFolder : root;
        // The click is a change of mode, so ArchivePathsChanged is raised exactly once.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_page->Values().Local, local);
        QCOMPARE(m_page->Values().Path, shownPath);
        QCOMPARE(Child<QLineEdit>("E_Net")->text(), shownPath);
        QCOMPARE(m_paths.TipsFolder, folder + "SNV.Tips/");
        QCOMPARE(m_paths.TemplatesFolder, folder + "SNV.Templates/");
        QCOMPARE(m_paths.SyntaxFolder, folder + "SNV.Syntax/");
        // The remote path field and its browse button are only usable in remote mode.
        QCOMPARE(Child<QLineEdit>("E_Net")->isEnabled(), !local);
        QCOMPARE(Child<QPushButton>("B_Net")->isEnabled(), !local);
    }

    void RemoteFolderCheck_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("fallsBack");
        // An empty path, a path without SNV.Tips and a path with it cover remote mode; a local row
        // shows the check is skipped.
        QTest::newRow("an empty remote path warns and falls back to local") << false << "" << true;
        QTest::newRow("a remote path without a tips folder warns and falls back") << false << Remote("nowhere") << true;
        QTest::newRow("a remote tips folder that exists stays in use") << false << Remote("remote") << false;
        QTest::newRow("local mode checks nothing") << true << "" << false;
    }
    void RemoteFolderCheck()
    {
        QFETCH(bool, local);
        QFETCH(QString, path);
        QFETCH(bool, fallsBack);
        // Only the "remote" folder gets an SNV.Tips folder, so only the third row finds one.
        QVERIFY(QDir().mkpath(Remote("remote") + "SNV.Tips"));
        m_page->SetValues(ArchiveValues(path, local));
        // The paths are recomputed from the loaded values first, so the check starts from folders
        // that match them.
        m_page->RecomputeArchivePaths();
        // The fallback must leave the stored remote path as it was.
        const QString shownPath = m_page->Values().Path;
        QSignalSpy changed(m_page.get(), &TSetupPage::ArchivePathsChanged);

        // CheckRemoteTipsFolder returns true when it had to fall back to local mode.
        QCOMPARE(m_page->CheckRemoteTipsFolder(), fallsBack);
        // A fallback shows exactly one warning and raises one ArchivePathsChanged; otherwise
        // neither happens.
        QCOMPARE(int(m_prompts.TaskDialogs.size()), fallsBack ? 1 : 0);
        QCOMPARE(changed.count(), fallsBack ? 1 : 0);
        if (!fallsBack)
            return;
        const TaskDialogRequest &warning = m_prompts.TaskDialogs.front();
        QCOMPARE(warning.Icon, TaskDialogIcon::Warning);
        QCOMPARE(warning.Instruction, QStringLiteral("Warning"));
        QCOMPARE(warning.Content, QStringLiteral("Remote Tips directory not found! Switch to Local Tips directory."));
        QCOMPARE(warning.Buttons, QStringList{"OK"});
        QVERIFY(m_page->Values().Local);
        QVERIFY(Child<QRadioButton>("RB_Local")->isChecked());
        QVERIFY(!Child<QLineEdit>("E_Net")->isEnabled());
        QVERIFY(!Child<QPushButton>("B_Net")->isEnabled());
        // After the fallback the tips folder comes from the data folder.
        QCOMPARE(m_paths.TipsFolder, m_paths.DataFolder + "SNV.Tips/");
        QCOMPARE(m_page->Values().Path, shownPath);
    }

    void BrowseForTheRemoteFolder_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("path");
        // Picking a folder named SNV.Tips makes its parent the remote path.
        QTest::newRow("a folder named SNV.Tips makes its parent the remote path")
            << Remote("remote") + "SNV.Tips/" << Remote("remote");
        // A lowercase snv.tips is not accepted, so the path stays at the old folder.
        QTest::newRow("the name is compared with regard to case") << Remote("remote") + "snv.tips/" << Remote("old");
        // An empty answer stands for a cancelled folder dialog.
        QTest::newRow("cancelling changes nothing") << "" << Remote("old");
    }
    void BrowseForTheRemoteFolder()
    {
        QFETCH(QString, picked);
        QFETCH(QString, path);
        // The old folder is given an SNV.Tips folder so that its paths are valid before browsing.
        QVERIFY(QDir().mkpath(Remote("old") + "SNV.Tips"));
        m_page->SetValues(ArchiveValues(Remote("old"), false));
        m_page->RecomputeArchivePaths();
        // The queued answer is returned by the next folder request the page makes.
        m_prompts.AnswerFolder(picked);

        // The browse button asks for one folder, with the title below, starting at the current
        // remote path.
        Click("B_Net");
        QCOMPARE(int(m_prompts.FolderRequests.size()), 1);
        QCOMPARE(m_prompts.FolderRequests.front().Title, QStringLiteral("Select \"SNV.Tips\" folder:"));
        QCOMPARE(m_prompts.FolderRequests.front().StartFolder, Remote("old"));
        QCOMPARE(m_page->Values().Path, path);
        QCOMPARE(Child<QLineEdit>("E_Net")->text(), path);
        // The recomputed folders follow the path that was kept or newly taken.
        QCOMPARE(m_paths.TipsFolder, path + "SNV.Tips/");
        QCOMPARE(m_paths.TemplatesFolder, path + "SNV.Templates/");
    }

    void DotSubstitute_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("dot");
        QTest::addColumn<int>("caret");
        // The field starts with "_"; each row types one character after it.
        QTest::newRow("a dot disappears and the caret stays") << "."
                                                              << "_" << 1;
        QTest::newRow("a forbidden character disappears") << "*"
                                                          << "_" << 1;
        QTest::newRow("a blank at the end disappears") << " "
                                                       << "_" << 1;
        QTest::newRow("another character is kept") << "x"
                                                   << "_x" << 2;
    }
    void DotSubstitute()
    {
        QFETCH(QString, typed);
        QFETCH(QString, dot);
        QFETCH(int, caret);
        auto *field = Child<QLineEdit>("E_Dot");
        field->setFocus();
        // end(false) moves the caret to the end without selecting, so the typed character is added
        // after "_" rather than replacing it.
        field->end(false);
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), dot);
        // When a character is dropped the caret stays where it was, at 1.
        QCOMPARE(field->cursorPosition(), caret);
        QCOMPARE(m_page->Values().Dot, dot);
    }

    void LoadedValuesAreBroughtIntoRange_data()
    {
        QTest::addColumn<int>("skins");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<QString>("dot");
        QTest::addColumn<int>("shownSkins");
        QTest::addColumn<int>("shownFontSize");
        QTest::addColumn<QString>("shownDot");
        // Skin 9 is beyond the list, so the combo selects nothing and the value read back is -1.
        QTest::newRow("a skin beyond the list selects nothing") << 9 << 10 << "_" << -1 << 10 << "_";
        QTest::newRow("a huge font size is cut to the largest") << 0 << 200 << "_" << 0 << MaximumFontSize << "_";
        QTest::newRow("a font size of 0 becomes the smallest") << 0 << 0 << "_" << 0 << MinimumFontSize << "_";
        // Dots are removed from a loaded substitute, so "a.b" becomes "ab".
        QTest::newRow("a dot substitute holding a dot is cleaned") << 0 << 10 << "a.b" << 0 << 10 << "ab";
    }
    void LoadedValuesAreBroughtIntoRange()
    {
        QFETCH(int, skins);
        QFETCH(int, fontSize);
        QFETCH(QString, dot);
        QFETCH(int, shownSkins);
        QFETCH(int, shownFontSize);
        QFETCH(QString, shownDot);
        SetupValues values;
        values.Skins = skins;
        values.FSize = fontSize;
        values.Dot = dot;
        // SetValues brings each value into range, and Values returns the corrected values, not the
        // ones loaded.
        m_page->SetValues(values);
        QCOMPARE(m_page->Values().Skins, shownSkins);
        QCOMPARE(Child<QComboBox>("CB_Skins")->currentIndex(), shownSkins);
        QCOMPARE(m_page->Values().FSize, shownFontSize);
        QCOMPARE(m_page->Values().Dot, shownDot);
    }

    void TheKeyboardReachesAndTogglesEveryCheckBox()
    {
        // With autostart on, CB_Minimized is enabled and so takes part in the Tab order.
        m_page->SetValue(&SetupValues::AutoStart, true); // CB_Minimized takes the focus only while it is enabled
        m_page->show();
        m_page->activateWindow();
        // The window must be active, or setFocus and the key clicks would not move the focus.
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        Child("L_Lang")->setFocus();

        QStringList stops;
        QList<TZorCheck *> checks;
        // Tab is pressed up to 100 times, stopping once the focus comes back to the first recorded
        // stop, so one full round is recorded.
        for (int i = 0; i < 100 && (stops.isEmpty() || stops.first() != QApplication::focusWidget()->objectName());
             ++i) {
            QWidget *focused = QApplication::focusWidget();
            // Widgets without an object name take a Tab but leave no stop in the list.
            if (!focused->objectName().isEmpty())
                stops.append(focused->objectName());
            // For a check box, the image with focus is kept so the one after Tab can be compared
            // with it.
            if (auto *check = qobject_cast<TZorCheck *>(focused)) {
                checks.append(check);
                // The caption shows the focus: the box looks different once Tab has left it.
                const QImage withFocus = check->grab().toImage();
                QTest::keyClick(focused, Qt::Key_Tab);
                QVERIFY2(check->grab().toImage() != withFocus, qPrintable(check->objectName()));
                // The Tab has already been pressed for this check box, so the loop goes straight
                // to the next stop.
                continue;
            }
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        // The expected order is the full Tab round starting at L_Lang.
        QCOMPARE(stops,
                 (QStringList{
                     "L_Lang",   "CB_Skins",    "AColorBack",         "AColorText",   "AFontSelector1", "ASpinEdit1",
                     "CB_Tips",  "CB_CodePage", "E_Developer",        "RB_Local",     "CB_History",     "E_Remote",
                     "L_Check",  "CB_Check",    "CB_TxtSyntax",       "CB_AutoStart", "CB_Minimized",   "CB_Minimize",
                     "CB_Close", "E_Dot",       "CB_HideRightMargin", "CB_HotKey",    "CB_Ctrl",        "CB_Alt",
                     "CB_Shift", "CB_Win",      "E_Shortcut",         "CB_CreateLOG"}));

        // Backwards, so that CB_Minimized is toggled while CB_AutoStart still enables it.
        std::reverse(checks.begin(), checks.end());
        for (TZorCheck *check : checks) {
            // TabFocusReason gives the box focus as the keyboard would.
            check->setFocus(Qt::TabFocusReason);
            const bool before = check->isChecked();
            QSignalSpy clicked(check, &TZorCheck::clicked);
            QSignalSpy edited(m_page.get(), &TSetupPage::ValuesEdited);
            // Space toggles the focused box, raising clicked once and at least one ValuesEdited.
            QTest::keyClick(check, Qt::Key_Space);
            QVERIFY2(check->isChecked() != before, qPrintable(check->objectName()));
            QCOMPARE(clicked.count(), 1);
            QVERIFY2(edited.count() >= 1, qPrintable(check->objectName()));
        }
        const SetupValues defaults;
        QCOMPARE(m_page->Values().RememberTip, !defaults.RememberTip);
        // Each of Ctrl, Alt, Shift and Win was toggled once, which flips all four bits of the
        // default.
        QCOMPARE(m_page->Values().ShortcutB, defaults.ShortcutB ^ (HotKeyCtrl | HotKeyAlt | HotKeyShift | HotKeyWin));
    }

    void CaptionsSpeakOfThisSystem()
    {
        // Captions must not name Windows or Win, speak of a tray bar in any case, or contain a
        // backslash.
        static const QRegularExpression otherSystem(QStringLiteral(R"(\bWindows\b|\bWin\b|(?i:tray bar)|\\)"));
        QStringList captions;
        for (const QAbstractButton *button : m_page->findChildren<QAbstractButton *>())
            captions.append(button->text());
        for (const QLabel *label : m_page->findChildren<QLabel *>())
            captions.append(label->text());
        // Two captions known to be on the page must be found, so the check cannot pass on an empty
        // list.
        QVERIFY(captions.contains("Start at login") && captions.contains("Super"));
        for (const QString &caption : captions)
            QVERIFY2(!otherSystem.match(caption).hasMatch(), qPrintable(caption));
    }

    void LinksLightTheirFrameWhilePressed_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("frame");
        // Each link label has its own frame: L_Check lights Shape1 and L_Lang lights Shape3.
        QTest::newRow("Do Check Now!") << "L_Check"
                                       << "Shape1";
        QTest::newRow("the language") << "L_Lang"
                                      << "Shape3";
    }
    void LinksLightTheirFrameWhilePressed()
    {
        QFETCH(QString, link);
        QFETCH(QString, frame);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        QSignalSpy checkNow(m_page.get(), &TSetupPage::CheckNowRequested);
        QSignalSpy language(m_page.get(), &TSetupPage::LanguageRequested);
        auto *label = Child(qPrintable(link));
        auto *shape = Child<TShape>(qPrintable(frame));
        const QColor blue(0x00, 0x80, 0xC0);

        // While the link is pressed its frame turns yellow and every other frame stays blue.
        QTest::mousePress(label, Qt::LeftButton);
        QCOMPARE(shape->PenColor(), QColor(Qt::yellow));
        for (auto *other : m_page->findChildren<TShape *>()) {
            if (other != shape)
                QCOMPARE(other->PenColor(), blue);
        }
        // On release the frame turns blue again and only the request belonging to this link is
        // raised.
        QTest::mouseRelease(label, Qt::LeftButton);
        QCOMPARE(shape->PenColor(), blue);
        QCOMPARE(checkNow.count(), link == "L_Check" ? 1 : 0);
        QCOMPARE(language.count(), link == "L_Lang" ? 1 : 0);
    }
};

// QTEST_MAIN provides the application object for the widgets and runs every private slot.
QTEST_MAIN(SetupPageTest)
#include "SetupPageTest.moc"
