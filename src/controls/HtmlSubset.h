#pragma once

#include <QString>

/// Translates the small HTML subset used by captions, help lists, labels and dialog texts into Qt rich text:
/// <b> <i> <u> <br> <hr> <p align> <a href> and <font color size face bgcolor>, where a colour is "#RRGGBB"
/// or a toolkit colour name ("clMaroon" = #800000) and a size is in points. Comments are dropped, "\r" and
/// "\r\n" become line breaks, runs of blanks are kept, and anything outside the subset (other tags, unknown
/// entities, unsafe attribute values) is escaped, so it shows as text and never acts as markup. The result is
/// always balanced; show it with Qt::RichText. Example: "<b>C</b> (3)" gives "<b>C</b> (3)", "<img>" gives
/// "&lt;img&gt;".
QString HtmlSubsetToRichText(const QString &html);
