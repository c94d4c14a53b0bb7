// The archive commands of the tips page and its drag and drop: what they need from the window and what the
// window does after.
#include "app/Settings.h"
#include "app/SystemHelpers.h"
#include "app/widgets/HistoryController.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/TipDrops.h"
#include "archive/ArchiveCommands.h"
#include "archive/ArchivePaths.h"
#include "archive/Trash.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/TipEditor.h"

#include <QLocale>
#include <QTreeView>

namespace {

// Scintilla positions are UTF-8 byte offsets; the edits count UTF-16 units within their line.
int EditorPosition(TipEditor &editor, int line, int column)
{
    const int lineStart = int(editor.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line));
    return lineStart + int(editor.text(line).left(column).toUtf8().size());
}

} // namespace

void TMainForm::BuildTipDrops()
{
    TipDropsHost host;
    host.OpenEntry = [this](const QModelIndex &index) {
        m_tree->setCurrentIndex(index);
        TreeTipsClick(false);
    };
    host.Options = [this] { return CurrentArchiveOptions(); };
    host.Selection = [this] { return CurrentSelection(); };
    host.ApplyResult = [this](const ArchiveResult &result) {
        const ArchiveSelection selection = CurrentSelection();
        ApplyArchiveResult(result);
        m_historyController->ArchiveChanged(std::nullopt, selection, result);
    };
    host.OpenedPicture = [this] { return m_settings.LastTip; };
    // Owned by the window, which it parents; nothing else needs to reach it.
    new TipDrops(this, m_tree, m_model, m_editor, m_imageViewer, *m_prompts, m_messages, std::move(host));
}

ArchiveOptions TMainForm::CurrentArchiveOptions() const
{
    ArchiveOptions options;
    options.TipsFolder = m_paths.TipsFolder;
    options.TemplatesFolder = m_paths.TemplatesFolder;
    options.LocalTemplatesFolder = LocalTemplatesFolder(m_paths);
    options.Dot = m_settings.Dot;
    options.Developer = DeveloperNameForTips(
        m_settings.Developer, m_messages.LookupMessage(QStringLiteral("Write here your name or nickname.")),
        GetUserFullName());
    options.ProgramVersion = GetVersionText(0);
    options.LastDir = m_settings.LastDir;
    options.Locale = QLocale::system();
    options.LegacyCodePage = TipCodePageInForce();
    return options;
}

ArchiveSelection TMainForm::CurrentSelection() const
{
    return {m_selectedLevel, m_tipFolder, m_settings.LastTip};
}

void TMainForm::RunArchiveCommand(Command command)
{
    if (!SelectionStillOnDisk(command))
        return;
    // What a new entry leaves behind is settled first, so that Cancel leaves everything as it was.
    const bool opensNewEntry = command == Command::NewLanguage || command == Command::NewCategory ||
                               command == Command::NewTip || command == Command::AddTipFromFile;
    if (opensNewEntry && !SettleEditsFirst())
        return;
    const Trash trash(Trash::DefaultHomeTrash());
    ArchiveCommands commands(*m_prompts, m_messages, &trash);
    const ArchiveOptions options = CurrentArchiveOptions();
    const ArchiveSelection selection = CurrentSelection();
    ArchiveResult result;
    switch (command) {
    case Command::NewLanguage:
        result = commands.NewLanguage(options);
        break;
    case Command::NewCategory:
        result = commands.NewCategory(options, selection);
        break;
    case Command::NewTip:
        result = commands.NewTip(options, selection);
        break;
    case Command::AddTipFromFile:
        result = commands.ImportTip(options, selection);
        break;
    case Command::Rename:
        result = commands.Rename(options, selection);
        break;
    case Command::Delete:
        result = commands.Delete(selection);
        break;
    default:
        return;
    }
    ApplyArchiveResult(result, ListingsChangedBy(selection, result));
    m_historyController->ArchiveChanged(command, selection, result);
}

void TMainForm::ApplyArchiveResult(const ArchiveResult &result, const QStringList &changedListings)
{
    if (result.LastDir)
        m_settings.LastDir = *result.LastDir;
    if (result.TipFolder)
        m_tipFolder = *result.TipFolder;
    if (result.OpenTipPath) // a renamed tip: its edits, if any, stay and follow it
        ShowOpenTipPath(*result.OpenTipPath);
    if (result.HideEditor) {
        m_editor->ClearTip();
        m_editor->hide();
    }
    if (result.RepaintPath)
        RepaintTree(*result.RepaintPath, changedListings);
    // Filled in the new tip only: never in a tip whose edits were kept in its place.
    if (result.Placeholders && result.RepaintPath == m_settings.LastTip && !m_editor->IsEdited())
        ApplyPlaceholders(*result.Placeholders);
}

void TMainForm::ApplyPlaceholders(const PlaceholderFill &fill)
{
    // Each replacement is an ordinary edit, so the new tip counts as edited and can be undone step by step.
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
