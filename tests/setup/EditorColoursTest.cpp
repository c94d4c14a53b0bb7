// The editor's colours as the setup page's values give them: the text colour Auto, and every colour a styler
// draws in, read back from the editor on the papers a user is likely to choose.
#include "setup/widgets/EditorColours.h"

#include "localization/MessageTable.h"
#include "setup/ColourPalettes.h"
#include "setup/SetupValues.h"
#include "setup/Skins.h"
#include "viewer/StylePalette.h"
#include "viewer/Stylers.h"
#include "viewer/widgets/EditorLook.h"
#include "viewer/widgets/ScintillaCalls.h"
#include "viewer/widgets/TipEditor.h"

#include <QTest>

namespace {

// Scintilla hands back style colours with red in the low byte; swapping the outer bytes gives
// 0xRRGGBB, so a returned 0x563412 becomes 0x123456.
Rgb ForeOf(TipEditor &editor, int style)
{
    const auto bgr = quint32(SciCall(editor, QsciScintillaBase::SCI_STYLEGETFORE, style));
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// Pads to six hex digits, so 0x000080 prints as #000080 and messages can be compared with the
// colours in the code.
QString Hex(Rgb colour)
{
    return QStringLiteral("#%1").arg(colour, 6, 16, QLatin1Char('0'));
}

} // namespace

// Every test builds its own TipEditor and applies colours from a SetupValues, reading the result
// back through Scintilla rather than from the values.
class EditorColoursTest final : public QObject
{
    Q_OBJECT

    MessageTable m_messages;

    // The page colours of the seven skins, the default white paper, and dark ones.
    static void PaperRows()
    {
        QTest::addColumn<Rgb>("paper");
        // One row per skin, using the page colour its own tool style gives it, followed by four
        // fixed papers.
        for (const Skin &skin : SkinTable())
            QTest::addRow("the page colour of %s", qPrintable(skin.Name))
                << SkinColoursFor(skin, ToolStyleOf(*skin.Style)).Window;
        // The white and black rows bound the range; #333333 is the dark grey the setup page offers
        // as well.
        QTest::newRow("white, the default paper") << Rgb(0xFFFFFF);
        QTest::newRow("dark grey #333333") << Rgb(0x333333);
        QTest::newRow("navy from the palette") << Rgb(0x000080);
        QTest::newRow("black") << Rgb(0x000000);
    }

private slots:
    // Both contrast tests share the same paper rows.
    void AutoTextReadsOnEveryPaper_data() { PaperRows(); }
    void AutoTextReadsOnEveryPaper()
    {
        QFETCH(Rgb, paper);
        SetupValues values;
        // The paper is stored in the setup values' own byte order, so it goes through
        // ToStoredColour first.
        values.ClBack = ToStoredColour(paper);
        values.ClText = StoredAutoText;
        TipEditor editor(m_messages);
        // No image viewer is passed, so only the editor is coloured.
        ApplyEditorColours(editor, nullptr, values);
        const Rgb ink = ForeOf(editor, 0); // the style of plain text
        // The failure message gives ink and paper in hex, so a failing row shows the pair that did
        // not read.
        QVERIFY2(StylePalette::ContrastRatio(ink, paper) >= 4.5, qPrintable(Hex(ink) + " on " + Hex(paper)));
        // Auto text is only ever pure black or pure white, never an in-between colour.
        QVERIFY(ink == 0x000000 || ink == 0xFFFFFF);
        // The editor's Look must agree with EditorTextColour, the value the setup page works from.
        QCOMPARE(editor.Look().Text, EditorTextColour(values));
    }

    // On #333333 Auto gives white, but an explicitly stored black is kept; on white paper Auto
    // gives black.
    void AutoTextOnDarkGreyIsWhiteAndChosenBlackStaysBlack()
    {
        SetupValues values;
        values.ClBack = ToStoredColour(0x333333);
        values.ClText = StoredAutoText;
        QCOMPARE(EditorTextColour(values), QColor(Qt::white));
        values.ClText = StoredBlackText;
        QCOMPARE(EditorTextColour(values), QColor(Qt::black));
        values.ClBack = ToStoredColour(0xFFFFFF);
        values.ClText = StoredAutoText;
        QCOMPARE(EditorTextColour(values), QColor(Qt::black));
    }

    void EveryStylerColourReadsOnEveryPaper_data() { PaperRows(); }
    void EveryStylerColourReadsOnEveryPaper()
    {
        // ClText keeps its default here, so only the styler colours are under test.
        QFETCH(Rgb, paper);
        SetupValues values;
        values.ClBack = ToStoredColour(paper);
        TipEditor editor(m_messages);
        // Colours are applied again after each SetStyler, because the styler's styles are only
        // adjusted once colours are applied to them.
        for (const StylerId id : AllStylers()) {
            editor.SetStyler(id);
            ApplyEditorColours(editor, nullptr, values);
            const StylerDefinition &styler = Styler(id);
            for (int style = 0; style < int(styler.Styles.size()); ++style) {
                // Styles with no colour of their own are drawn in the text colour and are not
                // checked here.
                if (!styler.Styles[size_t(style)].Colour)
                    continue;
                // A style whose drawn colour equals its defined one needs StyleContrast; one that
                // was moved only needs MovedContrast.
                const Rgb drawn = ForeOf(editor, style);
                // Its own colour where that reads; a colour moved reads as text does.
                const double least = drawn == *styler.Styles[size_t(style)].Colour ? StylePalette::StyleContrast
                                                                                   : StylePalette::MovedContrast;
                QVERIFY2(StylePalette::ContrastRatio(drawn, paper) >= least,
                         qPrintable(QStringLiteral("%1, %2: %3 on %4")
                                        .arg(styler.Name, styler.Styles[size_t(style)].Name, Hex(drawn), Hex(paper))));
            }
        }
        // The colours QScintilla's own lexers take.
        namespace P = StylePalette;
        // These palette colours are not in the styler tables, so they are passed through
        // ReadableColour directly and held to StyleContrast.
        for (const quint32 colour : {P::Comment, P::String, P::Number, P::Keyword, P::Type, P::Preprocessor,
                                     P::Operator, P::Inserted, P::Removed}) {
            // rgb() carries an alpha byte on top; masking with 0xFFFFFF leaves only the red, green
            // and blue bytes that ContrastRatio compares.
            const Rgb drawn = ReadableColour(QColor::fromRgb(colour), QColor::fromRgb(paper)).rgb() & 0xFFFFFF;
            QVERIFY2(P::ContrastRatio(drawn, paper) >= P::StyleContrast, qPrintable(Hex(drawn) + " on " + Hex(paper)));
        }
    }

    // Default SetupValues give the white paper, on which no styler colour may be moved at all.
    void OnWhitePaperTheStylersKeepTheirOwnColours()
    {
        TipEditor editor(m_messages);
        for (const StylerId id : AllStylers()) {
            editor.SetStyler(id);
            ApplyEditorColours(editor, nullptr, SetupValues());
            const StylerDefinition &styler = Styler(id);
            for (int style = 0; style < int(styler.Styles.size()); ++style) {
                // Styles without a colour are skipped; each of the others must come back exactly
                // as defined.
                if (const auto colour = styler.Styles[size_t(style)].Colour)
                    QCOMPARE(ForeOf(editor, style), Rgb(*colour));
            }
        }
    }

    void ALightColourOnDarkPaperKeepsItsHue()
    {
        // Fuchsia reads on #333333 as it is; navy gives way towards white but stays blue.
        QCOMPARE(StylePalette::ReadableOn(StylePalette::Fuchsia, 0x333333), StylePalette::Fuchsia);
        const QColor navy = QColor::fromRgb(StylePalette::ReadableOn(StylePalette::Navy, 0x333333));
        // Blue must stay the largest component after the move, so the colour is still seen as
        // blue.
        QVERIFY2(navy.blue() > navy.red() && navy.blue() > navy.green(), qPrintable(navy.name()));
    }
};

// QTEST_MAIN provides the application object that TipEditor needs and runs every private slot.
QTEST_MAIN(EditorColoursTest)
#include "EditorColoursTest.moc"
