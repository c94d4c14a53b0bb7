/*
 * Tests the update check: the tick rules that decide when an automatic check starts and when an
 * answer may be shown, how the first line of the server's answer becomes a notice, and whole
 * checks run against a LocalHttpServer. Whole checks go through UpdateCheck::Tick with
 * ScriptedPrompts recording every task dialog, while QTest::qWaitFor spins the event loop until
 * the transfer fills UpdateAnswer. Setup ties each check to the local server's host and the
 * module's network transfer, and the constructor's last argument answers whether the system counts
 * as connected.
 */
#include "update/UpdateCheck.h"

#include "LocalHttpServer.h"
#include "ScriptedPrompts.h"
#include "localization/MessageTable.h"
#include "update/NetworkTransfer.h"
#include "update/UpdateNotices.h"

#include <QDateTime>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {

// The running program's version in every test; answers equal to it or older are not updates.
const QString OwnVersion = QStringLiteral("1.6.0.2");

enum class NoticeKind
{
    None,
    Update,
    NoUpdate,
    Error,
};

// Tells notices apart by icon first, then by comparing the instruction with the translated
// no-update text, so any other non-error notice counts as an update.
NoticeKind KindOf(const std::optional<TaskDialogRequest> &notice, const MessageTable &messages)
{
    if (!notice)
        return NoticeKind::None;
    if (notice->Icon == TaskDialogIcon::Error)
        return NoticeKind::Error;
    return notice->Instruction == messages.LookupMessage("No update available") ? NoticeKind::NoUpdate
                                                                                : NoticeKind::Update;
}

// Ticks as characters: '.' nothing up, 'q' a question is up, 'n' the name dialog is visible.
OpenDialogs DialogsOf(QChar tick)
{
    // Any other character, such as '.', leaves both fields false.
    OpenDialogs dialogs;
    dialogs.TaskDialogInUse = tick == 'q';
    dialogs.NameDialogVisible = tick == 'n';
    return dialogs;
}

} // namespace

class UpdateCheckTest final : public QObject
{
    Q_OBJECT

    MessageTable m_messages;

    // The host may be empty, and MakeTransfer may be replaced afterwards, as the last test does.
    UpdateCheckSetup Setup(const QString &host) const
    {
        UpdateCheckSetup setup;
        setup.UpdateHost = host;
        setup.OwnVersion = OwnVersion;
        setup.MakeTransfer = NewNetworkTransfer; // the module's transfer, linked in
        return setup;
    }

    // Ticks idle until the check has started and its answer has come back.
    static bool RunUntilAnswered(UpdateCheck &check, Prompts &prompts)
    {
        // Twenty-six idle ticks reach the default start, as the delay table shows; a check still
        // not in progress afterwards fails at once instead of waiting 10 seconds.
        for (int tick = 0; tick < 26; ++tick)
            check.Tick({}, prompts);
        if (!check.State().CheckInProgress)
            return false;
        return QTest::qWaitFor([&check] { return !check.State().UpdateAnswer.isEmpty(); }, 10000);
    }

private slots:
    void AutomaticStartCountsIdleTicks_data()
    {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QList<int>>("starts"); // the ticks, from 1, that ask for the start

        QTest::newRow("the 26th idle tick starts the check") << true << false << QString(26, '.') << QList<int>{26};
        // After the wait every tick asks again, because nothing in this test marks the check as
        // started.
        QTest::newRow("a check that could not start is asked for on every later tick")
            << true << false << QString(28, '.') << QList<int>{26, 27, 28};
        // Ten idle ticks, five with a question and sixteen more idle make 26 idle ticks at tick
        // 31.
        QTest::newRow("ticks while a question is up do not count")
            << true << false << QString(10, '.') + QString(5, 'q') + QString(16, '.') << QList<int>{31};
        // Twenty-five idle ticks, then three with a question: the 26th idle tick is tick 29.
        QTest::newRow("no start while a question is up, even after the wait")
            << true << false << QString(25, '.') + QString(3, 'q') + '.' << QList<int>{29};
        QTest::newRow("ticks while the name dialog is visible count")
            << true << false << QString(26, 'n') << QList<int>{26};
        QTest::newRow("without a pending check nothing starts") << false << false << QString(40, '.') << QList<int>{};
        QTest::newRow("ticks while a check runs do not count") << true << true << QString(40, '.') << QList<int>{};
    }

    void AutomaticStartCountsIdleTicks()
    {
        QFETCH(bool, pending);
        QFETCH(bool, running);
        QFETCH(QString, ticks);
        QFETCH(QList<int>, starts);
        UpdateCheckState state;
        state.StartupCheckPending = pending;
        state.CheckInProgress = running;
        QList<int> started;
        // The state is carried from tick to tick; each call passes 1000, matching the delay rows,
        // where 1500 milliseconds start on the second tick.
        for (int i = 0; i < ticks.size(); ++i) {
            if (UpdateTimerTick(state, DialogsOf(ticks[i]), 1000).StartCheck)
                started.append(i + 1);
        }
        QCOMPARE(started, starts);
    }

    void TheAutomaticCheckWaitsTheDelayTheEnvironmentSets_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("startTick");
        QTest::newRow("unset: after 25 seconds") << QByteArray() << 26;
        QTest::newRow("a number of milliseconds") << QByteArray("1500") << 2;
        QTest::newRow("no wait at all: the first tick") << QByteArray("0") << 1;
        QTest::newRow("a negative number is ignored") << QByteArray("-5") << 26;
        QTest::newRow("a word is ignored") << QByteArray("soon") << 26;
    }

    void TheAutomaticCheckWaitsTheDelayTheEnvironmentSets()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, startTick);
        if (value.isNull())
            qunsetenv("SNV_UPDATE_DELAY_MS");
        else
            qputenv("SNV_UPDATE_DELAY_MS", value);
        // The delay is read when the check is built, so the variable is removed right after
        // construction and cannot leak into later tests; the delay then travels in State().
        const UpdateCheck check(m_messages, {});
        qunsetenv("SNV_UPDATE_DELAY_MS");
        UpdateCheckState state = check.State();
        state.StartupCheckPending = true;
        int tick = 1;
        // The loop stops at tick 100, so a delay that never elapses fails the comparison instead
        // of hanging the test.
        while (!UpdateTimerTick(state, {}, 1000).StartCheck && tick < 100)
            ++tick;
        QCOMPARE(tick, startTick);
    }

    void AnAnswerWaitsForEveryDialog_data()
    {
        QTest::addColumn<bool>("nameDialog");
        QTest::addColumn<bool>("languageWindow");
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("handled");

        QTest::newRow("handled while nothing is up") << false << false << false << true;
        QTest::newRow("waits while the name dialog is visible") << true << false << false << false;
        QTest::newRow("waits while the language window is open") << false << true << false << false;
        QTest::newRow("waits while a question is up") << false << false << true << false;
    }

    void AnAnswerWaitsForEveryDialog()
    {
        QFETCH(bool, nameDialog);
        QFETCH(bool, languageWindow);
        QFETCH(bool, question);
        QFETCH(bool, handled);
        UpdateCheckState state;
        state.CheckInProgress = true;
        state.UpdateAnswer = QStringList{"1.6.1.0"};
        // The braces fill OpenDialogs' fields in their declaration order, which the three columns
        // follow.
        QCOMPARE(UpdateTimerTick(state, {nameDialog, languageWindow, question}, 1000).HandleAnswer, handled);
        state.UpdateAnswer.clear();
        // With no answer there is nothing to handle, even with no dialog open.
        QVERIFY(!UpdateTimerTick(state, {}, 1000).HandleAnswer);
    }

    void WhatTheAnswerTells_data()
    {
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<NoticeKind>("kind");

        QTest::newRow("a newer version: update, also at start-up") << "1.6.1.0" << true << NoticeKind::Update;
        QTest::newRow("a newer version: update, checked by hand") << "1.6.1.0" << false << NoticeKind::Update;
        QTest::newRow("the same version at start-up: silence") << "1.6.0.2" << true << NoticeKind::None;
        QTest::newRow("the same version by hand: no update") << "1.6.0.2" << false << NoticeKind::NoUpdate;
        QTest::newRow("an older version by hand: no update") << "1.5.9.9" << false << NoticeKind::NoUpdate;
        // Markup parses as version 0, older than the own version, so a manual check reports no
        // update.
        QTest::newRow("markup instead of a version counts as 0")
            << "<a href=x>9.9</a>" << false << NoticeKind::NoUpdate;
        QTest::newRow("an error by hand: the error notice") << "ERR: HTTP 404 Not Found" << false << NoticeKind::Error;
        QTest::newRow("an error at start-up: silence") << "ERR: (Null)" << true << NoticeKind::None;
        // Only an upper-case ERR: prefix marks an error; this line is read as a version, gives 0
        // and means no update.
        QTest::newRow("ERR: in other letter case is no error") << "err: refused" << false << NoticeKind::NoUpdate;
    }

    void WhatTheAnswerTells()
    {
        QFETCH(QString, firstLine);
        QFETCH(bool, automatic);
        QFETCH(NoticeKind, kind);
        const auto notice = AnswerNotice(m_messages, firstLine, automatic, OwnVersion, "up.example");
        QCOMPARE(KindOf(notice, m_messages), kind);
        if (notice)
            QCOMPARE(notice->VerificationText.isEmpty(), !(automatic && kind == NoticeKind::Update));
    }

    void TheUpdateNoticeShowsTheServerTextAsText()
    {
        // The server text is HTML-escaped, so <, > and & arrive as entities inside the download
        // link; lines in Content are separated by carriage returns.
        const TaskDialogRequest notice = UpdateAvailableNotice(m_messages, "up.example", "2.0<b onclick=x>&", true);
        QCOMPARE(notice.Title, QString("Snipvault"));
        QCOMPARE(notice.Instruction, QString("Snipvault"));
        QCOMPARE(notice.Buttons, QStringList{"OK"});
        QCOMPARE(notice.Content, QString("Update available\r\r"
                                         "<a href=\"http://up.example/news.html#snv\">See Version Changes</a>\r\r"
                                         "<a href=\"http://up.example/download.html#snv\">Download Standard Version  "
                                         "2.0&lt;b onclick=x&gt;&amp;</a>\r\r\r\r"));
        QCOMPARE(notice.VerificationText, QString("Disable the updates check at startup"));
    }

    void TheUpdateNoticeShowsTheVersionTrimmed_data()
    {
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("shown"); // empty: no update

        // The first line is trimmed before it is shown, so the padding never reaches the link
        // text.
        QTest::newRow("64 KB of blanks after the version") << "1.6.1.0" + QString(65536, ' ') << "1.6.1.0";
        QTest::newRow("64 KB of NULs after the version") << "1.6.1.0" + QString(65536, QChar(0)) << "1.6.1.0";
        QTest::newRow("a carriage return after the version") << "1.6.1.0\r"
                                                             << "1.6.1.0";
        QTest::newRow("a blank before the version") << " 1.6.1.0"
                                                    << "1.6.1.0";
        // 107 characters exceed the length a version text may have, so the line is read as version
        // 0 and no update is shown.
        QTest::newRow("an over-long first line is no version") << "1.6.1.0" + QString(100, 'x') << "";
    }

    void TheUpdateNoticeShowsTheVersionTrimmed()
    {
        QFETCH(QString, firstLine);
        QFETCH(QString, shown);
        const auto notice = AnswerNotice(m_messages, firstLine, false, OwnVersion, "up.example");
        QCOMPARE(KindOf(notice, m_messages), shown.isEmpty() ? NoticeKind::NoUpdate : NoticeKind::Update);
        if (!shown.isEmpty())
            QVERIFY2(notice->Content.endsWith("Download Standard Version  " + shown + "</a>\r\r\r\r"),
                     qPrintable(notice->Content.left(300)));
    }

    void TheClockShowsDayMonthYearAndTime()
    {
        const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 59));
        // The day keeps its leading zero, the month name comes from the given locale, and the
        // seconds are dropped.
        QCOMPARE(StatusClockText(now, QLocale::c()), QString("05 Mar 2024, 14:07"));
        QCOMPARE(StatusClockText(now, QLocale(QLocale::German)), QString("05 März 2024, 14:07"));
    }

    void AnUpdateAtStartUpWaitsForTheNameDialogAndCanTurnTheCheckOff()
    {
        LocalHttpServer server;
        server.Routes.insert("/version/SNV.txt", LocalHttpServer::Response(200, "OK", "1.6.1.0\r\n"));
        UpdateCheck check(m_messages, Setup(server.Host()), [] { return true; });
        QSignalSpy link(&check, &UpdateCheck::CheckLinkEnabledChanged);
        QSignalSpy choice(&check, &UpdateCheck::CheckUpdateChosen);
        ScriptedPrompts prompts;
        // The scripted answer to the next task dialog turns the start-up check off, which
        // CheckUpdateChosen reports as false below.
        prompts.AnswerTaskDialog(100, true);
        check.SetStartupCheckPending(true);

        QVERIFY(RunUntilAnswered(check, prompts));
        // The check link changed once when the check started; its last change re-enables it after
        // the answer is handled.
        QCOMPARE(link.size(), 1);
        // While the name dialog is visible the answer is held back and no dialog is shown.
        check.Tick(DialogsOf('n'), prompts);
        QVERIFY(prompts.TaskDialogs.empty());

        check.Tick({}, prompts);
        QCOMPARE(prompts.TaskDialogs.size(), size_t(1));
        QVERIFY(prompts.TaskDialogs[0].Content.contains("1.6.1.0"));
        QCOMPARE(choice.size(), 1);
        QCOMPARE(choice.first().first().toBool(), false);
        QCOMPARE(link.last().first().toBool(), true);
        // Handling the answer clears the pending start-up check, the running flag and the answer,
        // and only one request reached the server.
        QVERIFY(!check.State().StartupCheckPending);
        QVERIFY(!check.State().CheckInProgress);
        QVERIFY(check.State().UpdateAnswer.isEmpty());
        QCOMPARE(server.Paths.size(), 1);
    }

    void NoUpdateIsSilentAtStartUpAndToldWhenAskedFor()
    {
        LocalHttpServer server;
        server.Routes.insert("/version/SNV.txt", LocalHttpServer::Response(200, "OK", OwnVersion.toLatin1()));
        UpdateCheck check(m_messages, Setup(server.Host()), [] { return true; });
        ScriptedPrompts prompts;
        check.SetStartupCheckPending(true);
        QVERIFY(RunUntilAnswered(check, prompts));
        check.Tick({}, prompts);
        // An automatic check that finds the own version shows nothing but still clears the pending
        // flag.
        QVERIFY(prompts.TaskDialogs.empty());
        QVERIFY(!check.State().StartupCheckPending);

        // A manual check needs no idle ticks: CheckNow sends the request at once, and its
        // no-update result is shown without the turn-off box.
        check.CheckNow();
        QVERIFY(QTest::qWaitFor([&check] { return !check.State().UpdateAnswer.isEmpty(); }, 10000));
        check.Tick({}, prompts);
        QCOMPARE(prompts.TaskDialogs.size(), size_t(1));
        QCOMPARE(prompts.TaskDialogs[0].Instruction, QString("No update available"));
        QVERIFY(prompts.TaskDialogs[0].VerificationText.isEmpty());
    }

    void AManualCheckDuringThePendingOneShowsItsResult()
    {
        LocalHttpServer server;
        server.Routes.insert("/version/SNV.txt", LocalHttpServer::Response(500, "Internal Server Error", "x"));
        UpdateCheck check(m_messages, Setup(server.Host()), [] { return true; });
        ScriptedPrompts prompts;
        check.SetStartupCheckPending(true);
        // CheckNow starts at once even with an automatic check pending, and its result is shown as
        // a manual one, here the connection error for status 500.
        check.CheckNow();
        QVERIFY(check.State().CheckInProgress);
        QVERIFY(QTest::qWaitFor([&check] { return !check.State().UpdateAnswer.isEmpty(); }, 10000));
        check.Tick({}, prompts);
        QCOMPARE(prompts.TaskDialogs.size(), size_t(1));
        QCOMPARE(prompts.TaskDialogs[0].Instruction, QString("Unable to connect to ZOR server"));
        QCOMPARE(prompts.TaskDialogs[0].Content, QString("Please, check Internet connection"));
    }

    void AClickDuringARunningAutomaticCheckLeavesItAutomatic()
    {
        LocalHttpServer server;
        server.Routes.insert("/version/SNV.txt", LocalHttpServer::Response(200, "OK", OwnVersion.toLatin1()));
        UpdateCheck check(m_messages, Setup(server.Host()), [] { return true; });
        ScriptedPrompts prompts;
        check.SetStartupCheckPending(true);
        // The automatic check is already running when the click comes, so CheckNow sends no second
        // request and the check keeps its automatic silence.
        QVERIFY(check.StartUpdateCheck());
        check.CheckNow();
        QVERIFY(check.State().StartupCheckPending);
        QVERIFY(QTest::qWaitFor([&check] { return !check.State().UpdateAnswer.isEmpty(); }, 10000));
        check.Tick({}, prompts);
        QVERIFY(prompts.TaskDialogs.empty());
        QCOMPARE(server.Paths.size(), 1);
    }

    void AnEmptyConnectedQueryAsksTheSystem()
    {
        LocalHttpServer server;
        UpdateCheck check(m_messages, Setup(server.Host()), UpdateCheck::ConnectedQuery{});
        // An empty query falls back to SystemReportsConnected, so whatever the machine's network
        // state, the start result matches it.
        QCOMPARE(check.StartUpdateCheck(), SystemReportsConnected());
    }

    void DisconnectedNothingHappensAndTheStartIsRetried()
    {
        LocalHttpServer server;
        int asked = 0;
        UpdateCheck check(m_messages, Setup(server.Host()), [&asked] {
            ++asked;
            return false;
        });
        QSignalSpy link(&check, &UpdateCheck::CheckLinkEnabledChanged);
        ScriptedPrompts prompts;

        // Disconnected, CheckNow asks once, starts nothing and leaves the link untouched.
        check.CheckNow();
        QCOMPARE(asked, 1);
        QCOMPARE(link.size(), 0);
        QVERIFY(!check.State().CheckInProgress);

        check.SetStartupCheckPending(true);
        // Ticks 26, 27 and 28 each ask again, adding three queries.
        for (int tick = 0; tick < 28; ++tick)
            check.Tick({}, prompts);
        QCOMPARE(asked, 1 + 3);
        // After RestartIdleCount, 25 idle ticks stay below the start, so no query is made.
        check.RestartIdleCount();
        for (int tick = 0; tick < 25; ++tick)
            check.Tick({}, prompts);
        QCOMPARE(asked, 1 + 3);
        QCOMPARE(server.Connections, 0);
        QVERIFY(prompts.TaskDialogs.empty());
    }

    void WithoutAHostOrTheNetworkModuleNoRequestIsMade_data()
    {
        QTest::addColumn<bool>("hostKnown");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("instruction");
        QTest::newRow("no host: no update source, not the connection, is to blame")
            << false << int(TaskDialogIcon::Information) << "No update source is configured";
        QTest::newRow("the module cannot be loaded")
            << true << int(TaskDialogIcon::Error) << "Unable to connect to ZOR server";
    }
    void WithoutAHostOrTheNetworkModuleNoRequestIsMade()
    {
        QFETCH(bool, hostKnown);
        LocalHttpServer server;
        UpdateCheckSetup setup = Setup(hostKnown ? server.Host() : QString());
        if (hostKnown)
            setup.MakeTransfer = [](const RequestLimits &, VersionFileTransfer::AnswerSink) { return nullptr; };
        UpdateCheck check(m_messages, setup, [] { return true; });
        ScriptedPrompts prompts;
        check.SetStartupCheckPending(true);
        // At start-up the failure stays silent, and the pending check is dropped once its tick
        // comes.
        for (int tick = 0; tick < 27; ++tick)
            check.Tick({}, prompts);
        QVERIFY(prompts.TaskDialogs.empty());
        QVERIFY(!check.State().StartupCheckPending);

        check.CheckNow();
        // No request is made, so a single tick shows the notice without waiting; QTEST compares it
        // with the row's icon and instruction columns.
        check.Tick({}, prompts);
        QCOMPARE(prompts.TaskDialogs.size(), size_t(1));
        QTEST(int(prompts.TaskDialogs[0].Icon), "icon");
        QTEST(prompts.TaskDialogs[0].Instruction, "instruction");
        QCOMPARE(server.Connections, 0);
        QVERIFY(!check.State().CheckInProgress);
    }
};

QTEST_GUILESS_MAIN(UpdateCheckTest)
#include "UpdateCheckTest.moc"
