#pragma once

#include <QString>
#include <QStringView>

#include <functional>

// The two labels above the editor: where the selection lies and the name of the tip.

/// The path label of a folder: its part below `tipsFolder` (at most 1024 characters), without the final
/// "/", each "/" shown as ", ". Example: ".../SNV.Tips/ASP/Server Side/" gives "ASP, Server Side".
QString PathLabelText(const QString &folder, const QString &tipsFolder);

/// The visible part of a tree caption: everything before its hidden "<!--" part (all of it when it has none).
QString TitleFromCaption(const QString &caption);

/// The title as the label shows it: whole when its width + 40 fits `labelWidth`; otherwise shortened from
/// the end until width + 40 is less than `labelWidth`, then "..." appended. `textWidth` measures a text in
/// pixels with the title's font.
QString FitTitle(const QString &title, int labelWidth, const std::function<int(QStringView)> &textWidth);
