// The open tip against its file: another program's change reloads an unedited tip in place, or the bar above the
// editor says what happened and offers to reload, keep, compare or save the tip again.
#include "app/widgets/OpenTipPane.h"
#include "archive/ArchivePaths.h"
#include "archive/FileNames.h"
#include "dialogs/Prompts.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/MessageTable.h"
#include "viewer/TipFile.h"
#include "viewer/widgets/TipChangedBar.h"
#include "viewer/widgets/TipCompareWindow.h"
#include "viewer/widgets/TipEditor.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcOpenTip, "snv.app.watch")

std::pair<qint64, qint64> StampPair(const QString &path)
{
    const FileStamp stamp = StampOfFile(path);
    return {stamp.Size, stamp.ModifiedNanoseconds};
}

} // namespace

void OpenTipPane::ConnectChangedBar()
{
    connect(m_changedBar, &TipChangedBar::ReloadRequested, this, [this] {
        m_changedBar->ShowState(TipChangedBar::State::Hidden);
        Reload();
    });
    connect(m_changedBar, &TipChangedBar::KeepMineRequested, this, [this] {
        // The next save still asks before it writes over the other program's version.
        m_keptMineStamp = StampPair(m_path);
        m_changedBar->ShowState(TipChangedBar::State::Hidden);
    });
    connect(m_changedBar, &TipChangedBar::CompareRequested, this, &OpenTipPane::Compare);
    connect(m_changedBar, &TipChangedBar::SaveRequested, this, &OpenTipPane::SaveVanished);
}

void OpenTipPane::CheckOnDisk()
{
    if (m_level != 2 || m_isImage || m_path.isEmpty()) {
        m_changedBar->ShowState(TipChangedBar::State::Hidden);
        return;
    }
    if (!EntryExists(m_path)) {
        m_changedBar->ShowState(TipChangedBar::State::Vanished);
        return;
    }
    if (!m_editor->ChangedOnDisk(m_path)) {
        if (m_changedBar->CurrentState() == TipChangedBar::State::Vanished)
            m_changedBar->ShowState(TipChangedBar::State::Hidden);
        return;
    }
    if (!m_editor->IsEdited()) {
        m_changedBar->ShowState(TipChangedBar::State::Hidden);
        ReloadInPlace();
        return;
    }
    if (StampPair(m_path) != m_keptMineStamp)
        m_changedBar->ShowState(TipChangedBar::State::Changed);
}

void OpenTipPane::ReloadInPlace()
{
    int line = 0;
    int column = 0;
    m_editor->getCursorPosition(&line, &column);
    const int firstVisible = m_editor->firstVisibleLine();
    const TipFileWrite result = m_editor->UndoAllChanges(m_path);
    if (!result.Ok) {
        // Caught while another program writes it: the next change notice tries again.
        qCInfo(lcOpenTip) << "cannot reload the open tip" << result.Error;
        return;
    }
    line = std::min(line, std::max(0, m_editor->lines() - 1));
    column = std::min(column, std::max(0, int(m_editor->text(line).size())));
    m_editor->setCursorPosition(line, column);
    m_editor->setFirstVisibleLine(firstVisible);
    emit EditedChanged(false);
    if (m_editor->KeptUnchanged())
        emit StatusChanged(m_editor->KeptUnchangedNotice(m_path).toHtmlEscaped());
}

void OpenTipPane::Compare()
{
    const TipFileRead read = ReadTipFile(m_path, m_editor->LegacyCodePage());
    if (!read.Ok) {
        ShowErrorMessage(m_prompts, m_messages, FileFailureText(m_messages, "Can't open: %s", m_path, read.Error));
        return;
    }
    if (!m_compare)
        m_compare = new TipCompareWindow(m_messages, this);
    m_compare->ShowTexts(VisibleFileName(QFileInfo(m_path).fileName()), read.Tip.Text,
                         TextFromEditorBytes(m_editor->DocumentBytes()));
}

void OpenTipPane::SaveVanished()
{
    // A category removed with the tip is made again, inside a tips folder that is still there.
    const QString folder = QFileInfo(m_path).path() + u'/';
    if (KindOfEntry(m_paths.TipsFolder) == EntryKind::Folder && folder.startsWith(m_paths.TipsFolder)) {
        for (qsizetype slash = folder.indexOf(u'/', m_paths.TipsFolder.size()); slash > 0;
             slash = folder.indexOf(u'/', slash + 1)) {
            if (KindOfEntry(folder.left(slash + 1)) == EntryKind::Missing)
                MakeFolder(folder.left(slash + 1));
        }
    }
    Save();
    CheckOnDisk();
}
