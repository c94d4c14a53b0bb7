#pragma once

#include <QByteArray>
#include <QString>

// Small file helpers for tests that work on real temporary folder trees.
namespace TestFiles {

/// Writes `bytes` to `path`, creating the missing parent folders. Returns false on failure.
bool Write(const QString &path, const QByteArray &bytes = QByteArray());

/// The file's bytes, or an empty array when it cannot be read.
QByteArray Read(const QString &path);

/// Writes `content` to the file whose name is exactly the bytes of `path` (made or emptied first), never through
/// Qt's decoding of names, which is lossy for names that are not UTF-8. Returns false on failure.
bool WriteRaw(const QByteArray &path, const QByteArray &content);

/// The bytes of the file whose name is exactly `path` (its first 4 KiB), or "(missing)".
QByteArray ReadRaw(const QByteArray &path);

/// Dates `root` and every folder below it an hour back, so that only what a test changes afterwards is recent.
void AgeFolders(const QString &root);

} // namespace TestFiles
