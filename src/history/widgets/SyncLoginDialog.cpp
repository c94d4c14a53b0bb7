/*
 * Builds a modal form that asks for a user name and a password or token for a sync remote, and
 * returns what was typed as a HelperCredential. The user field starts with the URL's user name,
 * and the label shows only the server part of the address. AskSyncLogin runs the dialog and hands
 * the login back only when it is accepted.
 */
#include "history/widgets/SyncLoginDialog.h"

#include "controls/AppIdentity.h"
#include "localization/MessageTable.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SyncLoginDialog::SyncLoginDialog(const MessageTable &messages, const QUrl &url, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SyncLogin"));
    setWindowTitle(AppIdentity::ApplicationTitle);
    auto *layout = new QFormLayout(this);
    // The user name comes from the URL when it carries one; otherwise the field starts empty.
    m_user = new QLineEdit(url.userName(), this);
    m_user->setObjectName(QStringLiteral("E_SyncUser"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("E_SyncPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    // The address without any password it may carry, and without its path: the login is the server's.
    QString userLabel = messages.LookupMessage(QStringLiteral("User name for %s:"));
    userLabel.replace(QStringLiteral("%s"),
                      url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
                          .toDisplayString());
    layout->addRow(userLabel, m_user);
    layout->addRow(messages.LookupMessage(QStringLiteral("Password or access token:")), m_password);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(messages.LookupMessage(QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("B_Ok"));
    // As the default button, OK is pressed by Enter from either field.
    ok->setDefault(true);
    QPushButton *cancel =
        buttons->addButton(messages.LookupMessage(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("B_Cancel"));
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // With a user name already filled in, the cursor starts in the password field, which is the
    // one left to type.
    if (!m_user->text().isEmpty())
        m_password->setFocus();
}

std::optional<HelperCredential> SyncLoginDialog::Login() const
{
    // Only when both fields are empty is there no login; a name without a password, or the
    // reverse, is still returned.
    if (m_user->text().isEmpty() && m_password->text().isEmpty())
        return std::nullopt;
    return HelperCredential{m_user->text(), m_password->text()};
}

std::optional<HelperCredential> AskSyncLogin(const MessageTable &messages, const QUrl &url, QWidget *parent)
{
    SyncLoginDialog dialog(messages, url, parent);
    // Closing or cancelling the dialog gives nothing, even if the fields were filled.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Login();
}
