/*
 * Checks each language file shipped in the source tree's data folder against the real windows the
 * program builds. Rows come from ListLanguages on that folder, and initTestCase copies the files
 * into a temporary bin/SNV.Lng folder, which MainWindowRun points the program at. One test cuts
 * each component line with CutComponentLine and matches it to a window by name. It then checks the
 * line's path with PathFault and applies it with ApplyComponentLine. The window tests compare the
 * text each addressed component shows with the line's value, so a program step that overwrites a
 * translated text fails. Another test requires every file to name the same component keys as
 * English, in the same order.
 */
#include "about/widgets/AboutFrm.h"
#include "app/Settings.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/TrayIcon.h"
#include "archive/ArchivePaths.h"
#include "dialogs/widgets/DialogFrm.h"
#include "localization/LanguageFile.h"
#include "localization/LanguageList.h"
#include "localization/LanguageState.h"
#include "localization/MessageTable.h"
#include "localization/widgets/LangFrm.h"
#include "localization/widgets/WindowLanguage.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// SNV_SOURCE_DIR is a compile-time literal pasted in front, so files are read from the source
// tree, not the temporary copy. The trailing slash lets callers append a file name directly.
const QString ShippedFolder = QStringLiteral(SNV_SOURCE_DIR "/data/SNV.Lng/");
// CutComponentLine tries these windows in this order, and the first that takes a line wins. Once
// lowercased, the names match the keys of the windows table in
// EveryLineAddressesAComponentOrAMessage.
const QStringList OtherWindows = {QStringLiteral("LangForm"), QStringLiteral("AboutForm"),
                                  QStringLiteral("DialogForm")};

// Each name is also the file's base name, since FileLines and initTestCase append .lng to it.
QStringList ShippedLanguages()
{
    QStringList names;
    for (const LanguageEntry &language : ListLanguages(ShippedFolder))
        names.append(language.Name);
    return names;
}

QStringList FileLines(const QString &language)
{
    QStringList lines;
    // A file that cannot be read only warns and yields no lines, so it finds no faults in the
    // first test but fails the non-empty checks of the window tests.
    if (!LoadLanguageLines(ShippedFolder + language + QStringLiteral(".lng"), lines))
        qWarning() << "cannot read" << language;
    return lines;
}

// The window a component line belongs to, cut by that window's own rules; nothing for a line no window takes.
std::optional<ComponentLine> CutComponentLine(const QString &line)
{
    // MainWindowComponentLines may cut the line for some window other than the main one, so its
    // result counts only when its window is MainWindowName, compared without case.
    const QList<ComponentLine> main = MainWindowComponentLines({line});
    if (!main.isEmpty() && main.first().Window.compare(MainWindowName, Qt::CaseInsensitive) == 0)
        return main.first();
    // Otherwise each other window cuts the line by its own rules, and a line several windows
    // accept goes to the first in OtherWindows.
    for (const QString &window : OtherWindows) {
        const QList<ComponentLine> other = WindowComponentLines({line}, window);
        if (!other.isEmpty())
            return other.first();
    }
    return std::nullopt;
}

// What a line addresses, the same for every file whatever the case of the names.
QString LineKey(const ComponentLine &line)
{
    // Example: window MainForm, path {Menu1, Exit1} and property Caption give
    // mainform.menu1.exit1.caption, so Caption and caption are one key.
    return (QStringList{line.Window} + line.Path + QStringList{line.Property}).join(QLatin1Char('.')).toLower();
}

int CountNamed(const QObject *owner, const QString &name)
{
    int count = 0;
    // findChildren searches recursively by default, so this counts every descendant, not only
    // direct children, and the name test ignores case like the lookups.
    for (const QObject *candidate : owner->findChildren<QObject *>())
        count += candidate->objectName().compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return count;
}

// A fault of the line's component path: a name that none or several components below the previous one answer to,
// so that the line does nothing or may reach another component than the one meant. Empty when the path is sound.
QString PathFault(const QObject *window, const ComponentLine &line)
{
    const QObject *component = window;
    for (const QString &name : line.Path) {
        // Each step counts among all descendants of the component reached so far. A count of zero
        // or above one stops the walk at that name; two descendants named Edit1 give: 2 components
        // named "Edit1".
        const int count = CountNamed(component, name);
        if (count != 1)
            return QStringLiteral("%1 components named \"%2\"").arg(count).arg(name);
        // Only after the name proved unique does the walk descend, so the next name is counted
        // under this component alone.
        component = FindComponent(component, name);
    }
    return {};
}

// The text a property shows now, as the applying code would have set it.
QString ShownText(const QObject *component, const QString &property)
{
    const auto *widget = qobject_cast<const QWidget *>(component);
    const auto *action = qobject_cast<const QAction *>(component);
    const auto *edit = qobject_cast<const QLineEdit *>(component);
    const auto *combo = qobject_cast<const QComboBox *>(component);
    // The branches are tried in order: caption on any object, hint on an action or widget, text
    // only on a line edit or combo box. A numeric property is read as a combo item index.
    // QLineEdit and QComboBox are widgets too, so the widget cast also succeeds for them.
    if (property.compare(QLatin1String("caption"), Qt::CaseInsensitive) == 0)
        return ComponentCaption(component);
    if (property.compare(QLatin1String("hint"), Qt::CaseInsensitive) == 0 && (action || widget))
        return action ? action->toolTip() : widget->toolTip();
    if (property.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0 && (edit || combo))
        return edit ? edit->text() : combo->currentText();
    // A property DecimalNumber reads as a number, such as 2, gives that combo item's text.
    // itemText returns an empty string for an index past the last item.
    if (const std::optional<int> item = DecimalNumber(property); item && combo)
        return combo->itemText(*item);
    // This text is kept as the shown text, so the fault message names the property that had no
    // reader.
    return QStringLiteral("no property \"%1\"").arg(property);
}

// A shown text without what the program adds to a value: the blanks around tab captions, line breaks in long captions.
QString Unpadded(const QString &text)
{
    // Line breaks are removed outright rather than turned into blanks, and then TrimBlanks strips
    // the ends; " Save\nall " compares as "Saveall".
    return TrimBlanks(QString(text).remove(QLatin1Char('\n')));
}

QObject *Addressed(QObject *window, const ComponentLine &line)
{
    QObject *component = window;
    // Unlike PathFault this counts nothing and follows FindComponent's choice at each step. Once a
    // name is not found, the result stays null for the rest of the path.
    for (const QString &name : line.Path)
        component = component ? FindComponent(component, name) : nullptr;
    return component;
}

// The lines whose value the window does not show, each saying what it shows instead.
QStringList NotShown(QObject *window, const QList<ComponentLine> &lines)
{
    QStringList faults;
    for (const ComponentLine &line : lines) {
        // The window is left out of the fault text, since every line passed here belongs to the
        // one window given.
        const QString where = (line.Path + QStringList{line.Property}).join(QLatin1Char('.'));
        const QObject *component = Addressed(window, line);
        const QString shown = component ? ShownText(component, line.Property) : QStringLiteral("no component");
        // Only the shown side is unpadded; the line's value is compared exactly as the file gives
        // it.
        if (Unpadded(shown) != line.Value)
            faults.append(QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(where, shown, line.Value));
    }
    return faults;
}

// The value a language file gives a main-window component's property.
QString MainWindowValue(const QStringList &lines, const QString &component, const QString &property)
{
    QString value;
    for (const ComponentLine &line : MainWindowComponentLines(lines)) {
        // The path must be exactly the one component name and the property must match with case.
        // When several lines match the last wins, and no match leaves an empty string.
        if (line.Path == QStringList{component} && line.Property == property)
            value = line.Value;
    }
    return value;
}

// The main window as the program starts it with a stored language, on a language folder holding the shipped files.
struct MainWindowRun
{
    ArchivePaths Paths;
    Settings Values;
    MessageTable Messages;
    // Form is declared last, so it is destroyed before the members handed to its constructor,
    // among them this store, which it receives by dereference.
    std::unique_ptr<QSettings> Store;
    std::unique_ptr<TMainForm> Form;

    MainWindowRun(const QTemporaryDir &dir, const QString &language)
    {
        Store = std::make_unique<QSettings>(dir.filePath(QStringLiteral("store.conf")), QSettings::IniFormat);
        // Clearing drops whatever an earlier row wrote to the same file in the shared temporary
        // folder, so only this row's language is stored.
        Store->clear();
        Store->setValue(QStringLiteral("Language"), language); // a stored language opens no first-start window
        Store->sync();
        // The program is placed at bin/SNV inside the temporary folder, beside the SNV.Lng folder
        // initTestCase filled, and its data/ folder is passed with a trailing slash.
        Paths =
            ComputeStartupPaths(dir.filePath(QStringLiteral("bin/SNV")), dir.filePath(QStringLiteral("data")) + "/");
        // The window is built only after the store is synced, so the stored language is already
        // there when it starts.
        Form = std::make_unique<TMainForm>(Paths, Values, *Store, Messages, QStringList{QStringLiteral("SNV")});
    }
};

} // namespace

// The component lines of the language files that ship with the program, against the real windows.
class ShippedLanguageLinesTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // One row per shipped language, named after it, so a failure names the file.
    void LanguageRows()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : ShippedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }

private slots:
    void initTestCase()
    {
        // A failure here makes QtTest skip every test function, since all rows depend on the
        // copied folder.
        QVERIFY(m_dir.isValid());
        const QString folder = m_dir.filePath(QStringLiteral("bin/SNV.Lng/"));
        QVERIFY(QDir().mkpath(folder));
        for (const QString &language : ShippedLanguages())
            QVERIFY(QFile::copy(ShippedFolder + language + ".lng", folder + language + ".lng"));
        // Pinning the count at six makes a missing or extra file fail here rather than quietly
        // changing the rows.
        QCOMPARE(ShippedLanguages().size(), 6);
    }

    void EveryLineAddressesAComponentOrAMessage_data() { LanguageRows(); }
    void EveryLineAddressesAComponentOrAMessage()
    {
        QFETCH(QString, language);
        // The main window starts in English whatever the row, because this test only checks that
        // each line reaches a component and a settable property.
        MainWindowRun main(m_dir, QStringLiteral("English"));
        LanguageState state;
        state.LanguageFolder = ShippedFolder;
        state.CurrentLanguage = QStringLiteral("English");
        MessageTable messages;
        QList<QPixmap> flags;
        // The other windows get an English state, no flags and empty setups, only so that their
        // components exist to be addressed.
        TLangForm langForm(state, messages, flags, {});
        TAboutForm aboutForm(messages, AboutFormSetup{});
        TDialogForm dialogForm(messages, {});
        // Keys are lowercased window names to match the lookup by line->Window.toLower(), so a
        // file may write a window name in any case.
        const QHash<QString, QObject *> windows = {{QStringLiteral("mainform"), main.Form.get()},
                                                   {QStringLiteral("langform"), &langForm},
                                                   {QStringLiteral("aboutform"), &aboutForm},
                                                   {QStringLiteral("dialogform"), &dialogForm}};

        QStringList faults;
        const QStringList lines = FileLines(language);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &text = lines.at(i);
            const auto fault = [&](const QString &why) {
                // Faults read as language.lng:number: text (reason), with lines counted from 1.
                faults.append(QStringLiteral("%1.lng:%2: %3 (%4)").arg(language).arg(i + 1).arg(text, why));
            };
            switch (ClassifyLanguageLine(text)) {
            case LanguageLineKind::Message: {
                const std::optional<MessageLine> message = ParseMessageLine(text);
                // A message line must parse and carry a number from 1 to MessageTable::Count
                // inclusive, so 0 or Count + 1 is a fault.
                if (!message || message->Number < 1 || message->Number > MessageTable::Count)
                    fault(QStringLiteral("no message number from 1 to %1").arg(MessageTable::Count));
                break;
            }
            case LanguageLineKind::Component: {
                const std::optional<ComponentLine> line = CutComponentLine(text);
                // The encoding check comes before the window check, so a line with a replacement
                // character is reported for that even when no window takes it.
                if (text.contains(QChar::ReplacementCharacter)) {
                    fault(QStringLiteral("a character the file's encoding does not hold"));
                    break;
                }
                if (!line) {
                    fault(QStringLiteral("no window takes this line"));
                    break;
                }
                QObject *window = windows.value(line->Window.toLower());
                // Applying runs only on a sound path, so a name that matches twice never changes a
                // component the line did not mean.
                if (const QString path = PathFault(window, *line); !path.isEmpty())
                    fault(path);
                else if (!ApplyComponentLine(window, *line))
                    fault(QStringLiteral("no settable property \"%1\"").arg(line->Property));
                break;
            }
            case LanguageLineKind::Comment:
            case LanguageLineKind::Ignored:
                break;
            }
        }
        // Faults are gathered across the whole file before failing, so one run lists every bad
        // line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Texts a file does not name keep the previous language's, so every file names what any file translates.
    void EveryFileNamesTheSameTexts()
    {
        // QMap keeps languages sorted by name, which sets the order the files are compared in.
        // English is among them and is compared with itself.
        QMap<QString, QStringList> keysByLanguage;
        for (const QString &language : ShippedLanguages()) {
            for (const QString &text : FileLines(language)) {
                if (ClassifyLanguageLine(text) != LanguageLineKind::Component)
                    continue;
                // Lines no window takes add no key here, since the first test reports them.
                if (const std::optional<ComponentLine> line = CutComponentLine(text))
                    keysByLanguage[language].append(LineKey(*line));
            }
        }
        const QStringList english = keysByLanguage.value(QStringLiteral("English"));
        // A nearly empty English file would let nearly empty files pass, so English must yield
        // more than 50 keys.
        QVERIFY(english.size() > 50);
        for (auto it = keysByLanguage.cbegin(); it != keysByLanguage.cend(); ++it) {
            const QSet<QString> keys(it.value().cbegin(), it.value().cend());
            const QSet<QString> englishKeys(english.cbegin(), english.cend());
            // subtract changes the set it is called on, so copies are used. missing holds English
            // keys the file lacks, and extra holds keys only the file has.
            const QStringList missing = QSet<QString>(englishKeys).subtract(keys).values();
            const QStringList extra = QSet<QString>(keys).subtract(englishKeys).values();
            QVERIFY2(missing.isEmpty() && extra.isEmpty(),
                     qPrintable(QStringLiteral("%1 lacks %2 and has %3 beyond English")
                                    .arg(it.key(), missing.join(QLatin1Char(' ')), extra.join(QLatin1Char(' ')))));
            QCOMPARE(it.value(), english); // and in the same order, so that the files read side by side
        }
    }

    // Nothing the program composes itself overwrites a line, and the main window copies the menu captions on.
    void TheMainWindowShowsEveryLine_data() { LanguageRows(); }
    void TheMainWindowShowsEveryLine()
    {
        QFETCH(QString, language);
        // Here the window starts with the row's own language, so what it shows is what that file
        // sets.
        MainWindowRun main(m_dir, language);
        TMainForm *form = main.Form.get();
        const QStringList lines = FileLines(language);
        QList<ComponentLine> menuEntries;
        QList<ComponentLine> others;
        // Lines of other windows are dropped. A line whose addressed component is an action joins
        // the menu entries, and every other line joins the others, including one whose path finds
        // nothing.
        for (const ComponentLine &line : MainWindowComponentLines(lines)) {
            if (line.Window.compare(MainWindowName, Qt::CaseInsensitive) == 0)
                (qobject_cast<QAction *>(Addressed(form, line)) ? menuEntries : others).append(line);
        }
        QVERIFY(!menuEntries.isEmpty() && !others.isEmpty());
        const QStringList othersNotShown = NotShown(form, others);
        QVERIFY2(othersNotShown.isEmpty(), qPrintable(othersNotShown.join(QLatin1Char('\n'))));

        // The tray menu's Exit2 and About1 must show the file's Exit1 and ATS_About captions in
        // full, compared without Unpadded.
        const QString exit = MainWindowValue(lines, QStringLiteral("Exit1"), QStringLiteral("caption"));
        const QString about = MainWindowValue(lines, QStringLiteral("ATS_About"), QStringLiteral("caption"));
        QVERIFY(!exit.isEmpty() && !about.isEmpty());
        const auto *tray = form->findChild<TTrayIcon *>();
        QVERIFY(tray);
        QCOMPARE(ComponentCaption(FindComponent(tray->Menu(), QStringLiteral("Exit2"))), exit);
        QCOMPARE(ComponentCaption(FindComponent(tray->Menu(), QStringLiteral("About1"))), about);

        const QStringList entriesNotShown = NotShown(form, menuEntries);
        QVERIFY2(entriesNotShown.isEmpty(), qPrintable(entriesNotShown.join(QLatin1Char('\n'))));

        // The B_Exit action takes the exit caption as both its text and its tooltip.
        const auto *exitButton = qobject_cast<QAction *>(FindComponent(form, QStringLiteral("B_Exit")));
        QVERIFY(exitButton);
        QCOMPARE(exitButton->text(), exit);
        QCOMPARE(exitButton->toolTip(), exit);
        // B_FindText and MenuFind1 must both show the FindText1 caption, and B_Cut the MenuCut1
        // caption.
        const QString find = MainWindowValue(lines, QStringLiteral("FindText1"), QStringLiteral("caption"));
        QCOMPARE(ComponentCaption(FindComponent(form, QStringLiteral("B_FindText"))), find);
        QCOMPARE(ComponentCaption(FindComponent(form, QStringLiteral("MenuFind1"))), find);
        const QString cut = MainWindowValue(lines, QStringLiteral("MenuCut1"), QStringLiteral("caption"));
        QCOMPARE(ComponentCaption(FindComponent(form, QStringLiteral("B_Cut"))), cut);
    }

    // The about window applies its lines when it is created and again when it is shown, on top of its own texts.
    void TheAboutWindowShowsEveryLine_data() { LanguageRows(); }
    void TheAboutWindowShowsEveryLine()
    {
        QFETCH(QString, language);
        LanguageState state;
        state.LanguageFolder = ShippedFolder;
        state.CurrentLanguage = language;
        MessageTable messages;
        AboutFormSetup setup;
        // This window gets an ApplyLanguage hook that applies the row's language from the source
        // folder. The lambda holds state by reference, and state is declared before the form, so
        // it outlives it.
        setup.ApplyLanguage = [&state](QWidget &window) { ApplyLanguageToWindow(&window, state); };
        TAboutForm form(messages, setup);
        // Showing the window runs the second application, so the check sees the texts after both.
        form.show();
        const QList<ComponentLine> lines = WindowComponentLines(FileLines(language), QStringLiteral("AboutForm"));
        QVERIFY(!lines.isEmpty());
        const QStringList notShown = NotShown(&form, lines);
        QVERIFY2(notShown.isEmpty(), qPrintable(notShown.join(QLatin1Char('\n'))));
        const auto *button = qobject_cast<QWidget *>(FindComponent(&form, QStringLiteral("B_Donate")));
        const auto *badge = qobject_cast<QWidget *>(FindComponent(&form, QStringLiteral("I_Donate")));
        // The I_Donate badge must carry the same tooltip as the B_Donate button.
        QCOMPARE(badge->toolTip(), button->toolTip());
        form.close();
    }
};

// QTEST_MAIN creates a QApplication when widgets are in use, which the windows here need.
QTEST_MAIN(ShippedLanguageLinesTest)
#include "ShippedLanguageLinesTest.moc"
