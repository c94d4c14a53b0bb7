#pragma once

#include <QFrame>

#include <array>

class QLabel;

// The status line: the tree's counts, the long part of the hint under the mouse, what the open text tip is
// (caret, selection, encoding, line ends, unsaved edits), and the clock.
class TStatusLine final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TStatusLine)

public:
    explicit TStatusLine(QWidget *parent = nullptr);

    /// Panel 0 and 2 are centred; texts are HTML subset.
    void SetPanelText(int panel, const QString &text);
    QString PanelText(int panel) const;

    /// Plain text for the open tip's panel, before the clock; the panel is hidden while the text is empty (no
    /// tip, or an image). It takes its room from the hint panel.
    void SetTipText(const QString &text);
    QString TipText() const;

    /// The width of panel 0 and how much narrower than the line panel 1 is, by the screen's resolution.
    static std::pair<int, int> PanelWidths(int lineWidth, double dotsPerInch);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::array<QLabel *, 3> m_panels{};
    QLabel *m_tipPanel = nullptr;
};
