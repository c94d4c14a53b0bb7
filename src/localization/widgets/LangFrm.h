#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QStringList>

#include <functional>

class MessageTable;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
struct LanguageState;

// The language window: the user picks the interface language from the flag menu, and the pick applies at
// once; "OK" only closes the window.
class TLangForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TLangForm)

public:
    /// The main window's ApplyInterfaceLanguage: makes the language current and rebuilds the texts.
    using ApplyInterfaceLanguage = std::function<void(const QString &language)>;

    /// `flags` is the main window's flag list, rebuilt here from the language folder. Building the menu picks
    /// the current language, or the first of the list when the current one has no file.
    TLangForm(LanguageState &state, const MessageTable &messages, QList<QPixmap> &flags,
              ApplyInterfaceLanguage applyInterfaceLanguage, QWidget *parent = nullptr);

    /// Picks the language at `position` of the menu, as a click on its item does; other positions are ignored.
    void PickLanguage(int position);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void CreateComponents();
    void BuildLanguageMenu();
    QPixmap Flag(int index) const;

    LanguageState &m_state;
    const MessageTable &m_messages;
    QList<QPixmap> &m_flags;
    ApplyInterfaceLanguage m_applyInterfaceLanguage;
    QStringList m_names;      // the menu's languages by position
    QList<int> m_flagIndexes; // and their flags
    QLabel *m_language = nullptr;
    QToolButton *m_languageButton = nullptr;
    QMenu *m_languageMenu = nullptr;
    QPushButton *m_ok = nullptr;
    QLabel *m_hand = nullptr;
};

/// Shows the language window modally and frees it; the caller then repaints its setup page.
void ShowLanguageWindow(LanguageState &state, const MessageTable &messages, QList<QPixmap> &flags,
                        const TLangForm::ApplyInterfaceLanguage &applyInterfaceLanguage, QWidget *parent = nullptr);
