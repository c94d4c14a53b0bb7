#pragma once

#include <QString>

class MessageTable;
class QObject;
class QWidget;
struct ComponentLine;
struct LanguageState;

/// The first descendant of `owner` whose objectName equals `name` without regard to case; null when there
/// is none or `name` is empty (unnamed objects are never addressed).
QObject *FindComponent(const QObject *owner, const QString &name);

/// Sets one text property, named without regard to case, and nothing else:
/// - "caption": the text of a label (the HTML-subset text of a THtmlLabel), button, check box or action, the
///   caption of a gradient panel, the title of a menu or group box, the tab text of a tab page, the title of
///   a window. A component of another kind may offer a QString property named "caption"; it is used first.
/// - "hint": the tool tip gets the part before the first "|", the status tip the part after it (each the
///   whole hint when it holds no "|").
/// - "text": the text of an edit or the edit text of a combo box.
/// - an item number n (digits only): item n, counted from 0, of a combo box, when the list has it.
/// Returns false, changing nothing, for any other property or a component without it.
bool SetComponentProperty(QObject *component, const QString &property, const QString &value);

/// The caption that SetComponentProperty(component, "caption", ...) sets; empty for other components.
QString ComponentCaption(const QObject *component);

/// Copies the tool tip and status tip that a "hint" line gave `from` to `to`.
void CopyHint(const QObject *from, QObject *to);

/// Walks the line's component path down from `window` and sets its property; the line's window name is not
/// checked here. Returns false when a component is missing or the property cannot be set.
bool ApplyComponentLine(QObject *window, const ComponentLine &line);

/// Reads the current language file: its message lines go to `messages`, its character-set line (when it
/// has one) to `state.CurrentCharset`, and the lines for "MainForm" whose first segment names
/// `mainWindow` (without regard to case) to the main window's components. Returns false, changing nothing,
/// when the file is missing or unreadable.
bool ApplyLanguageToMainWindow(QWidget *mainWindow, LanguageState &state, MessageTable &messages);

/// Applies to another window (LangForm, AboutForm, DialogForm: its objectName) the lines that begin with its
/// name. Returns false, changing nothing, when the current language file is missing or unreadable.
bool ApplyLanguageToWindow(QWidget *window, const LanguageState &state);
