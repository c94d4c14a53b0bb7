#include "app/widgets/OpenTipPane.h"

#include "app/SystemHelpers.h"
#include "app/widgets/CategoryTips.h"
#include "app/widgets/PanelMemo.h"
#include "app/widgets/WelcomePanel.h"
#include "archive/ArchiveCommands.h"
#include "archive/CategoryTipsModel.h"
#include "dialogs/Prompts.h"
#include "dialogs/SaveQuestion.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/MessageTable.h"
#include "viewer/CommandState.h"
#include "viewer/Stylers.h"
#include "viewer/TipHeader.h"
#include "viewer/widgets/FindReplaceDialog.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipChangedBar.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipViews.h"

#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Scintilla positions are UTF-8 byte offsets; the edits count UTF-16 units within their line.
int EditorPosition(TipEditor &editor, int line, int column)
{
    const int lineStart = int(editor.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line));
    return lineStart + int(editor.text(line).left(column).toUtf8().size());
}

} // namespace

OpenTipPane::OpenTipPane(const ArchivePaths &paths, QSettings &store, const MessageTable &messages, Prompts &prompts,
                         CommandSurfaces &surfaces, OpenTipSettings settings, QWidget *parent)
    : QWidget(parent), m_paths(paths), m_store(store), m_messages(messages), m_prompts(prompts), m_surfaces(surfaces),
      m_settings(std::move(settings))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("HT_Title"));
    m_title->setTextFormat(Qt::RichText);
    m_title->setContentsMargins(6, 0, 6, 0);
    m_title->setMinimumHeight(22);
    layout->addWidget(m_title);
    m_changedBar = new TipChangedBar(messages, this);
    layout->addWidget(m_changedBar);
    m_panelMemo = new TPanelMemo(this);
    layout->addWidget(m_panelMemo, 1);
    m_welcome = new TWelcomePanel;
    m_panelMemo->SetWelcome(m_welcome);
    BuildViews();
    BuildComforts();
    BuildRichCopy();
    ConnectChangedBar();
    UpdateViews();
}

void OpenTipPane::BuildViews()
{
    m_editor = new TipEditor(m_messages);
    m_editor->setObjectName(QStringLiteral("AMemo1"));
    m_panelMemo->SetEditor(m_editor);
    m_imageViewer = new ImageViewer;
    m_imageViewer->setObjectName(QStringLiteral("ImageScrollBox1"));
    m_panelMemo->SetImageViewer(m_imageViewer);
    m_categoryTips = new CategoryTipsView(m_messages);
    m_panelMemo->SetCategoryTips(m_categoryTips);
    connect(m_categoryTips, &CategoryTipsView::OpenRequested, this, &OpenTipPane::OpenRequested);
    connect(m_editor, &QsciScintilla::textChanged, this, [this] { emit EditedChanged(true); });

    // Parented to the window, as dialogs of the window are.
    m_findDialog = new FindReplaceDialog(FindReplaceDialog::Mode::Find, *m_editor, m_prompts, m_messages, this);
    m_replaceDialog = new FindReplaceDialog(FindReplaceDialog::Mode::Replace, *m_editor, m_prompts, m_messages, this);
    for (FindReplaceDialog *dialog : {m_findDialog, m_replaceDialog})
        connect(dialog, &FindReplaceDialog::StatusMessage, this,
                [this](const QString &text) { emit StatusChanged(text.toHtmlEscaped()); });
}

bool OpenTipPane::IsEdited() const
{
    return m_editor->IsEdited();
}

bool OpenTipPane::ShowsTextOf(const QString &path) const
{
    return m_level == 2 && m_path == path && !m_isImage && m_editor->isVisible();
}

OpenTipPane::Outcome OpenTipPane::Show(const TreeEntry &entry)
{
    // Finding the open tip under a new node (a rebuilt tree, a rename) while it holds edits asks nothing.
    if (entry.Level == 2 && m_level == 2 && m_editor->IsEdited() && entry.Path == m_path)
        return Outcome::AlreadyShown;
    if (!OfferToSaveEdits())
        return Outcome::Kept;
    m_level = entry.Level;
    m_changedBar->ShowState(TipChangedBar::State::Hidden);
    m_editor->MarkUnchanged();
    if (m_level == 2) {
        OpenTip(entry.Path);
    } else if (m_level >= 0) {
        m_folder = entry.Path;
        emit FolderChanged(m_folder);
        m_titleText.clear();
        m_title->clear();
        if (m_level == 1)
            RefreshCategory(entry);
    }
    UpdateViews();
    return Outcome::Shown;
}

void OpenTipPane::OpenTip(const QString &path)
{
    Follow(path);
    m_editor->SetLegacyCodePage(m_settings.CodePage()); // the former tip may have kept an older one
    const OpenedTip opened = OpenTipInViews(*m_editor, *m_imageViewer, path, m_settings.TxtSyntax());
    m_plainText = opened.PlainTextTip;
    m_isImage = opened.IsImage;
    if (!opened.ImageError.isEmpty())
        ShowErrorMessage(m_prompts, m_messages, FileFailureText(m_messages, "Can't open: %s", path, opened.ImageError));
    if (!opened.Notice.isEmpty())
        ShowErrorMessage(m_prompts, m_messages, opened.Notice);
}

void OpenTipPane::Follow(const QString &path)
{
    m_path = path;
    m_folder = QFileInfo(path).path() + QLatin1Char('/');
    m_keptMineStamp = {-1, 0};
    m_changedBar->ShowState(TipChangedBar::State::Hidden);
    emit PathChanged(m_path);
    emit FolderChanged(m_folder);
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    m_titleText = dot >= 0 ? fileName.left(dot) : fileName;
    ShowTitle();
}

void OpenTipPane::UpdateViews()
{
    const bool tip = EditorShownForLevel(m_level);
    m_editor->setVisible(tip);
    m_imageViewer->setVisible(tip && m_isImage);
    if (!tip)
        m_title->clear();
    SetWelcomeWanted(m_welcomeWanted);
}

void OpenTipPane::SetWelcomeWanted(bool wanted)
{
    m_welcomeWanted = wanted;
    // A category shows its tips in the welcome panel's place.
    m_categoryTips->setVisible(m_level == 1);
    const bool visible = wanted && m_level != 2 && m_level != 1;
    m_welcome->setVisible(visible);
    if (visible)
        m_panelMemo->CentreWelcome();
}

void OpenTipPane::LoadPictures(const QString &skinsFolder)
{
    m_welcome->LoadPictures(skinsFolder);
}

void OpenTipPane::RefreshCategory(const TreeEntry &category)
{
    if (category.Level != 1)
        return;
    // The skin colours the tree; the list beside it looks the same.
    m_categoryTips->setPalette(m_settings.ListPalette());
    m_categoryTips->SetTips(DescribeCategoryTips(category.CategoryTips));
}

void OpenTipPane::ShowTitle()
{
    if (m_titleText.isEmpty()) {
        m_title->clear();
        return;
    }
    QFont font = m_title->font();
    font.setPointSize(10);
    font.setBold(true);
    m_title->setFont(font);
    const QFontMetrics metrics(font);
    m_title->setText(FitTitle(m_titleText, m_title->width(), [&metrics](QStringView text) {
                         return metrics.horizontalAdvance(text.toString());
                     }).toHtmlEscaped());
}

void OpenTipPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A wider pane shows more of a long tip name.
    if (!m_titleText.isEmpty())
        ShowTitle();
}

bool OpenTipPane::OfferToSaveEdits()
{
    if (!m_editor->IsEdited())
        return true;
    switch (AskSaveQuestion(m_prompts, m_messages,
                            m_messages.LookupMessage(QStringLiteral("Tip has been edited... save changes?")) +
                                OldSystemLineBreak())) {
    case SaveAnswer::Save:
        return Save();
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool OpenTipPane::SettleEditsFirst()
{
    if (!OfferToSaveEdits())
        return false;
    // NO: the edits go now, so that a command the user then cancels finds the tip as it is on disk.
    if (m_editor->IsEdited())
        Reload();
    return true;
}

bool OpenTipPane::Save()
{
    // Another program changed the file since it was opened, or changes it while it is written: its version is only
    // replaced when the user says so.
    TipFileWrite result;
    do {
        const bool changed = m_editor->ChangedOnDisk(m_path);
        if (changed && !AskWarningQuestion(m_prompts, m_messages,
                                           m_messages.LookupMessage(QStringLiteral(
                                               "This tip has been changed on disk since it was opened. Overwrite it "
                                               "with the text shown here?"))))
            return false;
        result = m_editor->SaveTip(m_path, !changed);
    } while (result.ChangedOnDisk);
    if (!result.Ok) {
        ShowErrorMessage(m_prompts, m_messages, result.Error);
        return false;
    }
    emit EditedChanged(false);
    emit Saved(m_path);
    return true;
}

void OpenTipPane::Reload()
{
    const TipFileWrite result = m_editor->UndoAllChanges(m_path);
    if (!result.Ok) {
        ShowErrorMessage(m_prompts, m_messages, result.Error);
        return;
    }
    emit EditedChanged(false);
    // Another program may have left bytes that cannot be written back: the editor is read-only now, as at opening.
    if (m_editor->KeptUnchanged())
        ShowErrorMessage(m_prompts, m_messages, m_editor->KeptUnchangedNotice(m_path));
}

void OpenTipPane::TakeArchiveResult(const ArchiveResult &result)
{
    if (result.TipFolder) {
        m_folder = *result.TipFolder;
        emit FolderChanged(m_folder);
    }
    if (result.OpenTipPath) // a renamed tip: its edits, if any, stay and follow it
        Follow(*result.OpenTipPath);
    if (result.HideEditor) {
        m_editor->ClearTip();
        m_editor->hide();
    }
}

void OpenTipPane::FillPlaceholders(const ArchiveResult &result)
{
    // Filled in the new tip only: never in a tip whose edits were kept in its place.
    if (!result.Placeholders || result.RepaintPath != m_path || m_editor->IsEdited())
        return;
    // Each replacement is an ordinary edit, so the new tip counts as edited and can be undone step by step.
    const PlaceholderFill &fill = *result.Placeholders;
    for (const TextEdit &edit : fill.Edits) {
        const int start = EditorPosition(*m_editor, edit.Line, edit.Column);
        const int end = EditorPosition(*m_editor, edit.Line, edit.Column + edit.Length);
        const QByteArray text = edit.Text.toUtf8();
        m_editor->SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, start, end);
        m_editor->SendScintilla(QsciScintilla::SCI_REPLACETARGET, text.size(), text.constData());
    }
    const int caret = EditorPosition(*m_editor, fill.CaretLine, fill.CaretColumn);
    m_editor->SendScintilla(QsciScintilla::SCI_GOTOPOS, caret);
    m_editor->setFocus();
}

void OpenTipPane::OpenFind()
{
    m_findDialog->Open();
}

void OpenTipPane::OpenReplace()
{
    m_replaceDialog->Open();
}

void OpenTipPane::ApplyCodePage(const QByteArray &codePage)
{
    if (codePage == m_editor->LegacyCodePage())
        return;
    // The open tip was read in the former code page: its edits are offered for saving in that one, and then it
    // is read again in the new one. Kept with Cancel, it stays in the former one until it is left (OpenTip).
    const bool reread = m_level == 2 && !m_isImage && m_editor->LoadedEncoding() == TextEncoding::Legacy;
    if (reread && !OfferToSaveEdits())
        return;
    m_editor->SetLegacyCodePage(codePage);
    if (reread)
        ReloadInPlace();
    ShowTipStatus();
}
