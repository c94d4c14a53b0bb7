// The open tip's comforts: word wrap and zoom kept in the settings, its status line, the rich copy and the
// exports with its colours (Save as HTML..., Save as RTF...).
#include "app/Settings.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/OpenTipPane.h"
#include "app/widgets/PanelMemo.h"
#include "app/widgets/WelcomePanel.h"
#include "controls/AppIdentity.h"
#include "controls/HtmlSubset.h"
#include "dialogs/Prompts.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/InterfaceTexts.h"
#include "localization/MessageTable.h"
#include "viewer/ExportFile.h"
#include "viewer/HtmlExport.h"
#include "viewer/RtfExport.h"
#include "viewer/TipStatus.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/RichCopy.h"
#include "viewer/widgets/StyleCapture.h"
#include "viewer/widgets/TipEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMenu>
#include <QSettings>
#include <QTimer>

#include <functional>

namespace {

// Calls back when a watched widget is shown or hidden: the editor and the image viewer follow the selected
// level and the kind of tip, and the status line follows them.
class ShowHideWatch final : public QObject
{
    Q_DISABLE_COPY_MOVE(ShowHideWatch)

public:
    ShowHideWatch(QObject *parent, std::function<void()> changed) : QObject(parent), m_changed(std::move(changed)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            m_changed();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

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
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    const QString folder = QFileInfo(settings.Folder).isDir() ? settings.Folder : QDir::homePath();
    dialog.setDirectory(folder);
    dialog.selectFile(proposed);
    QCheckBox *lineNumbers = nullptr;
    if (suffix == QLatin1String("html")) {
        lineNumbers = new QCheckBox(messages.LookupMessage(QStringLiteral("Line numbers")), &dialog);
        lineNumbers->setObjectName(QStringLiteral("CB_LineNumbers"));
        lineNumbers->setChecked(settings.LineNumbers);
        if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
            grid->addWidget(lineNumbers, grid->rowCount(), 0, 1, -1);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), lineNumbers && lineNumbers->isChecked()};
}

// A name the file system takes: the tip name without the characters a file name cannot hold.
QString ProposedFileName(QString name, const QString &suffix)
{
    name.remove(u'/');
    name.remove(QChar(0));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Tip");
    return name + u'.' + suffix;
}

} // namespace

void OpenTipPane::BuildComforts()
{
    const EditorSettings kept = LoadEditorSettings(m_store);
    m_editor->SetWordWrap(kept.WordWrap);
    m_editor->SetZoomLevel(kept.Zoom);

    m_wordWrapEntry = new QAction(m_surfaces.EditorMenu());
    m_wordWrapEntry->setObjectName(QStringLiteral("WordWrap1"));
    m_wordWrapEntry->setCheckable(true);
    m_wordWrapEntry->setChecked(kept.WordWrap);
    m_surfaces.EditorMenu()->addSeparator();
    m_surfaces.EditorMenu()->addAction(m_wordWrapEntry);
    connect(m_wordWrapEntry, &QAction::toggled, this, [this](bool wrap) {
        m_editor->SetWordWrap(wrap);
        SaveEditorView();
    });
    // Written at once, so that a session that ends without the window closing keeps them too.
    connect(m_editor, &TipEditor::ZoomChanged, this, &OpenTipPane::SaveEditorView);

    // Moving the caret fires many changes in one go; the line is written once they are done.
    m_tipStatusTimer = new QTimer(this);
    m_tipStatusTimer->setSingleShot(true);
    m_tipStatusTimer->setInterval(0);
    connect(m_tipStatusTimer, &QTimer::timeout, this, &OpenTipPane::ShowTipStatus);
    // The timer itself, not the pane: hiding the editor while the window is being destroyed calls this too.
    const auto later = [timer = m_tipStatusTimer] { timer->start(); };
    connect(m_editor, &TipEditor::TipStatusChanged, m_tipStatusTimer, later);
    auto *watch = new ShowHideWatch(this, later);
    m_editor->installEventFilter(watch);
    m_imageViewer->installEventFilter(watch);
}

void OpenTipPane::ApplyTexts()
{
    m_welcome->SetCaption(WelcomeCaption(m_messages, AppIdentity::ApplicationName, AppIdentity::ApplicationTitle));
    for (int panel = 0; panel < 3; ++panel)
        m_welcome->SetInfoText(
            panel, HtmlSubsetToRichText(WelcomeInfoLines(m_messages, panel + 1).join(QStringLiteral("<br>"))));
    m_panelMemo->CentreWelcome();
    m_wordWrapEntry->setText(m_messages.LookupMessage(QStringLiteral("Word wrap")));
    m_copyRichText->setText(m_messages.LookupMessage(QStringLiteral("Copy as Rich Text")));
    m_tipStatusTimer->start();
}

void OpenTipPane::SaveEditorView()
{
    SaveEditorSettings({m_wordWrapEntry->isChecked(), m_editor->ZoomLevel()}, m_store);
}

void OpenTipPane::ShowTipStatus()
{
    // Only a text tip has a caret and an encoding; an image lies over an emptied editor.
    const bool textTip = m_level == 2 && !m_editor->isHidden() && m_imageViewer->isHidden();
    emit TipStatusChanged(textTip ? TipStatusText(m_messages, m_editor->CurrentTipStatus()) : QString());
}

void OpenTipPane::BuildRichCopy()
{
    m_copyRichText = new QAction(m_messages.LookupMessage(QStringLiteral("Copy as Rich Text")), m_editor);
    m_copyRichText->setObjectName(QStringLiteral("CopyRichText1"));
    m_copyRichText->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_copyRichText->setShortcutContext(Qt::WidgetShortcut);
    m_copyRichText->setShortcutVisibleInContextMenu(true);
    connect(m_copyRichText, &QAction::triggered, this, &OpenTipPane::CopyAsRichText);
    m_editor->addAction(m_copyRichText);
    m_surfaces.EditorMenu()->insertAction(m_surfaces.EditorEntry(Command::Paste), m_copyRichText);
}

void OpenTipPane::CopyAsRichText()
{
    if (m_level == 2 && !m_isImage)
        ::CopyAsRichText(*m_editor, m_titleText);
}

void OpenTipPane::ExportAs(bool html)
{
    if (m_level != 2 || m_isImage)
        return;
    ExportSettings settings = LoadExportSettings(m_store);
    if (settings.Folder.isEmpty())
        settings.Folder = m_settings.ExportFolder();
    const QString suffix = html ? QStringLiteral("html") : QStringLiteral("rtf");
    const QString filter =
        html ? m_messages.LookupMessage(QStringLiteral("HTML Files")) + QStringLiteral(" (*.htm *.html)")
             : m_messages.LookupMessage(QStringLiteral("RTF Files")) + QStringLiteral(" (*.rtf)");
    const QString title =
        m_messages.LookupMessage(html ? QStringLiteral("Save as HTML...") : QStringLiteral("Save as RTF..."));
    const ExportTarget target =
        AskExportTarget(window(), m_messages, title, ProposedFileName(m_titleText, suffix), filter, suffix, settings);
    if (target.Path.isEmpty())
        return;
    settings.Folder = QFileInfo(target.Path).absolutePath();
    if (html)
        settings.LineNumbers = target.LineNumbers;
    SaveExportSettings(settings, m_store);

    const StyledText text = CaptureStyledText(*m_editor, m_titleText, true);
    const QByteArray bytes = html ? ExportHtml(text, {target.LineNumbers}) : ExportRtf(text);
    const QString error = WriteExportFile(m_messages, target.Path, bytes);
    if (!error.isEmpty())
        ShowErrorMessage(m_prompts, m_messages, error);
}
