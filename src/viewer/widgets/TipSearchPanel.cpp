/*
 * Wires a search field, an options menu and a result list to a TipSearch engine, so that each edit
 * of the query and each toggle of an option restarts the search. Run clears the list and starts a
 * new search, keeping the number Start returns in m_search; Found and Done ignore calls carrying
 * any other number, so batches of an earlier search never reach the list. Found queues batches in
 * m_pending, and MergePending moves them into the model in slices driven by a single-shot timer.
 * Key presses in the field and the list pass through eventFilter, which opens, copies, closes or
 * moves the focus between them.
 */
#include "viewer/widgets/TipSearchPanel.h"

#include "localization/MessageTable.h"
#include "viewer/widgets/TipSearchResults.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

// How often a list that already shows results takes in the ones found since (milliseconds), and how many it
// takes at once: more wait for the next turn of the event loop, so that keys and painting come in between.
constexpr int MergeInterval = 50;
constexpr qsizetype MaxMerge = 2048;

} // namespace

TipSearchPanel::TipSearchPanel(const MessageTable &messages, QWidget *parent)
    : QWidget(parent), m_messages(messages), m_engine(new TipSearch(this)), m_field(new QLineEdit(this)),
      m_error(new QLabel(this)), m_list(new TipSearchResultList(this)), m_model(new TipSearchResultModel(this)),
      m_mergeTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("SearchPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_field->setObjectName(QStringLiteral("E_SearchTips"));
    m_field->setClearButtonEnabled(true);
    // The filter lets eventFilter see Enter, Esc, Up and Down before the field acts on them.
    m_field->installEventFilter(this);
    layout->addWidget(m_field);
    // Needs m_field to exist, as the options button is added into the field; ApplyTexts further
    // down needs the actions made here.
    BuildOptionsMenu();

    m_error->setObjectName(QStringLiteral("HT_SearchError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #C00000"));
    m_error->hide();
    layout->addWidget(m_error);

    m_list->setObjectName(QStringLiteral("SearchResults"));
    m_list->setModel(m_model);
    m_list->setFont(
        QFont(QStringList{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")}, 9));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);
    // The delegate keeps a reference to this model and clears its cached layouts whenever the
    // model is reset.
    m_list->setItemDelegate(new TipSearchResultDelegate(*m_model, m_list));
    m_list->installEventFilter(this);
    m_list->hide();
    layout->addWidget(m_list, 1);
    // Maximum while inactive so the panel shrinks to the field; Run switches to Expanding while a
    // query is present.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    // Clearing the field also lands here: Run then sees an empty query and cancels instead of
    // searching.
    connect(m_field, &QLineEdit::textChanged, this, &TipSearchPanel::Run);
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex &index) { emit OpenRequested(m_model->Result(index.row())); });
    m_mergeTimer->setSingleShot(true);
    // Only the timer's merges are capped at MaxMerge; Cancel and Done flush the whole queue.
    connect(m_mergeTimer, &QTimer::timeout, this, [this] { MergePending(MaxMerge); });
    connect(m_engine, &TipSearch::ResultsFound, this, &TipSearchPanel::Found);
    connect(m_engine, &TipSearch::Finished, this, &TipSearchPanel::Done);
    ApplyTexts();
}

TipSearchPanel::~TipSearchPanel()
{
    m_engine->Cancel();
}

QListView *TipSearchPanel::ResultList() const
{
    return m_list;
}

void TipSearchPanel::BuildOptionsMenu()
{
    m_optionsMenu = new QMenu(this);
    QMenu *menu = m_optionsMenu;
    menu->setObjectName(QStringLiteral("SearchOptionsMenu"));
    // Toggling any option emits OptionsChanged and reruns the current query with the new setting.
    const auto addCheck = [this, menu](const char *name) {
        QAction *entry = menu->addAction(QString());
        entry->setObjectName(QLatin1String(name));
        entry->setCheckable(true);
        connect(entry, &QAction::toggled, this, [this] {
            emit OptionsChanged();
            Run();
        });
        return entry;
    };
    m_namesOnly = addCheck("SearchNamesOnly1");
    m_wholeWords = addCheck("SearchWholeWords1");
    m_regularExpression = addCheck("SearchRegularExpression1");
    menu->addSeparator();
    m_inSelection = addCheck("SearchInSelection1");

    // QIcon::fromTheme gives a null icon when the theme lacks one; SetOptionsIcon can replace it.
    m_optionsButton = m_field->addAction(QIcon::fromTheme(QStringLiteral("system-search")), QLineEdit::LeadingPosition);
    m_optionsButton->setObjectName(QStringLiteral("SearchOptions1"));
    connect(m_optionsButton, &QAction::triggered, this, &TipSearchPanel::ShowOptionsMenu);
}

void TipSearchPanel::ShowOptionsMenu()
{
    // Opens at the field's bottom-left corner, mapped to screen coordinates.
    m_optionsMenu->popup(m_field->mapToGlobal(QPoint(0, m_field->height())));
}

void TipSearchPanel::ApplyTexts()
{
    // Messages are looked up by their English text.
    const auto text = [this](const char *english) { return m_messages.LookupMessage(QLatin1String(english)); };
    m_field->setPlaceholderText(text("Search tips: names and contents (F3)"));
    m_optionsButton->setToolTip(text("Search options"));
    m_namesOnly->setText(text("Names only"));
    m_wholeWords->setText(text("Whole words"));
    m_regularExpression->setText(text("Regular expression"));
    m_inSelection->setText(text("Only in the selected language or category"));
}

void TipSearchPanel::SetOptionsIcon(const QIcon &icon)
{
    m_optionsButton->setIcon(icon);
}

TipSearchOptions TipSearchPanel::Options() const
{
    return {m_namesOnly->isChecked(), m_wholeWords->isChecked(), m_regularExpression->isChecked()};
}

bool TipSearchPanel::InSelection() const
{
    return m_inSelection->isChecked();
}

void TipSearchPanel::SetOptions(const TipSearchOptions &options, bool inSelection)
{
    // The blocker covers the panel's own signals only: the actions still emit toggled, so each
    // change reruns the search, but OptionsChanged, and any signal Run emits meanwhile, stay
    // silent.
    const QSignalBlocker blocker(this); // setting stored options is no change to store
    m_namesOnly->setChecked(options.NamesOnly);
    m_wholeWords->setChecked(options.WholeWords);
    m_regularExpression->setChecked(options.RegularExpression);
    m_inSelection->setChecked(inSelection);
}

QString TipSearchPanel::Query() const
{
    // Trimmed, so a query of spaces only counts as empty and leaves the panel inactive.
    return m_field->text().trimmed();
}

void TipSearchPanel::FocusField()
{
    m_field->setFocus(Qt::ShortcutFocusReason);
    // With the old query selected, typing replaces it.
    m_field->selectAll();
}

void TipSearchPanel::Cancel()
{
    m_engine->Cancel();
    // No cap: every queued result goes into the list, so it shows all that was found before
    // stopping.
    MergePending();
    m_openBestWhenDone = false;
    // std::exchange makes SearchStopped fire once and only when a search was running; the summary
    // carries the row count and elapsed milliseconds, the rest defaulted.
    if (std::exchange(m_running, false))
        emit SearchStopped({int(m_model->rowCount()), m_clock.elapsed(), {}});
}

void TipSearchPanel::Refresh()
{
    if (!IsActive())
        return;
    // The result the user is at stays current once it is found again.
    const QModelIndex current = m_list->currentIndex();
    // Copied by value, because Run clears the model that holds the result.
    const TipSearchResult refreshed = current.isValid() ? m_model->Result(current.row()) : TipSearchResult();
    Run();
    // Set after Run, which resets m_refreshed; MergePending then watches the new batches for this
    // result.
    m_refreshed = refreshed;
}

void TipSearchPanel::Run()
{
    // Everything left from the previous search is dropped before deciding whether to search again.
    m_pending.clear();
    m_mergeTimer->stop();
    m_model->Clear();
    m_refreshed = TipSearchResult();
    m_list->SetEmptyText(QString());
    m_error->hide();
    m_openBestWhenDone = false;
    const bool active = IsActive();
    m_list->setVisible(active);
    setSizePolicy(QSizePolicy::Preferred, active ? QSizePolicy::Expanding : QSizePolicy::Maximum);
    if (!active) {
        Cancel();
    } else {
        // The selection when the search began: opening results moves the tree's selection on.
        if (!m_active && m_scopeSource)
            m_selectedScope = m_scopeSource();
        // Without "in selection" the request carries a default scope.
        m_request = {Query(), Options(), InSelection() ? m_selectedScope : TipSearchScope{}, m_legacyCodePage};
        // The engine's number for this search; Found and Done compare against it.
        m_search = m_engine->Start(m_tipsFolder, m_request);
        m_running = true;
        m_clock.start();
        m_list->SetEmptyText(m_messages.LookupMessage(QStringLiteral("Searching...")));
    }
    // ActiveChanged fires only when the field switches between empty and non-empty.
    if (active != m_active) {
        m_active = active;
        emit ActiveChanged(active);
    }
    if (active)
        emit SearchStarted(m_request);
}

void TipSearchPanel::Found(int search, const QList<TipSearchResult> &results)
{
    // A batch from a search that Run has since replaced.
    if (search != m_search)
        return;
    m_pending.append(results);
    // The first results show at once; later ones wait for the next merge.
    if (m_model->rowCount() == 0)
        MergePending(MaxMerge);
    else if (!m_mergeTimer->isActive())
        m_mergeTimer->start(MergeInterval);
}

void TipSearchPanel::MergePending(qsizetype most)
{
    // Stopped first, so a direct flush from Cancel or Done also takes the timer's pending work.
    m_mergeTimer->stop();
    if (m_pending.isEmpty())
        return;
    QList<TipSearchResult> results;
    // With most = 2048 and 5000 queued, 2048 go in now, 2952 stay, and a zero-delay timer takes
    // the next 2048 on the following turn of the event loop, then the last 904.
    if (m_pending.size() <= most) {
        results = std::exchange(m_pending, {});
    } else {
        results = m_pending.first(most);
        m_pending.remove(0, most);
        m_mergeTimer->start(0);
    }
    // The view keeps the current row on its result as rows come in above it.
    m_model->Merge(results);
    // Nothing to restore, or the user already has a current row that must not be moved.
    if (m_refreshed.FileName.isEmpty() || m_list->currentIndex().isValid())
        return;
    for (const TipSearchResult &result : results) {
        // Matched by folder and file name; the row comes from RowOf, since Merge places a batch by
        // rank rather than in its order.
        if (result.Folder == m_refreshed.Folder && result.FileName == m_refreshed.FileName) {
            m_list->setCurrentIndex(m_model->index(m_model->RowOf(result)));
            // Cleared once restored, so later batches leave the current row alone.
            m_refreshed = TipSearchResult();
            break;
        }
    }
}

void TipSearchPanel::Done(int search, const TipSearchSummary &summary)
{
    if (search != m_search)
        return;
    MergePending();
    m_running = false;
    // Enter came before any result: the best one is known only once every tip has been searched.
    if (std::exchange(m_openBestWhenDone, false) && m_model->rowCount() > 0)
        OpenRow(0);
    if (!summary.Error.isEmpty()) {
        // The placeholder is replaced by hand, as the message uses "%s" rather than a QString
        // argument.
        QString text = m_messages.LookupMessage(QStringLiteral("Bad regular expression: %s"));
        m_error->setText(text.replace(QLatin1String("%s"), summary.Error));
        m_error->show();
    }
    // "No tips found" shows only without an error, which the label above reports instead.
    const bool nothingFound = summary.Error.isEmpty() && m_model->rowCount() == 0;
    m_list->SetEmptyText(nothingFound ? m_messages.LookupMessage(QStringLiteral("No tips found")) : QString());
    emit SearchFinished(m_request, summary);
}

void TipSearchPanel::OpenCurrent()
{
    const QModelIndex current = m_list->currentIndex();
    if (current.isValid())
        OpenRow(current.row());
    else if (m_model->rowCount() > 0)
        OpenRow(0);
    else if (m_running)
        m_openBestWhenDone = true;
}

void TipSearchPanel::CopyCurrent()
{
    const QModelIndex current = m_list->currentIndex();
    // Without a current row the first is taken; the bound check covers an empty list.
    const int row = current.isValid() ? current.row() : 0;
    if (row < m_model->rowCount())
        emit CopyRequested(m_model->Result(row));
}

void TipSearchPanel::OpenRow(int row)
{
    m_list->setCurrentIndex(m_model->index(row));
    emit OpenRequested(m_model->Result(row));
}

bool TipSearchPanel::OpenNeighbour(int step)
{
    const QModelIndex current = m_list->currentIndex();
    // No current row counts as -1, so step 1 opens row 0 while step -1 returns false.
    const int row = (current.isValid() ? current.row() : -1) + step;
    if (row < 0 || row >= m_model->rowCount())
        return false;
    OpenRow(row);
    return true;
}

bool TipSearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the field and the list are handled here.
    if (event->type() != QEvent::KeyPress || (watched != m_field && watched != m_list))
        return QWidget::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Escape:
        // Clearing the field runs Run with an empty query, which cancels and emits
        // ActiveChanged(false) before Closed.
        m_field->clear();
        emit Closed();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (static_cast<QKeyEvent *>(event)->modifiers() & Qt::ControlModifier)
            CopyCurrent();
        else
            OpenCurrent();
        return true;
    case Qt::Key_Up:
        // Up on the first row, or with no current row (row -1), returns the focus to the field.
        if (watched == m_list && m_list->currentIndex().row() <= 0) {
            m_field->setFocus(Qt::OtherFocusReason);
            return true;
        }
        break;
    case Qt::Key_Down:
        // Exactly Alt, with no other modifier, opens the menu.
        if (watched == m_field && static_cast<QKeyEvent *>(event)->modifiers() == Qt::AltModifier) {
            ShowOptionsMenu();
            return true;
        }
        // Down from the field enters the list, making the first row current if none is.
        if (watched == m_field && m_model->rowCount() > 0) {
            m_list->setFocus(Qt::OtherFocusReason);
            if (!m_list->currentIndex().isValid())
                m_list->setCurrentIndex(m_model->index(0));
            return true;
        }
        break;
    default:
        break;
    }
    // Every other key goes on to the watched widget as usual.
    return QWidget::eventFilter(watched, event);
}
