#pragma once

#include <QColor>
#include <QFrame>

/// A rounded frame drawn with one pen around what it holds; the setup page lights it while its link is pressed.
class TShape final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TShape)

public:
    explicit TShape(QWidget *parent = nullptr);

    QColor PenColor() const { return m_pen; }
    void SetPenColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_pen = QColor(0x00, 0x80, 0xC0);
};
