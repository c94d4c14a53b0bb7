#pragma once

#include <QAccessible>
#include <QObject>

class QWidget;

// What accessibility sees of the editor. QScintilla's accessible answers every repaint with the caret's offset in
// characters, counted from the start of the text, so in a large tip each key and each scroll would cost as much
// as the caret is far from the start. While no assistive technology listens, the editor is a plain editable text
// to accessibility; when one starts to listen, the editor's accessible is made anew as QScintilla's own, which
// reads the text to it.
class EditorAccessibility final : public QObject, private QAccessible::ActivationObserver
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorAccessibility)

public:
    /// Attaches itself to `editor` (a QScintilla editor).
    explicit EditorAccessibility(QWidget &editor);
    ~EditorAccessibility() override;

private:
    void accessibilityActiveChanged(bool active) override;

    QWidget &m_editor;
};
