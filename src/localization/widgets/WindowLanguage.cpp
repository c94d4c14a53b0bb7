/*
 * Pushes texts from the current language file into a window's object tree. ApplyComponentLine
 * resolves each line's path one name at a time, using a case-insensitive search among descendants.
 * SetComponentProperty then routes the line's property to the caption, hint, text or combo-item
 * setter. Each setter tries control kinds in a fixed order and reports false when none fits.
 * CopyHint rejoins tool and status tips with "|", so that SetHint splits them again.
 */
#include "localization/widgets/WindowLanguage.h"

#include "controls/widgets/HtmlLabel.h"
#include "controls/widgets/Shader.h"
#include "localization/LanguageFile.h"
#include "localization/LanguageState.h"
#include "localization/MessageTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {

bool IsProperty(const QString &property, QLatin1String name)
{
    return property.compare(name, Qt::CaseInsensitive) == 0;
}

// A custom control's own caption property, so that it can route the text through its own rendering.
QMetaProperty CaptionProperty(const QObject *component)
{
    // Finds the first writable QString property named "caption" in any letter case, inherited
    // properties included; gives an invalid property when there is none.
    const QMetaObject *meta = component->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (IsProperty(QLatin1String(property.name()), QLatin1String("caption")) &&
            property.metaType() == QMetaType::fromType<QString>() && property.isWritable())
            return property;
    }
    return {};
}

// The page control that shows `page` as one of its tabs.
QTabWidget *TabWidgetOf(const QWidget *page)
{
    // A tab widget keeps its pages in an inner stacked widget, so the tab widget is the page's
    // grandparent; indexOf confirms the page really is one of its tabs.
    const auto *stack = qobject_cast<const QStackedWidget *>(page->parentWidget());
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

bool SetCaption(QObject *component, const QString &value)
{
    // A control's own caption property wins over every built-in kind below.
    if (const QMetaProperty property = CaptionProperty(component); property.isValid())
        return property.write(component, value);
    if (auto *action = qobject_cast<QAction *>(component)) {
        action->setText(value);
        return true;
    }
    auto *widget = qobject_cast<QWidget *>(component);
    if (!widget)
        return false;
    // The first matching kind wins; tab text and window title are reached only for widgets of none
    // of the text-bearing kinds.
    if (auto *html = qobject_cast<THtmlLabel *>(widget))
        html->SetHtmlText(value);
    else if (auto *shader = qobject_cast<TShader *>(widget))
        shader->SetCaption(value);
    else if (auto *menu = qobject_cast<QMenu *>(widget))
        menu->setTitle(value);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        group->setTitle(value);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(value);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(value);
    else if (QTabWidget *tabs = TabWidgetOf(widget))
        tabs->setTabText(tabs->indexOf(widget), value);
    else if (widget->isWindow())
        widget->setWindowTitle(value);
    else
        return false;
    return true;
}

bool SetHint(QObject *component, const QString &hint)
{
    // Only the first bar splits the hint: "Save|Saves the file" gives tip "Save" and status "Saves
    // the file", and "a|b|c" gives "a" and "b|c".
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    const QString shortHint = bar < 0 ? hint : hint.left(bar);
    const QString longHint = bar < 0 ? hint : hint.mid(bar + 1);
    if (auto *action = qobject_cast<QAction *>(component)) {
        action->setToolTip(shortHint);
        action->setStatusTip(longHint);
        return true;
    }
    if (auto *widget = qobject_cast<QWidget *>(component)) {
        widget->setToolTip(shortHint);
        widget->setStatusTip(longHint);
        return true;
    }
    return false;
}

bool SetText(QObject *component, const QString &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(component))
        edit->setText(value);
    else if (auto *combo = qobject_cast<QComboBox *>(component))
        combo->setCurrentText(value);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(component))
        plain->setPlainText(value);
    else if (auto *rich = qobject_cast<QTextEdit *>(component))
        rich->setPlainText(value);
    else
        return false;
    return true;
}

bool SetComboItem(QObject *component, int index, const QString &value)
{
    auto *combo = qobject_cast<QComboBox *>(component);
    // An index at or past the item count changes nothing and reports false.
    if (!combo || index >= combo->count())
        return false;
    combo->setItemText(index, value);
    return true;
}

} // namespace

QObject *FindComponent(const QObject *owner, const QString &name)
{
    if (!owner || name.isEmpty())
        return nullptr;
    // The search covers all descendants, not just direct children. When two share a name, only the
    // first that findChildren returns is reachable, so a longer path through a named parent is
    // needed to tell them apart.
    const QList<QObject *> descendants = owner->findChildren<QObject *>();
    for (QObject *candidate : descendants) {
        if (candidate->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return nullptr;
}

bool SetComponentProperty(QObject *component, const QString &property, const QString &value)
{
    if (!component)
        return false;
    // Property names compare without regard to case, so "Caption" and "CAPTION" both reach
    // SetCaption.
    if (IsProperty(property, QLatin1String("caption")))
        return SetCaption(component, value);
    if (IsProperty(property, QLatin1String("hint")))
        return SetHint(component, value);
    if (IsProperty(property, QLatin1String("text")))
        return SetText(component, value);
    // Any property that DecimalNumber reads as a number addresses a combo-box item.
    if (const std::optional<int> item = DecimalNumber(property))
        return SetComboItem(component, *item, value);
    return false;
}

QString ComponentCaption(const QObject *component)
{
    if (!component)
        return {};
    if (const QMetaProperty property = CaptionProperty(component); property.isValid())
        return property.read(component).toString();
    if (const auto *action = qobject_cast<const QAction *>(component))
        return action->text();
    const auto *widget = qobject_cast<const QWidget *>(component);
    if (!widget)
        return {};
    if (const auto *html = qobject_cast<const THtmlLabel *>(widget))
        return html->HtmlText();
    if (const auto *shader = qobject_cast<const TShader *>(widget))
        return shader->Caption();
    if (const auto *menu = qobject_cast<const QMenu *>(widget))
        return menu->title();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const QTabWidget *tabs = TabWidgetOf(widget))
        return tabs->tabText(tabs->indexOf(widget));
    return widget->isWindow() ? widget->windowTitle() : QString();
}

void CopyHint(const QObject *from, QObject *to)
{
    // Example: tip "Save" and status "Saves the file" rejoin as "Save|Saves the file", which
    // SetHint splits back into the same pair. A source that is neither an action nor a widget
    // changes nothing.
    if (const auto *action = qobject_cast<const QAction *>(from))
        SetHint(to, action->toolTip() + QLatin1Char('|') + action->statusTip());
    else if (const auto *widget = qobject_cast<const QWidget *>(from))
        SetHint(to, widget->toolTip() + QLatin1Char('|') + widget->statusTip());
}

bool ApplyComponentLine(QObject *window, const ComponentLine &line)
{
    // With an empty path the property is set on the window itself; otherwise each segment searches
    // below the previous match.
    QObject *component = window;
    for (const QString &name : line.Path) {
        component = FindComponent(component, name);
        if (!component)
            return false;
    }
    return SetComponentProperty(component, line.Property, line.Value);
}

bool ApplyLanguageToMainWindow(QWidget *mainWindow, LanguageState &state, MessageTable &messages)
{
    QStringList lines;
    if (!LoadLanguageLines(state.CurrentLanguageFile(), lines))
        return false;
    // Messages and the charset are taken before component lines. A line whose path or property
    // does not fit is skipped without changing the result.
    ApplyMessageLines(lines, messages);
    // Without a character-set line the previous charset stays.
    if (const std::optional<int> charset = LanguageCharset(lines))
        state.CurrentCharset = *charset;
    for (const ComponentLine &line : MainWindowComponentLines(lines)) {
        if (line.Window.compare(mainWindow->objectName(), Qt::CaseInsensitive) == 0)
            ApplyComponentLine(mainWindow, line);
    }
    return true;
}

bool ApplyLanguageToWindow(QWidget *window, const LanguageState &state)
{
    QStringList lines;
    // An unnamed window returns false before the file is read, since no line could address it.
    if (window->objectName().isEmpty() || !LoadLanguageLines(state.CurrentLanguageFile(), lines))
        return false;
    // Each line's failure is ignored; the result only reports whether the file could be read.
    for (const ComponentLine &line : WindowComponentLines(lines, window->objectName()))
        ApplyComponentLine(window, line);
    return true;
}
