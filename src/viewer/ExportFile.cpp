/*
 * Writes export bytes through a checked writer in replace mode and turns a failed open, write or
 * commit into error text.
 */
#include "viewer/ExportFile.h"

#include "archive/FileOperations.h"
#include "viewer/TipFile.h"

QString WriteExportFile(const MessageTable &messages, const QString &path, QByteArrayView bytes)
{
    CheckedFileWriter writer(path, CheckedFileWriter::Target::Replace);
    if (writer.Open() && writer.Write(bytes) && writer.Commit())
        return {};
    return FileFailureText(messages, "Can't save: %s", path, writer.ErrorString());
}
