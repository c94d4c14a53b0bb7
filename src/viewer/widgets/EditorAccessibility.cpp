#include "viewer/widgets/EditorAccessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <mutex>

namespace {

// Asked for every class of an object, the most derived first; QScintilla's factory answers for QsciScintillaBase,
// so an answer for the editor's own class comes before it.
QAccessibleInterface *PlainEditorAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType() || QAccessible::isActive() ||
        className != QLatin1String(object->metaObject()->className()) ||
        !object->findChild<EditorAccessibility *>(QString(), Qt::FindDirectChildrenOnly))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

} // namespace

EditorAccessibility::EditorAccessibility(QWidget &editor) : QObject(&editor), m_editor(editor)
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(PlainEditorAccessible); });
    QAccessible::installActivationObserver(this);
}

EditorAccessibility::~EditorAccessibility()
{
    QAccessible::removeActivationObserver(this);
}

void EditorAccessibility::accessibilityActiveChanged(bool active)
{
    if (!active)
        return;
    // The plain accessible made while nobody listened gives way; the next question makes QScintilla's.
    if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&m_editor);
        accessible && !accessible->textInterface())
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(accessible));
}
