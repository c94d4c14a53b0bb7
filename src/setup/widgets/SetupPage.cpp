/*
 * Keeps a copy of the settings in m_values and mirrors it onto the page's controls. Changes made
 * by the program (SetValues, SetValue, SyncControls) run with m_syncing set, so the handlers wired
 * in ConnectControls ignore them. A user's edit writes back into m_values, raises its own signal
 * where it has one, and then raises ValuesEdited. The constructor syncs before it connects, so the
 * first sync reaches no handler. The archive mode and remote path go through
 * RecomputeArchivePaths, which updates the shared ArchivePaths. The font selector is made on first
 * show, and three labels act as links through eventFilter.
 */
#include "setup/widgets/SetupPage.h"

#include "archive/ArchivePaths.h"
#include "archive/EntryNames.h"
#include "controls/widgets/ZorCheck.h"
#include "dialogs/Prompts.h"
#include "localization/MessageTable.h"
#include "setup/Skins.h"
#include "setup/widgets/EditorColours.h"
#include "setup/widgets/Shape.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include <utility>

namespace {

// Link frames use LinkPen normally and PressedLinkPen while the left button is held on them.
const QColor LinkPen(0x00, 0x80, 0xC0);
const QColor PressedLinkPen(Qt::yellow);

} // namespace

TSetupPage::TSetupPage(ArchivePaths &paths, Prompts &prompts, const MessageTable &messages, QWidget *parent)
    : QWidget(parent), m_paths(paths), m_prompts(prompts), m_messages(messages)
{
    BuildPage();
    SyncControls();
    ConnectControls();
}

void TSetupPage::SetValues(const SetupValues &values)
{
    m_values = values;
    // Any index outside 0..SkinCount-1 becomes -1, which shows no selected skin.
    if (m_values.Skins < 0 || m_values.Skins >= SkinCount)
        m_values.Skins = -1;
    m_values.FSize = std::clamp(m_values.FSize, MinimumFontSize, MaximumFontSize);
    SyncControls();
}

void TSetupPage::SyncControls()
{
    // The previous flag is saved and put back at the end, so a sync nested inside another does not
    // clear the outer one's flag early.
    const bool wasSyncing = std::exchange(m_syncing, true);
    m_skins->setCurrentIndex(m_values.Skins);
    m_colorBack->SetStoredColour(m_values.ClBack);
    m_colorText->SetStoredColour(m_values.ClText);
    SyncFontSelector();
    m_rememberTip->setChecked(m_values.RememberTip);
    // A code page the list does not offer shows as Automatic, which is what the program reads with then.
    m_codePage->setCurrentIndex(std::max(0, m_codePage->findData(m_values.TipCodePage)));
    m_checkUpdate->setChecked(m_values.CheckUpdate);
    m_txtSyntax->setChecked(m_values.TxtSyntax);
    m_autoStart->setChecked(m_values.AutoStart);
    m_minimized->setChecked(m_values.Minimized);
    // Minimized only applies to an automatic start, so it is enabled together with AutoStart.
    m_minimized->setEnabled(m_values.AutoStart);
    m_minimize->setChecked(m_values.Minimize);
    m_close->setChecked(m_values.Close);
    m_dot->setText(m_values.Dot);
    m_hideRightMargin->setChecked(m_values.HideRightMargin);
    m_developer->setText(m_values.Developer);
    (m_values.Local ? m_local : m_net)->setChecked(true);
    m_localPath->setText(m_paths.DataFolder);
    m_netPath->setText(m_values.Path);
    m_netPath->setEnabled(!m_values.Local);
    m_browse->setEnabled(!m_values.Local);
    m_hotKey->setChecked(m_values.Shortcuts);
    // ShortcutB holds one bit per modifier; each box shows whether its bit is set.
    m_ctrl->setChecked(m_values.ShortcutB & HotKeyCtrl);
    m_alt->setChecked(m_values.ShortcutB & HotKeyAlt);
    m_shift->setChecked(m_values.ShortcutB & HotKeyShift);
    m_win->setChecked(m_values.ShortcutB & HotKeyWin);
    m_shortcut->setText(HotKeyText(m_values.ShortcutK));
    m_createLog->setChecked(m_values.CreateLOG);
    m_keepHistory->setChecked(m_values.KeepHistory);
    m_historyRemote->setText(m_values.HistoryRemote);
    m_syncing = wasSyncing;
}

void TSetupPage::SyncFontSelector()
{
    // Blocked because this also runs from user handlers, where m_syncing is false; without it
    // setValue would re-enter the size handler and raise EditorFontChanged for a colour change.
    const QSignalBlocker sizeBlocker(m_fontSize);
    const QColor background(FromStoredColour(m_values.ClBack));
    const QColor text = EditorTextColour(m_values);
    m_fontSize->setValue(m_values.FSize);
    // The selector is null until the page first shows; the sample below is updated either way.
    if (m_fontSelector) {
        const QSignalBlocker selectorBlocker(m_fontSelector);
        QFont font(m_values.FName);
        font.setPointSize(m_values.FSize);
        m_fontSelector->setCurrentFont(font);
        // The stored name is shown as it is, also when this system lacks that font.
        m_fontSelector->setEditText(m_values.FName);
        // The selector's own text is drawn in the chosen font and size, on the editor's colours.
        m_fontSelector->setFont(font);
        QPalette colours = m_fontSelector->palette();
        colours.setColor(QPalette::Base, background);
        colours.setColor(QPalette::Text, text);
        m_fontSelector->setPalette(colours);
    }

    QPalette sample = m_sample->palette();
    sample.setColor(QPalette::Window, background);
    sample.setColor(QPalette::WindowText, text);
    m_sample->setPalette(sample);
}

void TSetupPage::ConnectControls()
{
    connect(m_skins, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_syncing)
            return;
        m_values.Skins = index;
        emit SkinChanged(index);
        // Focus moves to the enclosing tab widget, so the skin box does not keep it.
        FocusPageControl();
        emit ValuesEdited();
    });

    // Makes a handler that writes to the given int field of m_values. ColourChosen only follows a
    // user's pick, because SetStoredColour changes the index without it, so no m_syncing check is
    // needed.
    const auto colourChosen = [this](int SetupValues::*field) {
        return [this, field](int stored) {
            m_values.*field = stored;
            // Recolours the sample and font selector, whose text colour may depend on the
            // background through Auto.
            SyncFontSelector();
            emit EditorColoursChanged();
            emit ValuesEdited();
        };
    };
    connect(m_colorBack, &TColorSelector::ColourChosen, this, colourChosen(&SetupValues::ClBack));
    connect(m_colorText, &TColorSelector::ColourChosen, this, colourChosen(&SetupValues::ClText));

    connect(m_fontSize, &QSpinBox::valueChanged, this, [this](int size) {
        if (m_syncing)
            return;
        m_values.FSize = size;
        SyncFontSelector();
        emit EditorFontChanged();
        emit ValuesEdited();
    });

    // Check boxes that only keep their value; the others below also say what changed.
    const std::pair<TZorCheck *, bool SetupValues::*> plainChecks[] = {
        {m_rememberTip, &SetupValues::RememberTip},
        {m_checkUpdate, &SetupValues::CheckUpdate},
        {m_minimized, &SetupValues::Minimized},
        {m_minimize, &SetupValues::Minimize},
        {m_close, &SetupValues::Close},
        {m_hotKey, &SetupValues::Shortcuts},
        {m_createLog, &SetupValues::CreateLOG},
    };
    // One handler per box; each captures its own field pointer.
    for (const auto &[check, field] : plainChecks) {
        connect(check, &TZorCheck::toggled, this, [this, field](bool on) {
            if (m_syncing)
                return;
            m_values.*field = on;
            emit ValuesEdited();
        });
    }
    connect(m_txtSyntax, &TZorCheck::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        m_values.TxtSyntax = on;
        emit TxtSyntaxChanged(on);
        emit ValuesEdited();
    });
    connect(m_autoStart, &TZorCheck::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        m_values.AutoStart = on;
        m_minimized->setEnabled(on);
        emit AutoStartChanged(on);
        emit ValuesEdited();
    });
    connect(m_hideRightMargin, &TZorCheck::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        m_values.HideRightMargin = on;
        emit EditorColoursChanged();
        emit ValuesEdited();
    });
    const std::pair<TZorCheck *, int> modifiers[] = {
        {m_ctrl, HotKeyCtrl}, {m_alt, HotKeyAlt}, {m_shift, HotKeyShift}, {m_win, HotKeyWin}};
    for (const auto &[check, bit] : modifiers) {
        connect(check, &TZorCheck::toggled, this, [this, bit](bool on) {
            if (m_syncing)
                return;
            // Sets or clears only this box's bit; e.g. with Alt's bit set, switching Ctrl on gives
            // Alt|Ctrl, and off again leaves Alt alone.
            m_values.ShortcutB = on ? (m_values.ShortcutB | bit) : (m_values.ShortcutB & ~bit);
            emit ValuesEdited();
        });
    }
    // textEdited only follows typing, so the setText in ShortcutEdited does not call it again.
    connect(m_shortcut, &QLineEdit::textEdited, this, &TSetupPage::ShortcutEdited);
    connect(m_shortcut, &QLineEdit::editingFinished, this,
            [this] { m_shortcut->setText(HotKeyText(m_values.ShortcutK)); });

    // textChanged also follows the program's setText, so the field is cleaned during syncs too;
    // DotChanged itself holds back ValuesEdited then.
    connect(m_dot, &QLineEdit::textChanged, this, &TSetupPage::DotChanged);
    connect(m_developer, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_syncing)
            return;
        m_values.Developer = text;
        emit ValuesEdited();
    });

    // idToggled is raised for the button turned off as well as for the one turned on; only the
    // latter counts.
    connect(m_mode, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!m_syncing && checked)
            ModeChosen(id == 0);
    });
    // The path is kept on every keystroke, but the archive folders are derived only when the field
    // is left.
    connect(m_netPath, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_syncing)
            return;
        m_values.Path = text;
        emit ValuesEdited();
    });
    // A typed remote path takes effect when the field is left, as a picked one does at once.
    connect(m_netPath, &QLineEdit::editingFinished, this, [this] {
        // In local mode the remote path plays no part in the folders.
        if (m_values.Local)
            return;
        RecomputeArchivePaths();
        emit ArchivePathsChanged();
    });
    connect(m_browse, &QPushButton::clicked, this, &TSetupPage::ChooseRemoteFolder);

    // activated only follows the user; picking the entry already in use raises nothing.
    connect(m_codePage, &QComboBox::activated, this, [this](int index) {
        const QByteArray codePage = m_codePage->itemData(index).toByteArray();
        if (codePage == m_values.TipCodePage)
            return;
        m_values.TipCodePage = codePage;
        emit TipCodePageChanged();
        emit ValuesEdited();
    });

    connect(m_keepHistory, &TZorCheck::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        m_values.KeepHistory = on;
        emit HistoryChanged();
        emit ValuesEdited();
    });
    connect(m_historyRemote, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_syncing)
            return;
        // Stored trimmed; the field itself keeps what was typed.
        m_values.HistoryRemote = text.trimmed();
        emit ValuesEdited();
    });
    // Raised on every leaving of the field, whether or not the address changed.
    connect(m_historyRemote, &QLineEdit::editingFinished, this, &TSetupPage::HistoryChanged);
}

void TSetupPage::DotChanged()
{
    // Cleaned on every change, also one made by the program, so that the field never holds a dot.
    const DotFieldEdit edit = CleanDotField(m_dot->text(), m_dot->cursorPosition());
    // The text is rewritten only when cleaning altered it, with signals blocked so that this
    // handler is not re-entered.
    if (edit.Text != m_dot->text()) {
        const QSignalBlocker blocker(m_dot);
        m_dot->setText(edit.Text);
        m_dot->setCursorPosition(edit.Caret);
    }
    // An unchanged value raises nothing, e.g. when a sync sets the text already held.
    if (m_values.Dot == edit.Text)
        return;
    m_values.Dot = edit.Text;
    if (!m_syncing)
        emit ValuesEdited();
}

void TSetupPage::ShortcutEdited(const QString &text)
{
    const std::optional<quint16> key = HotKeyFromText(text);
    // Text that is no known key leaves the stored key and the typed text as they are.
    if (!key)
        return;
    m_values.ShortcutK = *key;
    // The field shows the key's canonical text; setText raises no textEdited, so this does not
    // recurse.
    m_shortcut->setText(HotKeyText(*key));
    emit ValuesEdited();
}

void TSetupPage::ModeChosen(bool local)
{
    m_values.Local = local;
    RecomputeArchivePaths();
    // Moves focus off the radio button onto the page.
    setFocus();
    emit ArchivePathsChanged();
    emit ValuesEdited();
}

void TSetupPage::RecomputeArchivePaths()
{
    // Passed by reference to the free function, which may rewrite it; the field is updated only if
    // it did.
    QString path = m_values.Path;
    ::RecomputeArchivePaths(m_paths, m_values.Local, path);
    if (path != m_values.Path) {
        m_values.Path = path;
        // Blocked so that the path handler does not store the same text again and raise
        // ValuesEdited.
        const QSignalBlocker blocker(m_netPath);
        m_netPath->setText(path);
    }
    m_netPath->setEnabled(!m_values.Local);
    m_browse->setEnabled(!m_values.Local);
}

bool TSetupPage::CheckRemoteTipsFolder()
{
    if (m_values.Local)
        return false;
    m_netPath->setEnabled(true);
    if (!RemoteTipsFolderMissing(m_paths, m_values.Local, m_values.Path))
        return false;

    // Default and Escape both give 100, so however the dialog closes, the switch to local mode
    // follows; the answer is not read.
    TaskDialogRequest request = WarningQuestionRequest(
        m_messages,
        m_messages.LookupMessage(QStringLiteral("Remote Tips directory not found! Switch to Local Tips directory.")));
    request.Buttons = {m_messages.LookupMessage(QStringLiteral("OK"))};
    request.DefaultButton = 100;
    request.EscapeAnswer = 100;
    m_prompts.ShowTaskDialog(request);

    // SetValue syncs the controls under m_syncing, so no handler reacts; the signals of this
    // change are raised here instead.
    SetValue(&SetupValues::Local, true);
    RecomputeArchivePaths();
    emit ArchivePathsChanged();
    emit ValuesEdited();
    return true;
}

void TSetupPage::ChooseRemoteFolder()
{
    m_netPath->setEnabled(true);
    FolderPickRequest request;
    request.Title = ChooseRemoteFolderTitle(m_paths, m_messages.LookupMessage(QStringLiteral("Select")),
                                            m_messages.LookupMessage(QStringLiteral("folder:")));
    // The browser starts from the current path only if it is an existing folder.
    if (QFileInfo(m_values.Path).isDir())
        request.StartFolder = m_values.Path;
    const QString chosen = m_prompts.PickFolder(request);
    // An empty result means the browser was cancelled.
    if (chosen.isEmpty())
        return;
    const std::optional<QString> remotePath = AcceptChosenRemoteFolder(m_paths, chosen);
    // A folder the archive code does not accept leaves the path unchanged and raises nothing.
    if (!remotePath)
        return;
    m_values.Path = *remotePath;
    const QSignalBlocker blocker(m_netPath);
    // Blocked so that the path handler does not raise a second ValuesEdited.
    m_netPath->setText(*remotePath);
    emit ArchivePathsChanged();
    emit ValuesEdited();
}

void TSetupPage::SetAutomaticCodePage(const QByteArray &codePage)
{
    m_automaticCodePage = codePage;
    ApplyCodePageTexts();
}

void TSetupPage::ApplyCodePageTexts()
{
    m_codePageLabel->setText(m_messages.LookupMessage(QStringLiteral("Code page of tips that are not &Unicode:")));
    QString automatic = m_messages.LookupMessage(QStringLiteral("Automatic (%s)"));
    // Item 0 is Automatic; its %s becomes the code page, e.g. "windows-1251" gives "Automatic
    // (windows-1251)".
    automatic.replace(QLatin1String("%s"), QString::fromLatin1(m_automaticCodePage));
    m_codePage->setItemText(0, automatic);
}

void TSetupPage::SetColourDialog(const ColourDialog &dialog)
{
    m_colorBack->SetColourDialog(dialog);
    m_colorText->SetColourDialog(dialog);
}

void TSetupPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The font selector is built once, on the first show, and synced along with the colour
    // selectors on every show.
    if (!m_fontSelector)
        BuildFontSelector();
    m_colorBack->SetStoredColour(m_values.ClBack);
    m_colorText->SetStoredColour(m_values.ClText);
    SyncFontSelector();
    FocusPageControl();
}

bool TSetupPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only the language label, the flag and the "Do Check Now!" label are handled as links.
    if (watched != m_language && watched != m_flag && watched != m_checkNow)
        return QWidget::eventFilter(watched, event);
    const auto activate = [this, watched] {
        // A disabled link still sees the events here, before the label would drop them.
        if (!static_cast<QWidget *>(watched)->isEnabled())
            return;
        if (watched == m_checkNow)
            emit CheckNowRequested();
        else
            emit LanguageRequested();
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Only the left button lights the link.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            LightLink(watched, true);
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        LightLink(watched, false);
        // As with a button, releasing outside the label only unlights it.
        if (static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint()))
            activate();
        break;
    }
    case QEvent::Leave:
        LightLink(watched, false);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            activate();
            // Return, Enter and Space activate the link and are consumed so the label does nothing
            // more with them.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TSetupPage::SetCheckLinkEnabled(bool enabled)
{
    m_checkNow->setEnabled(enabled);
}

void TSetupPage::LightLink(QObject *link, bool lit)
{
    // The language label and the flag share one frame; the check link has its own.
    TShape *frame = link == m_checkNow ? m_checkFrame : m_languageFrame;
    frame->SetPenColor(lit ? PressedLinkPen : LinkPen);
}

void TSetupPage::FocusPageControl()
{
    // Focus goes to the nearest enclosing tab widget, or to the page itself when there is none.
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *pages = qobject_cast<QTabWidget *>(widget)) {
            pages->setFocus();
            return;
        }
    }
    setFocus();
}
