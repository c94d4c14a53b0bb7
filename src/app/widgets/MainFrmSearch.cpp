// Searching the archive: the search field above the tree, its results, and opening a result at its first hit.
#include "app/Settings.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/OpenTipPane.h"
#include "app/widgets/StatusLine.h"
#include "app/widgets/TipsTreePane.h"
#include "archive/ArchivePaths.h"
#include "archive/TipsTreeModel.h"
#include "localization/MessageTable.h"
#include "localization/PluralForms.h"
#include "viewer/TextSearch.h"
#include "viewer/TipSearchLog.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipSearchHits.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QAction>
#include <QTabWidget>
#include <QTreeView>

void TMainForm::ConnectSearch()
{
    m_searchLog = std::make_unique<TipSearchLog>();
    m_searchHits = std::make_unique<TipSearchHits>(*m_editor);
    m_searchPanel->SetScopeSource([this] { return SelectedSearchScope(); });
    const SearchSettings stored = LoadSearchSettings(m_store);
    m_searchPanel->SetOptions({stored.NamesOnly, stored.WholeWords, stored.RegularExpression}, stored.InSelection);
    // The options button shows the Search Tips picture of the skin in force.
    QAction *button = m_surfaces->ToolButton(Command::SearchTips);
    m_searchPanel->SetOptionsIcon(button->icon());
    connect(button, &QAction::changed, m_searchPanel,
            [this, button] { m_searchPanel->SetOptionsIcon(button->icon()); });
    connect(m_searchPanel, &TipSearchPanel::ActiveChanged, this, &TMainForm::SearchActiveChanged);
    connect(m_searchPanel, &TipSearchPanel::Closed, this, [this] { m_tree->setFocus(Qt::OtherFocusReason); });
    connect(m_searchPanel, &TipSearchPanel::OpenRequested, this, &TMainForm::OpenSearchResult);
    connect(m_searchPanel, &TipSearchPanel::SearchStarted, this, &TMainForm::SearchStarted);
    connect(m_searchPanel, &TipSearchPanel::SearchFinished, this, &TMainForm::SearchFinished);
    connect(m_searchPanel, &TipSearchPanel::SearchStopped, this, &TMainForm::ShowSearchCount);
    connect(m_searchPanel, &TipSearchPanel::OptionsChanged, this, &TMainForm::SaveSearchOptions);

    // F3 reaches the search field from anywhere in the window, as the help page says.
    const auto addKey = [this](const char *name, const QKeySequence &sequence, bool forward) {
        auto *key = new QAction(this);
        key->setObjectName(QLatin1String(name));
        key->setShortcut(sequence);
        key->setShortcutContext(Qt::WindowShortcut);
        connect(key, &QAction::triggered, this, [this, forward] { SearchKey(forward); });
        addAction(key);
    };
    addKey("SearchTipsKey", QKeySequence(Qt::Key_F3), true);
    addKey("SearchBackKey", QKeySequence(Qt::SHIFT | Qt::Key_F3), false);
}

void TMainForm::SearchKey(bool forward)
{
    if (!m_editor->hasFocus() || !m_searchPanel->IsActive()) {
        if (forward)
            SearchTips1Click();
        return;
    }
    // In the tip, then on to the next result; after the last result the tip's hits go round.
    if (forward ? m_searchHits->SelectNext() : m_searchHits->SelectPrevious())
        return;
    if (m_searchPanel->OpenNeighbour(forward ? 1 : -1))
        return;
    if (forward)
        m_searchHits->SelectNext(true);
    else
        m_searchHits->SelectPrevious(true);
}

void TMainForm::SearchTips1Click()
{
    if (m_pages->currentWidget() != m_tipsPage)
        m_pages->setCurrentWidget(m_tipsPage);
    m_searchPanel->FocusField();
}

TipSearchScope TMainForm::SelectedSearchScope() const
{
    const QString path = m_model->data(m_tree->currentIndex(), TipsTreeModel::PathRole).toString();
    if (!path.startsWith(m_paths.TipsFolder))
        return {};
    const QStringList parts = path.mid(m_paths.TipsFolder.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A selected tip narrows the search to its category.
    return {parts.value(0), parts.value(1)};
}

void TMainForm::SearchActiveChanged(bool active)
{
    m_tree->setVisible(!active);
    if (active)
        return;
    m_searchHits->Clear();
    m_statusLine->SetPanelText(0, TreeStatusText(m_messages, m_model->LanguageCount(), m_model->TipCount()));
}

void TMainForm::OpenSearchResult(const TipSearchResult &result)
{
    m_searchPanel->Cancel();
    QModelIndex found = m_model->IndexOfPath(result.Path(), Qt::CaseSensitive);
    if (!found.isValid()) {
        // The tip came after the tree was built.
        m_treePane->Rebuild();
        found = m_model->IndexOfPath(result.Path(), Qt::CaseSensitive);
        if (!found.isValid())
            return;
    }
    m_treePane->Choose(result.Path());
    // The found tip did not open when the user kept the edits of the one open.
    if (!m_openTip->ShowsTextOf(result.Path()))
        return;
    m_searchHits->Mark(m_searchPanel->Request());
    SelectSearchHit(result);
    m_editor->setFocus(Qt::OtherFocusReason);
}

void TMainForm::SelectSearchHit(const TipSearchResult &result)
{
    if (result.Line < 0 || result.Line >= m_editor->lines())
        return;
    // The search counts in UTF-16 within the line; the editor in bytes of its UTF-8 text.
    const QString line = m_editor->text(result.Line);
    const long start = long(m_editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, result.Line));
    const long from = start + long(Utf8Offset(line, qMin(result.Column, int(line.size()))));
    const long to = start + long(Utf8Offset(line, qMin(result.Column + result.Length, int(line.size()))));
    m_searchHits->Select({from, to});
}

void TMainForm::SearchStarted()
{
    // The count of the search before belongs to another query.
    m_statusLine->SetPanelText(0, m_messages.LookupMessage(QStringLiteral("Searching...")).toHtmlEscaped());
}

void TMainForm::SearchFinished(const TipSearchRequest &request, const TipSearchSummary &summary)
{
    if (summary.Error.isEmpty())
        ShowSearchCount(summary);
    if (!m_settings.CreateLOG)
        return;
    const QString failure = m_searchLog->Append(request, summary.Tips, summary.Milliseconds);
    if (!failure.isEmpty()) {
        QString text = m_messages.LookupMessage(QStringLiteral("Can't write the search log: %s"));
        m_statusLine->SetPanelText(1, text.replace(QLatin1String("%s"), failure).toHtmlEscaped());
    }
}

void TMainForm::ShowSearchCount(const TipSearchSummary &summary)
{
    const QString text =
        CountText(m_messages, QStringLiteral("%d tip - %d ms|%d tips - %d ms"), {summary.Tips, summary.Milliseconds});
    m_statusLine->SetPanelText(0, text.toHtmlEscaped());
}

void TMainForm::SaveSearchOptions()
{
    const TipSearchOptions options = m_searchPanel->Options();
    SaveSearchSettings({options.NamesOnly, options.WholeWords, options.RegularExpression, m_searchPanel->InSelection()},
                       m_store);
}
