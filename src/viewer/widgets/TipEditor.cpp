/*
 * The tip editor: a QScintilla editor that holds a tip file's text as UTF-8 and tracks its disk
 * stamp, encoding and line break. LoadTip and UndoAllChanges read through ReadTipFile and
 * ReplaceText, and ReplaceBytes swaps in the whole text without undo steps or change marks.
 * SaveTip refuses a tip kept unchanged and otherwise writes with a stamp as a guard. Keys,
 * input-method text and the overridden edit slots run through RunEdit, so that EditBatch reports
 * each change to the change markers.
 */
#include "viewer/widgets/TipEditor.h"

#include "archive/ArchiveBounds.h"
#include "localization/MessageTable.h"
#include "viewer/TextSearch.h"
#include "viewer/widgets/ChangeMarkers.h"
#include "viewer/widgets/EditBatch.h"
#include "viewer/widgets/EditorAccessibility.h"
#include "viewer/widgets/EditorActions.h"
#include "viewer/widgets/ExtraLexerFactory.h"
#include "viewer/widgets/LineEditing.h"
#include "viewer/widgets/ScintillaCalls.h"
#include "viewer/widgets/TipLexer.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include <utility>

namespace {

constexpr int LineNumberMargin = 0;
constexpr int RightMarginColumn = 80;
const QColor SelectionTint(0x33, 0x88, 0xFF);

} // namespace

TipEditor::TipEditor(const MessageTable &messages, QWidget *parent) : QsciScintilla(parent), m_messages(messages)
{
    new EditorAccessibility(*this);
    setObjectName(QStringLiteral("AMemo1"));
    setUtf8(true);
    SetLineEnd(LineEnd::Lf);
    setTabWidth(4);
    setIndentationsUseTabs(false);
    setAutoIndent(true);
    setWrapMode(WrapNone);
    setEdgeMode(EdgeLine);
    setEdgeColumn(RightMarginColumn);
    setCaretLineVisible(true);
    setCaretWidth(2);
    setBraceMatching(SloppyBraceMatch);
    setIndentationGuides(true);
    // Tips carry no annotations; shown, Scintilla lays out every line of a wrapped tip as it is loaded to fit them.
    setAnnotationDisplay(AnnotationHidden);
    // The scroll width starts at one pixel and tracking grows it to the widest line shown, so a
    // short tip has no horizontal scroll bar.
    SciCall(*this, SCI_SETSCROLLWIDTH, 1);
    SciCall(*this, SCI_SETSCROLLWIDTHTRACKING, 1);

    setMarginType(LineNumberMargin, NumberMargin);
    setMarginLineNumbers(LineNumberMargin, true);
    m_lexer = new TipLexer(this);
    setLexer(m_lexer);
    m_markers = new ChangeMarkers(*this);
    m_actions = new EditorActions(*this);
    m_editBatch = new EditBatch(*this);
    // Each change that EditBatch reports as ChangeMade is handed to the change markers.
    connect(m_editBatch, &EditBatch::ChangeMade, m_markers, &ChangeMarkers::MarkChange);
    connect(this, &QsciScintilla::linesChanged, this, &TipEditor::UpdateLineNumberWidth);
    connect(this, &QsciScintillaBase::SCN_ZOOM, this, [this] {
        // The line numbers are drawn zoomed too: their margin is measured again.
        m_lineNumberDigits = 0;
        UpdateLineNumberWidth();
        emit ZoomChanged(ZoomLevel());
    });
    connect(this, &QsciScintilla::cursorPositionChanged, this, &TipEditor::TipStatusChanged);
    connect(this, &QsciScintilla::selectionChanged, this, &TipEditor::TipStatusChanged);
    connect(this, &QsciScintilla::textChanged, this, &TipEditor::TipStatusChanged);
    // Applies the default look held in m_look, which also sizes the line-number margin.
    ApplyEditorColours(m_look);
}

TipEditor::~TipEditor() = default;

bool TipEditor::LoadTip(const QString &path)
{
    // Taken before reading: a change made while the file is read is then seen at the next save.
    m_diskStamp = StampOfFile(path);
    const TipFileRead read = ReadTipFile(path, m_legacyCodePage);
    if (!read.Ok) {
        // Any failed read empties the editor. A file that exists but cannot be read is also kept
        // read-only with its reason, while a missing file leaves an empty, writable editor.
        ClearTip();
        if (!read.Missing) {
            m_keptUnchanged = true;
            m_unreadable = read.Error; // never empty when not Ok
            setReadOnly(true);
        }
        return false;
    }
    ReplaceText(read);
    // A link out of the archive is read, never written through: no edit is typed that could not be saved.
    if (LeadsOutsideArchive(path)) {
        m_keptUnchanged = true;
        m_unreadable = m_messages.LookupMessage(OutsideArchiveReason());
        setReadOnly(true);
    }
    return true;
}

void TipEditor::ClearTip()
{
    m_encoding = TextEncoding::Utf8;
    m_diskStamp = {};
    m_keptUnchanged = false;
    m_unreadable.clear();
    SetLineEnd(LineEnd::Lf);
    ReplaceBytes({});
    setReadOnly(false);
}

QString TipEditor::KeptUnchangedNotice(const QString &path) const
{
    // Either the reason kept in m_unreadable (a read error or the outside-archive text) or, when
    // that is empty, the encoding that ReplaceText found cannot be written back as it was read.
    if (!m_unreadable.isEmpty())
        return FileFailureText(m_messages, "Opened read-only: %s", path, m_unreadable);
    return FileFailureText(m_messages, "Opened read-only: %s", path,
                           m_messages.LookupMessage(QStringLiteral(
                               "Saving would change bytes of this tip that were not edited: its encoding cannot be "
                               "written back as it was read.")));
}

QByteArray TipEditor::DocumentBytes() const
{
    const qsizetype length = SciCall(*this, SCI_GETLENGTH);
    // SCI_GETCHARACTERPOINTER gives Scintilla's own contiguous buffer, which is copied once into
    // the QByteArray; a null pointer gives an empty array.
    const auto *bytes = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return bytes ? QByteArray(bytes, length) : QByteArray();
}

TipFileWrite TipEditor::SaveTip(const QString &path, bool onlyOverRead)
{
    // Whatever reached the editor, a tip kept unchanged is never written over.
    if (m_keptUnchanged)
        return {false, KeptUnchangedNotice(path), m_encoding, false, {}};
    // Checked again right before the file is replaced, as the write may take seconds.
    const FileStamp expected = onlyOverRead ? m_diskStamp : StampOfFile(path);
    TipFileWrite written =
        WriteTipFile(path, TextFromEditorBytes(DocumentBytes()), m_encoding, m_lineEnd, m_legacyCodePage, &expected);
    if (!written.Ok) {
        // The outside-archive reason is looked up as a message here; any other error text is
        // passed on as it is.
        const bool outside = written.Error == OutsideArchiveReason();
        written.Error = FileFailureText(m_messages, "Can't save: %s", path,
                                        outside ? m_messages.LookupMessage(written.Error) : written.Error);
        return written;
    }
    m_encoding = written.Encoding;
    // From the file written itself: a write by another program right after the rename is not taken for ours.
    m_diskStamp = written.Stamp;
    MarkSaved();
    return written;
}

bool TipEditor::ChangedOnDisk(const QString &path) const
{
    const FileStamp now = StampOfFile(path);
    // A negative Size on either side counts as unknown, and then no change is reported.
    return m_diskStamp.Size >= 0 && now.Size >= 0 && now != m_diskStamp;
}

TipFileWrite TipEditor::UndoAllChanges(const QString &path)
{
    // The stamp is taken before the read, as in LoadTip; on failure the editor and its stamp stay
    // untouched.
    const FileStamp stamp = StampOfFile(path);
    const TipFileRead read = ReadTipFile(path, m_legacyCodePage);
    if (!read.Ok)
        return {false, FileFailureText(m_messages, "Can't open: %s", path, read.Error), m_encoding, false, {}};
    m_diskStamp = stamp;
    ReplaceText(read);
    return {true, {}, m_encoding, false, {}};
}

void TipEditor::MarkUnchanged()
{
    // The undo history is emptied too, unlike in MarkSaved: the text now counts as the one read,
    // and undo must not go back past the load.
    SciCall(*this, SCI_EMPTYUNDOBUFFER);
    setModified(false);
    m_markers->Clear();
    m_actions->Update();
    emit TipStatusChanged();
}

void TipEditor::MarkSaved()
{
    // The undo history is kept, so the user can still undo past a save; only the modified flag and
    // the change marks are reset.
    setModified(false);
    m_markers->Clear();
    m_actions->Update();
    emit TipStatusChanged();
}

void TipEditor::ReplaceText(const TipFileRead &tip)
{
    m_encoding = tip.Tip.Encoding;
    // A tip whose read says it cannot be written back opens read-only.
    m_keptUnchanged = !tip.WritesBack;
    m_unreadable.clear();
    SetLineEnd(tip.LineEnds);
    // Scintilla holds UTF-8: a UTF-8 tip keeps the file's bytes unchanged, and any other encoding
    // is converted from the decoded text.
    if (m_encoding == TextEncoding::Utf8)
        ReplaceBytes(tip.Bytes);
    else
        ReplaceBytes(tip.Tip.Text.toUtf8());
    setReadOnly(m_keptUnchanged);
}

void TipEditor::SetLineEnd(LineEnd lineEnd)
{
    // A new line typed gets the tip's own line break, as every line already there keeps its own when saved.
    m_lineEnd = lineEnd;
    switch (lineEnd) {
    case LineEnd::CrLf:
        setEolMode(EolWindows);
        break;
    case LineEnd::Cr:
        setEolMode(EolMac);
        break;
    case LineEnd::Lf:
        setEolMode(EolUnix);
        break;
    }
}

void TipEditor::ReplaceBytes(QByteArrayView utf8)
{
    // Loading is no edit: it leaves no undo step and no change marks. Scintilla's change notifications are
    // off meanwhile, since QScintilla converts every inserted text for accessibility, which takes longer
    // than the load itself for a large tip.
    const bool readOnly = isReadOnly();
    // Read-only is lifted meanwhile, as Scintilla refuses to change a read-only document, and it
    // is restored afterwards.
    setReadOnly(false);
    const long eventMask = SciCall(*this, SCI_GETMODEVENTMASK);
    SciCall(*this, SCI_SETMODEVENTMASK, 0);
    SciCall(*this, SCI_SETUNDOCOLLECTION, 0);
    SciCall(*this, SCI_CLEARALL);
    // Room to grow, so that the first key typed does not move the whole text.
    SciCall(*this, SCI_ALLOCATE, utf8.size() + utf8.size() / 16 + 4096);
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(utf8.size()), utf8.data());
    // Scintilla keeps that room where the text last changed, here at its end; the first key, at the caret at the
    // start, would move the whole text and its styles there. A change at the start moves the room now.
    SendScintilla(SCI_INSERTTEXT, static_cast<uintptr_t>(0), " ");
    SciCall(*this, SCI_DELETERANGE, 0, 1);
    SciCall(*this, SCI_SETUNDOCOLLECTION, 1);
    SciCall(*this, SCI_SETMODEVENTMASK, eventMask);
    setReadOnly(readOnly);
    setCursorPosition(0, 0);
    // MarkUnchanged empties the undo buffer and the marks; textChanged and linesChanged are
    // emitted by hand because the notifications were masked during the load.
    MarkUnchanged();
    emit textChanged();
    emit linesChanged();
}

void TipEditor::SetStyler(StylerId id)
{
    // Back to the own lexer: the extra lexer is detached first and deleted only then, so the
    // editor never holds a deleted lexer.
    m_lexer->SetStyler(id);
    if (m_extraLexer) {
        setLexer(m_lexer);
        delete std::exchange(m_extraLexer, nullptr);
    }
    m_extraLexerKind = ExtraLexer::None;
    ApplyEditorColours(m_look);
    RestyleFromStart();
}

void TipEditor::SetExtraColouring(const ExtraColouring &colouring)
{
    QsciLexer *lexer = MakeExtraLexer(colouring, this);
    // A colouring that makes no lexer leaves the current colouring as it is.
    if (!lexer)
        return;
    // The own lexer stays alive but styles nothing; the previous extra lexer is deleted only after
    // the new one is set.
    m_lexer->SetStyler(StylerId::None);
    setLexer(lexer);
    delete std::exchange(m_extraLexer, lexer);
    m_extraLexerKind = colouring.Lexer;
    ApplyEditorColours(m_look);
    RestyleFromStart();
}

void TipEditor::RestyleFromStart()
{
    // Restyle from the start as the text is shown; colouring the whole of a large tip at once would stall.
    SciCall(*this, SCI_STARTSTYLING, 0);
    viewport()->update();
}

StylerId TipEditor::CurrentStyler() const
{
    return m_lexer->CurrentStyler();
}

void TipEditor::ApplyEditorColours(const EditorLook &look)
{
    m_look = look;
    const QFont font = look.EditorFont();
    const QColor &paper = look.Background;
    const QColor &ink = look.Text;
    m_lexer->ApplyBaseLook(paper, ink, font);
    if (m_extraLexer)
        ApplyPaletteLook(*m_extraLexer, paper, ink, font);
    setPaper(paper);
    setColor(ink);

    const QColor gutter = Blend(paper, ink, 0.04);
    QFont marginFont = font;
    marginFont.setPointSizeF(font.pointSizeF() * 0.9);
    setMarginsFont(marginFont);
    setMarginsBackgroundColor(gutter);
    setMarginsForegroundColor(Blend(paper, ink, 0.45));
    setFoldMarginColors(gutter, gutter);
    setCaretForegroundColor(ink);
    setCaretLineBackgroundColor(CaretLineColour(look));
    setSelectionBackgroundColor(Blend(paper, SelectionTint, 0.28));
    resetSelectionForegroundColor();
    setMatchedBraceBackgroundColor(Blend(paper, SelectionTint, 0.18));
    setMatchedBraceForegroundColor(ink);
    setUnmatchedBraceForegroundColor(QColor(0xCC, 0x00, 0x00));
    setIndentationGuidesForegroundColor(Blend(paper, ink, 0.15));
    setIndentationGuidesBackgroundColor(paper);
    setEdgeColor(RightMarginColour(look));
    // The digit count is reset so that UpdateLineNumberWidth measures the margin again with the
    // new font.
    m_lineNumberDigits = 0;
    UpdateLineNumberWidth();
}

void TipEditor::UpdateLineNumberWidth()
{
    // Example: 1234 lines give 4 digits and a margin as wide as "999999"; fewer than 10 lines
    // still get the 2-digit minimum, "9999". Only a change in the digit count measures again.
    const int digits = int(QString::number(qMax(lines(), 1)).size());
    if (digits == m_lineNumberDigits)
        return;
    m_lineNumberDigits = digits;
    setMarginWidth(LineNumberMargin, QString(qMax(digits, 2) + 2, QLatin1Char('9')));
}

void TipEditor::SetWordWrap(bool wrap)
{
    setWrapMode(wrap ? WrapWord : WrapNone);
    // Wrapped lines continue at the indentation of their first line.
    setWrapIndentMode(WrapIndentSame);
}

void TipEditor::SetZoomLevel(int level)
{
    zoomTo(level);
}

int TipEditor::ZoomLevel() const
{
    return int(SciCall(*this, SCI_GETZOOM));
}

CommentMarker TipEditor::CurrentCommentMarker() const
{
    return CommentMarkerFor(CurrentStyler(), m_extraLexerKind);
}

TipStatus TipEditor::CurrentTipStatus() const
{
    const long caret = SciCall(*this, SCI_GETCURRENTPOS);
    TipStatus status;
    // Scintilla counts lines and columns from 0 and the status line from 1; the selection length
    // counts characters, not UTF-8 bytes.
    status.Line = int(SciCall(*this, SCI_LINEFROMPOSITION, caret)) + 1;
    status.Column = int(SciCall(*this, SCI_GETCOLUMN, caret)) + 1;
    status.SelectionLength = int(SciCall(*this, SCI_COUNTCHARACTERS, SciCall(*this, SCI_GETSELECTIONSTART),
                                         SciCall(*this, SCI_GETSELECTIONEND)));
    status.Encoding = m_encoding;
    status.LegacyCodePage = m_legacyCodePage;
    status.LineEnds = m_lineEnd;
    status.Edited = IsEdited();
    status.ReadOnly = isReadOnly();
    return status;
}

void TipEditor::RunEdit(const std::function<void()> &edit)
{
    m_editBatch->Run(edit);
}

void TipEditor::undo()
{
    // Undo and redo also pass through RunEdit, so the text they change is reported like a typed
    // edit.
    RunEdit([this] { QsciScintilla::undo(); });
}

void TipEditor::redo()
{
    RunEdit([this] { QsciScintilla::redo(); });
}

void TipEditor::cut()
{
    RunEdit([this] { QsciScintilla::cut(); });
}

void TipEditor::paste()
{
    RunEdit([this] { QsciScintilla::paste(); });
}

void TipEditor::removeSelectedText()
{
    RunEdit([this] { QsciScintilla::removeSelectedText(); });
}

void TipEditor::replaceSelectedText(const QString &text)
{
    RunEdit([this, &text] { QsciScintilla::replaceSelectedText(text); });
}

void TipEditor::DeleteSelection()
{
    if (hasSelectedText() && !isReadOnly())
        removeSelectedText();
}

void TipEditor::SelectAllText()
{
    selectAll(true);
    // The signal is emitted by hand so that its listeners, TipStatusChanged among them, update
    // after Select All.
    emit selectionChanged();
}

KeyContext TipEditor::CurrentKeyContext() const
{
    // The outer context comes from m_keyContext when it is set; the editor's own flags are then
    // taken from the actions, which are updated first to match the current selection and
    // clipboard.
    KeyContext context = m_keyContext ? m_keyContext() : KeyContext();
    m_actions->Update();
    context.UndoEnabled = m_actions->Undo()->isEnabled();
    context.RedoEnabled = m_actions->Redo()->isEnabled();
    context.HasSelection = m_actions->Copy()->isEnabled();
    context.ClipboardHasText = m_actions->Paste()->isEnabled();
    context.EditorWritable = !isReadOnly();
    return context;
}

bool TipEditor::event(QEvent *event)
{
    // Claim the keys of the key map before any shortcut does, so that a disabled command still swallows its key.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (ResolveKey(KeyArea::Editor, key->key(), key->modifiers(), CurrentKeyContext()).Consumed) {
            event->accept();
            return true;
        }
    }
    return QsciScintilla::event(event);
}

void TipEditor::keyPressEvent(QKeyEvent *event)
{
    const KeyDecision decision = ResolveKey(KeyArea::Editor, event->key(), event->modifiers(), CurrentKeyContext());
    if (!decision.Consumed) {
        // A key outside the key map is typed as usual, inside RunEdit so that it counts as an
        // edit.
        RunEdit([this, event] { QsciScintilla::keyPressEvent(event); });
        return;
    }
    // A consumed key never reaches QScintilla, even with Command None, so a disabled command still
    // takes its key.
    event->accept();
    switch (decision.Command) {
    case KeyCommand::None:
        return;
    case KeyCommand::Undo:
    case KeyCommand::Redo:
    case KeyCommand::Cut:
    case KeyCommand::Copy:
    case KeyCommand::Paste:
    case KeyCommand::SelectAll:
    case KeyCommand::DuplicateLine:
    case KeyCommand::ToggleComment:
    case KeyCommand::ZoomIn:
    case KeyCommand::ZoomOut:
    case KeyCommand::ZoomReset:
        // Editing and zoom commands run here inside RunEdit; any other command belongs to the
        // window and goes out through CommandRequested.
        RunEdit([this, &decision] { RunEditorCommand(decision.Command); });
        return;
    default:
        emit CommandRequested(decision.Command);
    }
}

void TipEditor::inputMethodEvent(QInputMethodEvent *event)
{
    RunEdit([this, event] { QsciScintilla::inputMethodEvent(event); });
}

QVariant TipEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Only the three surrounding-text queries are answered here, from the caret's line; all other
    // queries go to QScintilla.
    if (query != Qt::ImSurroundingText && query != Qt::ImCursorPosition && query != Qt::ImAnchorPosition)
        return QsciScintilla::inputMethodQuery(query);
    const long caret = SciCall(*this, SCI_GETCURRENTPOS);
    const long line = SciCall(*this, SCI_LINEFROMPOSITION, caret);
    const long lineStart = SciCall(*this, SCI_POSITIONFROMLINE, line);
    const long lineEnd = SciCall(*this, SCI_GETLINEENDPOSITION, line);
    const auto *bytes =
        reinterpret_cast<const char *>(SciCall(*this, SCI_GETRANGEPOINTER, lineStart, lineEnd - lineStart));
    // A null range pointer yields an empty line.
    const QByteArrayView lineBytes(bytes, bytes ? lineEnd - lineStart : 0);
    if (query == Qt::ImSurroundingText)
        return QString::fromUtf8(lineBytes);
    long position = caret;
    if (query == Qt::ImAnchorPosition) {
        // An anchor on another line lies outside the text given: the caret stands for it.
        const long anchor = SciCall(*this, SCI_GETANCHOR);
        if (anchor >= lineStart && anchor <= lineEnd)
            position = anchor;
    }
    // The byte offset within the line goes through Utf16Offset, and std::min keeps the position at
    // or before the line end.
    return int(Utf16Offset(lineBytes, std::min(position, lineEnd) - lineStart));
}

void TipEditor::wheelEvent(QWheelEvent *event)
{
    // Ctrl with the wheel zooms, one step per notch; a touchpad's small steps add up to notches.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QsciScintilla::wheelEvent(event);
        return;
    }
    event->accept();
    // Example: a touchpad sending 40 per event zooms in once on the third event (total 120),
    // leaving 0; any remainder carries over to the next event.
    m_wheelZoom += event->angleDelta().y();
    for (; m_wheelZoom >= QWheelEvent::DefaultDeltasPerStep; m_wheelZoom -= QWheelEvent::DefaultDeltasPerStep)
        zoomIn();
    for (; m_wheelZoom <= -QWheelEvent::DefaultDeltasPerStep; m_wheelZoom += QWheelEvent::DefaultDeltasPerStep)
        zoomOut();
}

void TipEditor::RunEditorCommand(KeyCommand command)
{
    switch (command) {
    case KeyCommand::Undo:
        m_actions->Undo()->trigger();
        break;
    case KeyCommand::Redo:
        m_actions->Redo()->trigger();
        break;
    case KeyCommand::Cut:
        m_actions->Cut()->trigger();
        break;
    case KeyCommand::Copy:
        m_actions->Copy()->trigger();
        break;
    case KeyCommand::Paste:
        m_actions->Paste()->trigger();
        break;
    case KeyCommand::SelectAll:
        SelectAllText();
        break;
    case KeyCommand::DuplicateLine:
        DuplicateLineOrSelection(*this);
        break;
    case KeyCommand::ToggleComment:
        ToggleCommentOfLines(*this, CurrentCommentMarker());
        break;
    case KeyCommand::ZoomIn:
        zoomIn();
        break;
    case KeyCommand::ZoomOut:
        zoomOut();
        break;
    case KeyCommand::ZoomReset:
        // Level 0 is Scintilla's unzoomed size.
        zoomTo(0);
        break;
    default:
        break;
    }
}
