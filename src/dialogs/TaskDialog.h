#pragma once

#include <QString>
#include <QStringList>

class MessageTable;

// The icons of the task dialog, numbered as stored in the program's own tables.
enum class TaskDialogIcon
{
    Blank = 0,
    Warning = 1,
    Question = 2,
    Error = 3,
    Information = 4,
    Shield = 6,
};

// One question, error or notice. Custom buttons answer 100, 101, … in their order.
struct TaskDialogRequest
{
    TaskDialogIcon Icon = TaskDialogIcon::Blank;
    QString Title;
    QString Instruction;
    QString Content;          // HTML-subset text; "\r" breaks a line; links open in the browser
    QString VerificationText; // empty: no check box
    QStringList Buttons;
    int DefaultButton = 100;
    int EscapeAnswer = 0;      // the answer that Escape gives; 0: Escape does nothing
    bool BringToFront = false; // raise the program's window before asking (error boxes, dropped files)
};

struct TaskDialogResult
{
    int Answer = 0;
    bool FirstButtonChosen = false;
    bool VerificationTicked = false; // false when the request had no verification text
};

/// The error box: error icon, the application's title, "Sorry..." and one "OK" button.
/// `text` is usually two looked-up parts joined by "\r\r": what failed, and why.
TaskDialogRequest ErrorMessageRequest(const MessageTable &messages, const QString &text);

/// A question before destroying or overwriting data: warning icon, "Warning", "YES" and "NO".
/// `defaultYes` makes "YES" the default (the unsaved-changes question); otherwise "NO" is.
TaskDialogRequest WarningQuestionRequest(const MessageTable &messages, const QString &question,
                                         bool defaultYes = false);
