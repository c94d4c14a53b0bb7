#pragma once

#include <QString>

/// The freeware text of the about window without its closing invitation ("... You are welcome! Free contact me
/// at:") for when no contact link follows it: a text that ends in ':' loses its last sentence, counted from the
/// last '.', '!' or '?' before a blank. Any other text comes back unchanged; a text that is one such sentence
/// alone gives nothing. Example: "It is free. Write to me at:" gives "It is free.".
QString FreewareTextWithoutContact(const QString &text);
