#pragma once

#include "dialogs/TaskDialog.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

// The task dialog: a modal question or notice with an icon, a main instruction, a rich content text with
// working links, custom buttons answering 100, 101, … and an optional verification check box.
class TaskDialogWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskDialogWindow)

public:
    explicit TaskDialogWindow(const TaskDialogRequest &request, QWidget *parent = nullptr);

    /// The result for the answer that `exec()` returned (0 when the dialog was closed some other way).
    TaskDialogResult Result(int answer) const;

    /// Escape and the window's close button give the request's `EscapeAnswer`; with 0 they do nothing.
    void reject() override;

private:
    QWidget *BuildBody();
    QWidget *BuildFooter();

    TaskDialogRequest m_request;
    QCheckBox *m_verification = nullptr;
};

/// Shows `request` modally over `parent` and waits for the answer.
TaskDialogResult ShowTaskDialog(QWidget *parent, const TaskDialogRequest &request);
