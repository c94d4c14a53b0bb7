/*
 * The base of the tests that drive the real program. initTestCase checks the tools, starts the
 * display once and then calls PrepareTestCase, and cleanup ends the program after each test. The
 * clipboard helpers run xclip in the session's environment.
 */
#include "RealProgramTest.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

RealProgramTest::RealProgramTest(const QString &executable, RealProgramNeeds needs)
    : m_program(m_session, executable), m_needs(std::move(needs))
{
}

void RealProgramTest::initTestCase()
{
    QString missing = XSession::MissingTools(m_needs.Tray);
    // Only the first missing tool is named, after those XSession itself needs.
    for (const QString &tool : std::as_const(m_needs.Tools)) {
        if (missing.isEmpty() && QStandardPaths::findExecutable(tool).isEmpty())
            missing = tool + QStringLiteral(" is not installed (scripts/install-deps)");
    }
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    QVERIFY(m_session.Start(m_needs.Tray));
    // Set only after the session is up, so PrepareTestCase can already use it.
    m_tips = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/ZOR/SNV/SNV.Tips/");
    PrepareTestCase();
}

void RealProgramTest::cleanup()
{
    m_program.End();
}

QByteArray RealProgramTest::Clipboard() const
{
    QProcess xclip;
    xclip.setProcessEnvironment(m_session.Environment());
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
    // Output is read even if xclip has not finished within 10 s.
    xclip.waitForFinished(10000);
    return xclip.readAllStandardOutput();
}

QString RealProgramTest::CopiedText(const QStringList &keys) const
{
    const QByteArray nothing = QByteArrayLiteral("(nothing copied)");
    QProcess mark;
    mark.setProcessEnvironment(m_session.Environment());
    mark.start(QStringLiteral("xclip"),
               {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
    mark.write(nothing);
    mark.closeWriteChannel();
    mark.waitForFinished(10000);
    // The mark must be seen on the clipboard first; otherwise a copy could not be told from the
    // earlier content.
    if (!QTest::qWaitFor([&] { return Clipboard() == nothing; }, 10000))
        return {};
    m_session.Keys(keys);
    QByteArray text;
    // Polls until anything other than the mark appears.
    if (!QTest::qWaitFor(
            [&] {
                text = Clipboard();
                return text != nothing;
            },
            10000))
        return {};
    return QString::fromUtf8(text);
}
