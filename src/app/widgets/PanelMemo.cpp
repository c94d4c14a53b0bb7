/*
 * Stacks child widgets in one panel. The editor, the image viewer and the category tips each fill
 * the whole rectangle, while the welcome widget keeps its size hint and sits centred on top. Each
 * setter deletes the widget it replaces and re-parents the new one. resizeEvent re-fills the
 * layers and centres the welcome widget again.
 */
#include "app/widgets/PanelMemo.h"

TPanelMemo::TPanelMemo(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelMemo"));
}

void TPanelMemo::Adopt(QWidget *&slot, QWidget *widget)
{
    // The panel owns the widget in each slot, so the old one is deleted even when the new one is
    // null; a null simply empties the slot.
    delete slot;
    slot = widget;
    if (widget) {
        widget->setParent(this);
        widget->setGeometry(rect());
    }
}

void TPanelMemo::SetEditor(QWidget *editor)
{
    Adopt(m_editor, editor);
    if (m_imageViewer)
        m_imageViewer->raise();
    if (m_welcome)
        m_welcome->raise();
}

void TPanelMemo::SetImageViewer(QWidget *viewer)
{
    Adopt(m_imageViewer, viewer);
    if (viewer)
        viewer->hide();
    if (m_welcome)
        m_welcome->raise();
}

void TPanelMemo::SetCategoryTips(QWidget *list)
{
    Adopt(m_categoryTips, list);
    if (list)
        list->hide();
    if (m_welcome)
        m_welcome->raise();
}

void TPanelMemo::SetWelcome(QWidget *welcome)
{
    delete m_welcome;
    m_welcome = welcome;
    if (welcome) {
        welcome->setParent(this);
        welcome->adjustSize();
        welcome->raise();
        CentreWelcome();
    }
}

void TPanelMemo::CentreWelcome()
{
    if (!m_welcome)
        return;
    // The welcome widget is clipped to the panel: a 500x300 hint in a 400x600 panel gives 400x300
    // at (0, 150).
    const QSize size = m_welcome->sizeHint().boundedTo(this->size());
    m_welcome->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
}

void TPanelMemo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QWidget *fill : {m_editor, m_imageViewer, m_categoryTips}) {
        if (fill)
            fill->setGeometry(rect());
    }
    CentreWelcome();
}
