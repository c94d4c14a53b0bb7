#pragma once

#include <QString>
#include <QStringList>

#include <array>

class MessageTable;

// The captions of the four page tabs without the blanks the tabs carry, as the language file left them.
struct TabCaptions
{
    QString Tips = QStringLiteral("TIPS LIST");
    QString Setup = QStringLiteral("SETUP");
    QString Help = QStringLiteral("HELP");
    QString About = QStringLiteral("ABOUT...");
};

// A component whose caption follows that of another, both named as in the main window.
struct CaptionSource
{
    const char *Target;
    const char *Source;
};

/// The tool buttons and the main-menu (or editor-menu) items whose captions they take, as text and hint.
extern const std::array<CaptionSource, 21> ToolButtonCaptionSources;

/// The editor-menu items and the main-menu items whose captions they take.
extern const std::array<CaptionSource, 6> EditorMenuCaptionSources;

/// " " + caption + four blanks for the skins 0 to 2 (the first three), one blank for any other skin,
/// also for -1 (no skin selected).
QString PaddedTabCaption(const QString &caption, int skinIndex);

/// The caption of the tab under the "Menu" button: 22 blanks.
QString MenuTabCaption();

/// The lines of the first help list: notes on managing the archive by hand and its folder diagram.
/// `programName` is `ProgramName`, so that it followed by ".Tips" names the tips folder.
QStringList FirstHelpLines(const MessageTable &messages, const QString &programName);

/// The lines of the second help list: the shortcut keys, an empty line between entries.
QStringList SecondHelpLines(const MessageTable &messages);

/// The counts of the status line: "3 Languages - 120 Tips", "1 Language - 1 Tip", in the language's plural forms.
QString StatusCountsText(const MessageTable &messages, int languageCount, int tipCount);

/// The welcome panel's caption: "Welcome to %s" with "<name> - <title>" in place of its first "%s".
QString WelcomeCaption(const MessageTable &messages, const QString &applicationName, const QString &applicationTitle);

/// The three lines of welcome text `panel` (1 to 3): messages "Info1A".."Info1C" for panel 1, and so on.
QStringList WelcomeInfoLines(const MessageTable &messages, int panel);

/// Before a language change: the developer field's text, emptied when it is the translated placeholder of
/// the language still in force, so that the next language can put its own placeholder there.
QString DeveloperTextBeforeSwitch(const QString &text, const MessageTable &messages);

/// After a language change: an empty developer field shows the translated placeholder.
QString DeveloperTextAfterSwitch(const QString &text, const MessageTable &messages);
