#pragma once

#include <QColor>
#include <QWidget>

/// A panel that paints itself with a colour gradient of 128 bands, optionally split into two mirrored halves,
/// with its caption on top; it draws no bevel or border. An invalid QColor is the toolkit's "none": no gradient
/// without `FromColor`, no second half without `FromColorMirror`.
class TShader final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TShader)

public:
    explicit TShader(QWidget *parent = nullptr);

    QColor FromColor() const { return m_fromColor; }
    void SetFromColor(const QColor &color);
    QColor ToColor() const { return m_toColor; }
    void SetToColor(const QColor &color);
    QColor FromColorMirror() const { return m_fromColorMirror; }
    void SetFromColorMirror(const QColor &color);
    QColor ToColorMirror() const { return m_toColorMirror; }
    void SetToColorMirror(const QColor &color);
    /// Kept and repainted for compatibility; the drawing always uses 128 bands.
    quint16 Steps() const { return m_steps; }
    void SetSteps(quint16 steps);
    /// False: colours change from top to bottom; true: from left to right.
    bool Direction() const { return m_direction; }
    void SetDirection(bool leftToRight);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    /// Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter (the default); the caption is always centred vertically.
    Qt::Alignment CaptionAlignment() const { return m_captionAlignment; }
    void SetCaptionAlignment(Qt::Alignment alignment);

    /// Sets the four colours of component style 0 to 12 (styles 6 and 12 take the palette's button colour),
    /// then repaints the child widgets; any other number only repaints them.
    void SetComponentStyle(int style);

    static QString Version() { return QStringLiteral("1.3.0.0"); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetColor(QColor &member, const QColor &color);

    QColor m_fromColor = QColor(0, 0, 255);
    QColor m_toColor = QColor(0, 0, 0);
    QColor m_fromColorMirror;
    QColor m_toColorMirror;
    quint16 m_steps = 20;
    bool m_direction = false;
    QString m_caption;
    Qt::Alignment m_captionAlignment = Qt::AlignHCenter;
};
