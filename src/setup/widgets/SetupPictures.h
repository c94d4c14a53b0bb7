#pragma once

#include <QIcon>
#include <QPixmap>

struct ToolStyle;

/// The small pictures beside the group captions of the setup page.
enum class GroupPicture
{
    Language,
    Skins,
    Tips,
    Check,
    Misc,
    Developer,
    Path,
    HotKey,
};

/// A 16 × 16 picture (in device-independent pixels) drawn at `devicePixelRatio`.
QPixmap GroupPicturePixmap(GroupPicture picture, qreal devicePixelRatio);

/// The picture of a skin in the skin list: a tab on its strip above the page, in the style's colours.
QIcon SkinIcon(const ToolStyle &style);
