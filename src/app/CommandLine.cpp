/*
 * Turns the argument list into one CommandLine in a single pass from left to right. --help and
 * --version return at once unless --show or --search came first. The first --show or --search
 * fixes the action, and any later one is consumed but ignored. A dash option that is neither ours
 * nor the toolkit's makes the whole line Invalid. Toolkit options are recognised only so that they
 * can be skipped, together with their value when they take one. Words without a dash pass through
 * untouched.
 */
#include "app/CommandLine.h"

namespace {

// Used for both the exact and the "=" form; its length of 8 gives the offset where joined text
// begins.
const QString SearchOption = QStringLiteral("--search");

// Only Kind and Error are set; SearchText stays empty.
CommandLine Invalid(const QString &error)
{
    CommandLine line;
    line.Kind = CommandLine::Action::Invalid;
    line.Error = error;
    return line;
}

// The options Qt itself takes from every program's command line (QGuiApplication, QApplication and the xcb
// platform), each with one dash or two; a session manager restarts the program with -session, a user may ask
// for -platform wayland or -style fusion.
enum class ToolkitOption
{
    None,
    Alone,
    WithValue,
};

ToolkitOption ToolkitOptionOf(const QString &argument)
{
    // These take the next argument as their value, and ParseCommandLine skips that value whatever
    // it looks like, even when it starts with a dash.
    static const QStringList withValue = {QStringLiteral("platform"),
                                          QStringLiteral("platformpluginpath"),
                                          QStringLiteral("platformtheme"),
                                          QStringLiteral("plugin"),
                                          QStringLiteral("qwindowgeometry"),
                                          QStringLiteral("qwindowicon"),
                                          QStringLiteral("qwindowtitle"),
                                          QStringLiteral("session"),
                                          QStringLiteral("display"),
                                          QStringLiteral("name"),
                                          QStringLiteral("visual"),
                                          QStringLiteral("geometry"),
                                          QStringLiteral("icon"),
                                          QStringLiteral("title"),
                                          QStringLiteral("style"),
                                          QStringLiteral("stylesheet")};
    static const QStringList alone = {QStringLiteral("reverse"),     QStringLiteral("widgetcount"),
                                      QStringLiteral("nograb"),      QStringLiteral("dograb"),
                                      QStringLiteral("testability"), QStringLiteral("qdebug"),
                                      QStringLiteral("qdevel")};
    // Joined forms carry their value in the same argument, as in -style=fusion, so they count as
    // Alone.
    static const QStringList joined = {QStringLiteral("style="), QStringLiteral("stylesheet="),
                                       QStringLiteral("qmljsdebugger=")};
    // One dash or two is stripped, so -style and --style match alike; with "---style" the name
    // keeps a dash and matches nothing.
    const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    if (withValue.contains(name))
        return ToolkitOption::WithValue;
    if (alone.contains(name))
        return ToolkitOption::Alone;
    for (const QString &prefix : joined) {
        if (name.startsWith(prefix))
            return ToolkitOption::Alone;
    }
    return ToolkitOption::None;
}

} // namespace

CommandLine ParseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    // Set by the first --show or --search; it keeps that choice and makes later --help or
    // --version be ignored.
    bool decided = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Nothing after "--" is looked at, so it can neither change the action nor make the line
        // invalid.
        if (argument == QLatin1String("--"))
            break;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            // Example: {"SNV", "--show", "-h"} gives Show, because the help is skipped once the
            // action is decided.
            if (decided)
                continue;
            line.Kind = CommandLine::Action::Help;
            return line;
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            if (decided)
                continue;
            line.Kind = CommandLine::Action::Version;
            return line;
        }
        if (argument == QLatin1String("--show")) {
            if (!decided)
                line.Kind = CommandLine::Action::Show;
            decided = true;
            continue;
        }
        // Matches "--search" and "--search=..." but not "--searchx", which falls through to the
        // unknown-option check.
        if (argument == SearchOption || argument.startsWith(SearchOption + QLatin1Char('='))) {
            // Example: "--search=std::move" has 18 characters against 8, so it is joined and its
            // text is mid(9), "std::move"; "--search=" gives an empty text.
            const bool joined = argument.size() > SearchOption.size();
            // A bare --search as the last argument makes the line Invalid even when an earlier
            // option already decided it.
            if (!joined && i + 1 >= arguments.size())
                return Invalid(argument + QStringLiteral(" needs a text"));
            // The next argument is taken as the text even when it starts with a dash: "--search
            // -x" searches for "-x".
            const QString text = joined ? argument.mid(SearchOption.size() + 1) : arguments.at(++i);
            // A later --search still uses up its text, so that text is not read as an option.
            if (!decided) {
                line.Kind = CommandLine::Action::Search;
                line.SearchText = text;
            }
            decided = true;
            continue;
        }
        // Not an option: a tip path from a file manager, "auto" from the autostart entry, a lone "-".
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            continue;
        switch (ToolkitOptionOf(argument)) {
        case ToolkitOption::WithValue:
            // Skips the value; when the option is the last argument, the loop simply ends.
            ++i;
            break;
        case ToolkitOption::Alone:
            break;
        case ToolkitOption::None:
            // This holds after a decision too: {"SNV", "--show", "--bogus"} is Invalid.
            return Invalid(QStringLiteral("unknown option ") + argument);
        }
    }
    // With none of our options, Kind stays Start.
    return line;
}

QString CommandLineUsage(const QString &programName)
{
    return QStringLiteral("Usage: %1 [option]\n"
                          "\n"
                          "Snipvault, a notebook of programming tips. A running copy is brought to the front;\n"
                          "the options reach it.\n"
                          "\n"
                          "  --show           bring the window to the front, the search field focused\n"
                          "  --search TEXT    the same, searching the tips for TEXT\n"
                          "  -h, --help       print this help and end\n"
                          "  -v, --version    print the version and end\n"
                          "\n"
                          "The toolkit's own options (-platform, -style, -session, ...) are taken as well.\n")
        .arg(programName);
}
