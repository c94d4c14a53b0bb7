#pragma once

#include "controls/SplitesLayout.h"

#include <QColor>
#include <QSplitter>
#include <QSplitterHandle>

/// How a splitter bar looks: the arrows' place, the plain band behind them, the bevel and the bar's colour
/// (an invalid colour takes the palette's button colour).
struct SplitesLook
{
    TArrowPlace ArrowPlace = TArrowPlace::apCenter;
    bool ArrowBackgr = true;
    bool Beveled = false;
    QColor Color;
};

/// Paints a splitter bar over `client`: bevel, fine dot pattern, the band behind the arrows and the arrows.
void PaintSplites(QPainter &painter, const QRect &client, TSplitesAlign align, const SplitesLook &look,
                  const QPalette &palette);

/// A QSplitter handle painted as a splitter bar: a vertical bar (alLeft) between side-by-side widgets, a
/// horizontal one (alTop) between stacked widgets.
class TSplitesHandle final : public QSplitterHandle
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSplitesHandle)

public:
    TSplitesHandle(Qt::Orientation orientation, QSplitter *parent);

    const SplitesLook &Look() const { return m_look; }
    void SetLook(const SplitesLook &look);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SplitesLook m_look;
};

/// A QSplitter whose handles are splitter bars, 6 pixels wide unless set otherwise. Dragging, the children's
/// minimum sizes and collapsing (AutoSnap) are QSplitter's.
class TSplitesSplitter final : public QSplitter
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSplitesSplitter)

public:
    explicit TSplitesSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);

    const SplitesLook &Look() const { return m_look; }
    /// Applies to every handle, present and future.
    void SetLook(const SplitesLook &look);

protected:
    QSplitterHandle *createHandle() override;

private:
    SplitesLook m_look;
};
