#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The settings that the setup page shows and edits, named and stored like the settings values they stand
/// for, with the same defaults. Colours are stored colour values (red in the low byte).
struct SetupValues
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
    quint16 ShortcutK = 68;
    int ShortcutB = 3;
    bool HideRightMargin = false;
    // Not among the program's own values: kept in the group "History" of the same store.
    bool KeepHistory = false;
    QString HistoryRemote; // the repository that Sync Archive exchanges with
    // Kept in the group "TipText": the code page of tips that are not Unicode; empty: Automatic.
    QByteArray TipCodePage;

    friend bool operator==(const SetupValues &, const SetupValues &) = default;
};

/// The modifier bits of ShortcutB, as the hot-key registration of the Windows version numbers them.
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
