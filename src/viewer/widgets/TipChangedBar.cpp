/*
 * A hidden notice bar holding a label and four buttons whose clicks are forwarded as the bar's own
 * signals. ShowState records the state and hides the bar for Hidden. For any other state it looks
 * up the texts again and shows the bar. Reload and Compare appear only for Changed, Save it again
 * only for Vanished, and Keep mine in both.
 */
#include "viewer/widgets/TipChangedBar.h"

#include "localization/MessageTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TipChangedBar::TipChangedBar(const MessageTable &messages, QWidget *parent) : QFrame(parent), m_messages(messages)
{
    setObjectName(QStringLiteral("TipChangedBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The Window role together with autoFillBackground gives the bar its own fill; the black text
    // keeps it readable on the pale yellow whatever the application palette is.
    QPalette colours = palette();
    // The colour of a notice, not of an error: nothing is lost while the bar is shown.
    colours.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xC8));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("L_TipChanged"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    layout->addWidget(m_text, 1);
    m_reload = AddButton("B_Reload");
    m_keepMine = AddButton("B_KeepMine");
    m_compare = AddButton("B_Compare");
    m_save = AddButton("B_SaveAgain");
    connect(m_reload, &QPushButton::clicked, this, &TipChangedBar::ReloadRequested);
    connect(m_keepMine, &QPushButton::clicked, this, &TipChangedBar::KeepMineRequested);
    connect(m_compare, &QPushButton::clicked, this, &TipChangedBar::CompareRequested);
    connect(m_save, &QPushButton::clicked, this, &TipChangedBar::SaveRequested);
    // The bar starts hidden; only a ShowState with a state other than Hidden shows it.
    hide();
}

QPushButton *TipChangedBar::AddButton(const char *name)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    // Enter in the editor stays a line break: the bar never takes a default button.
    button->setAutoDefault(false);
    // layout() is the QHBoxLayout made in the constructor, so the buttons follow the label in the
    // order they are added.
    layout()->addWidget(button);
    return button;
}

void TipChangedBar::ShowState(State state)
{
    // The state is recorded even when hiding, so CurrentState always matches what is on screen.
    m_state = state;
    if (state == State::Hidden) {
        hide();
        return;
    }
    // Looked up when shown, so that the bar speaks the language chosen last.
    const bool changed = state == State::Changed;
    m_text->setText(m_messages.LookupMessage(changed ? QStringLiteral("This tip was changed by another program:")
                                                     : QStringLiteral("This tip was deleted or renamed by another "
                                                                      "program. Its text is kept here:")));
    m_reload->setText(m_messages.LookupMessage(QStringLiteral("Reload")));
    m_keepMine->setText(m_messages.LookupMessage(QStringLiteral("Keep mine")));
    m_compare->setText(m_messages.LookupMessage(QStringLiteral("Compare")));
    m_save->setText(m_messages.LookupMessage(QStringLiteral("Save it again")));
    m_reload->setVisible(changed);
    m_compare->setVisible(changed);
    // Keep mine is never hidden here, so it is offered for both Changed and Vanished.
    m_save->setVisible(!changed);
    show();
}
