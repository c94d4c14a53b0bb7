#pragma once

#include "controls/ZorCheckLayout.h"

#include <QAbstractButton>
#include <QColor>

/// The program's own check box: a 16 × 16 box picture with one of eight check marks next to a caption, with a
/// flat look, a transparent background, a frame, hot text and a hot background under the pointer, a hand
/// cursor, a click sound and a second hint line. The state changes on the press of the left button and the
/// click comes with the release; Space does the same from the keyboard; Enter clicks without changing the
/// state; the caption's '&' letter toggles and clicks. With ShowFocused a dotted frame marks the focus. Signals:
/// clicked() is OnClick, pressed() OnMouseDown, released() OnMouseUp, toggled() every change of `Checked` (also from
/// code, which raises no click).
class TZorCheck final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TZorCheck)

public:
    explicit TZorCheck(QWidget *parent = nullptr);
    explicit TZorCheck(const QString &caption, QWidget *parent = nullptr);

    TLeft Alignment() const { return m_alignment; }
    void SetAlignment(TLeft alignment);
    TImageType ImageType() const { return m_imageType; }
    void SetImageType(TImageType imageType);
    TMargine Style() const { return m_style; }
    void SetStyle(TMargine style);
    bool Flat() const { return m_flat; }
    void SetFlat(bool flat);
    /// The parent shows through: neither background, frame nor hot pattern is drawn.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    bool ShowFocused() const { return m_showFocused; }
    void SetShowFocused(bool showFocused);
    bool HotText() const { return m_hotText; }
    void SetHotText(bool hotText);
    bool HotTrack() const { return m_hotTrack; }
    void SetHotTrack(bool hotTrack);
    QColor ColorHotText() const { return m_colorHotText; }
    void SetColorHotText(const QColor &color);
    QColor ColorSimpleMargin() const { return m_colorSimpleMargin; }
    void SetColorSimpleMargin(const QColor &color);
    bool ShowHandCursor() const { return m_showHandCursor; }
    void SetShowHandCursor(bool showHandCursor);
    /// Plays a short click when the mouse toggles the box.
    bool PlayMusic() const { return m_playMusic; }
    void SetPlayMusic(bool playMusic);
    /// Stores the text and, when both the tool tip and the text are not empty, appends the text to the tool
    /// tip as a new line; every call appends again. Reading returns the stored text alone.
    QString HintSecondLine() const { return m_hintSecondLine; }
    void SetHintSecondLine(const QString &text);
    /// The background (the palette's window colour, inherited from the parent until set).
    QColor Color() const;
    void SetColor(const QColor &color);
    bool IsHot() const { return m_hot; }

    static QString Version() { return QStringLiteral("Version 1.00, ZOR-Quillmarsh"); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// The pointer entered the enabled control (OnMouseEnter).
    void MouseEnter();
    /// The pointer left the enabled control (OnMouseExit).
    void MouseExit();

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

    TLeft m_alignment = TLeft::taRightJustify;
    TImageType m_imageType = TImageType::igHookBlue;
    TMargine m_style = TMargine::bmNone;
    bool m_flat = false;
    bool m_transparent = false;
    bool m_showFocused = false;
    bool m_hotText = true;
    bool m_hotTrack = false;
    QColor m_colorHotText = QColor(26, 7, 184);
    QColor m_colorSimpleMargin = QColor(26, 7, 184);
    bool m_showHandCursor = false;
    bool m_playMusic = false;
    QString m_hintSecondLine;
    bool m_hot = false;
    bool m_pressed = false; // a left press or Space began on the control and its release may click
};
