#pragma once

#include "dialogs/TaskDialog.h"

#include <QString>

#include <optional>

class MessageTable;

// The three notices of the update check, as requests for the task dialog.

/// Information icon, the product name, links to the list of changes and to the download page with the offered
/// version (escaped: it is the server's text). `askToDisable` adds the box "Disable the updates check at
/// startup".
TaskDialogRequest UpdateAvailableNotice(const MessageTable &messages, const QString &updateHost,
                                        const QString &offeredVersion, bool askToDisable);

TaskDialogRequest NoUpdateNotice(const MessageTable &messages);

TaskDialogRequest UpdateErrorNotice(const MessageTable &messages);

/// Information icon: no update host is set, so there was nobody to ask.
TaskDialogRequest NoUpdateSourceNotice(const MessageTable &messages);

/// What an answer's first line tells the user. An automatic check (`automatic`) speaks only of an update;
/// without an `updateHost` a manual check says that no update source is configured; a first line starting with
/// "ERR:" is an error, any other is compared with `ownVersion`.
std::optional<TaskDialogRequest> AnswerNotice(const MessageTable &messages, const QString &firstLine, bool automatic,
                                              const QString &ownVersion, const QString &updateHost);
