#pragma once

#include "dialogs/TaskDialog.h"

#include <QString>
#include <QStringList>

class MessageTable;

// The modes of the name dialog, numbered as callers compute them (rename of level L is L + 4).
enum class DialogMode
{
    RenameTip = 0,
    CreateTip = 1,
    CreateCategory = 2,
    CreateLanguage = 3,
    RenameLanguage = 4,
    RenameCategory = 5,
};

// What the name dialog is given and gives back.
struct NameRequest
{
    DialogMode Mode = DialogMode::CreateTip;
    QString OldName;   // rename modes
    QString NewName;   // in: the proposal; out: what the user typed, trimmed
    QString Extension; // tip modes, without the dot
};

struct FilePickRequest
{
    QString Title;
    QString Folder;      // where the dialog opens
    QStringList Filters; // "All Files (*)" style entries, in their order
    int FilterIndex = 0; // the entry of Filters selected when the dialog opens, counted from 0
};

struct FolderPickRequest
{
    QString Title;
    QString StartFolder; // preselected when it exists
};

// Everything a command asks the user. The main window answers with the real dialogs; tests answer with a
// script and record every question.
class Prompts
{
public:
    virtual ~Prompts() = default;

    virtual TaskDialogResult ShowTaskDialog(const TaskDialogRequest &request) = 0;

    /// True when confirmed; `request.NewName` and `request.Extension` then hold the answer.
    virtual bool AskName(NameRequest &request) = 0;

    /// The chosen file's path; empty when cancelled.
    virtual QString PickFile(const FilePickRequest &request) = 0;

    /// The chosen folder's path, ending with "/"; empty when cancelled.
    virtual QString PickFolder(const FolderPickRequest &request) = 0;
};

/// Shows the error box through `prompts`.
void ShowErrorMessage(Prompts &prompts, const MessageTable &messages, const QString &text);

/// Asks a YES/NO warning question through `prompts`; true for YES.
bool AskWarningQuestion(Prompts &prompts, const MessageTable &messages, const QString &question,
                        bool defaultYes = false);
