/*
 * Builds a modeless Find or Replace dialog over a tip editor and runs its buttons through
 * EditorSearch. The layout puts the fields and options beside a column of buttons; the searching
 * buttons are enabled only while the search text is not empty. Find Next selects the next match,
 * reports a wrap through StatusMessage and moves the dialog off the selection. Replace replaces a
 * matching selection and then finds again. Replace All runs inside the editor's RunEdit and
 * reports how many matches it replaced. A search that finds nothing shows an information task
 * dialog through the prompts.
 */
#include "viewer/widgets/FindReplaceDialog.h"

#include "controls/widgets/DialogLook.h"
#include "dialogs/Prompts.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/EditorSearch.h"
#include "viewer/widgets/TipEditor.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

namespace {

QPushButton *MakeButton(const char *name, const char *text, QWidget *parent)
{
    auto *button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // These buttons do not become the default when they take focus, so Enter stays with Find Next,
    // the one default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

FindReplaceDialog::FindReplaceDialog(Mode mode, TipEditor &editor, Prompts &prompts, const MessageTable &messages,
                                     QWidget *parent)
    : QDialog(parent), m_mode(mode), m_editor(editor), m_prompts(prompts), m_messages(messages)
{
    const bool replace = mode == Mode::Replace;
    setObjectName(replace ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    // The dialog is modeless, so the editor stays usable between searches.
    setModal(false);
    setStyleSheet(DialogLook::StyleSheet());
    BuildLayout();
}

void FindReplaceDialog::BuildLayout()
{
    auto *left = new QVBoxLayout;
    left->addLayout(BuildFields());
    left->addLayout(BuildOptions());
    left->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(BuildButtons());
}

QLayout *FindReplaceDialog::BuildFields()
{
    auto *fields = new QFormLayout;
    const auto addField = [this, fields](const char *name, const char *labelName, const char *label) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(260);
        // The label's mnemonic moves focus to its buddy field.
        auto *caption = new QLabel(QString::fromLatin1(label), this);
        caption->setObjectName(QString::fromLatin1(labelName));
        caption->setBuddy(edit);
        fields->addRow(caption, edit);
        return edit;
    };
    m_find = addField("E_Find", "L_Find", "Fi&nd what:");
    if (m_mode == Mode::Replace)
        m_replace = addField("E_Replace", "L_Replace", "Re&place with:");
    return fields;
}

QLayout *FindReplaceDialog::BuildOptions()
{
    m_matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    m_matchCase->setObjectName(QStringLiteral("CB_MatchCase"));
    m_wholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    m_wholeWord->setObjectName(QStringLiteral("CB_WholeWord"));
    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    direction->setObjectName(QStringLiteral("GB_Direction"));
    m_up = new QRadioButton(QStringLiteral("&Up"), direction);
    m_up->setObjectName(QStringLiteral("RB_Up"));
    m_down = new QRadioButton(QStringLiteral("&Down"), direction);
    m_down->setObjectName(QStringLiteral("RB_Down"));
    // Down is the starting direction; Options reads a backward search from Up alone.
    m_down->setChecked(true);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);
    auto *checks = new QVBoxLayout;
    checks->addWidget(m_matchCase);
    checks->addWidget(m_wholeWord);
    auto *options = new QHBoxLayout;
    options->addLayout(checks);
    options->addWidget(direction);
    return options;
}

QLayout *FindReplaceDialog::BuildButtons()
{
    auto *buttons = new QVBoxLayout;
    QList<QPushButton *> searching;
    m_findNext = MakeButton("B_FindNext", "&Find Next", this);
    m_findNext->setProperty("accent", true);
    m_findNext->setDefault(true);
    connect(m_findNext, &QPushButton::clicked, this, &FindReplaceDialog::FindNext);
    searching << m_findNext;
    if (m_mode == Mode::Replace) {
        QPushButton *replaceOne = MakeButton("B_Replace", "&Replace", this);
        QPushButton *replaceAll = MakeButton("B_ReplaceAll", "Replace &All", this);
        connect(replaceOne, &QPushButton::clicked, this, &FindReplaceDialog::ReplaceOne);
        connect(replaceAll, &QPushButton::clicked, this, &FindReplaceDialog::ReplaceAll);
        searching << replaceOne << replaceAll;
    }
    for (QPushButton *button : searching)
        buttons->addWidget(button);
    QPushButton *cancel = MakeButton("B_Cancel", "Cancel", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    buttons->addStretch();

    // The captured list holds only the searching buttons, so Cancel stays enabled with an empty
    // search text.
    const auto enableSearching = [this, searching] {
        for (QPushButton *button : searching)
            button->setEnabled(!m_find->text().isEmpty());
    };
    connect(m_find, &QLineEdit::textChanged, this, enableSearching);
    // Running it once makes the buttons start disabled for the empty field.
    enableSearching();
    return buttons;
}

void FindReplaceDialog::Open()
{
    // The selection becomes the search text before it is cleared below.
    if (m_editor.hasSelectedText())
        SetSearchText(m_editor.selectedText());
    QPoint corner = m_editor.mapToGlobal(QPoint(0, 0));
    const QScreen *screen = m_editor.screen();
    // An editor origin outside the screens' virtual area would put the dialog out of view, so the
    // top-left of that area is used instead.
    if (screen && !screen->virtualGeometry().contains(corner))
        corner = screen->virtualGeometry().topLeft();
    move(corner);
    int line = 0;
    int index = 0;
    m_editor.getCursorPosition(&line, &index);
    m_editor.setCursorPosition(line, index); // clears the selection, the caret stays
    show();
    raise();
    activateWindow();
    m_find->setFocus();
    // The whole field is selected so that typing replaces the previous search text.
    m_find->selectAll();
}

QString FindReplaceDialog::SearchText() const
{
    return m_find->text();
}

void FindReplaceDialog::SetSearchText(const QString &text)
{
    m_find->setText(text);
}

QString FindReplaceDialog::ReplacementText() const
{
    return m_replace ? m_replace->text() : QString();
}

void FindReplaceDialog::SetReplacementText(const QString &text)
{
    if (m_replace)
        m_replace->setText(text);
}

SearchOptions FindReplaceDialog::Options() const
{
    return {m_matchCase->isChecked(), m_wholeWord->isChecked(), m_up->isChecked()};
}

void FindReplaceDialog::SetOptions(const SearchOptions &options)
{
    m_matchCase->setChecked(options.MatchCase);
    m_wholeWord->setChecked(options.WholeWord);
    (options.Backward ? m_up : m_down)->setChecked(true);
}

bool FindReplaceDialog::FindNext()
{
    // An empty search text returns early, without a search and without a dialog.
    if (SearchText().isEmpty())
        return false;
    const EditorSearch::FindResult result = EditorSearch::FindNext(m_editor, SearchText(), Options());
    // No match anywhere, even after wrapping, shows the not-found dialog and returns false.
    if (result == EditorSearch::FindResult::NotFound) {
        NotFound();
        return false;
    }
    QString status;
    if (result == EditorSearch::FindResult::Wrapped) {
        // The message names the end the search passed: the beginning for a backward search, the
        // end for a forward one.
        status = m_messages.LookupMessage(
            Options().Backward ? QStringLiteral("Reached the beginning of the tip: the search went on from the end.")
                               : QStringLiteral("Reached the end of the tip: the search went on from the beginning."));
    }
    emit StatusMessage(status);
    // The dialog is moved only after the match is selected, because the rectangle is that of the
    // new selection.
    MoveOffSelection();
    return true;
}

bool FindReplaceDialog::ReplaceOne()
{
    if (SearchText().isEmpty())
        return false;
    // The result is not needed: whether or not the selection matched, the next match is selected,
    // and a selection that did not match is simply passed over.
    EditorSearch::ReplaceSelection(m_editor, SearchText(), ReplacementText(), Options());
    return FindNext();
}

int FindReplaceDialog::ReplaceAll()
{
    if (SearchText().isEmpty())
        return 0;
    int count = 0;
    m_editor.RunEdit(
        [this, &count] { count = EditorSearch::ReplaceAll(m_editor, SearchText(), ReplacementText(), Options()); });
    if (count == 0) {
        NotFound();
        return 0;
    }
    // The looked-up format holds %d, which becomes the count, e.g. "Occurrences replaced: 3".
    QString status = m_messages.LookupMessage(QStringLiteral("Occurrences replaced: %d"));
    emit StatusMessage(status.replace(QLatin1String("%d"), QString::number(count)));
    return count;
}

void FindReplaceDialog::NotFound()
{
    // Find and Replace look up different messages for the same outcome.
    const char *english =
        m_mode == Mode::Find ? "Finished searching the document. The search item was not found." : "Text not found";
    // The looked-up text is a format with the search text as its one argument; the English texts omit it.
    QString text = m_messages.LookupMessage(QString::fromLatin1(english));
    text.replace(QLatin1String("%s"), SearchText());
    TaskDialogRequest request;
    request.Icon = TaskDialogIcon::Information;
    request.Title = windowTitle();
    request.Instruction = m_messages.LookupMessage(QStringLiteral("Information"));
    request.Content = text;
    request.Buttons = {m_messages.LookupMessage(QStringLiteral("OK"))};
    request.EscapeAnswer = 100;
    m_prompts.ShowTaskDialog(request);
}

void FindReplaceDialog::MoveOffSelection()
{
    const QRect selection = EditorSearch::SelectionRect(m_editor);
    const QScreen *screen = m_editor.screen();
    // A selection that is out of view gives an empty rectangle, so the dialog stays where it is.
    if (!isVisible() || selection.isEmpty() || !screen)
        return;
    constexpr int Gap = 8;
    move(PlaceOffSelection(frameGeometry(), selection, screen->availableGeometry(), Gap));
}
