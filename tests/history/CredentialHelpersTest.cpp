#include "history/CredentialHelpers.h"

#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class CredentialHelpersTest final : public QObject
{
    Q_OBJECT

private slots:
    void storedCredentials_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected"); // "user/password", or empty for none
        QTest::newRow("the host's entry") << "https://example.org/team/tips.git"
                                          << "ann/secret";
        QTest::newRow("a host differing only in case") << "https://EXAMPLE.org/x.git"
                                                       << "ann/secret";
        QTest::newRow("another scheme is another entry") << "http://example.org/x.git"
                                                         << "";
        QTest::newRow("another port is another entry") << "https://example.org:8443/x.git"
                                                       << "bob/p@ss";
        QTest::newRow("a user in the address picks that user's entry") << "https://carl@example.org/x.git"
                                                                       << "carl/other";
        QTest::newRow("an unknown host has none") << "https://elsewhere.org/x.git"
                                                  << "";
    }

    void storedCredentials()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        const QByteArray store = "garbage line\n"
                                 "https://ann:secret@example.org\n"
                                 "https://bob:p%40ss@example.org:8443\n"
                                 "https://carl:other@example.org\n";
        const auto found = FindStoredCredential(store, QUrl(url));
        QCOMPARE(found ? found->UserName + "/" + found->Password : QString(), expected);
    }

    void helpersAreAskedInTheirOrder()
    {
        QTemporaryDir dir;
        const QString silent = dir.path() + "/silent-helper";
        const QString helper = dir.path() + "/helper";
        // The protocol: the request on standard input, "key=value" lines back.
        QVERIFY(TestFiles::Write(silent, "#!/bin/sh\ncat >/dev/null\n"));
        QVERIFY(TestFiles::Write(helper, "#!/bin/sh\n"
                                         "grep -q '^host=example.org$' || exit 0\n"
                                         "[ \"$1\" = get ] || exit 1\n"
                                         "echo username=ann\necho password=from-helper\n"));
        for (const QString &path : {silent, helper})
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString store = dir.path() + "/store";
        QVERIFY(TestFiles::Write(store, "https://ann:from-store@example.org\n"));

        const QUrl url("https://example.org/tips.git");
        auto found = AskCredentialHelpers({"!echo password=never-run", silent, helper}, url);
        QVERIFY(found);
        QCOMPARE(found->Password, QStringLiteral("from-helper"));
        found = AskCredentialHelpers({"store --file " + store, helper}, url);
        QVERIFY(found);
        QCOMPARE(found->Password, QStringLiteral("from-store"));
        QVERIFY(!AskCredentialHelpers({"!echo password=never-run", silent}, url));
        QVERIFY(!AskCredentialHelpers({}, url));
    }

    void aLoginTheUserTypedIsKeptOnlyByTheHelpers()
    {
        QTemporaryDir dir;
        const QString store = dir.path() + "/store";
        QVERIFY(TestFiles::Write(store, "https://ann:old@example.org\nhttps://bob:kept@example.org\n"));
        const QString requests = dir.path() + "/requests";
        const QString helper = dir.path() + "/helper";
        QVERIFY(TestFiles::Write(helper, "#!/bin/sh\necho \"$1\" >>'" + requests.toUtf8() + "'\ncat >>'" +
                                             requests.toUtf8() + "'\n"));
        QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QUrl url("https://example.org/team/tips.git");
        QVERIFY(StoreInCredentialHelpers({"!echo never-run", "store --file " + store, helper}, url, {"ann", "n:ew@"}));
        QCOMPARE(TestFiles::Read(store),
                 QByteArray("https://bob:kept@example.org\nhttps://ann:n:ew%40@example.org\n"));
        QCOMPARE(QFile::permissions(store) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        const auto found = AskCredentialHelpers({"store --file " + store}, QUrl("https://ann@example.org/x.git"));
        QVERIFY(found);
        QCOMPARE(found->Password, QStringLiteral("n:ew@"));
        QCOMPARE(TestFiles::Read(requests),
                 QByteArray("store\nprotocol=https\nhost=example.org\nusername=ann\npassword=n:ew@\n\n"));

        QVERIFY(!StoreInCredentialHelpers({}, url, {"ann", "secret"}));
        QVERIFY(!StoreInCredentialHelpers({"!echo never-run"}, url, {"ann", "secret"}));
    }
};

QTEST_GUILESS_MAIN(CredentialHelpersTest)
#include "CredentialHelpersTest.moc"
