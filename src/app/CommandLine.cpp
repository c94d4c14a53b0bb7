#include "app/CommandLine.h"

namespace {

const QString SearchOption = QStringLiteral("--search");

CommandLine Invalid(const QString &argument)
{
    CommandLine line;
    line.Kind = CommandLine::Action::Invalid;
    line.Error = argument;
    return line;
}

} // namespace

CommandLine ParseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.Kind = CommandLine::Action::Help;
            return line;
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            line.Kind = CommandLine::Action::Version;
            return line;
        }
        if (argument == QLatin1String("--show")) {
            line.Kind = CommandLine::Action::Show;
            return line;
        }
        if (argument == SearchOption || argument.startsWith(SearchOption + QLatin1Char('='))) {
            const bool joined = argument.size() > SearchOption.size();
            if (!joined && i + 1 >= arguments.size())
                return Invalid(argument);
            line.Kind = CommandLine::Action::Search;
            line.SearchText = joined ? argument.mid(SearchOption.size() + 1) : arguments.at(i + 1);
            return line;
        }
        // Anything else (a tip path from a file manager, "auto", the toolkit's own options) is left alone, as
        // before these options existed.
    }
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
                          "  -v, --version    print the version and end\n")
        .arg(programName);
}
