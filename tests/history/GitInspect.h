#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Reading a repository the way a test checks it: what HEAD holds and how it got there.
namespace GitInspect {

/// Every file of HEAD's tree ("Lang/Cat/tip.cpp", names decoded without loss) with its bytes; empty without a
/// HEAD commit.
QMap<QString, QByteArray> HeadFiles(const QString &folder);

/// The messages of HEAD's first-parent line, newest first.
QStringList Messages(const QString &folder);

/// "name <email>" of HEAD's author.
QString HeadAuthor(const QString &folder);

/// The number of parents of HEAD's commit (-1 without one).
int HeadParents(const QString &folder);

/// The branch HEAD points to ("main"), or "(detached)".
QString HeadName(const QString &folder);

} // namespace GitInspect
