/*
 * Provides the command icons in three layers. ThemeLookupIconEngine forwards every call to
 * ResolvedCommandIcon, which fetches the desktop theme's icon once per command and falls back to a
 * DrawnIconEngine. The drawn engine paints vector shapes from DrawCommand onto a 16 × 16 grid
 * scaled to the requested rect. CheckableIconEngine wraps an icon and adds a tick badge in the On
 * state. The Draw helpers share a painter that the engine has saved and will restore, so they set
 * pens and brushes freely. ApplicationIcon stands apart and is built from bundled pictures at
 * fixed sizes.
 */
#include "app/widgets/CommandIcons.h"

#include "controls/widgets/PaintedIconEngine.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <utility>

namespace {

// These colours are shared by every drawn shape. Ink outlines, Paper fills pages, and the others
// mark kinds of command, such as Good for adding and Danger for deleting.
const QColor Ink(0x2f, 0x3b, 0x4c);
const QColor Paper(0xfb, 0xfc, 0xfe);
const QColor Accent(0x2d, 0x7f, 0xd3);
const QColor Folder(0xe8, 0xb3, 0x3c);
const QColor Danger(0xd0, 0x43, 0x3a);
const QColor Good(0x3b, 0xa5, 0x5c);

// All shapes are drawn on a 16 × 16 grid and scaled, so every size stays sharp.
void DrawPage(QPainter &p)
{
    // Half-unit coordinates centre the 1-unit lines on grid cells, so at 16 px they cover whole
    // pixels instead of straddling two. The path is a page with its top-right corner cut off.
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(9.5, 1.5);
    page.lineTo(12.5, 4.5);
    page.lineTo(12.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.setPen(QPen(Ink, 1));
    p.setBrush(Paper);
    p.drawPath(page);
    // These two lines from the cut corner draw the turned-down flap.
    p.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
}

void DrawTextLines(QPainter &p, double top, int count)
{
    p.setPen(QPen(Ink.lighter(160), 1));
    // Lines are spaced 2 units apart from `top`. Example: top 6 and count 4 give lines at y 6, 8,
    // 10 and 12, each from x 5 to 11 inside the page.
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(5, top + 2 * i), QPointF(11, top + 2 * i));
}

void DrawFolder(QPainter &p)
{
    p.setPen(QPen(Folder.darker(140), 1));
    p.setBrush(Folder);
    QPainterPath folder;
    folder.moveTo(1.5, 3.5);
    folder.lineTo(6, 3.5);
    folder.lineTo(7.5, 5);
    folder.lineTo(14.5, 5);
    folder.lineTo(14.5, 13.5);
    folder.lineTo(1.5, 13.5);
    folder.closeSubpath();
    p.drawPath(folder);
}

// The circle of radius 3.6 centred at (12, 12) spans 8.4 to 15.6, so it stays on the grid in the
// lower-right corner. The white bar alone makes a minus, and with `plus` a vertical bar makes it a
// plus.
void DrawBadge(QPainter &p, const QColor &colour, bool plus)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(12, 12), 3.6, 3.6);
    p.setPen(QPen(Qt::white, 1.4));
    p.drawLine(QPointF(10.2, 12), QPointF(13.8, 12));
    if (plus)
        p.drawLine(QPointF(12, 10.2), QPointF(12, 13.8));
}

void DrawMagnifier(QPainter &p, QPointF centre, double radius)
{
    p.setPen(QPen(Ink, 1.6));
    p.setBrush(QColor(0xdd, 0xec, 0xfa));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(Ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    // The handle runs from 0.7 to 1.6 radii out along the diagonal. Example: centre (8, 8) and
    // radius 3 give a handle from (10.1, 10.1) to (12.8, 12.8).
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7), centre + QPointF(radius * 1.6, radius * 1.6));
}

void DrawCurvedArrow(QPainter &p, bool forward, const QColor &colour)
{
    p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    // The backward arc mirrors the forward one about x = 8, with every x replaced by 16 − x; for
    // example 3 becomes 13, 10 becomes 6 and 12.5 becomes 3.5.
    if (forward) {
        arc.moveTo(3, 12);
        arc.cubicTo(3, 5, 10, 4, 12.5, 7.5);
    } else {
        arc.moveTo(13, 12);
        arc.cubicTo(13, 5, 6, 4, 3.5, 7.5);
    }
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The arrowhead is a right triangle at the arc's end, and `dir` sends its third corner back
    // across the grid. Example: forward gives (13.5, 9.5), (13.5, 4.5) and (8.5, 9.5).
    const double x = forward ? 13.5 : 2.5;
    const double dir = forward ? -1 : 1;
    p.drawPolygon(QPolygonF({QPointF(x, 9.5), QPointF(x, 4.5), QPointF(x + dir * 5, 9.5)}));
}

void DrawFloppy(QPainter &p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Accent);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 1.2, 1.2);
    p.setBrush(Paper);
    p.drawRect(QRectF(4.5, 2.5, 7, 4));
    p.setBrush(Ink.lighter(170));
    p.drawRect(QRectF(5, 9, 6, 4.5));
}

void DrawScissors(QPainter &p)
{
    p.setPen(QPen(Ink, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 12), 2.2, 2.2);
    p.drawEllipse(QPointF(11.5, 12), 2.2, 2.2);
    p.drawLine(QPointF(6, 10.5), QPointF(11.5, 2));
    p.drawLine(QPointF(10, 10.5), QPointF(4.5, 2));
}

void DrawClipboard(QPainter &p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(0xc9, 0x9a, 0x5b));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12), 1.2, 1.2);
    p.setBrush(Paper);
    p.drawRect(QRectF(4.5, 4.5, 7, 8));
    p.setBrush(Ink.lighter(150));
    p.drawRoundedRect(QRectF(5.5, 1.5, 5, 2.5), 1, 1);
}

void DrawCopy(QPainter &p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Paper.darker(108));
    p.drawRect(QRectF(2.5, 2.5, 8, 9));
    p.setBrush(Paper);
    p.drawRect(QRectF(5.5, 5.5, 8, 9));
}

void DrawExit(QPainter &p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Paper.darker(110));
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    p.setPen(QPen(Danger, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 8), QPointF(14, 8));
    p.drawLine(QPointF(11.5, 5.5), QPointF(14, 8));
    p.drawLine(QPointF(11.5, 10.5), QPointF(14, 8));
}

// Each call paints over what came before it, so the composite icons draw their base (page or
// folder) first and their badge last. The switch has no default, so a command without a case gets
// an empty drawing.
void DrawCommand(QPainter &p, Command command)
{
    switch (command) {
    case Command::SearchTips:
        DrawPage(p);
        DrawMagnifier(p, QPointF(8, 8), 3);
        break;
    case Command::NewLanguage:
        DrawFolder(p);
        DrawBadge(p, Good, true);
        break;
    case Command::NewCategory:
        DrawFolder(p);
        // A pale line across the folder body sets New Category apart from the otherwise similar
        // New Language folder.
        p.setPen(QPen(Paper, 1));
        p.drawLine(QPointF(4, 9), QPointF(9, 9));
        DrawBadge(p, Accent, true);
        break;
    case Command::NewTip:
        DrawPage(p);
        DrawBadge(p, Good, true);
        break;
    case Command::AddTipFromFile:
        DrawFolder(p);
        p.setPen(QPen(Accent, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 11.5), QPointF(8, 6.5));
        p.drawLine(QPointF(6, 8.5), QPointF(8, 6.5));
        p.drawLine(QPointF(10, 8.5), QPointF(8, 6.5));
        break;
    case Command::Rename:
        DrawPage(p);
        p.setPen(QPen(Accent, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 12), QPointF(13, 5));
        break;
    case Command::Delete:
        DrawPage(p);
        DrawBadge(p, Danger, false);
        break;
    case Command::Save:
        DrawFloppy(p);
        break;
    case Command::SaveAsRtf:
    case Command::SaveAsHtml:
        DrawPage(p);
        DrawTextLines(p, 6, 4);
        // The two Save As icons differ only in the colour of this bottom line.
        p.setPen(QPen(command == Command::SaveAsRtf ? Danger : Accent, 1.6));
        p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
        break;
    case Command::Find:
        DrawMagnifier(p, QPointF(6.5, 6.5), 4);
        break;
    case Command::Replace:
        DrawMagnifier(p, QPointF(6, 6), 3.5);
        DrawBadge(p, Accent, false);
        break;
    case Command::Undo:
        DrawCurvedArrow(p, false, Accent);
        break;
    case Command::Redo:
        DrawCurvedArrow(p, true, Accent);
        break;
    case Command::UndoAll:
        DrawPage(p);
        DrawCurvedArrow(p, false, Danger);
        break;
    case Command::DeleteSelection:
        DrawPage(p);
        // fillRect paints a band with no outline over the page, standing for selected text under
        // the badge.
        p.fillRect(QRectF(4.5, 6, 7, 3), Accent.lighter(150));
        DrawBadge(p, Danger, false);
        break;
    case Command::SelectAll:
        DrawPage(p);
        p.fillRect(QRectF(4.5, 5, 7.5, 8), Accent.lighter(150));
        DrawTextLines(p, 6, 4);
        break;
    case Command::ShowToolBar:
        p.setPen(QPen(Ink, 1));
        p.setBrush(Paper);
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.fillRect(QRectF(2, 4, 12, 3), Accent);
        break;
    case Command::ShowWelcome:
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 7), QPointF(8, 11.5));
        // With the round-capped 1.8 pen, drawPoint makes a dot above the bar, so the two read as
        // an "i".
        p.drawPoint(QPointF(8, 4.5));
        break;
    case Command::Exit:
        DrawExit(p);
        break;
    case Command::Cut:
        DrawScissors(p);
        break;
    case Command::Copy:
        DrawCopy(p);
        break;
    case Command::Paste:
        DrawClipboard(p);
        break;
    }
}

class GridIconEngine : public PaintedIconEngine
{
protected:
    // Saves the painter and sets it up to draw on the 16 × 16 grid stretched over `rect`.
    static void BeginGrid(QPainter *painter, const QRect &rect)
    {
        // This save is matched by the restore at the end of each paint, so the caller gets its
        // painter back unchanged.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // Example: a 32 × 32 rect scales by 2, so the grid point (12, 12) lands 24 px from the
        // rect's top-left corner.
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
    }
};

class DrawnIconEngine final : public GridIconEngine
{
public:
    explicit DrawnIconEngine(Command command) : m_command(command) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        BeginGrid(painter, rect);
        // Opacity dims every colour alike for a disabled button or entry, with no separate grey
        // drawing.
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        DrawCommand(*painter, m_command);
        painter->restore();
    }

    QIconEngine *clone() const override { return new DrawnIconEngine(m_command); }

private:
    Command m_command;
};

// A menu draws a checkable entry's icon in place of its tick, so the checked state carries a tick badge.
class CheckableIconEngine final : public GridIconEngine
{
public:
    explicit CheckableIconEngine(QIcon icon) : m_icon(std::move(icon)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The wrapped icon is always painted in its Off state, so only the badge shows the check.
        m_icon.paint(painter, rect, Qt::AlignCenter, mode, QIcon::Off);
        if (state != QIcon::On)
            return;
        BeginGrid(painter, rect);
        painter->setPen(QPen(Paper, 1));
        painter->setBrush(Good);
        // The Paper outline separates the badge from the icon under it. The badge spans 7.3 to
        // 15.7 on each axis, in the lower right.
        painter->drawEllipse(QPointF(11.5, 11.5), 4.2, 4.2);
        painter->setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(QPolygonF({{9.4, 11.6}, {11, 13.2}, {13.7, 10}}));
        painter->restore();
    }

    QIconEngine *clone() const override { return new CheckableIconEngine(m_icon); }

private:
    QIcon m_icon;
};

// The theme's icon, or the drawn one where the theme has none; each command is looked up once, as a lookup walks
// the theme's folders.
const QIcon &ResolvedCommandIcon(Command command)
{
    // Each command's enum value indexes one slot, so a value must stay below CommandTable.size().
    // A null icon marks a slot that has not been resolved yet.
    static std::array<QIcon, CommandTable.size()> icons;
    QIcon &icon = icons[static_cast<std::size_t>(command)];
    // The theme is asked only while the slot is empty, so each command pays for at most one theme
    // lookup once the slot is filled.
    if (icon.isNull()) {
        icon = QIcon::fromTheme(QLatin1String(InfoOf(command).IconName));
        if (icon.isNull())
            icon = DrawnCommandIcon(command);
    }
    return icon;
}

// Looks the theme up when the icon is first drawn rather than when its button or entry is made: the menus'
// entries are drawn only once a menu opens, and the start makes every surface.
class ThemeLookupIconEngine final : public QIconEngine
{
public:
    explicit ThemeLookupIconEngine(Command command) : m_command(command) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Every method forwards to the resolved icon, so whichever is called first triggers the
        // theme lookup.
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return false; } // the drawn icon stands in for a theme without one
    QIconEngine *clone() const override { return new ThemeLookupIconEngine(m_command); }

private:
    const QIcon &Icon() const { return ResolvedCommandIcon(m_command); }

    Command m_command;
};

} // namespace

QIcon CheckableCommandIcon(Command command)
{
    // The base is the deferred theme icon, so the tick draws over whatever icon the theme lookup
    // settles on.
    return QIcon(new CheckableIconEngine(CommandIcon(command)));
}

QIcon DrawnCommandIcon(Command command)
{
    return QIcon(new DrawnIconEngine(command));
}

QIcon CommandIcon(Command command)
{
    return QIcon(new ThemeLookupIconEngine(command));
}

QIcon ApplicationIcon()
{
    // The rendered pictures rather than the drawing: the 16 px one is drawn on its own pixel grid, and no
    // SVG plugin is needed to show them.
    QIcon icon;
    // Each size gets its own picture, and %1 is filled with the pixel size, so 48 picks the name
    // ending in -48.png.
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/snipvault/hicolor/snipvault-%1.png").arg(size), QSize(size, size));
    return icon;
}
