#pragma once

#include <QString>
#include <QStringList>

/// What the command line asks of SNV. Arguments that are not options (a tip path from a file manager, "auto"
/// from the autostart entry) and the toolkit's own options are kept as they were: the start-up reads "auto"
/// itself, and Qt takes its options.
struct CommandLine
{
    enum class Action
    {
        Start,   // an ordinary start
        Show,    // --show: bring SNV to the front with the search field focused
        Search,  // --search TEXT: the same, with TEXT in the search field
        Help,    // --help / -h: print the usage and end
        Version, // --version / -v: print the version and end
        Invalid, // an option that is neither ours nor the toolkit's, or --search without its text
    };

    Action Kind = Action::Start;
    QString SearchText;
    QString Error; // for Invalid: what is wrong, e.g. "unknown option --serch"
};

/// Parses the arguments after argument 0, in order: the first of our options decides (--help and --version
/// answer at once), and an unknown option makes the whole line invalid. "--search=TEXT" and
/// "--search TEXT" are the same; "--" ends the options. Example: {"SNV", "--search", "std::move"} gives Search
/// "std::move"; {"SNV", "--serch", "x"} gives Invalid.
CommandLine ParseCommandLine(const QStringList &arguments);

/// The usage text that --help prints, for `programName`.
QString CommandLineUsage(const QString &programName);
