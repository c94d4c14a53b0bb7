// What each command line asks of SNV.
#include "app/CommandLine.h"

#include <QProcess>
#include <QTest>

// Two groups of checks: the parse itself, called in process on argument lists, and the built
// program, run with no display to see what help, version and refusals print and how they exit.
class CommandLineTest final : public QObject
{
    Q_OBJECT

private slots:
    // Argument 0 is the program's name in every row, and the kind is stored as an int. Every row
    // that is not a search expects an empty search text.
    void EachCommandLineAsksForOneThing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("searchText");

        using A = CommandLine::Action;
        QTest::newRow("no argument is an ordinary start") << QStringList{"SNV"} << int(A::Start) << "";
        QTest::newRow("the autostart's auto is an ordinary start") << QStringList{"SNV", "auto"} << int(A::Start) << "";
        QTest::newRow("a tip path from a file manager is an ordinary start")
            << QStringList{"SNV", "/home/u/tip.cpp"} << int(A::Start) << "";
        QTest::newRow("an option not ours (the toolkit's) is left alone")
            << QStringList{"SNV", "--platform", "xcb"} << int(A::Start) << "";
        // -style takes the next argument as its value, so --show is swallowed and the line stays
        // an ordinary start. The row at 457 joins the value with = and --show is then read.
        QTest::newRow("the toolkit's value is never read as an option")
            << QStringList{"SNV", "-style", "--show"} << int(A::Start) << "";
        // -session takes a value, like -style, so 1234_5678 is read as its value.
        QTest::newRow("a session manager's restart with -session")
            << QStringList{"SNV", "-session", "1234_5678"} << int(A::Start) << "";
        QTest::newRow("a toolkit option with its value joined")
            << QStringList{"SNV", "-style=fusion", "--show"} << int(A::Show) << "";
        QTest::newRow("a toolkit option that takes no value")
            << QStringList{"SNV", "-reverse", "--show"} << int(A::Show) << "";
        // A bare - is a plain argument, not a short option.
        QTest::newRow("a lone dash is no option") << QStringList{"SNV", "-"} << int(A::Start) << "";
        QTest::newRow("an unknown long option is refused") << QStringList{"SNV", "--bogus"} << int(A::Invalid) << "";
        QTest::newRow("a misspelt --search is refused, not taken for a start")
            << QStringList{"SNV", "--serch", "x"} << int(A::Invalid) << "";
        QTest::newRow("an unknown short option is refused") << QStringList{"SNV", "-x"} << int(A::Invalid) << "";
        QTest::newRow("an unknown option after ours is refused too")
            << QStringList{"SNV", "--show", "--bogus"} << int(A::Invalid) << "";
        // Compare 451: --platform followed by a separate value is left alone, but the same name
        // with =xcb joined is refused.
        QTest::newRow("a toolkit option's name with a value joined by = is refused")
            << QStringList{"SNV", "--platform=xcb"} << int(A::Invalid) << "";
        QTest::newRow("--search's text may look like an unknown option")
            << QStringList{"SNV", "--search", "--bogus"} << int(A::Search) << "--bogus";
        QTest::newRow("after -- an unknown option is an argument")
            << QStringList{"SNV", "--", "--bogus"} << int(A::Start) << "";
        QTest::newRow("--show") << QStringList{"SNV", "--show"} << int(A::Show) << "";
        QTest::newRow("--search takes the next argument whole, blanks and all")
            << QStringList{"SNV", "--search", "std::move  it"} << int(A::Search) << "std::move  it";
        // Only the first = splits the option from its text, so --search=a=b searches for a=b.
        QTest::newRow("--search=TEXT is the same") << QStringList{"SNV", "--search=a=b"} << int(A::Search) << "a=b";
        QTest::newRow("--search with an empty text searches for nothing")
            << QStringList{"SNV", "--search", ""} << int(A::Search) << "";
        QTest::newRow("a text that looks like an option is still the text")
            << QStringList{"SNV", "--search", "--help"} << int(A::Search) << "--help";
        QTest::newRow("--search without its text is refused")
            << QStringList{"SNV", "--search"} << int(A::Invalid) << "";
        QTest::newRow("--help") << QStringList{"SNV", "--help"} << int(A::Help) << "";
        QTest::newRow("-h") << QStringList{"SNV", "-h"} << int(A::Help) << "";
        QTest::newRow("--version") << QStringList{"SNV", "--version"} << int(A::Version) << "";
        QTest::newRow("-v") << QStringList{"SNV", "-v"} << int(A::Version) << "";
        // auto is a plain argument and is passed over; of --version and --show, the earlier one
        // wins.
        QTest::newRow("the first of our options decides")
            << QStringList{"SNV", "auto", "--version", "--show"} << int(A::Version) << "";
        QTest::newRow("after -- nothing is an option") << QStringList{"SNV", "--", "--help"} << int(A::Start) << "";
        // The first element is the program's name even when it reads --help, so the line is an
        // ordinary start.
        QTest::newRow("argument 0 is never read as an option") << QStringList{"--help"} << int(A::Start) << "";
    }

    void EachCommandLineAsksForOneThing()
    {
        QFETCH(QStringList, arguments);
        // The parse is a plain call on the list, with no process and no display involved.
        const CommandLine line = ParseCommandLine(arguments);
        QTEST(int(line.Kind), "kind");
        QTEST(line.SearchText, "searchText");
    }

    void HelpAndVersionPrintAndEndWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("printed");

        // Each printed value is a part that must appear somewhere in the stream, not the whole
        // output.
        QTest::newRow("--help prints the options") << QStringList{"--help"} << 0 << "--search TEXT";
        QTest::newRow("--version prints the name and version") << QStringList{"--version"} << 0 << "Snipvault ";
        QTest::newRow("--search without its text fails with the usage")
            << QStringList{"--search"} << 2 << "--search needs a text";
        QTest::newRow("an unknown option fails with the usage")
            << QStringList{"--bogus"} << 2 << "SNV: unknown option --bogus\n\nUsage: SNV";
        QTest::newRow("a misspelt option fails with the usage")
            << QStringList{"--serch", "x"} << 2 << "SNV: unknown option --serch\n\nUsage: SNV";
    }

    void HelpAndVersionPrintAndEndWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        // With DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM removed, each case must still exit
        // normally with its code. Help, version and refusals therefore have to be answered before
        // any window system is reached.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        QProcess snv;
        snv.setProcessEnvironment(environment);
        snv.start(QStringLiteral(SNV_BIN_DIR "/SNV"), arguments);
        QVERIFY(snv.waitForFinished(15000));
        // A normal exit rules out a crash. The exit code itself is checked on the next line.
        QCOMPARE(snv.exitStatus(), QProcess::NormalExit);
        QTEST(snv.exitCode(), "exitCode");
        QFETCH(QString, printed);
        // exitCode is fetched again here, after QTEST, to pick the stream to search.
        QFETCH(int, exitCode);
        // An answer goes to the standard output, a complaint and its usage to the standard error.
        const QString output = QString::fromLocal8Bit(snv.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(snv.readAllStandardError());
        // Example: --bogus exits with 2, so the standard error must contain "SNV: unknown option
        // --bogus\n\nUsage: SNV". The check on the next line then requires the standard output to
        // be empty.
        QVERIFY2((exitCode == 0 ? output : errors).contains(printed), qPrintable(output + errors));
        QVERIFY2((exitCode == 0 ? errors : output).isEmpty(), qPrintable(output + errors));
    }
};

// A core application is enough, since no widget is made here.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
