#pragma once

#include <QPixmap>

// The pictures of the about window, drawn here so that the program ships no artwork of the payment service.

/// The program's logo, 48 by 48: the application's window icon, or a drawn stand-in without one.
QPixmap LogoPicture();

enum class LinkKind
{
    HomePage,
    Forum,
    Email,
};

/// The 16 by 16 picture beside a link.
QPixmap LinkPicture(LinkKind kind);

/// The donation badge: small beside "DONATE", large on the donation page.
QPixmap DonateBadge(bool large);

/// A padlock, 16 by 16.
QPixmap PadlockPicture();
