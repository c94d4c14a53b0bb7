/*
 * Shortcuts that build the standard error and warning requests and send them to whichever Prompts
 * implementation is passed.
 */
#include "dialogs/Prompts.h"

void ShowErrorMessage(Prompts &prompts, const MessageTable &messages, const QString &text)
{
    prompts.ShowTaskDialog(ErrorMessageRequest(messages, text));
}

bool AskWarningQuestion(Prompts &prompts, const MessageTable &messages, const QString &question, bool defaultYes)
{
    return prompts.ShowTaskDialog(WarningQuestionRequest(messages, question, defaultYes)).FirstButtonChosen;
}
