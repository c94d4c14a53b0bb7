/*
 * Checks TLangForm, the language-picking dialog, against a temporary folder holding three .lng
 * files and one flag bitmap. Each test resets the shared LanguageState, MessageTable and flag
 * list, then builds a form with Recorder() as its callback. That callback logs each applied
 * language and loads its messages into m_messages the way the main window would. The asserts read
 * both the log and the form's child widgets, found by object name. The form changes m_state and
 * m_flags, and the tests read those changes back.
 */
#include "TestFiles.h"
#include "localization/LanguageFile.h"
#include "localization/LanguageState.h"
#include "localization/MessageTable.h"
#include "localization/widgets/LangFrm.h"
#include "localization/widgets/LanguageFlags.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// A language folder as the program ships it, the main window's part played by a recording callback.
class LangFormTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Read and changed by both the form and the recording callback. init resets them before every
    // test.
    LanguageState m_state;
    MessageTable m_messages;
    QList<QPixmap> m_flags;
    QStringList m_applied;

    // Ends in a slash, like the empty-folder test's LanguageFolder, because the form builds file
    // paths by appending to it.
    QString Folder() const { return m_folder.path() + QLatin1Char('/'); }

    // What the main window's ApplyInterfaceLanguage does with the messages of the chosen file.
    void ApplyInterfaceLanguage(const QString &language)
    {
        m_applied.append(language);
        m_state.CurrentLanguage = language;
        QStringList lines;
        // When the chosen language has no readable file, the messages stay as they were while the
        // language still counts as applied.
        if (LoadLanguageLines(m_state.CurrentLanguageFile(), lines))
            ApplyMessageLines(lines, m_messages);
    }

    TLangForm::ApplyInterfaceLanguage Recorder()
    {
        return [this](const QString &language) { ApplyInterfaceLanguage(language); };
    }

    static QStringList MenuItems(const TLangForm &form)
    {
        QStringList items;
        // The menu lists the languages found as .lng files. The tests expect them in alphabetical
        // order, whatever order they were written in.
        for (const QAction *item : form.findChild<QMenu *>(QStringLiteral("AdvPopupLang"))->actions())
            items.append(item->text());
        return items;
    }

private slots:
    void initTestCase()
    {
        // Only German has a LangForm.B_OK.hint line, which later shows as the OK button's tooltip.
        // Italian's msg[057] becomes the OK button's caption. Only German gets a .bmp flag.
        QVERIFY(TestFiles::Write(Folder() + "German.lng", "msg[001]=Hans\r\nmsg[139]=Sprache wählen:\r\n"
                                                          "LangForm.B_OK.hint = Schließen\r\n"));
        QVERIFY(TestFiles::Write(Folder() + "English.lng",
                                 "msg[001]=ZOR\r\nmsg[139]=\"Please, select your language:\"\r\n"));
        QVERIFY(TestFiles::Write(Folder() + "Italian.lng", "msg[001]=Mario\r\nmsg[139]=Scegli la lingua:\r\n"
                                                           "msg[057]=Chiudi\r\n"));
        // A 16×12 red image. The pixel read at (8, 6) lies inside it, so a red result there proves
        // the flag came from this file.
        QPixmap red(16, 12);
        red.fill(Qt::red);
        QVERIFY(red.save(Folder() + "German.bmp"));
    }

    void init()
    {
        // Italian is the stored language in every test unless the test itself changes it.
        m_state = LanguageState{Folder(), QStringLiteral("Italian"), 1, 0};
        m_messages = MessageTable();
        m_flags.clear();
        m_applied.clear();
    }

    void TheMenuListsTheLanguagesWithTheirFlags()
    {
        TLangForm form(m_state, m_messages, m_flags, Recorder());
        QCOMPARE(MenuItems(form), (QStringList{"English", "German", "Italian"}));
        // Building the form applies the stored language once, before anything is picked.
        QCOMPARE(m_applied, QStringList{"Italian"});
        // 2 is Italian's place in the sorted menu.
        QCOMPARE(m_state.CurrentFlagIndex, 2);
        QCOMPARE(form.findChild<QToolButton *>(QStringLiteral("AGMB_Language"))->text(), QStringLiteral("Italian"));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("L_Language"))->text(), QStringLiteral("Scegli la lingua:"));
        QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("B_OK"))->text(), QStringLiteral("Chiudi"));

        QCOMPARE(m_flags.size(), 3);
        const QImage placeholder = PlaceholderFlag().toImage();
        QCOMPARE(placeholder.size(), FlagSize);
        // A language without a .bmp gets the placeholder flag of FlagSize, so m_flags stays one
        // entry per menu item.
        QCOMPARE(m_flags.at(0).toImage(), placeholder);
        QCOMPARE(m_flags.at(1).toImage().pixelColor(8, 6), QColor(Qt::red));
        QCOMPARE(m_flags.at(2).toImage(), placeholder);
    }

    void AStoredLanguageWithoutFileSwitchesToTheFirst()
    {
        // No Klingon.lng exists, so the form falls back to the first menu item and reports it
        // through the callback.
        m_state.CurrentLanguage = QStringLiteral("Klingon");
        TLangForm form(m_state, m_messages, m_flags, Recorder());
        QCOMPARE(m_applied, QStringList{"English"});
        QCOMPARE(m_state.CurrentLanguage, QStringLiteral("English"));
        QCOMPARE(m_state.CurrentFlagIndex, 0);
    }

    void PickingAnItemAppliesItAtOnce()
    {
        TLangForm form(m_state, m_messages, m_flags, Recorder());
        // Item 1 is German. Triggering it applies German at once, with no OK click.
        form.findChild<QMenu *>(QStringLiteral("AdvPopupLang"))->actions().at(1)->trigger();
        QCOMPARE(m_applied, (QStringList{"Italian", "German"}));
        QCOMPARE(m_state.CurrentFlagIndex, 1);
        const auto *button = form.findChild<QToolButton *>(QStringLiteral("AGMB_Language"));
        QCOMPARE(button->text(), QStringLiteral("German"));
        QCOMPARE(button->icon().pixmap(FlagSize).toImage().pixelColor(8, 6), QColor(Qt::red));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("L_Language"))->text(), QStringLiteral("Sprache wählen:"));
    }

    void ShowingAppliesTheWindowLinesAndPicksAgain()
    {
        m_state.CurrentLanguage = QStringLiteral("German");
        TLangForm form(m_state, m_messages, m_flags, Recorder());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // German is applied twice: once when the form is built and once more when it is shown.
        // Only after showing does the B_OK tooltip from the LangForm line appear.
        QCOMPARE(m_applied, (QStringList{"German", "German"}));
        QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("B_OK"))->toolTip(), QStringLiteral("Schließen"));
        QCOMPARE(form.size(), QSize(289, 126));
        QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("B_OK")), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void WithoutLanguageFilesOnlyEnglishIsOffered()
    {
        QTemporaryDir empty;
        m_state.LanguageFolder = empty.path() + QLatin1Char('/');
        TLangForm form(m_state, m_messages, m_flags, Recorder());
        QCOMPARE(MenuItems(form), QStringList{"English"});
        // With no .lng files the menu still offers English, but the flag index is -1 and nothing
        // is applied until PickLanguage is called.
        QCOMPARE(m_state.CurrentFlagIndex, -1);
        QVERIFY(m_applied.isEmpty());
        form.PickLanguage(0);
        QCOMPARE(m_applied, QStringList{"English"});
    }

    void TheHandDragsTheWindow()
    {
        TLangForm form(m_state, m_messages, m_flags, Recorder());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *hand = form.findChild<QLabel *>(QStringLiteral("I_Hand"));
        // The hand label sits at the form's right edge. Pressing and dragging it moves the whole
        // frameless window.
        QVERIFY(hand->geometry().right() > form.width() - 10);
        const QPoint start = form.pos();
        QTest::mousePress(hand, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseMove(hand, QPoint(34, 24));
        QTest::mouseRelease(hand, Qt::LeftButton, {}, QPoint(34, 24));
        // A drag of (30, 20) inside the hand moves the window by the same amount.
        QCOMPARE(form.pos(), start + QPoint(30, 20));
    }
};

QTEST_MAIN(LangFormTest)
#include "LangFormTest.moc"
