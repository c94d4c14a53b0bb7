#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

class MessageTable;
class QLabel;
class QObject;
class QTabWidget;
struct LanguageState;
struct TabCaptions;

/// Reads the captions of the tabs ATS_Tips, ATS_Setup, ATS_Help and ATS_About as the language file left
/// them, without their blanks, into `remembered`; then pads each for the skin (PaddedTabCaption) and gives
/// ATS_Menu its 22 blanks. Tabs that `pages` does not hold are skipped.
void ApplyTabCaptions(QTabWidget *pages, TabCaptions &remembered, int skinIndex);

/// The tool buttons take the captions of their menu items as text and as hint, and the editor-menu items
/// the captions of the main-menu items (ToolButtonCaptionSources, EditorMenuCaptionSources), all found by
/// name below `mainWindow`. So a language file translates a command once, on its menu item.
void CopyCommandCaptions(QObject *mainWindow);

/// The tray menu's items, found by name below `trayMenu`: Show1 "Show SNV", About1 the about tab's
/// remembered caption, Donate1 "Donate...", Exit2 the caption of the main menu's Exit1 below `mainWindow`.
void ApplyTrayMenuTexts(QObject *trayMenu, const QObject *mainWindow, const QString &aboutCaption,
                        const MessageTable &messages);

/// The language box of the setup page: `languageLabel` (L_Lang) shows the current language, `flagImage`
/// (Img_Flag) the flag at CurrentFlagIndex (none when the list has no such flag) and the label's hint.
void ApplyLanguageBox(QLabel *languageLabel, QLabel *flagImage, const LanguageState &state,
                      const QList<QPixmap> &flags);
