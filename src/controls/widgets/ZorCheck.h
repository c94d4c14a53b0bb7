#pragma once

#include "controls/ZorCheckLayout.h"

#include <QAbstractButton>
#include <QColor>

/// The program's own check box: a 16 × 16 box picture with one of eight check marks left of a caption, with a
/// flat look, a transparent background, a caption in the hot colour under the pointer and a click sound. The
/// state changes on the press of the left button and the click comes with the release; Space does the same from
/// the keyboard; Enter clicks without changing the state; the caption's '&' letter toggles and clicks. With
/// ShowFocused a dotted frame marks the focus. Signals: clicked() for a click, pressed() when the left button or
/// Space goes down, released() when it comes up, toggled() for every change of the state (also from code,
/// which raises no click).
class TZorCheck final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TZorCheck)

public:
    explicit TZorCheck(QWidget *parent = nullptr);
    explicit TZorCheck(const QString &caption, QWidget *parent = nullptr);

    TImageType ImageType() const { return m_imageType; }
    void SetImageType(TImageType imageType);
    bool Flat() const { return m_flat; }
    void SetFlat(bool flat);
    /// The parent shows through: neither background, frame nor hot pattern is drawn.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    bool ShowFocused() const { return m_showFocused; }
    void SetShowFocused(bool showFocused);
    /// The caption's colour while the pointer is over the enabled box.
    QColor ColorHotText() const { return m_colorHotText; }
    void SetColorHotText(const QColor &color);
    /// Plays a short click when the mouse toggles the box.
    bool PlayMusic() const { return m_playMusic; }
    void SetPlayMusic(bool playMusic);
    bool IsHot() const { return m_hot; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void PressLeft();
    void Release(bool click);
    ZorCheckLayout Layout() const;
    void PaintBackground(QPainter &painter, const ZorCheckLayout &layout);
    void PaintCaption(QPainter &painter, const ZorCheckLayout &layout);

    TImageType m_imageType = TImageType::igHookBlue;
    bool m_flat = false;
    bool m_transparent = false;
    bool m_showFocused = false;
    QColor m_colorHotText = QColor(26, 7, 184);
    bool m_playMusic = false;
    bool m_hot = false;
    bool m_pressed = false; // a left press or Space began on the control and its release may click
};
