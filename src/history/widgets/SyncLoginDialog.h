#pragma once

#include "history/CredentialHelpers.h"

#include <QDialog>

class MessageTable;
class QLineEdit;

// Asks for the user name and the password or access token of an https:// remote. What is typed is handed to the
// sync that asked and kept nowhere else.
class SyncLoginDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SyncLoginDialog)

public:
    /// The user name of `url`, when it has one, is filled in; the password never is.
    SyncLoginDialog(const MessageTable &messages, const QUrl &url, QWidget *parent = nullptr);

    /// The login typed; nothing while the user name and the password are both empty.
    std::optional<HelperCredential> Login() const;

private:
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
};

/// Shows the dialog modally; nothing when the user cancels it.
std::optional<HelperCredential> AskSyncLogin(const MessageTable &messages, const QUrl &url, QWidget *parent);
