/*
 * Displays one decoded picture centred on a background colour, shrunk to fit but never enlarged.
 * LoadImageFile decodes into m_image or, on failure, empties the viewer and keeps the reader's
 * reason; paintEvent asks ImageRect for the target and caches a smoothly scaled pixmap in
 * m_scaled, which a load, Clear and resizeEvent drop so that it is rebuilt at the new size.
 */
#include "viewer/widgets/ImageViewer.h"

#include "archive/FileNames.h"

#include <QImageReader>
#include <QPainter>

ImageViewer::ImageViewer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageViewer"));
    // paintEvent fills the whole rect with the background before drawing, so Qt need not erase
    // beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ImageViewer::LoadImageFile(const QString &path)
{
    const ReadablePath readable(path);
    if (readable.Path().isEmpty()) {
        Clear();
        m_error = readable.Error();
        return false;
    }
    QImageReader reader(readable.Path());
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        const QString reason = reader.errorString();
        Clear();
        m_error = reason;
        return false;
    }
    m_image = std::move(image);
    m_scaled = QPixmap();
    m_error.clear();
    update();
    return true;
}

void ImageViewer::Clear()
{
    m_image = QImage();
    m_scaled = QPixmap();
    m_error.clear();
    update();
}

void ImageViewer::SetBackgroundColour(const QColor &colour)
{
    m_background = colour;
    update();
}

QRect ImageViewer::ImageRect() const
{
    if (m_image.isNull())
        return {};
    QSize size = m_image.size();
    // Example: an 800x600 picture in a 400x400 widget scales to 400x300 at (0,50); a 200x100
    // picture keeps its size at (100,150).
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void ImageViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    const QRect target = ImageRect();
    if (target.isEmpty())
        return;
    if (m_scaled.size() != target.size())
        m_scaled = QPixmap::fromImage(m_image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.drawPixmap(target.topLeft(), m_scaled);
}

void ImageViewer::resizeEvent(QResizeEvent *event)
{
    m_scaled = QPixmap();
    QWidget::resizeEvent(event);
}
