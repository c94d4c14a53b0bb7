#pragma once

#include <QDialog>

// Tells the user that the program met a problem and offers to send the report by e-mail.
class TCrashDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TCrashDialog)

public:
    TCrashDialog(const QString &report, const QString &supportAddress, QWidget *parent = nullptr);

    /// Opens the user's mail program with the report; the dialog's "Send" button does this.
    void SendReport();

private:
    QString m_report;
    QString m_supportAddress;
};
