#pragma once

#include <QIconEngine>

// An icon its paint() draws at whatever size is asked for: crisp at every scale, and nothing is drawn until
// it is shown.
class PaintedIconEngine : public QIconEngine
{
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
};
