#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// Shows an image tip over the editor, scaled down to fit and centred on a background colour of the user's.
class ImageViewer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImageViewer)

public:
    explicit ImageViewer(QWidget *parent = nullptr);

    /// Reads the picture through Qt's image plug-ins (the format is taken from the content, so a mislabelled
    /// file still shows); the path may hold raw bytes (DecodeFileName). On failure the viewer is emptied and
    /// ErrorText() holds the reader's reason.
    bool LoadImageFile(const QString &path);

    void Clear();
    bool HasImage() const { return !m_image.isNull(); }
    QSize ImageSize() const { return m_image.size(); }
    QString ErrorText() const { return m_error; }

    void SetBackgroundColour(const QColor &colour);
    QColor BackgroundColour() const { return m_background; }

    /// Where the picture is drawn: its size scaled down (never up) to fit, centred.
    QRect ImageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_image;
    QPixmap m_scaled; // the picture at ImageRect's size, made once per size
    QString m_error;
    QColor m_background = Qt::white;
};
