/*
 * Checks FreewareTextWithoutContact, which drops the closing invitation to get in touch from the
 * freeware text. Going by the rows, the result ends at the last sentence end before the final
 * colon, without the blank that follows it. The rows cover a blank before a French mark, an
 * inverted Spanish mark, Cyrillic, an ellipsis, full-width marks, a dot inside a word, a text with
 * no colon, and empty input.
 */
#include "about/AboutTexts.h"

#include <QTest>

class AboutTextsTest final : public QObject
{
    Q_OBJECT

private slots:
    // As the rows show, a sentence ends at '.', '!' or an ellipsis followed by a blank; a
    // full-width mark ends one with no blank after it. Trailing blanks after the colon are cut as
    // well.
    void FreewareTextWithoutContact_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the built-in text ends at its welcome")
            << "This program is <b>TOTALLY FREE</b>. You can free distribute this programs to Your friends without "
               "any permission. For suggestions, feedbacks, bugs notify or translation in other language... You are "
               "welcome! Free contact me at:"
            << "This program is <b>TOTALLY FREE</b>. You can free distribute this programs to Your friends without "
               "any permission. For suggestions, feedbacks, bugs notify or translation in other language... You are "
               "welcome!";
        QTest::newRow("French puts a blank before its marks") << "Vous êtes le bienvenu ! Contactez-moi librement à :"
                                                              << "Vous êtes le bienvenu !";
        QTest::newRow("an inverted mark opens a Spanish sentence")
            << "Para sugerencias... ¡Será bienvenido! Contácteme libremente en:"
            << "Para sugerencias... ¡Será bienvenido!";
        QTest::newRow("Cyrillic") << "Эта программа бесплатна. Пишите мне по адресу:"
                                  << "Эта программа бесплатна.";
        QTest::newRow("an ellipsis ends a sentence") << "Ideas are welcome... Write to me at:  "
                                                     << "Ideas are welcome...";
        QTest::newRow("a full-width mark needs no blank") << "欢迎！联系我："
                                                          << "欢迎！";
        QTest::newRow("a dot inside a word ends nothing") << "See snipvault.example. Mail me at:"
                                                          << "See snipvault.example.";
        QTest::newRow("a text without the closing colon stays") << "Free. Thanks!"
                                                                << "Free. Thanks!";
        // With no sentence before the invitation, nothing is left.
        QTest::newRow("the invitation alone leaves nothing") << "Free contact me at:"
                                                             << "";
        QTest::newRow("an empty text stays empty") << ""
                                                   << "";
    }
    void FreewareTextWithoutContact()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The leading :: calls the free function rather than this slot of the same name.
        QCOMPARE(::FreewareTextWithoutContact(text), shown);
    }
};

// No widgets are used, so QTEST_GUILESS_MAIN's core application is enough.
QTEST_GUILESS_MAIN(AboutTextsTest)
#include "AboutTextsTest.moc"
