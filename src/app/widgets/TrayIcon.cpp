/*
 * Builds the tray menu in the constructor and makes the tray icon itself only on the first
 * AddTrayIcon. Each menu entry's triggered signal is forwarded to one of the class's own signals,
 * and a single click on the icon becomes LeftClicked. The menu checks the flag set by
 * SetAboutWindowOpen each time it opens. DeleteTrayIcon only hides the icon, so a later
 * AddTrayIcon shows the same object again.
 */
#include "app/widgets/TrayIcon.h"

#include "app/widgets/CommandIcons.h"
#include "controls/AppIdentity.h"
#include "localization/MessageTable.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

TTrayIcon::TTrayIcon(const MessageTable &messages, QObject *parent) : QObject(parent), m_messages(messages)
{
    // Made without a parent, so the destructor deletes it; the icon only uses it through
    // setContextMenu.
    m_menu = new QMenu;
    m_menu->setObjectName(QStringLiteral("PM_Tray"));
    m_show = NewEntry("Show1", &TTrayIcon::ShowRequested);
    m_menu->addSeparator()->setObjectName(QStringLiteral("N3"));
    m_about = NewEntry("About1", &TTrayIcon::AboutRequested);
    m_donate = NewEntry("Donate1", &TTrayIcon::DonateRequested);
    m_menu->addSeparator()->setObjectName(QStringLiteral("MenuItem6"));
    m_exit = NewEntry("Exit2", &TTrayIcon::ExitRequested);
    // English captions at once, so no entry is ever blank before ApplyCaptions is called from
    // outside.
    ApplyCaptions(QStringLiteral("About this program..."), QStringLiteral("Exit"));
    // Read on every opening, so the flag only has to hold the latest state; Exit is never
    // disabled.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        for (QAction *entry : {m_show, m_about, m_donate})
            entry->setEnabled(!m_aboutOpen);
    });
}

TTrayIcon::~TTrayIcon()
{
    delete m_menu;
}

bool TTrayIcon::Available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QAction *TTrayIcon::NewEntry(const char *name, void (TTrayIcon::*signal)())
{
    // The text stays empty until ApplyCaptions fills it.
    QAction *entry = m_menu->addAction(QString());
    entry->setObjectName(QLatin1String(name));
    connect(entry, &QAction::triggered, this, signal);
    return entry;
}

void TTrayIcon::ApplyCaptions(const QString &aboutCaption, const QString &exitCaption)
{
    m_show->setText(m_messages.LookupMessage(QStringLiteral("Show SNV")));
    m_about->setText(aboutCaption);
    m_donate->setText(m_messages.LookupMessage(QStringLiteral("Donate...")));
    m_exit->setText(exitCaption);
}

void TTrayIcon::AddTrayIcon()
{
    // Made when first shown: a start that never goes to the tray does not load the icon's pictures.
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(ApplicationIcon(), this);
        m_icon->setToolTip(AppIdentity::ApplicationName);
        m_icon->setContextMenu(m_menu);
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Only Trigger is forwarded; the context menu opens by itself, and double or middle
            // clicks do nothing.
            if (reason == QSystemTrayIcon::Trigger)
                emit LeftClicked();
        });
    }
    m_icon->show();
}

void TTrayIcon::DeleteTrayIcon()
{
    // Hidden, not deleted: the next AddTrayIcon skips creation and shows it again.
    if (m_icon)
        m_icon->hide();
}
