// What an update server sends: the raw Location header of a redirect (the first line of the input) and the
// answer body (the rest), which the check splits into lines and compares with the program's version.
#include "FuzzCheck.h"
#include "localization/MessageTable.h"
#include "update/RedirectRule.h"
#include "update/UpdateCheck.h"
#include "update/UpdateNotices.h"
#include "update/VersionNumbers.h"

#include <QCoreApplication>
#include <QUrl>

#include <cstdint>

namespace {

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

void CheckVersions(const QString &offered)
{
    FUZZ_CHECK(ParseVersionText(offered).size() <= 4);
    const QString own = QStringLiteral("1.0.0.0");
    FUZZ_CHECK(CompareVersions(offered, offered) == 0);
    FUZZ_CHECK(Sign(CompareVersions(own, offered)) == -Sign(CompareVersions(offered, own)));
}

void CheckRedirect(const QString &location)
{
    for (const QString &url : {QStringLiteral("http://snv.example/version/SNV.txt"), QStringLiteral("https://h:81")}) {
        const QString target = RedirectTarget(url, location);
        if (target.isEmpty())
            continue;
        // What is followed is a whole web address, whatever the server wrote.
        FUZZ_CHECK(target.startsWith(QLatin1String("http://")) || target.startsWith(QLatin1String("https://")));
        const QUrl followed(target);
        FUZZ_CHECK(followed.isValid() && !followed.host().isEmpty());
    }
}

UpdateCheck &Check(const MessageTable &messages)
{
    static int argc = 1;
    static char name[] = "fuzz_update_answer";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static UpdateCheck check(messages, UpdateCheckSetup{QStringLiteral("snv.example"), QStringLiteral("1.0.0.0"), {}},
                             [] { return false; });
    return check;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const MessageTable messages;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = bytes.indexOf('\n');
    CheckRedirect(QString::fromUtf8(bytes.left(lineEnd < 0 ? bytes.size() : lineEnd)).trimmed());

    // The request hands the body over as UTF-8 text.
    const QString answer = QString::fromUtf8(lineEnd < 0 ? QByteArray() : bytes.mid(lineEnd + 1));
    UpdateCheck &check = Check(messages);
    check.AcceptAnswer(answer);
    const QStringList lines = check.State().UpdateAnswer;
    FUZZ_CHECK(!lines.isEmpty());
    CheckVersions(lines.constFirst());
    const QString offered = VersionText(lines.constFirst());
    // What the notice may show is short and holds no control character (NUL among them), inside or at the ends.
    FUZZ_CHECK(offered.size() <= MaxVersionTextLength);
    for (const QChar c : offered)
        FUZZ_CHECK(c.category() != QChar::Other_Control);
    for (const bool automatic : {false, true}) {
        const auto notice = AnswerNotice(messages, lines.constFirst(), automatic, QStringLiteral("1.0.0.0"),
                                         QStringLiteral("snv.example"));
        // The notice shows the server's text, never a flood of it: a bounded version among short messages.
        if (notice)
            FUZZ_CHECK(!notice->Content.contains(QChar(0)) && notice->Content.size() < 1024);
    }
    return 0;
}
