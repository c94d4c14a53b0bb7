/*
 * Scripted answers wait in queues, one per kind of question, and each question takes the front
 * answer of its queue, so answers are used in the order they were scripted. Every question is
 * first appended to its public record, even when no answer is left.
 */
#include "ScriptedPrompts.h"

void ScriptedPrompts::AnswerTaskDialog(int answer, bool verificationTicked)
{
    // The second field is true exactly when the answer is 100, the value ShowTaskDialog gives for
    // error boxes.
    m_taskAnswers.push_back({answer, answer == 100, verificationTicked});
}

void ScriptedPrompts::AnswerName(const QString &newName, const QString &extension)
{
    m_nameAnswers.push_back({true, newName, extension});
}

void ScriptedPrompts::CancelName()
{
    // A default NameAnswer has Confirmed false, so AskName returns false for it.
    m_nameAnswers.push_back({});
}

void ScriptedPrompts::AnswerFile(const QString &path)
{
    m_files.push_back(path);
}

void ScriptedPrompts::AnswerFolder(const QString &path)
{
    m_folders.push_back(path);
}

QStringList ScriptedPrompts::Errors() const
{
    QStringList errors;
    for (const TaskDialogRequest &request : TaskDialogs) {
        if (request.Icon == TaskDialogIcon::Error)
            errors << request.Content;
    }
    return errors;
}

TaskDialogResult ScriptedPrompts::ShowTaskDialog(const TaskDialogRequest &request)
{
    TaskDialogs.push_back(request);
    // Error boxes need no script: their only answer is OK.
    if (request.Icon == TaskDialogIcon::Error)
        return {100, true, false};
    // With no scripted answer left, the dialog gets its own escape answer, as if it were
    // dismissed.
    if (m_taskAnswers.empty())
        return {request.EscapeAnswer, request.EscapeAnswer == 100, false};
    TaskDialogResult result = m_taskAnswers.front();
    m_taskAnswers.pop_front();
    // A tick is dropped when the dialog shows no verification text.
    if (request.VerificationText.isEmpty())
        result.VerificationTicked = false;
    return result;
}

bool ScriptedPrompts::AskName(NameRequest &request)
{
    // Recorded before the answer changes `request`.
    NameRequests.push_back(request);
    if (m_nameAnswers.empty())
        return false;
    const NameAnswer answer = m_nameAnswers.front();
    m_nameAnswers.pop_front();
    if (!answer.Confirmed)
        return false;
    request.NewName = answer.NewName.trimmed();
    // A null extension keeps the request's own; an empty but non-null one replaces it.
    if (!answer.Extension.isNull())
        request.Extension = answer.Extension;
    return true;
}

QString ScriptedPrompts::PickFile(const FilePickRequest &request)
{
    FileRequests.push_back(request);
    // An empty path tells the caller the pick was cancelled.
    if (m_files.empty())
        return {};
    const QString path = m_files.front();
    m_files.pop_front();
    return path;
}

QString ScriptedPrompts::PickFolder(const FolderPickRequest &request)
{
    FolderRequests.push_back(request);
    if (m_folders.empty())
        return {};
    const QString path = m_folders.front();
    m_folders.pop_front();
    return path;
}
