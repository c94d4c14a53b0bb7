#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class MessageTable;
class QAction;
class QSettings;
class TipEditor;
class TipSearchHits;
class TipSearchLog;
class TipSearchPanel;
struct ArchivePaths;
struct Settings;
struct TipSearchRequest;
struct TipSearchResult;
struct TipSearchScope;
struct TipSearchSummary;

// The search of the archive behind the search panel: its hits in the open tip, F3 and Shift+F3, the scope taken
// from the tree's selection, the search log and the options kept between runs.
class SearchController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchController)

public:
    /// `selectedPath`: the path of the tree's selected entry (empty for none); `openTextTip`: the path of the tip
    /// open as text in the editor, empty while a category, an image or nothing is shown.
    SearchController(TipSearchPanel &panel, TipEditor &editor, const Settings &settings, QSettings &store,
                     const MessageTable &messages, const ArchivePaths &paths, std::function<QString()> selectedPath,
                     std::function<QString()> openTextTip, QObject *parent = nullptr);
    ~SearchController() override;

    /// F3 and Shift+F3, for the window to add: they reach the search from anywhere in it.
    QAction *ForwardKey() const { return m_forwardKey; }
    QAction *BackKey() const { return m_backKey; }

    /// The scope a search narrowed to the selection takes: "C++/Strings/Trim.cpp" under the tips folder gives
    /// language "C++" and category "Strings"; a path outside the tips folder gives no scope.
    static TipSearchScope ScopeOfPath(const QString &tipsFolder, const QString &path);

public slots:
    /// The Search Tips command: the tips page and the search field.
    void SearchTips();
    /// F3 and Shift+F3: in the editor, on to the next or previous hit while results are shown; else F3 searches.
    void SearchKey(bool forward);

signals:
    void TipsPageWanted();
    /// The search panel took the tree's place, or gave it back.
    void ActiveChanged(bool active);
    /// The window opens the result's tip before this returns (a direct connection); when the tip is then open as
    /// text, the search marks its hits and selects the result's.
    void ResultChosen(const TipSearchResult &result);
    /// The count of the search, or that one runs: the status line's first panel (HTML subset).
    void CountChanged(const QString &text);
    /// A problem of the search log, for the status line's hint panel (HTML subset).
    void StatusText(const QString &text);

private:
    void LoadOptions();
    void SaveOptions();
    void SetActive(bool active);
    void OpenResult(const TipSearchResult &result);
    void SelectHit(const TipSearchResult &result);
    void Started();
    void Finished(const TipSearchRequest &request, const TipSearchSummary &summary);
    void ShowCount(const TipSearchSummary &summary);
    QAction *MakeKey(const char *name, bool forward);

    TipSearchPanel &m_panel;
    TipEditor &m_editor;
    const Settings &m_settings;
    QSettings &m_store;
    const MessageTable &m_messages;
    const ArchivePaths &m_paths;
    std::function<QString()> m_selectedPath;
    std::function<QString()> m_openTextTip;
    std::unique_ptr<TipSearchLog> m_log;
    std::unique_ptr<TipSearchHits> m_hits;
    QAction *m_forwardKey = nullptr;
    QAction *m_backKey = nullptr;
};
