/*
 * Builds and runs the modal task dialog from a TaskDialogRequest. The body holds a style icon, a
 * plain-text instruction and a rich-text content whose links go to the desktop's handler. The
 * footer holds the optional verification check box and one push button per request button. Each
 * button ends the dialog with 100 plus its index, and Escape or the close button end it with
 * EscapeAnswer unless that is 0. The text column width is measured once at construction, the
 * fixed-size layout fits the window to it, and ShowTaskDialog creates, runs, reads and deletes the
 * window in one call.
 */
#include "dialogs/widgets/TaskDialogWindow.h"

#include "controls/HtmlSubset.h"
#include "controls/widgets/DialogLook.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The text column grows with its text between these widths, then wraps.
constexpr int MinimumTextWidth = 320;
constexpr int MaximumTextWidth = 480;

// Maps the request's icon to the current style's standard icon; Blank gives a null icon, which
// BuildBody then hides.
QIcon StandardIcon(const QStyle *style, TaskDialogIcon icon)
{
    switch (icon) {
    case TaskDialogIcon::Warning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case TaskDialogIcon::Question:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case TaskDialogIcon::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case TaskDialogIcon::Information:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case TaskDialogIcon::Shield: {
        // Only some styles draw a shield; a warning says the same elsewhere.
        const QIcon shield = style->standardIcon(QStyle::SP_VistaShield);
        return shield.isNull() ? style->standardIcon(QStyle::SP_MessageBoxWarning) : shield;
    }
    case TaskDialogIcon::Blank:
        break;
    }
    return {};
}

// Takes the width the content's rich text needs unwrapped and the instruction's one-line width,
// each plus 2 pixels, and keeps the larger within the limits. For example, content 250 and
// instruction 300 give 252 and 302, and 302 is raised to 320; a 600-pixel instruction gives 480,
// and the text wraps.
int TextColumnWidth(const QLabel *instruction, const QLabel *content)
{
    QTextDocument document;
    document.setDefaultFont(content->font());
    // The same HTML the label shows is laid out in the label's own font, so the measure matches
    // what will be drawn.
    document.setHtml(content->text());
    const int contentWidth = int(document.idealWidth()) + 2;
    const int instructionWidth = instruction->fontMetrics().horizontalAdvance(instruction->text()) + 2;
    return std::clamp(std::max(contentWidth, instructionWidth), MinimumTextWidth, MaximumTextWidth);
}

} // namespace

TaskDialogWindow::TaskDialogWindow(const TaskDialogRequest &request, QWidget *parent)
    : QDialog(parent), m_request(request)
{
    setObjectName(QStringLiteral("ATD_Dialog"));
    setWindowTitle(request.Title);
    setModal(true);
    // The close button is offered only when EscapeAnswer is nonzero, because otherwise reject does
    // nothing and the button would not close the window.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (request.EscapeAnswer != 0)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setStyleSheet(DialogLook::StyleSheet() + QStringLiteral(R"(
#TaskBody { background: #FFFFFF; }
#TaskFooter { background: #F1F4F9; border-top: 1px solid #DCE2EB; }
#TaskFooter QPushButton { min-width: 72px; min-height: 20px; }
)"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The fixed-size constraint sizes the window from its widgets' size hints and keeps the user
    // from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(BuildBody());
    layout->addWidget(BuildFooter());
}

QWidget *TaskDialogWindow::BuildBody()
{
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("TaskBody"));
    auto *icon = new QLabel(body);
    icon->setObjectName(QStringLiteral("TaskIcon"));
    const QIcon standardIcon = StandardIcon(style(), m_request.Icon);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(standardIcon.pixmap(iconSize, iconSize));
    icon->setFixedSize(iconSize, iconSize);
    // A hidden icon label takes no room in the layout, so with a Blank icon the texts start at the
    // body's left margin.
    icon->setVisible(!standardIcon.isNull());

    auto *instruction = new QLabel(m_request.Instruction, body);
    instruction->setObjectName(QStringLiteral("TaskInstruction"));
    // Plain text, so any markup in the instruction is shown literally.
    instruction->setTextFormat(Qt::PlainText);
    instruction->setWordWrap(true);
    QFont instructionFont = DialogLook::Font(17, false);
    instructionFont.setWeight(QFont::DemiBold);
    instruction->setFont(instructionFont);
    instruction->setStyleSheet(QStringLiteral("color: %1;").arg(DialogLook::InstructionText.name()));
    instruction->setVisible(!m_request.Instruction.isEmpty());

    auto *content = new QLabel(HtmlSubsetToRichText(m_request.Content), body);
    content->setObjectName(QStringLiteral("TaskContent"));
    content->setTextFormat(Qt::RichText);
    content->setWordWrap(true);
    content->setFont(DialogLook::Font(13, false));
    content->setStyleSheet(QStringLiteral("color: #2A3342;"));
    // Together with setOpenExternalLinks(false), this makes links clickable and focusable while
    // the label only emits linkActivated, and the lambda hands the link to QDesktopServices.
    content->setTextInteractionFlags(Qt::TextBrowserInteraction);
    content->setOpenExternalLinks(false);
    connect(content, &QLabel::linkActivated, this, [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); });
    // Visibility follows the request's Content before conversion, so an empty Content hides the
    // label.
    content->setVisible(!m_request.Content.isEmpty());

    // Both labels get the same fixed width so that word wrap has a definite width and each label's
    // height follows from it.
    const int textWidth = TextColumnWidth(instruction, content);
    instruction->setFixedWidth(textWidth);
    content->setFixedWidth(textWidth);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(10);
    texts->addWidget(instruction);
    texts->addWidget(content);
    // The stretch keeps the texts at the top when the icon is taller than they are.
    texts->addStretch();
    auto *bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(20, 20, 24, 22);
    bodyLayout->setSpacing(16);
    bodyLayout->addWidget(icon, 0, Qt::AlignTop);
    bodyLayout->addLayout(texts, 1);
    return body;
}

QWidget *TaskDialogWindow::BuildFooter()
{
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("TaskFooter"));
    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(16, 12, 16, 12);
    footerLayout->setSpacing(8);
    // Without verification text no check box is made, m_verification stays null, and Result
    // reports it unticked.
    if (!m_request.VerificationText.isEmpty()) {
        m_verification = new QCheckBox(m_request.VerificationText, footer);
        m_verification->setObjectName(QStringLiteral("TaskVerification"));
        m_verification->setFont(DialogLook::Font(12, false));
        footerLayout->addWidget(m_verification);
    }
    // The stretch pushes the buttons to the right and leaves the check box on the left.
    footerLayout->addStretch();
    for (int index = 0; index < m_request.Buttons.size(); ++index) {
        // Answers count from 100: the third button makes exec return 102.
        const int answer = 100 + index;
        auto *button = new QPushButton(m_request.Buttons[index], footer);
        button->setObjectName(QStringLiteral("TaskButton%1").arg(answer));
        button->setFont(DialogLook::Font(12, true));
        connect(button, &QPushButton::clicked, this, [this, answer] { done(answer); });
        // Only the button whose answer equals DefaultButton becomes default, gets the "accent"
        // property and takes focus; a DefaultButton outside 100 to 99 plus the button count marks
        // none.
        if (answer == m_request.DefaultButton) {
            button->setDefault(true);
            button->setProperty("accent", true);
            button->setFocus();
        }
        footerLayout->addWidget(button);
    }
    return footer;
}

TaskDialogResult TaskDialogWindow::Result(int answer) const
{
    TaskDialogResult result;
    result.Answer = answer;
    // Only answer 100 counts as the first button, so 0 from any other close gives false.
    result.FirstButtonChosen = answer == 100;
    result.VerificationTicked = m_verification && m_verification->isChecked();
    return result;
}

void TaskDialogWindow::reject()
{
    // With EscapeAnswer 0 the dialog stays open on Escape until a button is clicked.
    if (m_request.EscapeAnswer != 0)
        done(m_request.EscapeAnswer);
}

TaskDialogResult ShowTaskDialog(QWidget *parent, const TaskDialogRequest &request)
{
    // The parent may go away while the dialog waits; the guard keeps us from touching a deleted dialog.
    QPointer<TaskDialogWindow> dialog = new TaskDialogWindow(request, parent);
    const int answer = dialog->exec();
    // When the dialog was deleted while it waited, the caller gets a default-constructed result.
    if (!dialog)
        return {};
    const TaskDialogResult result = dialog->Result(answer);
    // Deleted here rather than left to its parent, so each call leaves no hidden dialog behind
    // under the parent.
    delete dialog;
    return result;
}
