/*
 * Builds the crash notice: a critical icon, a bold headline and two explaining labels, the report
 * in a read-only monospaced box, and two buttons. The report and support address are stored so
 * that Send can pass both to CrashReportMail and open the resulting URL through the desktop before
 * the dialog is accepted. Don't Send only rejects, so the dialog's result tells which button ended
 * it.
 */
#include "app/widgets/CrashDialog.h"

#include "app/CrashReport.h"
#include "controls/widgets/DialogLook.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TCrashDialog::TCrashDialog(const QString &report, const QString &supportAddress, QWidget *parent)
    : QDialog(parent), m_report(report), m_supportAddress(supportAddress)
{
    // Fixed object names, here and on the labels, box and buttons below, are what other code can
    // find these widgets by; renaming them breaks that lookup.
    setObjectName(QStringLiteral("CrashForm"));
    setWindowTitle(QStringLiteral("Error occurred. We are sorry..."));
    setMinimumWidth(560);

    setStyleSheet(DialogLook::StyleSheet());
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(this);
    // The style's own critical icon at 48x48, aligned to the top so it stays beside the headline
    // when the texts wrap.
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);
    auto *texts = new QVBoxLayout;
    auto *problem = new QLabel(
        QStringLiteral("The application has encountered a problem. We are sorry for the inconvenience."), this);
    problem->setObjectName(QStringLiteral("L_Problem"));
    QFont bold = problem->font();
    bold.setBold(true);
    // The headline is 15% larger than the label's default font, so 10 pt becomes 11.5 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    problem->setFont(bold);
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: %1;").arg(DialogLook::InstructionText.name()));
    texts->addWidget(problem);
    for (const QString &text : {QStringLiteral("Please tell ZOR-Quillmarsh about this problem."),
                                QStringLiteral("We have created an error report that you can send to us. We will treat "
                                               "this report as confidential and anonymous.")}) {
        auto *label = new QLabel(text, this);
        label->setWordWrap(true);
        texts->addWidget(label);
    }
    // Stretch 1 gives the text column, not the icon, all the extra width.
    top->addLayout(texts, 1);
    layout->addLayout(top);

    auto *details = new QPlainTextEdit(report, this);
    details->setObjectName(QStringLiteral("M_Report"));
    details->setReadOnly(true);
    // No wrapping keeps each report line whole; stretch 1 below lets the box take the extra
    // height.
    details->setLineWrapMode(QPlainTextEdit::NoWrap);
    details->setFont(QFont(QStringLiteral("Monospace"), 9));
    details->setMinimumHeight(180);
    layout->addWidget(details, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *send = buttons->addButton(QStringLiteral("&Send Error Report"), QDialogButtonBox::AcceptRole);
    send->setObjectName(QStringLiteral("B_Send"));
    QPushButton *dontSend = buttons->addButton(QStringLiteral("&Don't Send"), QDialogButtonBox::RejectRole);
    dontSend->setObjectName(QStringLiteral("B_DontSend"));
    // As the default button, Don't Send is what Enter presses, so sending always needs a
    // deliberate choice.
    dontSend->setDefault(true);
    // The mail is opened first and the dialog accepted afterwards, whatever openUrl returns.
    connect(send, &QPushButton::clicked, this, [this] {
        SendReport();
        accept();
    });
    connect(dontSend, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TCrashDialog::SendReport()
{
    QDesktopServices::openUrl(CrashReportMail(m_supportAddress, m_report));
}
