/*
 * Checks the one-line status text that TipStatusText builds from a TipStatus and a MessageTable. A
 * data-driven test feeds hand-built statuses through the English table and compares whole strings.
 * A second test loads translations and shows that numbered message entries replace the fixed
 * parts, while the line, column and selection numbers are still filled in their order.
 */
#include "viewer/TipStatus.h"

#include "localization/MessageTable.h"

#include <QTest>

Q_DECLARE_METATYPE(TipStatus)

class TipStatusTest final : public QObject
{
    Q_OBJECT

private:
    // Builds a status field by field so each data row fits on one line; edited and read-only
    // default to off.
    static TipStatus Status(int line, int column, int selection, TextEncoding encoding, LineEnd lineEnds,
                            bool edited = false, bool readOnly = false)
    {
        TipStatus status;
        status.Line = line;
        status.Column = column;
        status.SelectionLength = selection;
        status.Encoding = encoding;
        status.LineEnds = lineEnds;
        status.Edited = edited;
        status.ReadOnly = readOnly;
        return status;
    }

private slots:
    void Text_data()
    {
        QTest::addColumn<TipStatus>("status");
        QTest::addColumn<QString>("text");
        using E = TextEncoding;
        TipStatus cyrillic = Status(2, 5, 0, E::Legacy, LineEnd::CrLf);
        // A legacy encoding is shown by this code page name; the read-only row below leaves it
        // unset, and its text then names windows-1252.
        cyrillic.LegacyCodePage = "windows-1251";
        QTest::newRow("a fresh UTF-8 tip: place, encoding, line ends")
            << Status(1, 1, 0, E::Utf8, LineEnd::Lf) << "Ln 1, Col 1  UTF-8  LF";
        // The "Sel" part appears only in this row, the only one with a nonzero selection length.
        QTest::newRow("a selection shows its length")
            << Status(3, 7, 12, E::Utf8, LineEnd::Lf) << "Ln 3, Col 7  Sel 12  UTF-8  LF";
        QTest::newRow("a UTF-8 tip with a byte-order mark and CR LF")
            << Status(1, 1, 0, E::Utf8Bom, LineEnd::CrLf) << "Ln 1, Col 1  UTF-8 with BOM  CR LF";
        QTest::newRow("a legacy tip names its code page") << cyrillic << "Ln 2, Col 5  windows-1251  CR LF";
        QTest::newRow("UTF-16 names its byte order")
            << Status(1, 1, 0, E::Utf16LE, LineEnd::Cr) << "Ln 1, Col 1  UTF-16 LE  CR";
        QTest::newRow("unsaved edits are marked")
            << Status(1, 2, 0, E::Utf16BE, LineEnd::Lf, true) << "Ln 1, Col 2  UTF-16 BE  LF  Modified";
        QTest::newRow("a tip kept read-only says so instead")
            << Status(1, 1, 0, E::Legacy, LineEnd::Lf, false, true) << "Ln 1, Col 1  windows-1252  LF  Read-only";
    }
    void Text()
    {
        QFETCH(TipStatus, status);
        QFETCH(QString, text);
        // A table with no translations set yields the English texts that the rows expect.
        const MessageTable english;
        QCOMPARE(TipStatusText(english, status), text);
    }

    void TranslatedTextsTakeTheNumbersInOrder()
    {
        MessageTable german;
        german.SetTranslation(1, QStringLiteral("Fehler")); // a language file is in force
        german.SetTranslation(172, QStringLiteral("Z %d, Sp %d"));
        german.SetTranslation(173, QStringLiteral("Ausw %d"));
        german.SetTranslation(174, QStringLiteral("UTF-8 mit BOM"));
        german.SetTranslation(175, QStringLiteral("Geändert"));
        // The LF marker stays untranslated, while the position, selection, BOM and Modified texts
        // come from entries 172 to 175, with 4, 9 and 3 filling the three %d slots in order.
        QCOMPARE(TipStatusText(german, Status(4, 9, 3, TextEncoding::Utf8Bom, LineEnd::Lf, true)),
                 QStringLiteral("Z 4, Sp 9  Ausw 3  UTF-8 mit BOM  LF  Geändert"));
    }
};

QTEST_GUILESS_MAIN(TipStatusTest)
#include "TipStatusTest.moc"
