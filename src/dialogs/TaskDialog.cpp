/*
 * Builds the two standard task dialog requests. Custom buttons answer 100 onwards, so
 * DefaultButton and EscapeAnswer name buttons by those numbers.
 */
#include "dialogs/TaskDialog.h"

#include "controls/AppIdentity.h"
#include "localization/MessageTable.h"

TaskDialogRequest ErrorMessageRequest(const MessageTable &messages, const QString &text)
{
    TaskDialogRequest request;
    request.Icon = TaskDialogIcon::Error;
    request.Title = AppIdentity::ApplicationTitle;
    request.Instruction = messages.LookupMessage(QStringLiteral("Sorry..."));
    request.Content = text;
    request.Buttons = {messages.LookupMessage(QStringLiteral("OK"))};
    // With a single OK button both the default and Escape give 100, so either key closes the box.
    request.DefaultButton = 100;
    request.EscapeAnswer = 100;
    request.BringToFront = true;
    return request;
}

TaskDialogRequest WarningQuestionRequest(const MessageTable &messages, const QString &question, bool defaultYes)
{
    TaskDialogRequest request;
    request.Icon = TaskDialogIcon::Warning;
    request.Title = AppIdentity::ApplicationTitle;
    request.Instruction = messages.LookupMessage(QStringLiteral("Warning"));
    request.Content = question;
    request.Buttons = {messages.LookupMessage(QStringLiteral("YES")), messages.LookupMessage(QStringLiteral("NO"))};
    // Whichever button is the default, Escape always answers NO (101), so Escape never confirms.
    request.DefaultButton = defaultYes ? 100 : 101;
    request.EscapeAnswer = 101;
    return request;
}
