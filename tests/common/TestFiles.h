#pragma once

#include <QByteArray>
#include <QString>

// Small file helpers for tests that work on real temporary folder trees.
namespace TestFiles {

/// Writes `bytes` to `path`, creating the missing parent folders. Returns false on failure.
bool Write(const QString &path, const QByteArray &bytes = QByteArray());

/// The file's bytes, or an empty array when it cannot be read.
QByteArray Read(const QString &path);

} // namespace TestFiles
