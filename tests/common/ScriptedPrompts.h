#pragma once

#include "dialogs/Prompts.h"

#include <QStringList>

#include <deque>
#include <optional>

// Answers every question from a script and records what was asked, so that commands can be tested on real
// folder trees without a window. An unscripted question is answered "cancel" and recorded all the same.
class ScriptedPrompts final : public Prompts
{
public:
    // Script.
    void AnswerTaskDialog(int answer, bool verificationTicked = false);
    void AnswerName(const QString &newName, const QString &extension = QString()); // confirmed
    void CancelName();
    void AnswerFile(const QString &path);   // empty: cancelled
    void AnswerFolder(const QString &path); // empty: cancelled

    // Record.
    std::vector<TaskDialogRequest> TaskDialogs;
    std::vector<NameRequest> NameRequests; // as given, before the answer
    std::vector<FilePickRequest> FileRequests;
    std::vector<FolderPickRequest> FolderRequests;

    /// The contents of every error box shown, in order.
    QStringList Errors() const;

    TaskDialogResult ShowTaskDialog(const TaskDialogRequest &request) override;
    bool AskName(NameRequest &request) override;
    QString PickFile(const FilePickRequest &request) override;
    QString PickFolder(const FolderPickRequest &request) override;

private:
    struct NameAnswer
    {
        bool Confirmed = false;
        QString NewName;
        QString Extension;
    };
    std::deque<TaskDialogResult> m_taskAnswers;
    std::deque<NameAnswer> m_nameAnswers;
    std::deque<QString> m_files;
    std::deque<QString> m_folders;
};
