/*
 * Checks the rules behind the name dialog and the message boxes without building any widget. It
 * covers the tip-type, category and language vocabularies, picking a tip-type row from a file
 * extension, and trimming of typed names. It also covers the captions, visible controls and column
 * widths for each dialog mode, and the task-dialog requests built from a MessageTable. Most slots
 * are data-driven: each *_data slot adds named rows, and the matching slot fetches one row per run
 * and compares it with the functions under test. The message tests fill a fresh MessageTable with
 * only the entries the requests read.
 */
#include "dialogs/NameDialogRules.h"

#include "dialogs/SaveQuestion.h"
#include "dialogs/TaskDialog.h"
#include "localization/MessageTable.h"

#include <QTest>

// Registers DialogMode with the meta-type system so QTest::addColumn and QFETCH can carry it as a
// column value in Presentation_data.
Q_DECLARE_METATYPE(DialogMode)

class NameDialogRulesTest final : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a list with its expected size and its first and last entries, so an added,
    // dropped or reordered entry at either end fails.
    void Vocabularies_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QStringList extensions;
        QStringList descriptions;
        // Splits the tip-type table into its two columns so both can be checked with the same
        // three values as the plain name lists.
        for (const TwoColumnRow &row : TipTypeTable()) {
            extensions << row.First;
            descriptions << row.Second;
        }
        // 39 rows: 38 extensions plus the custom row, which must stay last because CustomTypeRow
        // and the no-match result of TipTypeRowForExtension point at it.
        QTest::newRow("38 tip types and Custom type last") << extensions << 39 << "ASC"
                                                           << "Custom type";
        // The description column has the same 39 entries, and the custom row adds an empty string
        // as the last one.
        QTest::newRow("Custom type has no description") << descriptions << 39 << "ASCii Text file"
                                                        << "";
        QTest::newRow("35 categories from API to XML") << StandardCategoryNames() << 35 << "API"
                                                       << "XML";
        // The language list is not sorted: Pascal is expected last, after entries that would
        // follow it alphabetically.
        QTest::newRow("29 languages with Pascal out of order at the end") << StandardLanguageNames() << 29 << "ASP.NET"
                                                                          << "Pascal";
    }
    void Vocabularies()
    {
        QFETCH(QStringList, names);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QCOMPARE(names.size(), count);
        QCOMPARE(names.first(), first);
        QCOMPARE(names.last(), last);
    }

    // Index-based checks for entries in the middle of the lists, which the first and last checks
    // in Vocabularies cannot see.
    void VocabularySpotChecks()
    {
        // Rows whose order or spelling is easy to get wrong.
        QCOMPARE(TipTypeTable()[7], (TwoColumnRow{"CBL", "CoBoL source"}));
        // Rows 32 and 33 carry the same description, so a description alone does not identify a
        // row; extension lookups compare against the First column.
        QCOMPARE(TipTypeTable()[32], (TwoColumnRow{"RESOURCES", "Symbian resources file"}));
        QCOMPARE(TipTypeTable()[33], (TwoColumnRow{"RSS", "Symbian resources file"}));
        QCOMPARE(StandardCategoryNames()[8], QStringLiteral("Drag'n'drop & Clipboard"));
        QCOMPARE(StandardLanguageNames().indexOf("C#"), 4);
        QCOMPARE(StandardLanguageNames().indexOf("Visual C++"), 26);
        // 38 is the last index of the 39-row table, the custom row found at the end in
        // Vocabularies.
        QCOMPARE(CustomTypeRow(), 38);
    }

    // NameListRows gives every list the two-column shape: tip types come back unchanged, while
    // each category or language name lands in Second with an empty First.
    void ListRows()
    {
        QCOMPARE(NameListRows(NameListKind::TipTypes), TipTypeTable());
        const QList<TwoColumnRow> categories = NameListRows(NameListKind::CategoryNames);
        QCOMPARE(categories.size(), 35);
        QCOMPARE(categories[5], (TwoColumnRow{"", "Date & Time"}));
        const QList<TwoColumnRow> languages = NameListRows(NameListKind::LanguageNames);
        QCOMPARE(languages.size(), 29);
        QCOMPARE(languages.last(), (TwoColumnRow{"", "Pascal"}));
    }

    // Each extension is the part of a file name after the dot, without the dot; the expected value
    // is the First column of the row that TipTypeRowForExtension selects.
    void RowForExtension_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("selected");
        QTest::newRow("an upper-case PAS from notes.PAS selects PAS") << "PAS"
                                                                      << "PAS";
        QTest::newRow("the comparison ignores case") << "cPp"
                                                     << "CPP";
        QTest::newRow("a one-letter extension") << "h"
                                                << "H";
        QTest::newRow("the longest extension") << "resources"
                                               << "RESOURCES";
        // Anything that does not equal a whole First entry, ignoring case, falls back to the
        // custom row at index 38; this includes an empty extension and a prefix such as ph.
        QTest::newRow("jpg matches nothing: Custom type") << "jpg"
                                                          << "Custom type";
        QTest::newRow("no extension: Custom type") << ""
                                                   << "Custom type";
        QTest::newRow("a prefix of a type is no match") << "ph"
                                                        << "Custom type";
        // Whether this matches the custom row's own First text or falls through to the fallback,
        // the result is the same row, so the custom field is opened either way.
        QTest::newRow("an extension spelled Custom type still opens the custom field") << "custom type"
                                                                                       << "Custom type";
    }
    void RowForExtension()
    {
        QFETCH(QString, extension);
        QFETCH(QString, selected);
        // The returned index is used directly into TipTypeTable, so it must lie in 0..38 for every
        // input, including the no-match cases.
        const int row = TipTypeRowForExtension(extension);
        QCOMPARE(TipTypeTable()[row].First, selected);
    }

    // TrimControlCharacters removes each character with a code of 32 or less from both ends and
    // keeps inner ones; CustomFieldExtension gives the trimmed text lower-cased. Example: " Lua "
    // trims to Lua and yields lua.
    void Trim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<QString>("extension");
        QTest::newRow("blanks on either side") << " Lua "
                                               << "Lua"
                                               << "lua";
        QTest::newRow("control characters are trimmed like blanks") << QString("\t\x01Name\r\n\x1f") << "Name"
                                                                    << "name";
        QTest::newRow("inner blanks stay") << "  My  Tip "
                                           << "My  Tip"
                                           << "my  tip";
        // U+00A0 has code 160, above the cut-off, so it is neither trimmed nor changed by
        // lower-casing.
        QTest::newRow("a no-break space is above 32 and stays")
            << QString(QChar(0xA0)) + "x" << QString(QChar(0xA0)) + "x" << QString(QChar(0xA0)) + "x";
        // A text made only of blanks and control characters trims to empty, and its extension is
        // empty too.
        QTest::newRow("only blanks gives an empty text") << " \t "
                                                         << ""
                                                         << "";
        // Lower-casing covers letters outside A-Z, so umlauts are lowered as well.
        QTest::newRow("non-ASCII letters are lower-cased") << "ÄÖ"
                                                           << "ÄÖ"
                                                           << "äö";
    }
    void Trim()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QFETCH(QString, extension);
        QCOMPARE(TrimControlCharacters(text), trimmed);
        QCOMPARE(CustomFieldExtension(text), extension);
    }

    // Each row fixes the presentation of one DialogMode. It gives five captions in the order OK
    // button, from label, to label, extension label and custom label, then the object names of the
    // controls made visible, which name list is used, and the widths of its two columns.
    void Presentation_data()
    {
        QTest::addColumn<DialogMode>("mode");
        QTest::addColumn<QStringList>("captions"); // ok, from, to, ext, cust
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("firstWidth");
        QTest::addColumn<int>("secondWidth");
        // Rename modes also show E_From, the field with the old name; create modes show its label
        // but not the field.
        const QStringList renameShown{"L_From", "E_From", "L_To", "E_To", "L_Ext", "CB_Ext"};
        const QStringList createShown{"L_From", "L_To", "E_To", "L_Ext", "CB_Ext"};
        QTest::newRow("RenameTip") << DialogMode::RenameTip
                                   << QStringList{"RENAME", "Rename:", "To:", "Syntax:", "Extension:"} << renameShown
                                   << int(NameListKind::TipTypes) << 50 << 300;
        QTest::newRow("CreateTip") << DialogMode::CreateTip
                                   << QStringList{"CREATE", "CREATE NEW EMPTY TIP",
                                                  "Tip name:", "Syntax:", "Extension:"}
                                   << createShown << int(NameListKind::TipTypes) << 50 << 300;
        // For categories and languages the first column gets width 0, since their rows have an
        // empty First, and the second column grows from 300 to 350. An empty custom caption, as
        // the row name says, leaves that label's text as it was.
        QTest::newRow("CreateCategory leaves L_Cust as it was")
            << DialogMode::CreateCategory
            << QStringList{"CREATE", "CREATE NEW EMPTY CATEGORY", "Name:", "Standard:", ""} << createShown
            << int(NameListKind::CategoryNames) << 0 << 350;
        QTest::newRow("CreateLanguage") << DialogMode::CreateLanguage
                                        << QStringList{"CREATE", "CREATE NEW EMPTY LANGUAGE", "Name:", "Standard:", ""}
                                        << createShown << int(NameListKind::LanguageNames) << 0 << 350;
        QTest::newRow("RenameLanguage") << DialogMode::RenameLanguage
                                        << QStringList{"RENAME", "Rename:", "To:", "Standard:", ""} << renameShown
                                        << int(NameListKind::LanguageNames) << 0 << 350;
        QTest::newRow("RenameCategory") << DialogMode::RenameCategory
                                        << QStringList{"RENAME", "Rename:", "To:", "Standard:", ""} << renameShown
                                        << int(NameListKind::CategoryNames) << 0 << 350;
    }
    void Presentation()
    {
        QFETCH(DialogMode, mode);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, shown);
        QFETCH(int, list);
        QFETCH(int, firstWidth);
        QFETCH(int, secondWidth);
        // The five captions are gathered into one list so that a failure reports the index of the
        // wrong caption.
        const NameDialogPresentation presentation = PresentationForMode(mode);
        QCOMPARE((QStringList{presentation.OkCaption, presentation.FromCaption, presentation.ToCaption,
                              presentation.ExtCaption, presentation.CustCaption}),
                 captions);
        QCOMPARE(presentation.ShownControls, shown);
        // ShowsOldName must agree with whether E_From is among the shown controls, and IsTipMode
        // with whether the tip-type list is used.
        QCOMPARE(presentation.ShowsOldName, shown.contains("E_From"));
        QCOMPARE(int(presentation.List), list);
        QCOMPARE(presentation.FirstColumnWidth, firstWidth);
        QCOMPARE(presentation.SecondColumnWidth, secondWidth);
        QCOMPARE(IsTipMode(mode), list == int(NameListKind::TipTypes));
    }

    // Three requests built from the same text: the error box with one OK button, and a warning
    // question whose default is NO unless defaultYes is set. Answers are button numbers counted
    // from 100, so JA is 100 and NEIN 101, and Escape on a question always gives NEIN.
    void Requests_data()
    {
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("defaultYes");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("escapeAnswer");
        QTest::addColumn<bool>("bringToFront");
        QTest::newRow("the error box: one OK, raised to the front")
            << true << false << int(TaskDialogIcon::Error) << "Entschuldigung..." << QStringList{"OK"} << 100 << 100
            << true;
        QTest::newRow("a question before destroying data: NO is the default")
            << false << false << int(TaskDialogIcon::Warning) << "Achtung" << QStringList{"JA", "NEIN"} << 101 << 101
            << false;
        QTest::newRow("a question with YES as the default")
            << false << true << int(TaskDialogIcon::Warning) << "Achtung" << QStringList{"JA", "NEIN"} << 100 << 101
            << false;
    }

    // The save question adds a third button whose caption comes from entry 249, so its answers run
    // 100..102: the default 100 saves, and 102 is the third button.
    void SaveQuestionKeepsTheEditsOnCancel()
    {
        MessageTable messages;
        messages.SetTranslation(1, "ZOR");
        messages.SetTranslation(50, "Achtung");
        messages.SetTranslation(55, "JA");
        messages.SetTranslation(56, "NEIN");
        messages.SetTranslation(249, "Abbrechen");
        const TaskDialogRequest request = SaveQuestionRequest(messages, "Tip has been edited... save changes?");
        QCOMPARE(int(request.Icon), int(TaskDialogIcon::Warning));
        QCOMPARE(request.Instruction, QStringLiteral("Achtung"));
        QCOMPARE(request.Buttons, (QStringList{"JA", "NEIN", "Abbrechen"}));
        QCOMPARE(request.DefaultButton, 100);
        QCOMPARE(request.EscapeAnswer, 102); // Escape and the close box keep the edits
    }
    void Requests()
    {
        QFETCH(bool, error);
        QFETCH(bool, defaultYes);
        QFETCH(int, icon);
        QFETCH(QString, instruction);
        QFETCH(QStringList, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, escapeAnswer);
        QFETCH(bool, bringToFront);
        // Only the entries the requests are expected to read are filled; entry 1 is set to ZOR
        // while the expected title stays fixed, so the title must not come from that entry.
        MessageTable messages;
        messages.SetTranslation(1, "ZOR");
        messages.SetTranslation(12, "Entschuldigung...");
        messages.SetTranslation(50, "Achtung");
        messages.SetTranslation(55, "JA");
        messages.SetTranslation(56, "NEIN");
        // The content has bare \r line breaks and must reach the request unchanged; the window
        // turns them into line breaks, as TaskDialogTest shows.
        const QString text = "can't create File!\r\rFile already exist.";
        const TaskDialogRequest request =
            error ? ErrorMessageRequest(messages, text) : WarningQuestionRequest(messages, text, defaultYes);
        QCOMPARE(int(request.Icon), icon);
        QCOMPARE(request.Title, QStringLiteral("Snipvault"));
        QCOMPARE(request.Instruction, instruction);
        QCOMPARE(request.Content, text);
        QCOMPARE(request.Buttons, buttons);
        QCOMPARE(request.DefaultButton, defaultButton);
        QCOMPARE(request.EscapeAnswer, escapeAnswer);
        QCOMPARE(request.BringToFront, bringToFront);
        // Neither kind of request asks for a verification checkbox.
        QVERIFY(request.VerificationText.isEmpty());
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication, which works because nothing
// here builds a widget.
QTEST_APPLESS_MAIN(NameDialogRulesTest)
#include "NameDialogRulesTest.moc"
