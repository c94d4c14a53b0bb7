#pragma once

#include "archive/FileNames.h"
#include "archive/TipText.h"
#include "viewer/ExtraLexers.h"
#include "viewer/KeyMap.h"
#include "viewer/LineComments.h"
#include "viewer/Stylers.h"
#include "viewer/TipFile.h"
#include "viewer/TipStatus.h"
#include "viewer/widgets/EditorLook.h"

#include <Qsci/qsciscintilla.h>

#include <functional>

class ChangeMarkers;
class EditBatch;
class EditorActions;
class MessageTable;
class TipLexer;

// The code editor of text tips (objectName "AMemo1"): loads a tip's bytes in the encoding they were written
// in, colours them with a styler, marks changed lines, and saves them back in the tip format.
class TipEditor final : public QsciScintilla
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipEditor)

public:
    explicit TipEditor(const MessageTable &messages, QWidget *parent = nullptr);
    ~TipEditor() override;

    /// Replaces the text with the tip's; clears the undo history, the change marks and the selection and puts
    /// the caret at the start. False (and an empty editor) when the file cannot be read; a file that is there but
    /// cannot be read is KeptUnchanged, so that no save writes over what was never shown. A tip whose bytes its
    /// text cannot give back (WritesBackExactly) is shown read-only, so that no save changes it unasked.
    bool LoadTip(const QString &path);

    /// An empty, writable editor, unchanged; what is typed into it is saved with LF line breaks.
    void ClearTip();

    /// The loaded tip is read-only because saving it would change bytes that were not edited, or because it
    /// could not be read.
    bool KeptUnchanged() const { return m_keptUnchanged; }
    /// The notice for KeptUnchanged(): "Opened read-only: <path>" and the reason, for the error box.
    QString KeptUnchangedNotice(const QString &path) const;

    /// The document's bytes (UTF-8), NUL bytes included; text() stops at the first NUL.
    QByteArray DocumentBytes() const;

    /// Writes the text to `path` in the tip format and, when that worked, makes the text the saved one (IsEdited
    /// turns false) and clears the change marks; the undo history stays, so Undo goes on past the save. On
    /// failure the file on disk and the editor stay as they were, and `Error` holds the two-part text ("Can't save:
    /// <path>" and the reason) for the error box. A tip KeptUnchanged() is not saved. The file is replaced only while
    /// it is the one read or last saved (`onlyOverRead`), else the one found when the save starts: a change that
    /// another program makes meanwhile is kept, and the result says ChangedOnDisk.
    TipFileWrite SaveTip(const QString &path, bool onlyOverRead = false);

    /// Undo ALL Changes: reloads `path` and puts the caret at the start. On failure the editor keeps its
    /// text and its undo history, and `Error` holds the two-part text ("Can't open: <path>" and the reason).
    /// A file that another program made impossible to write back turns the editor KeptUnchanged.
    TipFileWrite UndoAllChanges(const QString &path);

    /// True when the file at `path` is no longer the one the editor read or last wrote: another program
    /// changed it since. A file that has gone counts as unchanged, since saving only writes it anew.
    bool ChangedOnDisk(const QString &path) const;

    /// The text is not the one last loaded or saved: undo or redo has not brought it back to that point.
    bool IsEdited() const { return isModified(); }

    /// Makes the text the unedited one, as after loading: empties the undo history and removes the change marks.
    void MarkUnchanged();

    /// The code page of tips that are not Unicode, for the next load; the tip shown keeps the text it was read as.
    void SetLegacyCodePage(const QByteArray &codePage) { m_legacyCodePage = codePage; }
    const QByteArray &LegacyCodePage() const { return m_legacyCodePage; }
    TextEncoding LoadedEncoding() const { return m_encoding; }

    /// Changes the styler and applies the editor colours again, so that the new styles get them too.
    void SetStyler(StylerId id);
    StylerId CurrentStyler() const;
    /// Colours the tip with one of QScintilla's own lexers instead of a styler (`StylerId::None` then); the next
    /// SetStyler returns to the stylers. Nothing changes for ExtraLexer::None.
    void SetExtraColouring(const ExtraColouring &colouring);
    /// The lexer of the extra colouring, null while a styler colours the tip.
    QsciLexer *ActiveExtraLexer() const { return m_extraLexer; }

    /// Background, text colour, font and right margin line; kept and re-applied after every styler change.
    void ApplyEditorColours(const EditorLook &look);
    const EditorLook &Look() const { return m_look; }

    /// Long lines wrap at word boundaries, continuing at their own indentation.
    void SetWordWrap(bool wrap);
    bool WordWrap() const { return wrapMode() != WrapNone; }

    /// Points added to every font, as Ctrl+Plus, Ctrl+Minus and Ctrl with the mouse wheel change it; 0 is the
    /// size chosen on the setup page. Scintilla keeps it between -10 and 20.
    void SetZoomLevel(int level);
    int ZoomLevel() const;

    /// The comment marker of what colours the tip now (a styler or one of QScintilla's lexers).
    CommentMarker CurrentCommentMarker() const;
    /// Caret, selection, encoding, line ends and edited state, for the status line.
    TipStatus CurrentTipStatus() const;

    /// Runs an edit of the text (many changes at once, as Replace All makes) with the editor's change notices held
    /// back until it ends, as every key's edit is (EditBatch): QScintilla's notice of each change would count the
    /// characters from the start of the text.
    void RunEdit(const std::function<void()> &edit);

    // The editor's own commands, wherever they are chosen, run as one held-back edit each.
    void undo() override;
    void redo() override;
    void cut() override;
    void paste() override;
    void removeSelectedText() override;
    void replaceSelectedText(const QString &text) override;

    /// Delete Selection: nothing without a selection or in a read-only editor.
    void DeleteSelection();
    /// Select All: from the start of the first line to the end of the last; reports the selection change.
    void SelectAllText();

    /// What the window knows for the keys (level, CanSave, views); the editor adds its own undo, redo,
    /// selection and clipboard states. Without a source the level is -1 and nothing can be saved.
    void SetKeyContextSource(std::function<KeyContext()> source) { m_keyContext = std::move(source); }
    KeyContext CurrentKeyContext() const;

    /// The text around the caret that an input method reads is the caret's line (QScintilla gives the paragraph,
    /// which in a log without blank lines is the whole text); positions in it count UTF-16 code units.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    EditorActions &Actions() const { return *m_actions; }
    ChangeMarkers &Markers() const { return *m_markers; }
    TipLexer &Lexer() const { return *m_lexer; }

signals:
    /// A key asked for a command of the window: Rename, NewCategory, NewTip, SaveChanges, FindText or
    /// ReplaceText. Undo, Redo, Cut, Copy, Paste and Select All the editor runs itself.
    void CommandRequested(KeyCommand command);
    /// The zoom level changed, by a key, the mouse wheel or SetZoomLevel.
    void ZoomChanged(int level);
    /// Something CurrentTipStatus tells may have changed: caret, selection, text, or the tip itself.
    void TipStatusChanged();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void UpdateLineNumberWidth();
    void RestyleFromStart();
    void ReplaceText(const TipFileRead &tip);
    void SetLineEnd(LineEnd lineEnd);
    void ReplaceBytes(QByteArrayView utf8);
    void RunEditorCommand(KeyCommand command);
    void MarkSaved();

    const MessageTable &m_messages;
    TipLexer *m_lexer = nullptr;
    QsciLexer *m_extraLexer = nullptr;
    ExtraLexer m_extraLexerKind = ExtraLexer::None;
    ChangeMarkers *m_markers = nullptr;
    EditorActions *m_actions = nullptr;
    EditBatch *m_editBatch = nullptr;
    EditorLook m_look;
    QByteArray m_legacyCodePage = DefaultLegacyCodePage;
    TextEncoding m_encoding = TextEncoding::Utf8;
    LineEnd m_lineEnd = LineEnd::Lf;
    bool m_keptUnchanged = false;
    QString m_unreadable; // why the tip kept unchanged could not be read; empty when it was read
    std::function<KeyContext()> m_keyContext;
    int m_lineNumberDigits = 0;
    int m_wheelZoom = 0; // wheel turn not yet made into a zoom step
    // The file as the editor last read or wrote it; no size while the editor holds no file.
    FileStamp m_diskStamp;
};
