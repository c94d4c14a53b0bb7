#include "history/widgets/SyncLoginDialog.h"

#include "localization/MessageTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class SyncLoginDialogTest final : public QObject
{
    Q_OBJECT

    MessageTable m_messages;

private slots:
    void theLoginTypedIsHandedBack();
    void aPasswordInTheAddressIsNeitherShownNorFilledIn();
    void nothingTypedIsNoLogin();
};

void SyncLoginDialogTest::theLoginTypedIsHandedBack()
{
    SyncLoginDialog dialog(m_messages, QUrl("https://example.org/team/tips.git"));
    dialog.findChild<QLineEdit *>("E_SyncUser")->setText("ann");
    dialog.findChild<QLineEdit *>("E_SyncPassword")->setText("tok3n");
    QCOMPARE(dialog.findChild<QLineEdit *>("E_SyncPassword")->echoMode(), QLineEdit::Password);
    dialog.findChild<QPushButton *>("B_Ok")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const auto login = dialog.Login();
    QVERIFY(login);
    QCOMPARE(login->UserName, QStringLiteral("ann"));
    QCOMPARE(login->Password, QStringLiteral("tok3n"));
}

void SyncLoginDialogTest::aPasswordInTheAddressIsNeitherShownNorFilledIn()
{
    SyncLoginDialog dialog(m_messages, QUrl("https://ann:secret@example.org:8443/team/tips.git"));
    QCOMPARE(dialog.findChild<QLineEdit *>("E_SyncUser")->text(), QStringLiteral("ann"));
    QCOMPARE(dialog.findChild<QLineEdit *>("E_SyncPassword")->text(), QString());
    QStringList shown;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        shown.append(label->text());
    QCOMPARE(shown.filter("secret"), QStringList());
    QCOMPARE(shown.filter("User name for https://example.org:8443:"),
             QStringList{"User name for https://example.org:8443:"});
}

void SyncLoginDialogTest::nothingTypedIsNoLogin()
{
    SyncLoginDialog dialog(m_messages, QUrl("https://example.org/tips.git"));
    QVERIFY(!dialog.Login());
}

QTEST_MAIN(SyncLoginDialogTest)
#include "SyncLoginDialogTest.moc"
