#pragma once

#include "viewer/TipSearch.h"

#include <QElapsedTimer>
#include <QWidget>

#include <functional>
#include <limits>

class MessageTable;
class QAction;
class QIcon;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QTimer;
class TipSearchResultList;
class TipSearchResultModel;

// The search field above the tree, its options menu, and the list of the tips it finds. Typing searches at
// once; while the field holds a query the list takes the tree's place.
class TipSearchPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipSearchPanel)

public:
    explicit TipSearchPanel(const MessageTable &messages, QWidget *parent = nullptr);
    ~TipSearchPanel() override;

    /// The archive searched from the next search on (ending with "/").
    void SetTipsFolder(const QString &folder) { m_tipsFolder = folder; }
    /// The language and category selected in the tree, for "only in the selected language or category"; asked
    /// when the field becomes non-empty.
    void SetScopeSource(std::function<TipSearchScope()> source) { m_scopeSource = std::move(source); }
    /// The code page of tips that are not Unicode, from the next search on.
    void SetLegacyCodePage(const QByteArray &codePage) { m_legacyCodePage = codePage; }

    TipSearchOptions Options() const;
    bool InSelection() const;
    void SetOptions(const TipSearchOptions &options, bool inSelection);

    QString Query() const;
    bool IsActive() const { return !Query().isEmpty(); }
    /// The keyboard focus in the field, the previous query selected.
    void FocusField();
    /// Stops the running search; the results found so far stay.
    void Cancel();
    /// Runs the query again from the start (the archive or a tip changed).
    void Refresh();
    /// The query, options and scope of the last search started.
    const TipSearchRequest &Request() const { return m_request; }
    /// Opens the result `step` rows from the current one; false when there is none.
    bool OpenNeighbour(int step);
    void ApplyTexts();
    /// The picture of the button in the field that opens the options menu.
    void SetOptionsIcon(const QIcon &icon);

    QLineEdit *Field() const { return m_field; }
    QListView *ResultList() const;
    QLabel *ErrorLabel() const { return m_error; }

signals:
    /// The field has become non-empty (the list replaces the tree) or empty (the tree comes back).
    void ActiveChanged(bool active);
    /// Esc emptied the field: the tree takes the keyboard focus back.
    void Closed();
    void OpenRequested(const TipSearchResult &result);
    /// Ctrl+Enter in the field or the list: the current result (else the first) is to be copied.
    void CopyRequested(const TipSearchResult &result);
    /// A search began: what the window says of the one before no longer holds.
    void SearchStarted(const TipSearchRequest &request);
    void SearchFinished(const TipSearchRequest &request, const TipSearchSummary &summary);
    /// A running search was stopped (a result opened, an archive command): what the list shows is all it found.
    void SearchStopped(const TipSearchSummary &shown);
    void OptionsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildOptionsMenu();
    /// Below the field; the button in the field and Alt+Down open it.
    void ShowOptionsMenu();
    void Run();
    void Found(int search, const QList<TipSearchResult> &results);
    /// Takes up to `most` of the results waiting into the list; the rest come at the next turn.
    void MergePending(qsizetype most = std::numeric_limits<qsizetype>::max());
    void Done(int search, const TipSearchSummary &summary);
    void OpenCurrent();
    void CopyCurrent();
    void OpenRow(int row);

    const MessageTable &m_messages;
    TipSearch *m_engine = nullptr;
    QLineEdit *m_field = nullptr;
    QAction *m_optionsButton = nullptr;
    QMenu *m_optionsMenu = nullptr;
    QAction *m_namesOnly = nullptr;
    QAction *m_wholeWords = nullptr;
    QAction *m_regularExpression = nullptr;
    QAction *m_inSelection = nullptr;
    QLabel *m_error = nullptr;
    TipSearchResultList *m_list = nullptr;
    TipSearchResultModel *m_model = nullptr;
    // Results that came while the list was still taking the ones before: the list lays itself out and paints
    // once per merge, so a search with many hits merges a few times a second rather than for every batch.
    QList<TipSearchResult> m_pending;
    QTimer *m_mergeTimer = nullptr;
    QString m_tipsFolder;
    QByteArray m_legacyCodePage = DefaultLegacyCodePage;
    std::function<TipSearchScope()> m_scopeSource;
    TipSearchRequest m_request;
    TipSearchScope m_selectedScope;
    // The current result before a refresh: it becomes current again when the new search finds it.
    TipSearchResult m_refreshed;
    int m_search = 0;
    bool m_active = false;
    bool m_running = false;
    QElapsedTimer m_clock; // since the running search began
    // Enter came before the first result: the best one opens when the search is done.
    bool m_openBestWhenDone = false;
};
