/*
 * Formats one line per finished search and appends it, UTF-8 encoded, to a log file in the given
 * folder or on the desktop. Append opens the file with owner-only permissions and narrows any
 * wider ones it finds. Of consecutive failures, only the first returns its reason.
 */
#include "viewer/TipSearchLog.h"

#include <QFile>
#include <QStandardPaths>

QString SearchLogLine(const QDateTime &localTime, const TipSearchRequest &request, int tips, qint64 milliseconds)
{
    const QString options = DescribeSearchOptions(request.Options, request.Scope);
    // One substitution pass: a query or a folder name holding "%1" must stay as typed, not take a number.
    return QStringLiteral("%1  \"%2\"  %3  %4 tips  %5 ms")
        .arg(localTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), request.Query,
             options.isEmpty() ? QStringLiteral("-") : options, QString::number(tips), QString::number(milliseconds));
}

TipSearchLog::TipSearchLog(QString folder) : m_folder(std::move(folder))
{
    // An empty folder, the constructor's default, places the log on the desktop.
    if (m_folder.isEmpty())
        m_folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString TipSearchLog::FilePath() const
{
    return m_folder + QStringLiteral("/SNV Search.log");
}

QString TipSearchLog::Append(const TipSearchRequest &request, int tips, qint64 milliseconds)
{
    const QByteArray line = SearchLogLine(QDateTime::currentDateTime(), request, tips, milliseconds).toUtf8() + '\n';
    // The log tells what the user searched for, which is nobody else's business.
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(FilePath());
    QString reason;
    // Each step runs only when the one before succeeded, so reason holds the first failure.
    // Permissions are reset only when bits beyond the owner's read and write are set.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, ownerOnly))
        reason = file.errorString();
    else if ((file.permissions() & ~(ownerOnly | QFile::ReadUser | QFile::WriteUser)) &&
             !file.setPermissions(ownerOnly))
        reason = file.errorString();
    else if (file.write(line) != line.size() || !file.flush())
        reason = file.errorString();
    if (reason.isEmpty()) {
        m_failing = false;
        return {};
    }
    // m_failing lasts across calls. Two failures in a row return the reason and then an empty
    // text. A success in between clears it, so the next failure is reported again.
    const bool first = !m_failing;
    m_failing = true;
    return first ? reason : QString();
}
