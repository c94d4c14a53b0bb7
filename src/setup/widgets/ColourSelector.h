#pragma once

#include "setup/ColourPalettes.h"

#include <QComboBox>

#include <functional>
#include <optional>

/// Asks the user for a colour, starting from `initial`; nothing when cancelled.
using ColourDialog = std::function<std::optional<Rgb>(Rgb initial, QWidget *parent)>;

/// A colour drop-down of 42 entries: "Auto", the fixed palette and "Custom", which asks the colour dialog.
class TColorSelector final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TColorSelector)

public:
    explicit TColorSelector(ColourSelectorKind kind, QWidget *parent = nullptr);

    Rgb Colour() const { return m_colour; }
    /// The choice as the settings store it (StoredColourOfEntry): Auto and black apart in the text selector.
    int StoredColour() const { return StoredColourOfEntry(m_kind, m_entry, m_colour); }
    /// Shows the entry of a stored value (ColourSelectorEntryOfStored), or Custom holding it; raises no signal.
    void SetStoredColour(int stored);

    /// Replaces the system's colour dialog (tests script it).
    void SetColourDialog(ColourDialog dialog) { m_dialog = std::move(dialog); }

signals:
    /// The user chose an entry, or a colour in the dialog of Custom: its stored value (StoredColour). A cancelled
    /// dialog raises nothing.
    void ColourChosen(int stored);

private:
    void EntryActivated(int entry);
    void SetCustomColour(Rgb colour);

    ColourSelectorKind m_kind;
    Rgb m_colour = 0;
    int m_entry = AutoColourEntry;
    ColourDialog m_dialog;
};
