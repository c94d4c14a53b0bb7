// The setup page's controls: two columns of groups in a scroll box, each group a caption with a picture and
// a gradient bar above its controls.
#include "archive/TipTextCodePages.h"
#include "controls/widgets/Shader.h"
#include "controls/widgets/ZorCheck.h"
#include "localization/MessageTable.h"
#include "setup/Skins.h"
#include "setup/widgets/SetupPage.h"
#include "setup/widgets/SetupPictures.h"
#include "setup/widgets/Shape.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>

namespace {

// Left margin of every group's body: the 16-pixel picture plus the header row's 6-pixel spacing,
// 16 + 6 = 22, so controls start under the caption text rather than under the picture.
constexpr int GroupIndent = 22;

// Sets the object name and hands back the same pointer with its own type, so it can wrap a
// new-expression inline; ApplySkin finds many of these widgets again by exactly these names.
template <typename Widget> Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Appends a horizontal row with spacing 6 to parent; indent becomes its left margin, and callers
// pass 20 to nest a row under the control above it.
QHBoxLayout *Row(QBoxLayout *parent, int indent = 0)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(indent, 0, 0, 0);
    row->setSpacing(6);
    parent->addLayout(row);
    return row;
}

// A label used as a link: it shows a hand cursor and takes focus from Tab only; its callers
// install the page as its event filter, so the page's eventFilter sees its events.
QLabel *LinkLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = Named(new QLabel(text, parent), name);
    label->setCursor(Qt::PointingHandCursor);
    label->setFocusPolicy(Qt::TabFocus);
    return label;
}

} // namespace

// Builds the page once: a frameless scroll box fills the page, and its panel holds a grid with two
// columns of groups in row 0, the update-check group across both columns in row 1, and the
// miscellaneous and hot-key groups side by side in row 2.
void TSetupPage::BuildPage()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = Named(new QScrollArea(this), "SB_Setup");
    scroll->setFrameShape(QFrame::NoFrame);
    // The panel follows the viewport's width, and each of the two group columns asks at least 340
    // pixels, so a narrower viewport scrolls sideways instead of squeezing the groups.
    scroll->setWidgetResizable(true);
    // No stop of its own in the tab order: Tab scrolls it to each control it reaches.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The tab's own colour (the skin's page colour) shows through the scroll box and its panel.
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    // The panel stays without a parent until setWidget adopts it below.
    auto *panel = Named(new QWidget, "P_SB");
    panel->setAutoFillBackground(false);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(18, 14, 18, 18);
    grid->setHorizontalSpacing(28);
    grid->setVerticalSpacing(16);

    // Each column's trailing stretch pushes its groups up, so the left and right columns both
    // start at the top of row 0 whatever their heights.
    auto *left = new QVBoxLayout;
    left->setSpacing(16);
    left->addWidget(BuildLanguageGroup());
    left->addWidget(BuildSkinsGroup());
    left->addWidget(BuildTipsGroup());
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->setSpacing(16);
    right->addWidget(BuildDeveloperGroup());
    right->addWidget(BuildPathGroup());
    right->addStretch(1);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    // The update-check group spans both columns; AlignTop keeps the shorter of the two groups in
    // row 2 at its own height instead of stretching it to its neighbour's.
    grid->addWidget(BuildCheckGroup(), 1, 0, 1, 2);
    grid->addWidget(BuildMiscGroup(), 2, 0, Qt::AlignTop);
    grid->addWidget(BuildHotKeyGroup(), 2, 1, Qt::AlignTop);
    grid->setColumnMinimumWidth(0, 340);
    grid->setColumnMinimumWidth(1, 340);
    // With the empty third column at the same stretch, each of the three columns takes a third of
    // any width beyond the minimums.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Beyond two comfortable columns the page keeps its width instead of stretching the groups.
    grid->setColumnStretch(2, 1);
    // Row 3 holds nothing and takes all spare height, so rows 0 to 2 stay packed at the top of the
    // panel.
    grid->setRowStretch(3, 1);
    // Sized already, the page is not laid out by setWidget but when it first shows: most starts never show it.
    panel->resize(panel->size());
    scroll->setWidget(panel);

    // The language file's character-set line names this label; it never shows.
    auto *charset = Named(new QLabel(QStringLiteral("0"), this), "ChrSet");
    charset->hide();
}

// Gives group a vertical layout with a header row (a 16 × 16 picture and a bold caption one point
// larger than the label's font), a 4-pixel gradient bar, and an indented body layout that it
// returns for the caller's controls; group must not already have a layout.
QBoxLayout *TSetupPage::NewGroup(QWidget *group, const char *caption, const char *bar, GroupPicture picture,
                                 const QString &title)
{
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto *header = Row(layout);
    auto *icon = new QLabel(group);
    // The picture is drawn once, at the page's pixel ratio as it is when the group is built.
    icon->setPixmap(GroupPicturePixmap(picture, devicePixelRatioF()));
    icon->setFixedSize(16, 16);
    header->addWidget(icon);
    // The caption label, not the group widget, carries the GB_ name; ApplySkin later sets
    // WindowText on widgets with those names, replacing the skin 0 colour set here.
    auto *label = Named(new QLabel(title, group), caption);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(SkinAt(0).GroupCaption));
    label->setPalette(colours);
    header->addWidget(label, 1);

    auto *shader = Named(new TShader(group), bar);
    shader->setFixedHeight(4);
    shader->SetDirection(true);
    // The bar likewise starts in skin 0's colours under the Office2003Blue style; ApplySkin resets
    // the colours of every TShader whose name starts with SH_, as each bar named here does.
    const SkinColours start = SkinColoursFor(SkinAt(0), ToolStyleOf(ToolStyleId::Office2003Blue));
    shader->SetFromColor(QColor(start.BarFrom));
    shader->SetToColor(QColor(start.BarTo));
    layout->addWidget(shader);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(GroupIndent, 4, 0, 0);
    body->setSpacing(6);
    layout->addLayout(body);
    return body;
}

// Each check box in these groups is made here, so they share one look: flat, transparent over the
// page colour, the old-style image and a hand cursor.
TZorCheck *TSetupPage::NewCheck(const char *name, const QString &caption, QWidget *parent)
{
    auto *check = Named(new TZorCheck(caption, parent), name);
    check->SetFlat(true);
    check->SetTransparent(true);
    check->SetImageType(TImageType::igOldStyle);
    check->setCursor(Qt::PointingHandCursor);
    // The page is used from the keyboard too: Tab reaches every box in reading order, and its caption shows it.
    check->SetShowFocused(true);
    return check;
}

// Language group: a TShape frame holds the flag picture and the language name, both with hand
// cursors and both watched by the page's event filter.
QWidget *TSetupPage::BuildLanguageGroup()
{
    auto *group = new QWidget;
    QBoxLayout *body =
        NewGroup(group, "GB_Language", "SH_Language", GroupPicture::Language, QStringLiteral("Language"));
    m_languageFrame = Named(new TShape(group), "Shape3");
    auto *row = new QHBoxLayout(m_languageFrame);
    row->setContentsMargins(6, 3, 10, 3);
    row->setSpacing(8);
    m_flag = Named(new QLabel(m_languageFrame), "Img_Flag");
    m_flag->setFixedSize(22, 16);
    // The flag picture, whatever its own size, is stretched to the fixed 22 × 16 box.
    m_flag->setScaledContents(true);
    m_flag->setCursor(Qt::PointingHandCursor);
    m_language = LinkLabel("L_Lang", QStringLiteral("English"), m_languageFrame);
    row->addWidget(m_flag);
    row->addWidget(m_language);
    auto *line = Row(body);
    line->addWidget(m_languageFrame);
    line->addStretch(1);
    m_flag->installEventFilter(this);
    m_language->installEventFilter(this);
    return group;
}

QWidget *TSetupPage::BuildSkinsGroup()
{
    auto *group = new QWidget;
    QBoxLayout *body = NewGroup(group, "GB_Skins", "SH_Skins", GroupPicture::Skins, QStringLiteral("Skins"));
    m_skins = Named(new QComboBox(group), "CB_Skins");
    // One entry per SkinTable() skin in the table's order, so an entry's index is that skin's
    // position in the table; each icon is drawn by SkinIcon from the skin's tool style.
    for (const Skin &skin : SkinTable())
        m_skins->addItem(SkinIcon(ToolStyleOf(*skin.Style)), skin.Name);
    m_skins->setMinimumWidth(200);
    auto *line = Row(body);
    line->addWidget(m_skins);
    line->addStretch(1);
    return group;
}

// Tips group: background and text colour selectors around a sample, the font size, a
// remember-last-tip box and the code-page choice; the font selector itself is added later by
// BuildFontSelector.
QWidget *TSetupPage::BuildTipsGroup()
{
    auto *group = new QWidget;
    QBoxLayout *body = NewGroup(group, "GB_Tips", "SH_Tips", GroupPicture::Tips, QStringLiteral("Tips"));
    m_colorBack = Named(new TColorSelector(ColourSelectorKind::Background, group), "AColorBack");
    m_colorText = Named(new TColorSelector(ColourSelectorKind::Text, group), "AColorText");
    // The "A" shows the text colour on the background colour, a sample of the editor.
    m_sample = new QLabel(QStringLiteral("A"), group);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFixedSize(26, 22);
    m_sample->setAutoFillBackground(true);
    QFont sampleFont = m_sample->font();
    sampleFont.setBold(true);
    m_sample->setFont(sampleFont);
    auto *colours = Row(body);
    colours->addWidget(m_colorBack);
    colours->addWidget(m_sample);
    colours->addWidget(m_colorText);
    colours->addStretch(1);

    m_fontSize = Named(new QSpinBox(group), "ASpinEdit1");
    m_fontSize->setRange(MinimumFontSize, MaximumFontSize);
    // Same fixed height as the font selector that BuildFontSelector puts beside it, so both boxes
    // line up in the row.
    m_fontSize->setFixedHeight(FontSelectorHeight);
    // Kept as a member so BuildFontSelector can insert the font selector into this row afterwards.
    m_fontRow = Row(body);
    m_fontRow->addWidget(m_fontSize);

    m_rememberTip = NewCheck("CB_Tips", QStringLiteral("Remember last tip"), group);
    body->addWidget(m_rememberTip);

    m_codePageLabel = Named(new QLabel(group), "L_CodePage");
    m_codePage = Named(new QComboBox(group), "CB_CodePage");
    m_codePage->addItem(QString(), QByteArray()); // Automatic, named with its code page by ApplyCodePageTexts
    // After the automatic entry, each offered code page shows its name as text and carries the
    // same bytes as item data; only the automatic entry has an empty QByteArray as data.
    for (const QByteArray &codePage : OfferedLegacyCodePages())
        m_codePage->addItem(QString::fromLatin1(codePage), codePage);
    m_codePage->setMaxVisibleItems(16);
    m_codePageLabel->setBuddy(m_codePage);
    m_automaticCodePage = LocaleLegacyCodePage(QLocale::system()); // until the window names the language's
    body->addSpacing(4);
    body->addWidget(m_codePageLabel);
    auto *codePageRow = Row(body);
    codePageRow->addWidget(m_codePage);
    codePageRow->addStretch(1);
    // Runs last, once the automatic entry it names and m_automaticCodePage both exist.
    ApplyCodePageTexts();
    return group;
}

// Adds the font selector to the tips group; BuildTipsGroup must have run first, since m_fontSize,
// m_fontRow and m_colorText come from there.
void TSetupPage::BuildFontSelector()
{
    m_fontSelector = Named(new QFontComboBox(m_fontSize->parentWidget()), "AFontSelector1");
    // Text typed into the editable box is not added as a new entry.
    m_fontSelector->setInsertPolicy(QComboBox::NoInsert);
    // The selector shows the editor's font at its size; a large size must not make it grow.
    m_fontSelector->setFixedHeight(FontSelectorHeight);
    m_fontSelector->setMinimumWidth(190);
    // Inserted at index 0 with stretch 1, so the selector comes before the size box and takes the
    // row's spare width.
    m_fontRow->insertWidget(0, m_fontSelector, 1);
    QWidget::setTabOrder(m_colorText, m_fontSelector); // made last, but Tab reaches it in its place
    // activated comes only from a user's choice, not from setting the index in code; a negative
    // index is ignored, otherwise the family name is stored, the selector synced, and
    // EditorFontChanged is emitted before ValuesEdited.
    connect(m_fontSelector, &QComboBox::activated, this, [this](int index) {
        if (index < 0)
            return;
        m_values.FName = m_fontSelector->itemText(index);
        SyncFontSelector();
        emit EditorFontChanged();
        emit ValuesEdited();
    });
}

// Update-check group: a link in a TShape frame with the start-up check box beside it, 18 pixels
// apart.
QWidget *TSetupPage::BuildCheckGroup()
{
    auto *group = new QWidget;
    QBoxLayout *body =
        NewGroup(group, "GB_Check", "SH_Check", GroupPicture::Check, QStringLiteral("Check For Updates"));
    m_checkFrame = Named(new TShape(group), "Shape1");
    auto *frame = new QHBoxLayout(m_checkFrame);
    frame->setContentsMargins(10, 3, 10, 3);
    m_checkNow = LinkLabel("L_Check", QStringLiteral("Do Check Now!"), m_checkFrame);
    m_checkNow->setStyleSheet(
        QStringLiteral("QLabel { color: #0060A8; font-weight: bold; } QLabel:disabled { color: #808080; }"));
    frame->addWidget(m_checkNow);
    // Its events go to the page's eventFilter, as the language link's do.
    m_checkNow->installEventFilter(this);
    m_checkUpdate = NewCheck("CB_Check", QStringLiteral("Automatic Check at Program Startup"), group);
    auto *line = Row(body);
    line->setSpacing(18);
    line->addWidget(m_checkFrame);
    line->addWidget(m_checkUpdate);
    line->addStretch(1);
    return group;
}

QWidget *TSetupPage::BuildMiscGroup()
{
    auto *group = new QWidget;
    QBoxLayout *body = NewGroup(group, "GB_Misc", "SH_Misc", GroupPicture::Misc, QStringLiteral("Miscellaneous"));
    m_txtSyntax = NewCheck("CB_TxtSyntax", QStringLiteral("Hilight syntax for text and unknown files"), group);
    m_autoStart = NewCheck("CB_AutoStart", QStringLiteral("Start at login"), group);
    m_minimized = NewCheck("CB_Minimized", QStringLiteral("Start minimized"), group);
    m_minimize = NewCheck("CB_Minimize", QStringLiteral("Minimize to system tray"), group);
    m_close = NewCheck("CB_Close", QStringLiteral("Close to system tray"), group);
    body->addWidget(m_txtSyntax);
    body->addWidget(m_autoStart);
    // The indent of 20 sets Start minimized under Start at login.
    Row(body, 20)->addWidget(m_minimized);
    body->addWidget(m_minimize);
    body->addWidget(m_close);

    auto *rule = Named(
        new QLabel(QStringLiteral("Language, Category and Tip names can not contain dot character."), group), "L_Dot1");
    rule->setWordWrap(true);
    body->addSpacing(4);
    body->addWidget(rule);
    auto *substitute = Row(body);
    substitute->addWidget(Named(new QLabel(QStringLiteral("Substitute the dots with:"), group), "L_Dot2"));
    m_dot = Named(new QLineEdit(group), "E_Dot");
    m_dot->setFixedWidth(40);
    m_dot->setAlignment(Qt::AlignCenter);
    substitute->addWidget(m_dot);
    substitute->addStretch(1);
    body->addSpacing(4);
    m_hideRightMargin = NewCheck("CB_HideRightMargin", QStringLiteral("Hide the editor Right Margin Line"), group);
    body->addWidget(m_hideRightMargin);
    return group;
}

QWidget *TSetupPage::BuildDeveloperGroup()
{
    auto *group = new QWidget;
    QBoxLayout *body =
        NewGroup(group, "GB_Developer", "SH_Developer", GroupPicture::Developer, QStringLiteral("Developer"));
    m_developer = Named(new QLineEdit(group), "E_Developer");
    body->addWidget(m_developer);
    return group;
}

// Archive path group: the local and remote choices, each with its path indented 20 pixels below
// it, then the history box, its report and its sync remote.
QWidget *TSetupPage::BuildPathGroup()
{
    auto *group = new QWidget;
    QBoxLayout *body = NewGroup(group, "GB_Path", "SH_Path", GroupPicture::Path, QStringLiteral("Archive Path"));
    m_local = Named(new QRadioButton(QStringLiteral("Tips and Templates Folders from Local Path:"), group), "RB_Local");
    m_net = Named(new QRadioButton(QStringLiteral("Tips and Templates Folders from Remote Path:"), group), "RB_Net");
    // The button group lets one of the two radio buttons be checked at a time and reports them by
    // id, 0 for local and 1 for remote; being no widget, it is parented to the page.
    m_mode = new QButtonGroup(this);
    m_mode->addButton(m_local, 0);
    m_mode->addButton(m_net, 1);

    m_localPath = Named(new QLabel(group), "L_Local");
    // Selectable by mouse but not editable; its fill shows the path label colour ApplySkin gives
    // L_Local.
    m_localPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_localPath->setContentsMargins(6, 2, 6, 2);
    m_localPath->setAutoFillBackground(true);
    m_netPath = Named(new QLineEdit(group), "E_Net");
    m_browse = Named(new QPushButton(QStringLiteral("Browse..."), group), "B_Net");

    body->addWidget(m_local);
    Row(body, 20)->addWidget(m_localPath, 1);
    body->addWidget(m_net);
    auto *remote = Row(body, 20);
    remote->addWidget(m_netPath, 1);
    remote->addWidget(m_browse);

    // These two captions go through m_messages.LookupMessage when built, unlike the literal
    // captions elsewhere in this file.
    m_keepHistory =
        NewCheck("CB_History", m_messages.LookupMessage(QStringLiteral("Keep a history of the archive (Git)")), group);
    auto *syncLabel =
        Named(new QLabel(m_messages.LookupMessage(QStringLiteral("Sync with (URL or folder):")), group), "L_Remote");
    m_historyRemote = Named(new QLineEdit(group), "E_Remote");
    syncLabel->setBuddy(m_historyRemote);
    m_historyReport = Named(new QLabel(group), "L_HistoryState");
    m_historyReport->setWordWrap(true);
    // Plain text, so a report is shown as written and not read as rich text.
    m_historyReport->setTextFormat(Qt::PlainText);
    m_historyReport->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_historyReport->setStyleSheet(QStringLiteral("color: #800000;"));
    m_historyReport->hide();
    body->addSpacing(4);
    body->addWidget(m_keepHistory);
    body->addWidget(m_historyReport);
    auto *sync = Row(body, 20);
    sync->addWidget(syncLabel);
    sync->addWidget(m_historyRemote, 1);
    return group;
}

// Shows the report for non-empty text and hides the label for empty text, so an empty string
// clears it away.
void TSetupPage::SetHistoryReport(const QString &text)
{
    m_historyReport->setText(text);
    m_historyReport->setVisible(!text.isEmpty());
}

// Hot-key group: the enable box, a row of modifier boxes followed by "+" and one key, the report,
// and the log box.
QWidget *TSetupPage::BuildHotKeyGroup()
{
    auto *group = new QWidget;
    QBoxLayout *body = NewGroup(group, "GB_HotKey", "SH_HotKey", GroupPicture::HotKey, QStringLiteral("Hot Key"));
    m_hotKey = NewCheck("CB_HotKey", QStringLiteral("Enable HotKey"), group);
    m_ctrl = NewCheck("CB_Ctrl", QStringLiteral("Ctrl"), group);
    m_alt = NewCheck("CB_Alt", QStringLiteral("Alt"), group);
    m_shift = NewCheck("CB_Shift", QStringLiteral("Shift"), group);
    m_win = NewCheck("CB_Win", QStringLiteral("Super"), group);
    for (TZorCheck *check : {m_hotKey, m_ctrl, m_alt, m_shift, m_win})
        check->SetColorHotText(QColor(54, 40, 151));
    m_shortcut = Named(new QLineEdit(group), "E_Shortcut");
    m_shortcut->setFixedWidth(32);
    m_shortcut->setMaxLength(1);
    m_shortcut->setAlignment(Qt::AlignCenter);
    // One character at most, and the validator allows only an ASCII letter or digit or nothing:
    // "k" and "7" are accepted, "%" is rejected, and the trailing "?" lets the field stay empty.
    m_shortcut->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]?")), m_shortcut));
    m_createLog = NewCheck("CB_CreateLOG", QStringLiteral("Create debug search LOG file on Desktop"), group);

    body->addWidget(m_hotKey);
    auto *keys = Row(body, 20);
    keys->setSpacing(10);
    for (TZorCheck *check : {m_ctrl, m_alt, m_shift, m_win})
        keys->addWidget(check);
    keys->addWidget(new QLabel(QStringLiteral("+"), group));
    keys->addWidget(m_shortcut);
    keys->addStretch(1);
    m_hotKeyReport = Named(new QLabel(group), "L_HotKeyState");
    m_hotKeyReport->setWordWrap(true);
    m_hotKeyReport->setTextFormat(Qt::PlainText);
    m_hotKeyReport->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_hotKeyReport->setStyleSheet(QStringLiteral("color: #800000;"));
    // Hidden, like the history report, until SetHotKeyReport gives it text.
    m_hotKeyReport->hide();
    body->addWidget(m_hotKeyReport);
    body->addWidget(m_createLog);
    return group;
}

// Same rule as SetHistoryReport: empty text hides the label, any other text shows it.
void TSetupPage::SetHotKeyReport(const QString &text)
{
    m_hotKeyReport->setText(text);
    m_hotKeyReport->setVisible(!text.isEmpty());
}
