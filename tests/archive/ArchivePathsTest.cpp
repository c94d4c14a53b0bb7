/*
 * Checks how the program's folders are derived from the executable's path and an application-data
 * folder, and how the tips, templates and syntax folders switch between local and remote places.
 * Each test drives the free functions directly: ComputeStartupPaths builds an ArchivePaths, then
 * RecomputeArchivePaths, RemoteTipsFolderMissing, AcceptChosenRemoteFolder and
 * ChooseRemoteFolderTitle read or change it. Every test creates folders under the one temporary
 * directory m_dir, which lives as long as the test object.
 */
#include "archive/ArchivePaths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class ArchivePathsTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void NameAdjustment_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("adjusted");
        QTest::newRow("SNVPE shares SNV's folders") << "/opt/snv/SNVPE"
                                                    << "/opt/snv/SNV";
        QTest::newRow("SNVTRA shares SNV's folders") << "/opt/snv/SNVTRA"
                                                     << "/opt/snv/SNV";
        QTest::newRow("the suffix is found without regard to case") << "/opt/snv/snvpe"
                                                                    << "/opt/snv/snv";
        // The expected name ends in lower-case ".exe" although the input ended in ".EXE", so the
        // suffix is rebuilt rather than kept as written.
        QTest::newRow("a Windows build keeps its .exe") << "/w/SNVPE.EXE"
                                                        << "/w/SNV.exe";
        QTest::newRow("TRA.exe becomes .exe") << "/w/SNVTRA.exe"
                                              << "/w/SNV.exe";
        // "SNVTRAPE" loses "PE" first, leaving "SNVTRA", which then loses "TRA", giving "SNV".
        QTest::newRow("PE is dropped before TRA") << "/w/SNVTRAPE"
                                                  << "/w/SNV";
        QTest::newRow("Tool stays Tool") << "/opt/Tool"
                                         << "/opt/Tool";
        // Stripping the whole name keeps the folder and its trailing slash, so the result is
        // "/opt/".
        QTest::newRow("PE leaves an empty name") << "/opt/PE"
                                                 << "/opt/";
        // Only the last path component is adjusted; a folder in the path that matches a suffix is
        // untouched.
        QTest::newRow("a folder named PE is left alone") << "/PE/SNV"
                                                         << "/PE/SNV";
    }
    void NameAdjustment()
    {
        QFETCH(QString, executable);
        QFETCH(QString, adjusted);
        QCOMPARE(AdjustExecutableName(executable), adjusted);
    }

    void StartupPaths_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("programName");
        QTest::newRow("SNV") << "SNV"
                             << "SNV";
        QTest::newRow("SNVPE uses the SNV folders") << "SNVPE"
                                                    << "SNV";
        QTest::newRow("Tool uses Tool folders") << "Tool"
                                                << "Tool";
        QTest::newRow("PE gives folders without a name") << "PE"
                                                         << "";
    }
    void StartupPaths()
    {
        QFETCH(QString, executable);
        QFETCH(QString, programName);
        // Each row gets its own root named by its data tag, so folders created for one row cannot
        // satisfy another row's isDir checks.
        const QString root = m_dir.filePath(QTest::currentDataTag()) + "/";
        const QString program = root + "bin/";
        const QString appData = root + "share/";

        const ArchivePaths paths = ComputeStartupPaths(program + executable, appData);
        QCOMPARE(paths.ProgramFolder, program);
        QCOMPARE(paths.ProgramName, programName);
        QCOMPARE(paths.LanguageFolder, program + programName + ".Lng/");
        QCOMPARE(paths.SkinsFolder, program + programName + ".Skins/");
        // The data folder carries the application's name, whatever the executable is called.
        QCOMPARE(paths.DataFolder, appData + "ZOR/SNV/");
        QCOMPARE(paths.TipsFolder, paths.DataFolder + programName + ".Tips/");
        QCOMPARE(paths.TemplatesFolder, paths.DataFolder + programName + ".Templates/");
        QCOMPARE(paths.SyntaxFolder, paths.DataFolder + programName + ".Syntax/");
        // The local folders must exist on disk once ComputeStartupPaths returns, not merely be
        // named.
        for (const QString &folder :
             {paths.LanguageFolder, paths.SkinsFolder, paths.TipsFolder, paths.TemplatesFolder, paths.SyntaxFolder})
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder + " was not created"));
    }

    void RemoteAndLocalFolders()
    {
        const QString share = m_dir.filePath("share") + "/";
        ArchivePaths paths = ComputeStartupPaths(m_dir.filePath("bin/SNV"), m_dir.filePath("data") + "/");

        // The remote path is passed as a modifiable string, because RecomputeArchivePaths may
        // rewrite it, as the empty-path test shows.
        QString remote = share;
        RecomputeArchivePaths(paths, false, remote);
        QCOMPARE(paths.TipsFolder, share + "SNV.Tips/");
        QCOMPARE(paths.TemplatesFolder, share + "SNV.Templates/");
        QCOMPARE(paths.SyntaxFolder, share + "SNV.Syntax/");
        QVERIFY2(!QFileInfo::exists(share + "SNV.Tips"), "remote folders are never created");
        QCOMPARE(LocalTemplatesFolder(paths), paths.DataFolder + "SNV.Templates/");
        // "Missing" is decided on disk: true until SNV.Tips exists under the share, false once
        // mkpath creates it.
        QVERIFY(RemoteTipsFolderMissing(paths, false, remote));
        QDir().mkpath(share + "SNV.Tips");
        QVERIFY(!RemoteTipsFolderMissing(paths, false, remote));

        // Passing true selects the local folders, so the tips path moves back under DataFolder and
        // the remote check no longer reports it missing.
        RecomputeArchivePaths(paths, true, remote);
        QCOMPARE(paths.TipsFolder, paths.DataFolder + "SNV.Tips/");
        QVERIFY(!RemoteTipsFolderMissing(paths, true, remote));
    }

    void AnEmptyRemotePathBecomesAQuestionMark()
    {
        ArchivePaths paths = ComputeStartupPaths(m_dir.filePath("bin/SNV"), m_dir.filePath("data") + "/");
        QString remote;
        // An empty remote path is replaced by "?" and written back into the caller's string.
        RecomputeArchivePaths(paths, true, remote);
        QCOMPARE(remote, QString("?"));
        // The remote folders are then built from "?", giving "?SNV.Tips/", which does not exist
        // and so counts as missing.
        RecomputeArchivePaths(paths, false, remote);
        QCOMPARE(paths.TipsFolder, QString("?SNV.Tips/"));
        QVERIFY(RemoteTipsFolderMissing(paths, false, remote));
    }

    void ChosenRemoteFolder_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("remote");
        // Only a folder named exactly ProgramName plus ".Tips" is accepted. The result is its
        // parent with a trailing slash; anything else gives no value.
        QTest::newRow("a folder named SNV.Tips gives its parent") << "/mnt/share/SNV.Tips"
                                                                  << "/mnt/share/";
        QTest::newRow("a trailing slash is allowed") << "/mnt/share/SNV.Tips/"
                                                     << "/mnt/share/";
        QTest::newRow("the name is compared with case") << "/mnt/share/snv.tips"
                                                        << "";
        QTest::newRow("another folder is ignored") << "/mnt/share"
                                                   << "";
    }
    void ChosenRemoteFolder()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, remote);
        ArchivePaths paths;
        paths.ProgramName = "SNV";
        paths.TipsFolder = "/old/SNV.Tips/";
        paths.SyntaxFolder = "/old/SNV.Syntax/";
        const std::optional<QString> result = AcceptChosenRemoteFolder(paths, chosen);
        QCOMPARE(result.value_or(QString()), remote);
        // TipsFolder is rebuilt from the accepted parent, and is left unchanged when nothing is
        // accepted.
        QCOMPARE(paths.TipsFolder, remote.isEmpty() ? QString("/old/SNV.Tips/") : remote + "SNV.Tips/");
        // Choosing a remote tips folder never touches the syntax folder.
        QCOMPARE(paths.SyntaxFolder, QString("/old/SNV.Syntax/"));
    }

    void BrowserTitle()
    {
        ArchivePaths paths;
        paths.ProgramName = "SNV";
        // The title puts the quoted tips folder name between the two given words, separated by
        // spaces.
        QCOMPARE(ChooseRemoteFolderTitle(paths, "Select", "folder:"), QString("Select \"SNV.Tips\" folder:"));
    }
};

QTEST_GUILESS_MAIN(ArchivePathsTest)
#include "ArchivePathsTest.moc"
