/*
 * Tests the pure rules of the update check: comparing version texts, trimming and bounding the
 * first answer line, resolving redirect Location values against the URL asked for, and reading
 * hosts from settings. Each is a data-driven table: a _data slot lists rows, and the slot of the
 * same name checks one row at a time against a free function, with no server or dialog.
 */
#include "update/RedirectRule.h"
#include "update/UpdateServer.h"
#include "update/VersionNumbers.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class UpdateRulesTest final : public QObject
{
    Q_OBJECT

private slots:
    // The order column is CompareVersions(own, offered): -1 when the offer is newer, 0 when equal,
    // 1 when the own version is newer.
    void VersionComparison_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<int>("order"); // own compared with offered

        QTest::newRow("a newer release is newer") << "1.6.0.2"
                                                  << "1.6.1.0" << -1;
        QTest::newRow("the same version is equal") << "1.6.0.2"
                                                   << "1.6.0.2" << 0;
        QTest::newRow("a two-digit build is older than the next release") << "1.6.0.12"
                                                                          << "1.6.1.0" << -1;
        QTest::newRow("parts compare as numbers, not as digits") << "1.10.0.0"
                                                                 << "1.9.0.0" << 1;
        QTest::newRow("an older offer is older") << "2.0.0.0"
                                                 << "1.99.99.99" << 1;
        // Shorter versions are padded with zero parts, so 1.6 equals 1.6.0.0.
        QTest::newRow("missing parts count as 0") << "1.6.0.0"
                                                  << "1.6" << 0;
        QTest::newRow("blanks, line ends and a byte-order mark around it are ignored")
            << "1.6.0.2" << QString(QChar::ByteOrderMark) + " 1.6.1.0 \r" << -1;
        QTest::newRow("garbage counts as 0") << "1.6.0.2"
                                             << "<html>" << 1;
        QTest::newRow("a version with words after it counts as 0") << "0.0.0.1"
                                                                   << "9.9.9.9 beta" << 1;
        QTest::newRow("five parts count as 0") << "0.0.0.1"
                                               << "1.2.3.4.5" << 1;
        QTest::newRow("a negative part counts as 0") << "0.0.0.1"
                                                     << "1.-2.3.4" << 1;
        QTest::newRow("an empty answer counts as 0") << "0.0.0.0"
                                                     << "" << 0;
        QTest::newRow("a part too long for its number counts as 0") << "0.0.0.1"
                                                                    << "1.9999999999.0.0" << 1;
        QTest::newRow("64 KB of blanks after it are ignored") << "1.2.3.3"
                                                              << "1.2.3.4" + QString(65536, ' ') << -1;
        QTest::newRow("64 KB of NULs after it are ignored") << "1.2.3.3"
                                                            << "1.2.3.4" + QString(65536, QChar(0)) << -1;
        // A NUL between the parts makes the text no version at all, so it counts as 0, while
        // trailing NULs are trimmed.
        QTest::newRow("a NUL inside counts as 0") << "0.0.0.1" << QString("9.9") + QChar(0) + "9.9" << 1;
        // Seven characters, 60 blanks and a 5 make 68 characters, over the 64 a version text may
        // have, so the line counts as 0 although blanks only at the end would be trimmed.
        QTest::newRow("a line longer than a version text counts as 0") << "0.0.0.1"
                                                                       << "1.2.3.4" + QString(60, ' ') + "5" << 1;
    }

    void VersionComparison()
    {
        QFETCH(QString, own);
        QFETCH(QString, offered);
        QFETCH(int, order);
        QCOMPARE(CompareVersions(own, offered), order);
        // Each row is also checked reversed, so the comparison must be antisymmetric, and
        // IsNewerVersion must agree with it.
        QCOMPARE(CompareVersions(offered, own), -order);
        QCOMPARE(IsNewerVersion(own, offered), order < 0);
    }

    void VersionTextIsTrimmedAndBounded_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");

        // The 64-character bound applies after trimming: this 65543-character line still gives its
        // version.
        QTest::newRow("64 KB of blanks after it") << "1.2.3.4" + QString(65536, ' ') << "1.2.3.4";
        QTest::newRow("64 KB of NULs after it") << "1.2.3.4" + QString(65536, QChar(0)) << "1.2.3.4";
        QTest::newRow("a carriage return after it") << "1.2.3.4\r"
                                                    << "1.2.3.4";
        QTest::newRow("a blank before it") << " 1.2.3.4"
                                           << "1.2.3.4";
        // Trimming removes any white space or control character at either end, including an
        // ideographic space, NEL, no-break space and DEL.
        QTest::newRow("other white space and controls around it")
            << QString(QChar(0x3000)) + QChar(0x85) + "1.2.3.4" + QChar(0xA0) + QChar(0x7F) << "1.2.3.4";
        // Inside the text only plain blanks may remain; the tab and the \x01 here sit at the ends
        // and are trimmed.
        QTest::newRow("blanks inside stay") << "\t1.2 beta\x01"
                                            << "1.2 beta";
        // A NUL, another control character or a tab between the first and last kept characters
        // gives an empty result instead of a shortened text.
        QTest::newRow("a NUL inside makes no version text") << QString("1.2") + QChar(0) + "3.4"
                                                            << "";
        QTest::newRow("a control character inside makes no version text") << "1.2\x01"
                                                                             "3.4"
                                                                          << "";
        QTest::newRow("a tab inside makes no version text") << "1.2\tbeta"
                                                            << "";
        // 64 characters are the most a version text may have; one more yields nothing.
        QTest::newRow("64 characters are still a text") << QString(64, 'x') << QString(64, 'x');
        QTest::newRow("65 characters are none") << QString(65, 'x') << "";
        QTest::newRow("an over-long first line is none") << "1.2.3.4" + QString(100, 'x') << "";
    }

    void VersionTextIsTrimmedAndBounded()
    {
        QFETCH(QString, line);
        QFETCH(QString, text);
        QCOMPARE(VersionText(line), text);
    }

    void RedirectTargets_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("next");

        // Every row resolves a Location against the URL asked for; an empty expected result means
        // the redirect is not followed.
        const QString version = "http://up.example/version/SNV.txt";
        QTest::newRow("from the root: the host followed by the target") << version << "/old/SNV.txt"
                                                                        << "http://up.example/old/SNV.txt";
        // Relative targets resolve against the folder of the URL, here /version/.
        QTest::newRow("./ : the version folder") << version << "./x.txt"
                                                 << "http://up.example/version/x.txt";
        QTest::newRow("a bare name: the version folder") << version << "x.txt"
                                                         << "http://up.example/version/x.txt";
        QTest::newRow("an absolute http target stays") << version << "http://other.example/v.txt"
                                                       << "http://other.example/v.txt";
        QTest::newRow("an absolute https target stays") << version << "https://other.example/v.txt"
                                                        << "https://other.example/v.txt";
        QTest::newRow("a port belongs to the host") << "http://127.0.0.1:8080/version/SNV.txt"
                                                    << "/a.txt"
                                                    << "http://127.0.0.1:8080/a.txt";
        QTest::newRow("a URL without a path has the root as its folder") << "http://up.example"
                                                                         << "x.txt"
                                                                         << "http://up.example/x.txt";
        QTest::newRow("the root of an https URL is its host") << "https://up.example/version/SNV.txt"
                                                              << "/old/SNV.txt"
                                                              << "https://up.example/old/SNV.txt";
        // Only http and https targets are followed, whatever case the scheme is written in; the
        // result writes the scheme in lower case.
        QTest::newRow("another scheme is not followed") << version << "file:///etc/passwd"
                                                        << "";
        QTest::newRow("a mail address is not followed") << version << "mailto:a@up.example"
                                                        << "";
        QTest::newRow("../ goes up from the version folder") << version << "../x.txt"
                                                             << "http://up.example/x.txt";
        QTest::newRow("../ never climbs above the root") << version << "../../../x.txt"
                                                         << "http://up.example/x.txt";
        QTest::newRow("a dot segment inside the target is resolved") << version << "/a/./b/../c.txt"
                                                                     << "http://up.example/a/c.txt";
        // A target starting with // takes its host and port from the target and its scheme from
        // the URL asked for.
        QTest::newRow("//host keeps the scheme and changes the host") << "https://up.example/version/SNV.txt"
                                                                      << "//cdn.example/v.txt"
                                                                      << "https://cdn.example/v.txt";
        QTest::newRow("an upper-case scheme is that scheme") << version << "HTTPS://other.example/v.txt"
                                                             << "https://other.example/v.txt";
        QTest::newRow("a scheme in mixed case is that scheme") << version << "Http://other.example/v.txt"
                                                               << "http://other.example/v.txt";
        // A query-only target keeps the path and replaces any query the URL had.
        QTest::newRow("?query asks the same file with that query") << version << "?v=2"
                                                                   << "http://up.example/version/SNV.txt?v=2";
        QTest::newRow("?query replaces the query the URL had") << version + "?v=1"
                                                               << "?v=2"
                                                               << "http://up.example/version/SNV.txt?v=2";
        QTest::newRow("a name keeps its own query") << version << "x.txt?a=b"
                                                    << "http://up.example/version/x.txt?a=b";
        QTest::newRow("a port belongs to the host also for //") << "http://127.0.0.1:8080/version/SNV.txt"
                                                                << "//127.0.0.1:9090/v.txt"
                                                                << "http://127.0.0.1:9090/v.txt";
        // Blanks in the target come out percent-encoded as %20.
        QTest::newRow("a blank in the target is sent encoded") << version << "new version.txt"
                                                               << "http://up.example/version/new%20version.txt";
        // A scheme with no host after it is not followed, even when the scheme is http.
        QTest::newRow("an absolute target without a host is not followed") << version << "http:/v.txt"
                                                                           << "";
    }

    void RedirectTargets()
    {
        QFETCH(QString, url);
        QFETCH(QString, location);
        QFETCH(QString, next);
        QCOMPARE(RedirectTarget(url, location), next);
    }

    void HostsComeFromTheirOwnGroup()
    {
        QTemporaryDir dir;
        QSettings store(dir.filePath("store.conf"), QSettings::IniFormat);
        // With no settings stored the maker host is empty.
        QCOMPARE(ReadUpdateServerSettings(store).MakerHost, QString());

        store.setValue("Update/MakerHost", "www.maker.example");
        store.setValue("Update/TestHost", "192.0.2.7:8080");
        // Only keys in the Update group are read; a top-level MakerHost is ignored.
        store.setValue("MakerHost", "not this one");
        const UpdateServerSettings settings = ReadUpdateServerSettings(store);
        // The test host is chosen only for the third pair of arguments; a different first or
        // second argument falls back to the maker host.
        QCOMPARE(ChooseUpdateHost(settings, "workstation", "1"), QString("www.maker.example"));
        QCOMPARE(ChooseUpdateHost(settings, "ZOR", "someone"), QString("www.maker.example"));
        QCOMPARE(ChooseUpdateHost(settings, "ZOR", "1"), QString("192.0.2.7:8080"));
        // The host, with its port, is placed between the http scheme and the fixed version file
        // path.
        QCOMPARE(VersionFileUrl("192.0.2.7:8080"), QString("http://192.0.2.7:8080/version/SNV.txt"));
    }
};

QTEST_GUILESS_MAIN(UpdateRulesTest)
#include "UpdateRulesTest.moc"
