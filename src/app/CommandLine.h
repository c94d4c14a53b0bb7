#pragma once

#include <QString>
#include <QStringList>

/// What the command line asks of SNV. Arguments that are not ours (a tip path from a file manager, "auto"
/// from the autostart entry) are kept as they were: the start-up reads "auto" itself.
struct CommandLine
{
    enum class Action
    {
        Start,   // an ordinary start
        Show,    // --show: bring SNV to the front with the search field focused
        Search,  // --search TEXT: the same, with TEXT in the search field
        Help,    // --help / -h: print the usage and end
        Version, // --version / -v: print the version and end
        Invalid, // --search came without its text
    };

    Action Kind = Action::Start;
    QString SearchText;
    QString Error; // for Invalid: the argument at fault
};

/// Parses the arguments after argument 0. "--search=TEXT" and "--search TEXT" are the same; the first of our
/// options decides; "--" ends the options. Example: {"SNV", "--search", "std::move"} gives Search "std::move".
CommandLine ParseCommandLine(const QStringList &arguments);

/// The usage text that --help prints, for `programName`.
QString CommandLineUsage(const QString &programName);
