#pragma once

#include "app/widgets/TreeEntry.h"

#include <QWidget>

#include <functional>
#include <utility>

class CategoryTipsView;
class CommandSurfaces;
class FindReplaceDialog;
class ImageViewer;
class MessageTable;
class QAction;
class QLabel;
class QSettings;
class QTimer;
class TipChangedBar;
class TipCompareWindow;
class TipEditor;
class TPanelMemo;
class TWelcomePanel;
class Prompts;
struct ArchivePaths;
struct ArchiveResult;
struct PlaceholderFill;

/// What the open-tip pane needs from the settings in force, read when it needs them.
struct OpenTipSettings
{
    std::function<QByteArray()> CodePage;  // of tips that are not Unicode
    std::function<bool()> TxtSyntax;       // "Syntax highlight for .txt files"
    std::function<QString()> ExportFolder; // proposed when no export was made yet
    std::function<QPalette()> ListPalette; // the tree's, which the category list matches
};

/// The right side of the tips page and the only keeper of what is open there: the entry's level, path and
/// folder, its title, whether it is a picture or plain text. It holds the title, the changed-tip bar, the
/// editor, the image viewer, the welcome panel, the category list, Find and Replace, the compare window, word
/// wrap and zoom, the rich copy and the exports, and it asks the save question for its edits.
class OpenTipPane final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OpenTipPane)

public:
    enum class Outcome
    {
        Shown,        // the entry is shown now
        AlreadyShown, // it was: the tip with its edits stays as it is
        Kept,         // the user kept the edits of the open tip ("Cancel", or a save that did not happen)
    };

    OpenTipPane(const ArchivePaths &paths, QSettings &store, const MessageTable &messages, Prompts &prompts,
                CommandSurfaces &surfaces, OpenTipSettings settings, QWidget *parent = nullptr);

    TipEditor &Editor() const { return *m_editor; }
    ImageViewer &Viewer() const { return *m_imageViewer; }
    TWelcomePanel &Welcome() const { return *m_welcome; }
    CategoryTipsView &CategoryList() const { return *m_categoryTips; }

    int Level() const { return m_level; }
    /// The open tip, or the last one opened while a language or category is selected.
    const QString &Path() const { return m_path; }
    /// The selected language or category, or the open tip's folder; ends with "/".
    const QString &Folder() const { return m_folder; }
    bool IsImage() const { return m_isImage; }
    /// A text tip that no colouring claims: "Syntax highlight for .txt files" colours it.
    bool IsPlainText() const { return m_plainText; }
    bool IsEdited() const;
    /// A text tip is open at `path` and shown: its text is what the user sees.
    bool ShowsTextOf(const QString &path) const;

    /// Shows the chosen entry, after the save question for the open tip's edits.
    Outcome Show(const TreeEntry &entry);
    /// The open tip goes to `path` without being read again (a rename: the edits follow it).
    void Follow(const QString &path);
    /// The save question for an edited tip. False when the edits stay: "Cancel", or a save that did not happen.
    bool OfferToSaveEdits();
    /// Before a command that opens another entry: the save question, and on NO the tip back as on disk.
    bool SettleEditsFirst();
    /// False when the tip was not written (refused, or failed with the error shown).
    bool Save();
    void Reload();
    /// What an archive command did to the open entry, before the tree is read again.
    void TakeArchiveResult(const ArchiveResult &result);
    /// A new tip's placeholders, filled in only where its text is still as made.
    void FillPlaceholders(const ArchiveResult &result);
    void ExportAs(bool html);
    void CopyAsRichText();
    void OpenFind();
    void OpenReplace();
    /// The tree was read again: the category list follows it.
    void RefreshCategory(const TreeEntry &category);
    /// The open tip against the file: reloaded when unedited, else the bar tells what happened.
    void CheckOnDisk();
    /// The code page of tips that are not Unicode changed: an open tip read in the former one is offered for
    /// saving in it and read again.
    void ApplyCodePage(const QByteArray &codePage);
    void SetWelcomeWanted(bool wanted);
    void ApplyTexts();
    void LoadPictures(const QString &skinsFolder);

signals:
    void Saved(const QString &path);
    /// True at every change of the text, false when it is back as on disk.
    void EditedChanged(bool edited);
    /// A line for the status line's message panel (HTML).
    void StatusChanged(const QString &html);
    /// The open tip's caret, encoding and line ends for the status line; empty when no text tip is shown.
    void TipStatusChanged(const QString &text);
    /// Another tip is open, or the open one moved: the archive watch follows it.
    void PathChanged(const QString &path);
    /// The folder of the open entry changed: the label above the tree follows.
    void FolderChanged(const QString &folder);
    /// The category list asks to open one of its tips, as the tree would.
    void OpenRequested(const QString &path);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildViews();
    void BuildComforts();
    void BuildRichCopy();
    void ConnectChangedBar();
    void OpenTip(const QString &path);
    void ShowTitle();
    void UpdateViews();
    void SaveEditorView();
    void ShowTipStatus();
    void ReloadInPlace();
    void Compare();
    void SaveVanished();

    const ArchivePaths &m_paths;
    QSettings &m_store;
    const MessageTable &m_messages;
    Prompts &m_prompts;
    CommandSurfaces &m_surfaces;
    OpenTipSettings m_settings;

    QLabel *m_title = nullptr;
    TipChangedBar *m_changedBar = nullptr;
    TPanelMemo *m_panelMemo = nullptr;
    TWelcomePanel *m_welcome = nullptr;
    TipEditor *m_editor = nullptr;
    ImageViewer *m_imageViewer = nullptr;
    CategoryTipsView *m_categoryTips = nullptr;
    FindReplaceDialog *m_findDialog = nullptr;
    FindReplaceDialog *m_replaceDialog = nullptr;
    TipCompareWindow *m_compare = nullptr; // made when first asked for
    QAction *m_wordWrapEntry = nullptr;
    QAction *m_copyRichText = nullptr;
    QTimer *m_tipStatusTimer = nullptr;

    int m_level = -1;
    QString m_path;
    QString m_folder;
    QString m_titleText;
    bool m_plainText = false;
    bool m_isImage = false;
    bool m_welcomeWanted = true;
    std::pair<qint64, qint64> m_keptMineStamp{-1, 0}; // size and time of the file the user kept their text over
};
