#pragma once

#include "viewer/ExtraLexers.h"

#include <QColor>
#include <QFont>

class QObject;
class QsciLexer;

/// A new QScintilla lexer for `colouring`, owned by `parent`; null for ExtraLexer::None. The C++ lexer of a
/// C-like language gets that language's keyword lists.
QsciLexer *MakeExtraLexer(const ExtraColouring &colouring, QObject *parent);

/// Colours every style of `lexer` from the style palette by what the style draws (read from its description),
/// on the editor's background with its text colour and font; colours too close to the background give way to
/// the text colour, as the own stylers' do.
void ApplyPaletteLook(QsciLexer &lexer, const QColor &paper, const QColor &text, const QFont &font);
