#pragma once

#include <Qsci/qsciscintillabase.h>

// QScintilla's SendScintilla overloads are ambiguous for plain int arguments; these casts pick the plain one.
inline long SciCall(const QsciScintillaBase &editor, unsigned int message, qint64 wParam = 0, qint64 lParam = 0)
{
    return editor.SendScintilla(message, static_cast<unsigned long>(wParam), static_cast<long>(lParam));
}
