/*
 * Fills the HELP page's two borderless, unselectable lists with HTML-subset lines drawn by
 * HtmlItemDelegate. The first list shows the caller's lines as given; the second shows the
 * caller's lines followed by fixed editor keys and then navigation keys, whose descriptions are
 * looked up in the message table on each SetLines call. The page keeps a reference to the message
 * table, so that table must outlive it.
 */
#include "app/widgets/HelpPage.h"

#include "controls/widgets/HtmlItemDelegate.h"
#include "localization/MessageTable.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace {

QListWidget *NewHelpList(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    // No selection and no focus: the lists are text to read, and keyboard focus passes over them.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFrameShape(QFrame::NoFrame);
    // Rows are plain HTML captions; the tree's selection styling is not wanted here.
    list->setItemDelegate(new HtmlItemDelegate(list));
    return list;
}

void FillHelpList(QListWidget *list, const QStringList &lines)
{
    // Clearing first lets SetLines be called again without rows piling up.
    list->clear();
    list->addItems(lines);
}

using KeyLine = std::pair<const char *, const char *>;

// In the look of the shortcut list above them: the key in bold, what it does below.
QStringList KeyLines(const MessageTable &messages, std::initializer_list<KeyLine> keys)
{
    QStringList lines;
    // Each key gives two rows: an empty spacer, then the key in bold above its translated
    // description. For {"F10", "Open the main menu"} the second row is the key F10 in the first
    // FONT element, a line break, and the looked-up text in the second. Both parts are
    // HTML-escaped, so a < or & in a key or translation shows as itself instead of breaking the
    // markup.
    for (const auto &[key, text] : keys)
        lines << QString()
              << QStringLiteral(R"(<FONT color="#804040" size="8"><B>%1</B></FONT><br>)"
                                R"(<FONT color="#206040" size="8">%2</FONT>)")
                     .arg(QString::fromLatin1(key).toHtmlEscaped(),
                          messages.LookupMessage(QLatin1String(text)).toHtmlEscaped());
    return lines;
}

// The keys of the editor's comforts; Enter keeps the indentation of the line before without a key of its own.
QStringList EditorKeyLines(const MessageTable &messages)
{
    // The English descriptions double as message-table keys; changing one changes which entry is
    // looked up.
    return KeyLines(messages, {
                                  {"Ctrl D", "Duplicate the line or the selection"},
                                  {"Ctrl /", "Comment or uncomment the lines"},
                                  {"Tab / Shift Tab", "Indent / unindent the selected lines"},
                                  {"Ctrl + / Ctrl - / Ctrl 0", "Zoom in / out / back to normal (also Ctrl and the "
                                                               "mouse wheel)"},
                              });
}

QStringList NavigationKeyLines(const MessageTable &messages)
{
    return KeyLines(messages,
                    {
                        {"F10", "Open the main menu"},
                        {"Shift F10", "Open the menu of the tree or of the editor"},
                        {"F6 / Ctrl Shift T", "Move between the tree and the editor or the list of a category's tips"},
                        {"Esc", "Empty the search field and go back to the tree"},
                        {"F3 / Shift F3", "In a tip found: the next / previous hit of the search"},
                    });
}

} // namespace

THelpPage::THelpPage(const MessageTable &messages, QWidget *parent)
    : QWidget(parent), m_messages(messages), m_first(NewHelpList("HT_ListBox1", this)),
      m_second(NewHelpList("HT_ListBox2", this))
{
    setObjectName(QStringLiteral("ATS_Help"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    // Stretch 3 against 2: the notes take three fifths of the height, the keys two fifths.
    layout->addWidget(m_first, 3);
    layout->addWidget(m_second, 2);
}

void THelpPage::SetLines(const QStringList &first, const QStringList &second)
{
    FillHelpList(m_first, first);
    // The caller's lines come first, then the editor keys, then the navigation keys.
    FillHelpList(m_second, second + EditorKeyLines(m_messages) + NavigationKeyLines(m_messages));
}
