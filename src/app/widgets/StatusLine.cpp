/*
 * Builds a fixed-height line of three rich-text panels and a plain-text tip panel, then sizes them
 * on each resize. In the layout the tip panel sits right after panel 1, so the order on screen is
 * 0, 1, tip, 2. Panel 1 is the only panel with a stretch factor, so it takes whatever width is
 * left. Panels 0 and 2 are given fixed widths from PanelWidths on every resize, and the tip panel
 * takes its room from panel 1 when it is shown.
 */
#include "app/widgets/StatusLine.h"

#include <QHBoxLayout>
#include <QLabel>

TStatusLine::TStatusLine(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("HT_StatusBar"));
    setFixedHeight(22);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(0);
    // The loop index doubles as the panel number used by SetPanelText and PanelText.
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("HT_StatusPanel%1").arg(i));
        panel->setTextFormat(Qt::RichText);
        // Only panel 1 is left-aligned; panels 0 and 2 are centred.
        panel->setAlignment(i == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(6, 0, 6, 0);
        // Stretch 1 lets panel 1 absorb the leftover width, including what it gives up when the
        // tip panel appears.
        layout->addWidget(panel, i == 1 ? 1 : 0);
        m_panels[i] = panel;
        if (i == 1) {
            // Same frame as its neighbours; its colours come from the line's, as the skin sets them.
            m_tipPanel = new QLabel(this);
            m_tipPanel->setObjectName(QStringLiteral("HT_StatusTip"));
            m_tipPanel->setTextFormat(Qt::PlainText);
            m_tipPanel->setAlignment(Qt::AlignCenter);
            m_tipPanel->setFrameShape(QFrame::StyledPanel);
            m_tipPanel->setFrameShadow(QFrame::Sunken);
            m_tipPanel->setContentsMargins(6, 0, 6, 0);
            m_tipPanel->hide();
            layout->addWidget(m_tipPanel);
        }
    }
}

void TStatusLine::SetTipText(const QString &text)
{
    m_tipPanel->setText(text);
    // An empty text both clears the panel and hides it, so a later non-empty text makes it
    // reappear.
    m_tipPanel->setVisible(!text.isEmpty());
}

QString TStatusLine::TipText() const
{
    return m_tipPanel->text();
}

void TStatusLine::SetPanelText(int panel, const QString &text)
{
    // A panel number outside 0 to 2 is ignored.
    if (panel >= 0 && panel < int(m_panels.size()))
        m_panels[std::size_t(panel)]->setText(text);
}

QString TStatusLine::PanelText(int panel) const
{
    // For an out-of-range panel number this gives an empty string rather than failing.
    return (panel >= 0 && panel < int(m_panels.size())) ? m_panels[std::size_t(panel)]->text() : QString();
}

std::pair<int, int> TStatusLine::PanelWidths(int lineWidth, double dotsPerInch)
{
    // qRound lets a reported 95.7 count as 96. At 120 dots per inch on a 1200-pixel line, this
    // gives panel 0 a width of 300 and the clock 1200 - 300 - 700 = 200.
    if (qRound(dotsPerInch) == 96)
        return {250, lineWidth - 400};
    return {300, lineWidth - 500};
}

void TStatusLine::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const auto [first, second] = PanelWidths(width(), logicalDpiX());
    // Panel 1 never gets a fixed width; the layout gives it the rest.
    m_panels[0]->setFixedWidth(first);
    // The clock takes what the two others leave: 150 pixels at 96 dots per inch, 200 otherwise.
    m_panels[2]->setFixedWidth(qMax(0, width() - first - second));
}
