#pragma once

#include <QList>
#include <QPixmap>

struct LanguageEntry;

/// Width and height of a flag picture.
inline constexpr QSize FlagSize(16, 12);

/// The built-in flag of a language that has no picture of its own.
QPixmap PlaceholderFlag();

/// The flags of `languages` in their order (the main window's flag list): each language's picture, brought
/// to 16 × 12 when it has another size, or the placeholder when it has none or it cannot be read.
QList<QPixmap> LoadFlagPictures(const QList<LanguageEntry> &languages);
