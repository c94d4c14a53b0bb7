#pragma once

#include "viewer/TextSearch.h"

#include <QDialog>

class MessageTable;
class Prompts;
class QCheckBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TipEditor;

// The modeless Find Text and Replace Text dialogs over the editor, with our own Unicode-aware search. A
// search that finds nothing shows its not-found message as an information box through the prompts; a search
// that goes on from the other end of the text, and Replace All's count, are told in a status message. The
// dialog moves off each match it selects and keeps the keyboard focus, so that Enter finds the next one.
class FindReplaceDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindReplaceDialog)

public:
    enum class Mode
    {
        Find,    // objectName "FindDialog"
        Replace, // objectName "ReplaceDialog"
    };

    FindReplaceDialog(Mode mode, TipEditor &editor, Prompts &prompts, const MessageTable &messages,
                      QWidget *parent = nullptr);

    /// Find Text... / Replace Text...: a selection in the editor becomes the search text (the replacement
    /// stays), the dialog opens at the editor's top-left corner (the screen's when that lies off the
    /// desktop), and the editor's selection is cleared.
    void Open();

    QString SearchText() const;
    void SetSearchText(const QString &text);
    QString ReplacementText() const;
    void SetReplacementText(const QString &text);
    SearchOptions Options() const;
    void SetOptions(const SearchOptions &options);

    /// The buttons' work; each returns whether anything was found (Replace All: how many were replaced).
    bool FindNext();
    bool ReplaceOne();
    int ReplaceAll();

signals:
    /// A text for the status line; empty clears what an earlier search said there.
    void StatusMessage(const QString &text);

private:
    void BuildLayout();
    QLayout *BuildFields();
    QLayout *BuildOptions();
    QLayout *BuildButtons();
    void NotFound();
    void MoveOffSelection();

    Mode m_mode;
    TipEditor &m_editor;
    Prompts &m_prompts;
    const MessageTable &m_messages;
    QLineEdit *m_find = nullptr;
    QLineEdit *m_replace = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_wholeWord = nullptr;
    QRadioButton *m_up = nullptr;
    QRadioButton *m_down = nullptr;
    QPushButton *m_findNext = nullptr;
};
