#pragma once

#include <QString>

/// Translates the small HTML subset used by captions, help lists, labels and dialog texts into Qt rich text:
/// <b> <i> <u> <br> <hr> <p align> <a href> and <font color size face bgcolor>, where a colour is "#RRGGBB"
/// or a toolkit colour name ("clMaroon" = #800000) and a size is in points. Comments are dropped, "\r" and
/// "\r\n" become line breaks and runs of blanks are kept. Anything outside the subset shows as text and never
/// acts as markup: other tags and unknown entities are escaped, unusable attribute values dropped, and a link
/// keeps only an http, https or mailto address. The result is balanced; show it with Qt::RichText.
/// Texts come from language files too, so the work is linear in the text: at most MaxOpenElements elements
/// are open at once (a deeper opening tag is dropped), and the result is never longer than
/// RichTextSizeLimit(html.size()). A pure function, also the entry point of the fuzz harness.
/// Example: "<b>C</b> (3)<!--/path-->" gives "<b>C</b> (3)", and "<img>" gives "&lt;img&gt;".
QString HtmlSubsetToRichText(const QString &html);

constexpr qsizetype MaxOpenElements = 32;

/// The longest result for a text of `htmlSize` characters: "<p>" is the costliest input (3 characters give a
/// paragraph with its margins and its end tag, 45 characters), and repairing closing tags out of order may
/// add at most as much again as the input's own size.
constexpr qsizetype RichTextSizeLimit(qsizetype htmlSize)
{
    return 16 * htmlSize;
}
