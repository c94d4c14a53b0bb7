/*
 * Connects the search panel to the rest of the window. The panel's signals drive the hit marks in
 * the editor, the count text, the search log and the stored options. Two window-wide actions give
 * F3 and Shift+F3. The scope is computed from the tree selection each time the panel asks for it.
 * The two callbacks supply the selected path and the path of the tip open as text.
 */
#include "app/widgets/SearchController.h"

#include "app/Settings.h"
#include "archive/ArchivePaths.h"
#include "localization/MessageTable.h"
#include "localization/PluralForms.h"
#include "viewer/TextSearch.h"
#include "viewer/TipSearchLog.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipSearchHits.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QAction>
#include <QKeySequence>
#include <QSettings>

SearchController::SearchController(TipSearchPanel &panel, TipEditor &editor, const Settings &settings, QSettings &store,
                                   const MessageTable &messages, const ArchivePaths &paths,
                                   std::function<QString()> selectedPath, std::function<QString()> openTextTip,
                                   QObject *parent)
    : QObject(parent), m_panel(panel), m_editor(editor), m_settings(settings), m_store(store), m_messages(messages),
      m_paths(paths), m_selectedPath(std::move(selectedPath)), m_openTextTip(std::move(openTextTip)),
      m_log(std::make_unique<TipSearchLog>()), m_hits(std::make_unique<TipSearchHits>(editor))
{
    // The scope is evaluated lazily, so it always follows the current selection rather than the
    // one at construction.
    m_panel.SetScopeSource([this] { return ScopeOfPath(m_paths.TipsFolder, m_selectedPath()); });
    // Loading before OptionsChanged is connected keeps the stored options from being written
    // straight back.
    LoadOptions();
    connect(&m_panel, &TipSearchPanel::ActiveChanged, this, &SearchController::SetActive);
    connect(&m_panel, &TipSearchPanel::OpenRequested, this, &SearchController::OpenResult);
    connect(&m_panel, &TipSearchPanel::SearchStarted, this, &SearchController::Started);
    connect(&m_panel, &TipSearchPanel::SearchFinished, this, &SearchController::Finished);
    // A stopped search shows the count found so far, with no log entry.
    connect(&m_panel, &TipSearchPanel::SearchStopped, this, &SearchController::ShowCount);
    connect(&m_panel, &TipSearchPanel::OptionsChanged, this, &SearchController::SaveOptions);
    m_forwardKey = MakeKey("SearchTipsKey", true);
    m_backKey = MakeKey("SearchBackKey", false);
}

SearchController::~SearchController() = default;

QAction *SearchController::MakeKey(const char *name, bool forward)
{
    auto *key = new QAction(this);
    key->setObjectName(QLatin1String(name));
    key->setShortcut(forward ? QKeySequence(Qt::Key_F3) : QKeySequence(Qt::SHIFT | Qt::Key_F3));
    // Once the window adds the action, the key works from any widget in the window.
    key->setShortcutContext(Qt::WindowShortcut);
    connect(key, &QAction::triggered, this, [this, forward] { SearchKey(forward); });
    return key;
}

TipSearchScope SearchController::ScopeOfPath(const QString &tipsFolder, const QString &path)
{
    if (!path.startsWith(tipsFolder))
        return {};
    // With the tips folder "/a/Tips", "/a/Tips/C++/Strings/Trim.cpp" splits into [C++, Strings,
    // Trim.cpp] and gives {C++, Strings}. A language folder alone gives {C++, ""}, and the skipped
    // empty parts absorb the leading slash.
    const QStringList parts = path.mid(tipsFolder.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A selected tip narrows the search to its category.
    return {parts.value(0), parts.value(1)};
}

void SearchController::SearchTips()
{
    emit TipsPageWanted();
    m_panel.FocusField();
}

void SearchController::SearchKey(bool forward)
{
    if (!m_editor.hasFocus() || !m_panel.IsActive()) {
        // Outside the editor, or with no results shown, Shift+F3 does nothing.
        if (forward)
            SearchTips();
        return;
    }
    // In the tip, then on to the next result; after the last result the tip's hits go round.
    if (forward ? m_hits->SelectNext() : m_hits->SelectPrevious())
        return;
    // Opens the next or previous result when one exists.
    if (m_panel.OpenNeighbour(forward ? 1 : -1))
        return;
    // With no neighbour left, the true argument wraps round the open tip's hits.
    if (forward)
        m_hits->SelectNext(true);
    else
        m_hits->SelectPrevious(true);
}

void SearchController::SetActive(bool active)
{
    // Closing the panel removes the hit marks from the editor.
    if (!active)
        m_hits->Clear();
    emit ActiveChanged(active);
}

void SearchController::OpenResult(const TipSearchResult &result)
{
    // The running search is cancelled before its result is opened.
    m_panel.Cancel();
    emit ResultChosen(result);
    // The found tip did not open when the user kept the edits of the one open.
    if (m_openTextTip() != result.Path())
        return;
    // The hits are marked only when the chosen tip really is the one open as text.
    m_hits->Mark(m_panel.Request());
    SelectHit(result);
    m_editor.setFocus(Qt::OtherFocusReason);
}

void SearchController::SelectHit(const TipSearchResult &result)
{
    // A result whose line lies outside the editor's text selects nothing.
    if (result.Line < 0 || result.Line >= m_editor.lines())
        return;
    // The search counts in UTF-16 within the line; the editor in bytes of its UTF-8 text.
    const QString line = m_editor.text(result.Line);
    const long start = long(m_editor.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, result.Line));
    const long from = start + long(Utf8Offset(line, qMin(result.Column, int(line.size()))));
    // Both ends are clamped to the line, so column 5 with length 10 on an 8-character line selects
    // from unit 5 to unit 8 before the conversion to bytes.
    const long to = start + long(Utf8Offset(line, qMin(result.Column + result.Length, int(line.size()))));
    m_hits->Select({from, to});
}

void SearchController::Started()
{
    // The count of the search before belongs to another query.
    emit CountChanged(m_messages.LookupMessage(QStringLiteral("Searching...")).toHtmlEscaped());
}

void SearchController::Finished(const TipSearchRequest &request, const TipSearchSummary &summary)
{
    // A search that ends in error leaves the count line as it is but is still logged.
    if (summary.Error.isEmpty())
        ShowCount(summary);
    if (!m_settings.CreateLOG)
        return;
    // An empty string means the entry was written; any other text describes the failure.
    const QString failure = m_log->Append(request, summary.Tips, summary.Milliseconds);
    if (!failure.isEmpty()) {
        QString text = m_messages.LookupMessage(QStringLiteral("Can't write the search log: %s"));
        // The failure replaces %s, and the result is escaped because the status line takes HTML.
        emit StatusText(text.replace(QLatin1String("%s"), failure).toHtmlEscaped());
    }
}

void SearchController::ShowCount(const TipSearchSummary &summary)
{
    // The key carries a singular and a plural form split by '|', filled with the tip count and the
    // milliseconds.
    emit CountChanged(
        CountText(m_messages, QStringLiteral("%d tip - %d ms|%d tips - %d ms"), {summary.Tips, summary.Milliseconds})
            .toHtmlEscaped());
}

void SearchController::LoadOptions()
{
    const SearchSettings stored = LoadSearchSettings(m_store);
    // InSelection is stored with the other options but is passed to the panel separately.
    m_panel.SetOptions({stored.NamesOnly, stored.WholeWords, stored.RegularExpression}, stored.InSelection);
}

void SearchController::SaveOptions()
{
    const TipSearchOptions options = m_panel.Options();
    SaveSearchSettings({options.NamesOnly, options.WholeWords, options.RegularExpression, m_panel.InSelection()},
                       m_store);
}
