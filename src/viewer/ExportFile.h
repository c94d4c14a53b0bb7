#pragma once

#include <QByteArrayView>
#include <QString>

class MessageTable;

/// Writes an exported document to `path` whole or not at all (an existing file stays as it was when anything
/// fails). Empty on success; otherwise the error box's two-part text: "Can't save: <path>" and the system's
/// reason ("No such file or directory").
QString WriteExportFile(const MessageTable &messages, const QString &path, QByteArrayView bytes);
