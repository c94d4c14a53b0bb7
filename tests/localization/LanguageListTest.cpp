/*
 * Checks how a folder of language files becomes a sorted language list and a flag list, using one
 * temporary folder filled once in initTestCase. ListLanguages is expected to keep only entries
 * ending in .lng in any letter case, drop that ending, skip folders and other files, sort without
 * regard to case, and give each language a same-named .bmp as its flag when one exists.
 * BuildFlagList is expected to give one entry per listed language and move CurrentFlagIndex to the
 * case-sensitive position of the current language, leaving it alone when that language is absent
 * or empty, or when the folder is missing.
 */
#include "localization/LanguageList.h"

#include "TestFiles.h"
#include "localization/LanguageState.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class LanguageListTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    // The trailing slash lets the tests append a file name directly when they build the flag paths
    // they compare.
    QString Folder() const { return m_folder.path() + QLatin1Char('/'); }

    static QStringList Names(const QList<LanguageEntry> &languages)
    {
        QStringList names;
        for (const LanguageEntry &language : languages)
            names.append(language.Name);
        return names;
    }

private slots:
    void initTestCase()
    {
        // The .bmp, .txt and .lng.bak files and the Folder.lng directory must not be listed, while
        // Deutsch.LNG, english.lng and My.Own.lng must be.
        for (const char *name : {"Italian.lng", "English.lng", "German.lng", "english.lng", "Deutsch.LNG", "German.bmp",
                                 "Readme.txt", "Old.lng.bak", "My.Own.lng"})
            QVERIFY(TestFiles::Write(Folder() + QLatin1String(name), "msg[001]=x\r\n"));
        QVERIFY(QDir(Folder()).mkdir(QStringLiteral("Folder.lng")));
    }

    void TheListIsSortedWithoutRegardToCase()
    {
        // English and english both appear, so names that differ only in case are kept apart rather
        // than merged.
        QCOMPARE(Names(ListLanguages(Folder())),
                 (QStringList{"Deutsch", "English", "english", "German", "Italian", "My.Own"}));
    }

    void ALanguageWithoutPictureGetsNoFlagFile()
    {
        const QList<LanguageEntry> languages = ListLanguages(Folder());
        // In the sorted list German is at index 3 and has German.bmp beside it, while Italian at
        // index 4 has no picture and gets an empty path.
        QCOMPARE(languages.at(3), (LanguageEntry{"German", Folder() + "German.bmp"}));
        QCOMPARE(languages.at(4), (LanguageEntry{"Italian", QString()}));
    }

    void CurrentFlagIndex_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("Italian is fifth in the listing") << "Italian" << 0 << 4;
        // Position 2 is the lower-case english, not English at 1, which shows that the match is
        // case-sensitive.
        QTest::newRow("names are compared case-sensitively") << "english" << 0 << 2;
        QTest::newRow("a language without a file keeps the index") << "Klingon" << 3 << 3;
        QTest::newRow("an empty language keeps the index") << "" << 1 << 1;
    }
    void CurrentFlagIndex()
    {
        QFETCH(QString, language);
        QFETCH(int, before);
        QFETCH(int, after);
        // Whatever the starting index, the flag list must hold all six listed languages.
        LanguageState state{Folder(), language, 1, before};
        QCOMPARE(BuildFlagList(state).size(), 6);
        QCOMPARE(state.CurrentFlagIndex, after);
    }

    void TheWindowPicksTheStoredLanguageOrTheFirst_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("position");
        const QStringList three{"German", "English", "Italian"};
        QTest::newRow("the stored language") << three << "Italian" << 2;
        QTest::newRow("a stored language without a file switches to the first") << three << "Klingon" << 0;
        QTest::newRow("an empty list picks nothing") << QStringList() << "English" << -1;
    }
    void TheWindowPicksTheStoredLanguageOrTheFirst()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, language);
        QFETCH(int, position);
        QList<LanguageEntry> languages;
        for (const QString &name : names)
            languages.append({name, QString()});
        QCOMPARE(ChosenLanguagePosition(languages, language), position);
    }

    void AMissingFolderHasNoLanguages()
    {
        LanguageState state{Folder() + "missing/", "English", 1, 7};
        QVERIFY(BuildFlagList(state).isEmpty());
        // Index 7 is out of range for any list, yet it is kept unchanged because nothing was
        // listed.
        QCOMPARE(state.CurrentFlagIndex, 7);
    }
};

QTEST_GUILESS_MAIN(LanguageListTest)
#include "LanguageListTest.moc"
