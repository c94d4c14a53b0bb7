/*
 * Copies the texts of a newly loaded language into widgets that the language file does not set
 * directly. Each function finds components by object name below a given root, skips those it
 * cannot find, and writes captions, hints, pixmaps or tab texts. ApplyTabCaptions also fills the
 * TabCaptions from which the about tab's caption can be passed on to ApplyTrayMenuTexts.
 */
#include "localization/widgets/InterfaceLanguage.h"

#include "localization/InterfaceTexts.h"
#include "localization/LanguageFile.h"
#include "localization/LanguageState.h"
#include "localization/MessageTable.h"
#include "localization/widgets/WindowLanguage.h"

#include <QLabel>
#include <QTabWidget>

namespace {

// A caption as a hint shows it: a hint draws "&" as it stands, so the mnemonic marks go.
QString WithoutMnemonic(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    // A "&" drops out and the character after it is kept as it stands. So "&&" gives one "&", and
    // "Save && &Exit" gives "Save & Exit". A "&" in last place has nothing after it and stays.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain.append(caption.at(i));
    }
    return plain;
}

int TabIndex(QTabWidget *pages, const char *name)
{
    // Gives -1 when no component has that name, when it is not a widget, or when it is not one of
    // the tabs of `pages`.
    auto *page = qobject_cast<QWidget *>(FindComponent(pages, QLatin1String(name)));
    return page ? pages->indexOf(page) : -1;
}

} // namespace

void ApplyTabCaptions(QTabWidget *pages, TabCaptions &remembered, int skinIndex)
{
    // Pairs each tab's object name with the TabCaptions member that remembers its caption.
    const std::pair<const char *, QString TabCaptions::*> tabs[] = {
        {"ATS_Tips", &TabCaptions::Tips},
        {"ATS_Setup", &TabCaptions::Setup},
        {"ATS_Help", &TabCaptions::Help},
        {"ATS_About", &TabCaptions::About},
    };
    for (const auto &[name, caption] : tabs) {
        const int index = TabIndex(pages, name);
        if (index < 0)
            continue;
        // The caption is stored trimmed, so `remembered` holds it without the skin padding added
        // on the next line.
        remembered.*caption = TrimBlanks(pages->tabText(index));
        pages->setTabText(index, PaddedTabCaption(remembered.*caption, skinIndex));
    }
    // The menu tab gets a fixed caption rather than a remembered one.
    if (const int menu = TabIndex(pages, "ATS_Menu"); menu >= 0)
        pages->setTabText(menu, MenuTabCaption());
}

void CopyCommandCaptions(QObject *mainWindow)
{
    for (const CaptionSource &pair : ToolButtonCaptionSources) {
        const QObject *source = FindComponent(mainWindow, QLatin1String(pair.Source));
        QObject *button = FindComponent(mainWindow, QLatin1String(pair.Target));
        // A pair with either end missing is skipped; the other pairs are still copied.
        if (!source || !button)
            continue;
        const QString caption = ComponentCaption(source);
        SetComponentProperty(button, QStringLiteral("caption"), caption);
        // A hint shows "&" literally, so it gets the caption without mnemonic marks, while the
        // caption keeps them.
        SetComponentProperty(button, QStringLiteral("hint"), WithoutMnemonic(caption));
    }
    for (const CaptionSource &pair : EditorMenuCaptionSources) {
        const QObject *source = FindComponent(mainWindow, QLatin1String(pair.Source));
        if (QObject *item = FindComponent(mainWindow, QLatin1String(pair.Target)); source && item)
            SetComponentProperty(item, QStringLiteral("caption"), ComponentCaption(source));
    }
}

void ApplyTrayMenuTexts(QObject *trayMenu, const QObject *mainWindow, const QString &aboutCaption,
                        const MessageTable &messages)
{
    // Each item is looked up by name on every call, so the lambda captures only the menu pointer.
    const auto setCaption = [trayMenu](const char *name, const QString &caption) {
        SetComponentProperty(FindComponent(trayMenu, QLatin1String(name)), QStringLiteral("caption"), caption);
    };
    setCaption("Show1", messages.LookupMessage(QStringLiteral("Show SNV")));
    setCaption("About1", aboutCaption);
    setCaption("Donate1", messages.LookupMessage(QStringLiteral("Donate...")));
    // Exit2 keeps its old caption when the main window has no Exit1.
    if (const QObject *exit = FindComponent(mainWindow, QStringLiteral("Exit1")))
        setCaption("Exit2", ComponentCaption(exit));
}

void ApplyLanguageBox(QLabel *languageLabel, QLabel *flagImage, const LanguageState &state, const QList<QPixmap> &flags)
{
    languageLabel->setText(state.CurrentLanguage);
    // An index outside the list, -1 included, clears the flag image instead of reading past the
    // list.
    const bool hasFlag = state.CurrentFlagIndex >= 0 && state.CurrentFlagIndex < flags.size();
    flagImage->setPixmap(hasFlag ? flags.at(state.CurrentFlagIndex) : QPixmap());
    CopyHint(languageLabel, flagImage);
}
