#include "viewer/widgets/EditorSearch.h"

#include "viewer/widgets/ScintillaCalls.h"

#include <Qsci/qsciscintilla.h>

namespace {

// The editor's text as UTF-8 bytes, without a copy.
QByteArrayView EditorBytes(const QsciScintilla &editor)
{
    const auto *bytes =
        reinterpret_cast<const char *>(editor.SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return QByteArrayView(bytes, SciCall(editor, QsciScintillaBase::SCI_GETLENGTH));
}

} // namespace

namespace EditorSearch {

bool FindNext(QsciScintilla &editor, const QString &what, const SearchOptions &options)
{
    const QByteArrayView bytes = EditorBytes(editor);
    const QString text = QString::fromUtf8(bytes);
    const long anchor = SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long caret = SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONEND);
    const qsizetype from = Utf16Offset(bytes, options.Backward ? anchor : caret);
    const TextMatch match = FindText(text, what, from, options);
    if (!match.Found())
        return false;
    const qsizetype start = Utf8Offset(text, match.Start);
    const qsizetype end = start + Utf8Offset(QStringView(text).sliced(match.Start), match.Length);
    SciCall(editor, QsciScintillaBase::SCI_SETSEL, start, end);
    SciCall(editor, QsciScintillaBase::SCI_SCROLLCARET);
    return true;
}

bool ReplaceSelection(QsciScintilla &editor, const QString &what, const QString &with, const SearchOptions &options)
{
    if (editor.isReadOnly() || !IsMatch(editor.selectedText(), what, options))
        return false;
    editor.replaceSelectedText(with);
    return true;
}

int ReplaceAll(QsciScintilla &editor, const QString &what, const QString &with, const SearchOptions &options)
{
    if (editor.isReadOnly())
        return 0;
    const QString text = QString::fromUtf8(EditorBytes(editor));
    const QList<TextMatch> matches = FindAllMatches(text, what, options);
    if (matches.isEmpty())
        return 0;
    // Byte offsets in one pass, then replace from the end so that earlier offsets stay valid.
    QList<std::pair<qsizetype, qsizetype>> ranges;
    qsizetype index = 0;
    qsizetype byte = 0;
    for (const TextMatch &match : matches) {
        byte += Utf8Offset(QStringView(text).sliced(index), match.Start - index);
        const qsizetype length = Utf8Offset(QStringView(text).sliced(match.Start), match.Length);
        ranges.append({byte, byte + length});
        index = match.Start;
    }
    const QByteArray replacement = with.toUtf8();
    editor.beginUndoAction();
    for (auto range = ranges.crbegin(); range != ranges.crend(); ++range) {
        SciCall(editor, QsciScintillaBase::SCI_SETTARGETRANGE, range->first, range->second);
        editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<uintptr_t>(replacement.size()),
                             replacement.constData());
    }
    editor.endUndoAction();
    return int(matches.size());
}

} // namespace EditorSearch
