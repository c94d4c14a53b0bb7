/*
 * A non-modal window that shows two texts side by side in read-only, unwrapped plain-text views.
 * ShowTexts fills both views and splits each text at '\n'. It asks DifferingLines for the block
 * where the texts differ. It then marks that block in each view up to that side's own end, scrolls
 * it to the middle and raises the window.
 */
#include "viewer/widgets/TipCompareWindow.h"

#include "localization/MessageTable.h"
#include "viewer/TextCompare.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace {

QStringList Lines(const QString &text)
{
    // split keeps empty parts, so a trailing '\n' gives a last empty line, matching the empty last
    // block that QPlainTextEdit makes for the same text.
    return text.split(QLatin1Char('\n'));
}

// Marks the lines [first, end) and shows the first of them.
void MarkLines(QPlainTextEdit &view, int first, int end)
{
    QList<QTextEdit::ExtraSelection> marks;
    for (int line = first; line < end; ++line) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(0xFF, 0xE0, 0xA0));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        // Each line gets its own full-width mark; an empty range (first == end) marks nothing, yet
        // the caret still moves to line first.
        mark.cursor = QTextCursor(view.document()->findBlockByNumber(line));
        marks.append(mark);
    }
    view.setExtraSelections(marks);
    QTextCursor cursor(view.document()->findBlockByNumber(first));
    view.setTextCursor(cursor);
    // Centring puts the first differing line in the middle of the view rather than at its edge.
    view.centerCursor();
}

} // namespace

TipCompareWindow::TipCompareWindow(const MessageTable &messages, QWidget *parent)
    : QDialog(parent), m_messages(messages)
{
    setObjectName(QStringLiteral("TipCompareWindow"));
    resize(900, 560);
    auto *layout = new QGridLayout(this);
    auto *diskLabel = new QLabel(this);
    diskLabel->setObjectName(QStringLiteral("L_OnDisk"));
    auto *editorLabel = new QLabel(this);
    editorLabel->setObjectName(QStringLiteral("L_InEditor"));
    diskLabel->setText(m_messages.LookupMessage(QStringLiteral("On disk")));
    editorLabel->setText(m_messages.LookupMessage(QStringLiteral("In the editor")));
    m_disk = new QPlainTextEdit(this);
    m_editor = new QPlainTextEdit(this);
    for (QPlainTextEdit *view : {m_disk, m_editor}) {
        view->setReadOnly(true);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        view->setFont(QFont(QStringLiteral("Monospace")));
    }
    diskLabel->setBuddy(m_disk);
    editorLabel->setBuddy(m_editor);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close =
        buttons->addButton(m_messages.LookupMessage(QStringLiteral("Close")), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("B_Close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(diskLabel, 0, 0);
    layout->addWidget(editorLabel, 0, 1);
    layout->addWidget(m_disk, 1, 0);
    layout->addWidget(m_editor, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
}

void TipCompareWindow::ShowTexts(const QString &tipName, const QString &onDisk, const QString &inEditor)
{
    // The looked-up title carries a %s placeholder that the tip's name replaces.
    setWindowTitle(m_messages.LookupMessage(QStringLiteral("Compare: %s")).replace(QStringLiteral("%s"), tipName));
    m_disk->setPlainText(onDisk);
    m_editor->setPlainText(inEditor);
    const LineRange differing = DifferingLines(Lines(onDisk), Lines(inEditor));
    // Both sides share First but each has its own end, as the differing block may hold a different
    // number of lines on each side.
    MarkLines(*m_disk, differing.First, differing.EndA);
    MarkLines(*m_editor, differing.First, differing.EndB);
    show();
    raise();
    activateWindow();
}
