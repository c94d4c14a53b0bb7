#pragma once

#include "viewer/Stylers.h"

#include <QString>

// How a selected tip is shown.
enum class TipView
{
    Image, // the image viewer over the editor
    Text,  // the file loaded into the editor
    Empty, // the file is gone: an empty editor
};

struct TipOpening
{
    TipView View = TipView::Empty;
    StylerChoice Styler;
};

/// The one rule of what is text: the editor opens such a tip as text, NUL bytes and all, and the search reads it
/// as text. Every file but a picture (IsImageFile).
bool OpensAsText(const QString &path);

/// The view and styler of the tip at `path`. Example: an existing "Photo.JPG" is an image; an existing
/// "Logo.png" too (an image type of its own here); a missing "Readme.txt" is an empty editor with the Text
/// styler when `txtSyntax` is on.
TipOpening PlanTipOpening(const QString &path, bool fileExists, bool txtSyntax);
