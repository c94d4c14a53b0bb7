/*
 * Supplies the dialogs' shared style sheet and font. In the sheet, each plain button rule is
 * paired with an accent variant, which is chosen by the object name "B_Ok" or by the dynamic
 * property "accent".
 */
#include "controls/widgets/DialogLook.h"

#include <QApplication>

QString DialogLook::StyleSheet()
{
    // Between rules of equal specificity the later one wins. The accent rules therefore follow the
    // plain QPushButton rules, and the disabled rule repeats the accent selectors so that it also
    // overrides their colours. A property selector is evaluated when the style is applied, so
    // changing "accent" on a live button needs the style reapplied.
    return QStringLiteral(R"(
QLabel { color: #22344F; }
QLineEdit, QComboBox {
    border: 1px solid #9FB1CC; border-radius: 3px; padding: 0 4px;
    background: #FFFFFF; color: #1B2738;
    selection-background-color: #2F64BA; selection-color: #FFFFFF;
}
QLineEdit:focus, QComboBox:focus { border-color: #2F64BA; }
QLineEdit:read-only { background: palette(tool-tip-base); color: palette(tool-tip-text); }
QLineEdit:disabled { background: #EDF1F6; color: #5B6B82; }
QComboBox { combobox-popup: 0; }
QComboBox::drop-down { border: none; width: 18px; }
QComboBox QAbstractItemView {
    border: 1px solid #9FB1CC; background: #FFFFFF; outline: 0;
    selection-background-color: #2F64BA; selection-color: #FFFFFF;
}
QPushButton {
    border: 1px solid #9AAECB; border-radius: 5px; padding: 4px 16px; color: #22344F;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #E3EAF4);
}
QPushButton:hover {
    border-color: #6F93CC;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #EDF3FB);
}
QPushButton:focus { border-color: #2F64BA; }
QPushButton:pressed { background: #D5E0F0; }
QPushButton#B_Ok, QPushButton[accent="true"] {
    color: #FFFFFF; border-color: #27559F;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5B92E5, stop:1 #3568C0);
}
QPushButton#B_Ok:hover, QPushButton[accent="true"]:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6A9DEB, stop:1 #3D72CB);
}
QPushButton#B_Ok:focus, QPushButton[accent="true"]:focus { border-color: #173D7A; }
QPushButton#B_Ok:pressed, QPushButton[accent="true"]:pressed { background: #2F5EAE; }
QPushButton:disabled, QPushButton#B_Ok:disabled, QPushButton[accent="true"]:disabled {
    color: #8D9AAD; border-color: #C6D0DE; background: #EEF2F7;
}
)");
}

QFont DialogLook::Font(int pixelSize, bool bold)
{
    // Starting from the application font keeps its family and other settings. The style hint only
    // guides the fallback when that family is missing, and setting a pixel size replaces any point
    // size.
    QFont font = QApplication::font();
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
