#include "controls/widgets/ZorCheck.h"

#include "controls/widgets/ClickSound.h"
#include "controls/widgets/ZorCheckPictures.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcutEvent>

TZorCheck::TZorCheck(QWidget *parent) : TZorCheck(QString(), parent) {}

TZorCheck::TZorCheck(const QString &caption, QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setText(caption);
    resize(97, 19);
}

void TZorCheck::SetImageType(TImageType imageType)
{
    if (m_imageType == imageType)
        return;
    m_imageType = imageType;
    update();
}

void TZorCheck::SetFlat(bool flat)
{
    m_flat = flat;
    update();
}

void TZorCheck::SetTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void TZorCheck::SetShowFocused(bool showFocused)
{
    m_showFocused = showFocused;
}

void TZorCheck::SetColorHotText(const QColor &color)
{
    if (m_colorHotText == color)
        return;
    m_colorHotText = color;
    update();
}

void TZorCheck::SetPlayMusic(bool playMusic)
{
    m_playMusic = playMusic;
}

QSize TZorCheck::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Box and gap, the caption without its '&', and room for the focus rectangle.
    const int captionWidth = metrics.horizontalAdvance(QString(text()).remove(u'&'));
    return QSize(22 + captionWidth + 4, qMax(19, metrics.height() + 4));
}

QSize TZorCheck::minimumSizeHint() const
{
    return QSize(ZorPictureSize + 4, ZorPictureSize + 2);
}

ZorCheckLayout TZorCheck::Layout() const
{
    const QFontMetrics metrics = fontMetrics();
    const QString caption = text();
    const QSize captionSize(metrics.horizontalAdvance(caption), metrics.height());
    const int ampersand = caption.contains(u'&') ? metrics.horizontalAdvance(u'&') : 0;
    return LayoutZorCheck(rect(), captionSize, ampersand);
}

void TZorCheck::PaintBackground(QPainter &painter, const ZorCheckLayout &layout)
{
    painter.fillRect(layout.Inner, palette().color(QPalette::Window));
}

void TZorCheck::PaintCaption(QPainter &painter, const ZorCheckLayout &layout)
{
    const QPalette &colors = palette();
    if (m_showFocused && hasFocus()) {
        // Drawn here rather than by the style: some styles draw no frame for a focus that came by the mouse,
        // or none at all, and the focus must show on every skin, the transparent background included.
        painter.setPen(QPen(colors.color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(layout.Focus.adjusted(0, 0, -1, -1));
    }

    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
    // The caption rectangle is as wide as the text with its '&'; one pixel more keeps the emboss unclipped.
    const QRect caption = layout.Caption.adjusted(0, 0, 1, 1);
    if (!isEnabled()) {
        painter.setPen(colors.color(QPalette::Light));
        painter.drawText(caption.translated(1, 1), flags, text());
        painter.setPen(colors.color(QPalette::Dark));
        painter.drawText(caption, flags, text());
        return;
    }
    painter.setPen(m_hot ? m_colorHotText : colors.color(QPalette::WindowText));
    painter.drawText(caption, flags, text());
}

void TZorCheck::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ZorCheckLayout layout = Layout();
    // Transparent: nothing is painted below the caption, so the parent's image shows through.
    if (!m_transparent)
        PaintBackground(painter, layout);
    PaintCaption(painter, layout);

    // A disabled check box never shows its mark: the disabled box is drawn over it again.
    for (ZorPicture picture : ZorBoxPictures(isEnabled(), m_flat, isChecked(), m_imageType))
        painter.drawImage(layout.Box.topLeft(), ZorPictureImage(picture, devicePixelRatioF()));
}

void TZorCheck::PressLeft()
{
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    setChecked(!isChecked());
    repaint();
    if (m_playMusic)
        PlayClickSound(this);
    emit pressed();
}

void TZorCheck::Release(bool click)
{
    m_pressed = false;
    emit released();
    if (click)
        emit clicked(isChecked());
}

void TZorCheck::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    m_pressed = true;
    PressLeft();
}

void TZorCheck::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    Release(m_pressed && hitButton(event->position().toPoint()));
}

void TZorCheck::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    // The second press of a double click has already toggled as a press of its own; it clicks at once, and
    // its release clicks no more.
    m_pressed = false;
    emit clicked(isChecked());
}

void TZorCheck::mouseMoveEvent(QMouseEvent *event)
{
    // The state changed on the press already; there is no pressed look to follow the pointer.
    event->ignore();
}

void TZorCheck::keyPressEvent(QKeyEvent *event)
{
    // Space works as the left button does: the state changes when it goes down and the click comes when it
    // comes up, so the keyboard alone can use the box. A held key repeats nothing.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat() && !m_pressed) {
            m_pressed = true;
            setChecked(!isChecked());
            repaint();
            emit pressed();
        }
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit clicked(isChecked());
    QWidget::keyPressEvent(event);
}

void TZorCheck::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_pressed) {
        Release(true);
        return;
    }
    // Skips the button's own release handling, which would click once more on Space.
    QWidget::keyReleaseEvent(event);
}

void TZorCheck::focusOutEvent(QFocusEvent *event)
{
    // A Space still held when the focus leaves changed the state already; its release here clicks nothing.
    m_pressed = false;
    QAbstractButton::focusOutEvent(event);
}

bool TZorCheck::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        // The accelerator letter of the caption: focus, toggle and click at once, without the delayed
        // pressed look of Qt's buttons.
        if (!isEnabled() || !isVisible())
            return false;
        setFocus(Qt::ShortcutFocusReason);
        if (!static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
            setChecked(!isChecked());
            emit clicked(isChecked());
        }
        return true;
    }
    return QAbstractButton::event(event);
}

void TZorCheck::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    if (!isEnabled())
        return;
    m_hot = true;
    update();
}

void TZorCheck::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    if (!isEnabled())
        return;
    m_hot = false;
    update();
}

void TZorCheck::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        updateGeometry();
        update();
        break;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
}
