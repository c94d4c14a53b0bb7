#pragma once

#include "controls/SplitesLayout.h"

#include <QColor>
#include <QPointer>
#include <QSplitter>
#include <QSplitterHandle>
#include <QWidget>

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

/// A stand-alone splitter bar aligned to one side of a neighbour widget: dragging it sets the neighbour's
/// width (left or right bar) or height (top or bottom bar), between `MinSize` and the room beyond the bar less
/// `MinSize`. With `AutoSnap` a drag below half of `MinSize` hides the neighbour until it is dragged out again.
class TSplites final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSplites)

public:
    /// The bar starts 10 pixels thick; a new alignment keeps the thickness across the new direction.
    explicit TSplites(TSplitesAlign align = TSplitesAlign::alLeft, QWidget *parent = nullptr);

    TSplitesAlign Align() const { return m_align; }
    void SetAlign(TSplitesAlign align);
    TArrowPlace ArrowPlace() const { return m_look.ArrowPlace; }
    void SetArrowPlace(TArrowPlace place);
    bool ArrowBackgr() const { return m_look.ArrowBackgr; }
    void SetArrowBackgr(bool arrowBackground);
    bool Beveled() const { return m_look.Beveled; }
    void SetBeveled(bool beveled);
    QColor Color() const { return m_look.Color; }
    void SetColor(const QColor &color);
    /// The width of a left or right bar, the height of a top or bottom bar.
    int Thickness() const { return m_thickness; }
    void SetThickness(int thickness);
    QWidget *Neighbour() const { return m_neighbour; }
    void SetNeighbour(QWidget *neighbour);
    int MinSize() const { return m_minSize; }
    void SetMinSize(int minSize) { m_minSize = minSize; }
    bool AutoSnap() const { return m_autoSnap; }
    void SetAutoSnap(bool autoSnap) { m_autoSnap = autoSnap; }

signals:
    /// The neighbour got a new size by a drag (0 when snapped away).
    void Moved(int neighbourSize);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int NeighbourSize() const;
    int RoomBeyond() const;
    void ApplyNeighbourSize(int size);

    TSplitesAlign m_align;
    SplitesLook m_look;
    int m_thickness = 10;
    QPointer<QWidget> m_neighbour;
    int m_minSize = 30;
    bool m_autoSnap = true;
    bool m_dragging = false;
    QPoint m_dragStart;
    int m_sizeAtStart = 0;
    int m_maxAtStart = 0;
};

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
