#pragma once

#include "dialogs/TaskDialog.h"

#include <QString>

class MessageTable;
class Prompts;

enum class SaveAnswer
{
    Save,
    Discard,
    Cancel,
};

/// The question before edits would be left: "YES" (the default) saves them, "NO" lets them go, and "Cancel",
/// which Escape and the window's close box give too, stays where the user was with the edits kept.
TaskDialogRequest SaveQuestionRequest(const MessageTable &messages, const QString &question);

/// Asks the save question through `prompts`.
SaveAnswer AskSaveQuestion(Prompts &prompts, const MessageTable &messages, const QString &question);
