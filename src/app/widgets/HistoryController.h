#pragma once

#include "app/widgets/Commands.h"
#include "history/HistorySettings.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class ArchiveHistory;
class QAction;
class CommandSurfaces;
class MessageTable;
class Prompts;
class QSettings;
class QTimer;
class SyncBox;
class TipEditor;
class TStatusLine;
class QWidget;
struct ArchivePaths;
struct ArchiveResult;
struct ArchiveSelection;
struct HelperCredential;
struct HistoryChange;
struct Settings;
struct SyncOutcome;

// The archive's history and its sync: one commit per change the program makes, Tip History and Sync Archive
// with its progress box, the timer's syncs and the sync at exit. Failures never stop or undo the change itself.
class HistoryController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryController)

public:
    /// `openTextTip`: the path of the tip open as text in the editor, empty while a category, an image or nothing
    /// is shown. `window` owns the dialogs. The history stays off until the first ApplySettings.
    HistoryController(const ArchivePaths &paths, const Settings &settings, QSettings &store,
                      const MessageTable &messages, Prompts &prompts, CommandSurfaces &surfaces,
                      TStatusLine &statusLine, TipEditor &editor, std::function<QString()> openTextTip,
                      QWidget *window);
    ~HistoryController() override;

    /// As loaded from the store at start and changed by ApplySettings since.
    const HistorySettings &CurrentSettings() const { return m_historySettings; }
    /// Keeps `settings` (stored when they differ) and switches the history on for the local archive or off;
    /// the archive's folder and whether it is local are read now.
    void ApplySettings(const HistorySettings &settings);
    /// The two options of the setup page over the settings in force.
    void ApplyOptions(bool keep, const QString &remote);
    /// At the end: the settings stored, the sync at exit when chosen, every queued commit done.
    void Finish();

    ArchiveHistory &History() { return *m_history; }
    QAction *TipHistoryEntry() const { return m_tipHistory; }
    QAction *SyncEntry() const { return m_sync; }

public slots:
    /// Queues one commit "Save" of the tip at `path` (absolute).
    void TipSaved(const QString &path);
    /// Queues the commit of an archive command; a command without a value is a drop on the tree.
    void ArchiveChanged(std::optional<Command> command, const ArchiveSelection &selection, const ArchiveResult &result);
    void ShowTipHistory();
    void SyncArchive();

signals:
    /// For the status line's hint panel (HTML subset).
    void StatusText(const QString &text);
    /// What the setup page says under the history option; empty when there is nothing to say.
    void HistoryReport(const QString &text);
    /// A sync changed the archive's folder. The files relative to the archive; empty when any may have changed.
    void SyncChangedFiles(const QStringList &files);

private:
    void BuildCommands();
    void FollowOpenTip();
    void Enable();
    QString AuthorName() const;
    void Record(std::optional<HistoryChange> change);
    void ShowFailure(const QString &reason);
    void RestoreVersion(const QString &text);
    /// `asked`: the command, which tells what is missing; else the timer's, which then does nothing.
    void StartSync(bool asked, const HelperCredential *login = nullptr);
    void MakeSyncBox();
    void ShowSyncProgress(int done, int total);
    void SyncFinished(const SyncOutcome &outcome, bool asked);
    void ShowConflicts(const SyncOutcome &outcome);

    const ArchivePaths &m_paths;
    const Settings &m_settings;
    QSettings &m_store;
    const MessageTable &m_messages;
    Prompts &m_prompts;
    CommandSurfaces &m_surfaces;
    TStatusLine &m_statusLine;
    TipEditor &m_editor;
    std::function<QString()> m_openTextTip;
    QWidget *m_window = nullptr;
    ArchiveHistory *m_history = nullptr;
    HistorySettings m_historySettings;
    QAction *m_tipHistory = nullptr;
    QAction *m_editorTipHistory = nullptr;
    QAction *m_sync = nullptr;
    QTimer *m_syncTimer = nullptr;
    SyncBox *m_syncBox = nullptr; // made at the first sync
};
