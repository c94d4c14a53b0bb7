#pragma once

#include <QColor>
#include <QWidget>

/// A panel that paints itself with a colour gradient of 128 bands with its caption centred on top; it draws no
/// bevel or border. An invalid QColor is no colour: no gradient without `FromColor`, a gradient towards
/// white without `ToColor`.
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
    /// False: colours change from top to bottom; true: from left to right.
    bool Direction() const { return m_direction; }
    void SetDirection(bool leftToRight);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetColor(QColor &member, const QColor &color);

    QColor m_fromColor = QColor(0, 0, 255);
    QColor m_toColor = QColor(0, 0, 0);
    bool m_direction = false;
    QString m_caption;
};
