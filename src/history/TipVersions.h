#pragma once

#include "history/GitHandles.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// One recorded version of a tip.
struct TipVersion
{
    QString CommitId; // hexadecimal
    QDateTime When;
    QString Author;
    QString Message; // its first line
    QString Path;    // the tip's path in this version, relative to the archive: it changes across renames
    QByteArray Text; // the file's bytes in this version
};

/// The versions of the tip at `relativePath` along HEAD's first-parent line, newest first: every commit that
/// changed its bytes or its name, back through renames to the commit that created it. Empty for an unborn
/// HEAD or a path HEAD does not hold; `error` says why when libgit2 failed.
QList<TipVersion> ListTipVersions(git_repository *repository, const QString &relativePath, QString &error);

// The lines that differ between two texts, numbered from 0 in each.
struct ChangedLines
{
    QList<int> Older;
    QList<int> Newer;

    bool operator==(const ChangedLines &) const = default;
};

ChangedLines CompareLines(const QByteArray &older, const QByteArray &newer);
