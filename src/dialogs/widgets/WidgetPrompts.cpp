/*
 * Implements Prompts with real dialogs over the main window: task dialogs, the program's shared
 * name dialog, and widget-based file and folder pickers. Every entry point holds a BusyMark while
 * its modal dialog runs, so m_busy counts the prompts open, nested ones included, and IsBusy reads
 * it.
 */
#include "dialogs/widgets/WidgetPrompts.h"

#include "dialogs/widgets/DialogFrm.h"
#include "dialogs/widgets/TaskDialogWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

#include <utility>

namespace {

void BringToFront(QWidget *window)
{
    // A null or hidden window is left alone; a minimized one is restored by clearing only the
    // minimized flag, so a state such as maximized is kept.
    if (!window || !window->isVisible())
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

// The widget-based file dialog matches "*.PAS" without regard to case, as the import filters expect; the
// native dialogs of some desktops would show only upper-case names.
constexpr QFileDialog::Options PickerOptions = QFileDialog::DontUseNativeDialog;

} // namespace

// Counts a prompt as on screen for as long as it lives.
class WidgetPrompts::BusyMark final
{
public:
    // The count rises on construction and falls on destruction, so it comes back down on every
    // return path of the prompt that holds the mark.
    explicit BusyMark(int &busy) : m_busy(busy) { ++m_busy; }
    ~BusyMark() { --m_busy; }
    BusyMark(const BusyMark &) = delete;
    BusyMark &operator=(const BusyMark &) = delete;

private:
    int &m_busy;
};

WidgetPrompts::WidgetPrompts(QWidget *window, std::function<TDialogForm &()> nameDialog)
    : m_window(window), m_nameDialog(std::move(nameDialog))
{
}

TaskDialogResult WidgetPrompts::ShowTaskDialog(const TaskDialogRequest &request)
{
    const BusyMark busy(m_busy);
    if (request.BringToFront)
        BringToFront(m_window);
    return ::ShowTaskDialog(m_window, request);
}

bool WidgetPrompts::AskName(NameRequest &request)
{
    const BusyMark busy(m_busy);
    // The factory is called only here, so the name dialog is only obtained when a name is actually
    // asked for.
    return m_nameDialog().AskName(request);
}

QString WidgetPrompts::PickFile(const FilePickRequest &request)
{
    const BusyMark busy(m_busy);
    QFileDialog dialog(m_window, request.Title, request.Folder);
    dialog.setOptions(PickerOptions);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.Filters.isEmpty()) {
        dialog.setNameFilters(request.Filters);
        // A FilterIndex outside the list falls back to the first filter.
        dialog.selectNameFilter(request.Filters.value(request.FilterIndex, request.Filters.first()));
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // An empty string means cancelled, or accepted with no file selected.
    return dialog.selectedFiles().value(0);
}

QString WidgetPrompts::PickFolder(const FolderPickRequest &request)
{
    const BusyMark busy(m_busy);
    QFileDialog dialog(m_window, request.Title);
    // Choosing only: no button for a new folder.
    dialog.setOptions(PickerOptions | QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::Directory);
    // For example, "/data/arch/" cleans to "/data/arch", so the picker opens in "/data" with
    // "arch" selected. A start that is missing or not a folder leaves the dialog's own default
    // directory.
    const QFileInfo start(QDir::cleanPath(request.StartFolder));
    if (!request.StartFolder.isEmpty() && start.isDir()) {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.absoluteFilePath());
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString folder = dialog.selectedFiles().value(0);
    // A nonempty answer always ends in '/': "/data/arch" becomes "/data/arch/".
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}
