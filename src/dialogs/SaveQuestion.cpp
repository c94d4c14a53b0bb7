/*
 * Builds the three-button save question on the warning question and turns its numeric answer into
 * a SaveAnswer.
 */
#include "dialogs/SaveQuestion.h"

#include "dialogs/Prompts.h"
#include "localization/MessageTable.h"

TaskDialogRequest SaveQuestionRequest(const MessageTable &messages, const QString &question)
{
    // The default is YES (100) and NO is 101, so the appended Cancel button answers 102. Escape is
    // moved to that answer instead of NO.
    TaskDialogRequest request = WarningQuestionRequest(messages, question, true);
    request.Buttons.append(messages.LookupMessage(QStringLiteral("Cancel")));
    request.EscapeAnswer = 102;
    return request;
}

SaveAnswer AskSaveQuestion(Prompts &prompts, const MessageTable &messages, const QString &question)
{
    switch (prompts.ShowTaskDialog(SaveQuestionRequest(messages, question)).Answer) {
    case 100:
        return SaveAnswer::Save;
    case 101:
        return SaveAnswer::Discard;
    default: // Cancel, Escape, the close box, or a question that could not be asked
        return SaveAnswer::Cancel;
    }
}
