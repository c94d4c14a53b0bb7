#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The settings that the setup page shows and edits. The program's settings record derives from it, so that each
/// of these values is declared, with its default, in this one place. Colours are stored colour values (red in the
/// low byte).
struct SetupSettings
{
    int Skins = 0; // -1: no skin selected
    QString Developer;
    QString Path; // the remote archive folder, ending with "/"
    QString Dot = QStringLiteral("_");
    bool Local = true;
    bool CheckUpdate = true;
    bool RememberTip = true;
    int ClBack = 0xFFFFFF;
    int ClText = 0;
    QString FName = QStringLiteral("COURIER NEW");
    int FSize = 10;
    bool Minimize = false;
    bool Minimized = false;
    bool AutoStart = false;
    bool TxtSyntax = true;
    bool Close = true;
    bool CreateLOG = false;
    bool Shortcuts = false;
    quint16 ShortcutK = 68; // only the low 16 bits are kept
    int ShortcutB = 3;
    bool HideRightMargin = false;

    friend bool operator==(const SetupSettings &, const SetupSettings &) = default;
};

/// What the setup page shows: the settings above and the values that groups of their own keep in the same store.
struct SetupValues : SetupSettings
{
    bool KeepHistory = false; // the group "History"
    QString HistoryRemote;    // the repository that Sync Archive exchanges with
    QByteArray TipCodePage;   // the group "TipText": the code page of tips that are not Unicode; empty: Automatic

    friend bool operator==(const SetupValues &, const SetupValues &) = default;
};

/// The modifier bits of ShortcutB, as they are stored.
enum HotKeyModifier
{
    HotKeyAlt = 1,
    HotKeyCtrl = 2,
    HotKeyShift = 4,
    HotKeyWin = 8,
};

inline constexpr int MinimumFontSize = 6;
inline constexpr int MaximumFontSize = 72;

/// The text of the one-key field for ShortcutK: the letter or digit it stands for, else empty.
QString HotKeyText(quint16 key);

/// The key of a typed letter or digit (its upper-case character code); nothing for anything else.
std::optional<quint16> HotKeyFromText(const QString &text);
