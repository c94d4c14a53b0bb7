#pragma once

#include "viewer/TipSearchQuery.h"

#include <QDateTime>
#include <QString>

/// One line of the search log (without its line break), e.g.
/// `2024-05-01 14:03:22  "foo bar"  whole words, in C++  12 tips  345 ms`; without options the field is "-".
QString SearchLogLine(const QDateTime &localTime, const TipSearchRequest &request, int tips, qint64 milliseconds);

// Appends a line to "SNV Search.log" for every finished search while the log is on.
class TipSearchLog final
{
public:
    /// The log lies in `folder`; by default the desktop folder.
    explicit TipSearchLog(QString folder = QString());

    QString FilePath() const;

    /// Appends the line of a finished search. A failure is told once: its reason comes back the first time and
    /// an empty text after that, until a line is written again.
    QString Append(const TipSearchRequest &request, int tips, qint64 milliseconds);

private:
    QString m_folder;
    bool m_failing = false;
};
