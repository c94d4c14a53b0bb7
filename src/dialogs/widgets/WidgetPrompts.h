#pragma once

#include "dialogs/Prompts.h"

#include <functional>

class QWidget;
class TDialogForm;

// The prompts interface answered by the user through the real dialogs, over the main window.
class WidgetPrompts final : public Prompts
{
public:
    /// `window` owns the dialogs shown; `nameDialog` gives the one name dialog of the program, asked for only
    /// when a name is, so that it can be made then.
    WidgetPrompts(QWidget *window, std::function<TDialogForm &()> nameDialog);
    WidgetPrompts(const WidgetPrompts &) = delete;
    WidgetPrompts &operator=(const WidgetPrompts &) = delete;

    TaskDialogResult ShowTaskDialog(const TaskDialogRequest &request) override;
    bool AskName(NameRequest &request) override;
    QString PickFile(const FilePickRequest &request) override;
    QString PickFolder(const FolderPickRequest &request) override;

    /// True while any question, error, name or file choice asked through this object is on screen; the
    /// update check shows no notice meanwhile.
    bool IsBusy() const { return m_busy > 0; }

private:
    class BusyMark;

    QWidget *m_window = nullptr;
    std::function<TDialogForm &()> m_nameDialog;
    int m_busy = 0;
};
