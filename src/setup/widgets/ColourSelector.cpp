/*
 * Builds a colour drop-down whose items each carry a small rounded swatch painted only when shown,
 * and tracks which entry and colour are chosen. The constructor adds one item per entry from
 * ColourSelectorColours(kind) and starts on Auto. SetStoredColour maps a stored setting back to an
 * entry without raising signals. EntryActivated handles the user's picks: Custom asks m_dialog
 * (the system colour dialog unless replaced), and a cancelled dialog puts the previous entry back.
 * The Custom item's swatch is repainted whenever Custom holds a new colour.
 */
#include "setup/widgets/ColourSelector.h"

#include "controls/widgets/PaintedIconEngine.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

// Painted when shown: a selector holds a swatch for each of its colours, and few are ever looked at.
class SwatchEngine final : public PaintedIconEngine
{
public:
    explicit SwatchEngine(Rgb colour) : m_colour(colour) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // The swatch is drawn in a 14 by 14 unit space scaled to the icon rect, so a 28 by 28 rect
        // doubles every coordinate; the half-unit inset keeps the one-unit border inside the rect.
        painter->scale(rect.width() / 14.0, rect.height() / 14.0);
        painter->setPen(QColor(0, 0, 0, 90));
        painter->setBrush(QColor(m_colour));
        painter->drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 2.5, 2.5);
        painter->restore();
    }

    // QIcon copies its engine through clone, so the copy must carry the same colour.
    QIconEngine *clone() const override { return new SwatchEngine(m_colour); }

private:
    Rgb m_colour;
};

QIcon Swatch(Rgb colour)
{
    return QIcon(new SwatchEngine(colour));
}

std::optional<Rgb> SystemColourDialog(Rgb initial, QWidget *parent)
{
    const QColor chosen = QColorDialog::getColor(QColor(initial), parent);
    if (!chosen.isValid())
        return std::nullopt;
    // Drops the alpha byte and keeps 0xRRGGBB, e.g. opaque red 0xFFFF0000 becomes 0xFF0000.
    return Rgb(chosen.rgb() & 0xFFFFFF);
}

} // namespace

TColorSelector::TColorSelector(ColourSelectorKind kind, QWidget *parent)
    : QComboBox(parent), m_kind(kind), m_dialog(SystemColourDialog)
{
    setMaxVisibleItems(16);
    setIconSize(QSize(14, 14));
    const auto colours = ColourSelectorColours(kind);
    for (int entry = 0; entry < ColourSelectorEntryCount; ++entry) {
        const Rgb colour = colours[std::size_t(entry)];
        addItem(Swatch(colour), ColourSelectorEntryName(entry, colour));
    }
    SetStoredColour(StoredColourOfEntry(kind, AutoColourEntry, colours[AutoColourEntry]));
    connect(this, &QComboBox::activated, this, &TColorSelector::EntryActivated);
}

void TColorSelector::SetStoredColour(int stored)
{
    m_colour = FromStoredColour(stored);
    m_entry = ColourSelectorEntryOfStored(m_kind, stored);
    // A stored value that maps to Custom shows its own colour in the Custom swatch.
    if (m_entry == CustomColourEntry)
        SetCustomColour(m_colour);
    // Blocked so that listeners of the combo box's index signals see no change the program makes.
    const QSignalBlocker blocker(this);
    setCurrentIndex(m_entry);
}

void TColorSelector::EntryActivated(int entry)
{
    if (entry == CustomColourEntry) {
        const std::optional<Rgb> chosen = m_dialog(m_colour, this);
        // On cancel m_colour and m_entry stay as they were, the shown entry returns to m_entry,
        // and ColourChosen is not raised.
        if (!chosen) {
            const QSignalBlocker blocker(this);
            setCurrentIndex(m_entry);
            return;
        }
        // Masked again because a replaced dialog may hand back alpha bits.
        m_colour = *chosen & 0xFFFFFF;
        SetCustomColour(m_colour);
    } else {
        // Every fixed entry, Auto included, takes its colour from the palette at its own index.
        m_colour = ColourSelectorColours(m_kind)[std::size_t(entry)];
    }
    m_entry = entry;
    emit ColourChosen(StoredColour());
}

void TColorSelector::SetCustomColour(Rgb colour)
{
    setItemIcon(CustomColourEntry, Swatch(colour));
}
