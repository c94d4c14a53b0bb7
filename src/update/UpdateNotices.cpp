/*
 * Builds the task-dialog requests of the update check from the message table. A shared base
 * carries the icon, the program title and a single OK button; each notice adds content, links or a
 * verification box to it. AnswerNotice chooses a notice from the host, the answer's first line and
 * whether the check was automatic. It returns nothing when an automatic check has no update to
 * report.
 */
#include "update/UpdateNotices.h"

#include "controls/AppIdentity.h"
#include "localization/MessageTable.h"
#include "update/UpdateServer.h"
#include "update/VersionNumbers.h"

namespace {

TaskDialogRequest Notice(const MessageTable &messages, TaskDialogIcon icon, const QString &instruction)
{
    TaskDialogRequest request;
    request.Icon = icon;
    request.Title = AppIdentity::ApplicationTitle;
    request.Instruction = instruction;
    request.Buttons = {messages.LookupMessage(QStringLiteral("OK"))};
    // The default and the Escape answer share the value 100, so Enter and Escape end the dialog
    // alike.
    request.DefaultButton = 100;
    request.EscapeAnswer = 100;
    return request;
}

QString Link(const QString &url, const QString &text)
{
    // Only the URL is escaped; the text goes in as given, so a caller must escape any server text
    // itself, as UpdateAvailableNotice does for the offered version.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text);
}

} // namespace

TaskDialogRequest UpdateAvailableNotice(const MessageTable &messages, const QString &updateHost,
                                        const QString &offeredVersion, bool askToDisable)
{
    // Here the instruction is the program title itself rather than a looked-up message.
    TaskDialogRequest request = Notice(messages, TaskDialogIcon::Information, AppIdentity::ApplicationTitle);
    const QString download = messages.LookupMessage(QStringLiteral("Download Standard Version")) +
                             QStringLiteral("  ") + offeredVersion.toHtmlEscaped();
    // The looked-up message is cut to its first 255 characters; "\r\r" pairs separate it from the
    // two links, and four "\r" end the content.
    request.Content = messages.LookupMessage(QStringLiteral("Update available")).left(255) + QStringLiteral("\r\r") +
                      Link(NewsPageUrl(updateHost), messages.LookupMessage(QStringLiteral("See Version Changes"))) +
                      QStringLiteral("\r\r") + Link(DownloadPageUrl(updateHost), download) + QStringLiteral("\r\r\r\r");
    if (askToDisable)
        request.VerificationText = messages.LookupMessage(QStringLiteral("Disable the updates check at startup"));
    return request;
}

TaskDialogRequest NoUpdateNotice(const MessageTable &messages)
{
    return Notice(messages, TaskDialogIcon::Information, messages.LookupMessage(QStringLiteral("No update available")));
}

TaskDialogRequest UpdateErrorNotice(const MessageTable &messages)
{
    TaskDialogRequest request = Notice(messages, TaskDialogIcon::Error,
                                       messages.LookupMessage(QStringLiteral("Unable to connect to ZOR server")));
    request.Content = messages.LookupMessage(QStringLiteral("Please, check Internet connection"));
    return request;
}

TaskDialogRequest NoUpdateSourceNotice(const MessageTable &messages)
{
    TaskDialogRequest request = Notice(messages, TaskDialogIcon::Information,
                                       messages.LookupMessage(QStringLiteral("No update source is configured")));
    request.Content = messages.LookupMessage(
        QStringLiteral("No server to ask for a newer version is set (MakerHost in the group Update of the settings "
                       "file), so this copy cannot look for updates."));
    return request;
}

std::optional<TaskDialogRequest> AnswerNotice(const MessageTable &messages, const QString &firstLine, bool automatic,
                                              const QString &ownVersion, const QString &updateHost)
{
    // Without a host no request was made: the connection is not to blame.
    if (updateHost.isEmpty())
        return automatic ? std::nullopt : std::optional(NoUpdateSourceNotice(messages));
    // A first line starting with "ERR:" is treated as a failure, whether the request wrote it or
    // the server sent it; an automatic check keeps quiet about it.
    if (firstLine.startsWith(QLatin1String("ERR:"))) {
        if (automatic)
            return std::nullopt;
        return UpdateErrorNotice(messages);
    }
    // The notice shows exactly the text that was compared, never the blanks or NULs a server put around it.
    const QString offered = VersionText(firstLine);
    // `automatic` also serves as askToDisable, so only the start-up check offers to switch itself
    // off.
    if (IsNewerVersion(ownVersion, offered))
        return UpdateAvailableNotice(messages, updateHost, offered, automatic);
    if (automatic)
        return std::nullopt;
    return NoUpdateNotice(messages);
}
