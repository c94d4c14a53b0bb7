#include "app/widgets/HelpPage.h"

#include "controls/widgets/HtmlItemDelegate.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace {

QListWidget *NewHelpList(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFrameShape(QFrame::NoFrame);
    // Rows are plain HTML captions; the tree's selection styling is not wanted here.
    list->setItemDelegate(new HtmlItemDelegate(list));
    return list;
}

void FillHelpList(QListWidget *list, const QStringList &lines)
{
    list->clear();
    list->addItems(lines);
}

} // namespace

THelpPage::THelpPage(QWidget *parent)
    : QWidget(parent), m_first(NewHelpList("HT_ListBox1", this)), m_second(NewHelpList("HT_ListBox2", this))
{
    setObjectName(QStringLiteral("ATS_Help"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(m_first, 3);
    layout->addWidget(m_second, 2);
}

void THelpPage::SetLines(const QStringList &first, const QStringList &second)
{
    FillHelpList(m_first, first);
    FillHelpList(m_second, second);
}
