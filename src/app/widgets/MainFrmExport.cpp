// Exporting the open tip with its colours: Save as HTML..., Save as RTF... and Copy as Rich Text.
#include "app/Settings.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/MainFrm.h"
#include "dialogs/Prompts.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/MessageTable.h"
#include "viewer/ExportFile.h"
#include "viewer/HtmlExport.h"
#include "viewer/RtfExport.h"
#include "viewer/widgets/RichCopy.h"
#include "viewer/widgets/StyleCapture.h"
#include "viewer/widgets/TipEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMenu>
#include <QSettings>

namespace {

// The answer of the export dialog: where to write, and for HTML whether to number the lines.
struct ExportTarget
{
    QString Path; // empty when the user cancelled
    bool LineNumbers = false;
};

// Qt's own dialog, as the other file pickers use: it takes the line-number check below its fields.
ExportTarget AskExportTarget(QWidget *window, const MessageTable &messages, const QString &title,
                             const QString &proposed, const QString &filter, const QString &suffix,
                             const ExportSettings &settings)
{
    QFileDialog dialog(window, title);
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    // The non-native dialog is needed because only its layout can take the extra check box.
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    // A remembered folder that is no longer a directory falls back to the home folder.
    const QString folder = QFileInfo(settings.Folder).isDir() ? settings.Folder : QDir::homePath();
    dialog.setDirectory(folder);
    dialog.selectFile(proposed);
    QCheckBox *lineNumbers = nullptr;
    // Only HTML export offers line numbers. The check box goes into a new last row spanning every
    // column of the dialog's grid.
    if (suffix == QLatin1String("html")) {
        lineNumbers = new QCheckBox(messages.LookupMessage(QStringLiteral("Line numbers")), &dialog);
        lineNumbers->setObjectName(QStringLiteral("CB_LineNumbers"));
        lineNumbers->setChecked(settings.LineNumbers);
        if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
            grid->addWidget(lineNumbers, grid->rowCount(), 0, 1, -1);
    }
    // A cancel or an empty selection returns an empty Path, which the caller treats as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // For RTF there is no check box, so LineNumbers is always false.
    return {dialog.selectedFiles().constFirst(), lineNumbers && lineNumbers->isChecked()};
}

// A name the file system takes: the tip name without the characters a file name cannot hold.
QString ProposedFileName(QString name, const QString &suffix)
{
    // For example, "A/B" becomes "AB.html", and an empty name, "." or ".." becomes "Tip.html".
    name.remove(u'/');
    name.remove(QChar(0));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Tip");
    return name + u'.' + suffix;
}

} // namespace

void TMainForm::BuildExportCommands()
{
    // The editor owns this action. With a widget shortcut, Ctrl+Shift+C works only while the
    // editor has focus.
    m_copyRichText = new QAction(m_messages.LookupMessage(QStringLiteral("Copy as Rich Text")), m_editor);
    m_copyRichText->setObjectName(QStringLiteral("CopyRichText1"));
    m_copyRichText->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_copyRichText->setShortcutContext(Qt::WidgetShortcut);
    m_copyRichText->setShortcutVisibleInContextMenu(true);
    connect(m_copyRichText, &QAction::triggered, this, &TMainForm::CopyRichText1Click);
    m_editor->addAction(m_copyRichText);
    QMenu *menu = m_surfaces->EditorMenu();
    // The entry is placed just before Paste in the editor's menu.
    menu->insertAction(m_surfaces->EditorEntry(Command::Paste), m_copyRichText);
}

void TMainForm::CopyRichText1Click()
{
    // Only an open text tip at level 2 can be copied; categories, languages and pictures are
    // ignored.
    if (m_selectedLevel == 2 && !m_openTipIsImage)
        CopyAsRichText(*m_editor, m_titleText);
}

void TMainForm::SaveasHTML1Click()
{
    ExportOpenTip(true);
}

void TMainForm::SaveasRTF1Click()
{
    ExportOpenTip(false);
}

void TMainForm::ExportOpenTip(bool html)
{
    if (m_selectedLevel != 2 || m_openTipIsImage)
        return;
    ExportSettings settings = LoadExportSettings(m_store);
    // With no export folder remembered yet, the dialog starts in the archive's last folder.
    if (settings.Folder.isEmpty())
        settings.Folder = m_settings.LastDir;
    const QString suffix = html ? QStringLiteral("html") : QStringLiteral("rtf");
    const QString filter =
        html ? m_messages.LookupMessage(QStringLiteral("HTML Files")) + QStringLiteral(" (*.htm *.html)")
             : m_messages.LookupMessage(QStringLiteral("RTF Files")) + QStringLiteral(" (*.rtf)");
    const QString title =
        m_messages.LookupMessage(html ? QStringLiteral("Save as HTML...") : QStringLiteral("Save as RTF..."));
    const ExportTarget target =
        AskExportTarget(this, m_messages, title, ProposedFileName(m_titleText, suffix), filter, suffix, settings);
    if (target.Path.isEmpty())
        return;
    // The chosen folder is remembered for the next export. The line-number choice is saved only
    // after an HTML export, so an RTF export keeps the earlier choice.
    settings.Folder = QFileInfo(target.Path).absolutePath();
    if (html)
        settings.LineNumbers = target.LineNumbers;
    SaveExportSettings(settings, m_store);

    const StyledText text = CaptureStyledText(*m_editor, m_titleText, true);
    const QByteArray bytes = html ? ExportHtml(text, {target.LineNumbers}) : ExportRtf(text);
    const QString error = WriteExportFile(m_messages, target.Path, bytes);
    // An empty string from WriteExportFile means the file was written; any other text is shown as
    // an error.
    if (!error.isEmpty())
        ShowErrorMessage(*m_prompts, m_messages, error);
}
