// The window's wiring of the archive's history: the setup page's options, the status line and the tree a sync
// changed.
#include "app/Settings.h"
#include "app/widgets/HistoryController.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/OpenTipPane.h"
#include "app/widgets/SetupBinding.h"
#include "app/widgets/StatusLine.h"
#include "app/widgets/TipsTreePane.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "setup/widgets/SetupPage.h"
#include "viewer/widgets/TipEditor.h"

void TMainForm::ConnectHistory()
{
    m_historyController = new HistoryController(
        m_paths, m_settings, m_store, m_messages, *m_prompts, *m_surfaces, *m_statusLine, *m_editor,
        [this] { return m_openTip->ShowsTextOf(m_openTip->Path()) ? m_openTip->Path() : QString(); }, this);
    SetupValues values = m_setup->Values();
    values.KeepHistory = m_historyController->CurrentSettings().Keep;
    values.HistoryRemote = m_historyController->CurrentSettings().Remote;
    m_setup->SetValues(values);

    // The history's own options as they are edited; a change of archive folder after the whole page is read.
    const auto applyOptions = [this] {
        m_historyController->ApplyOptions(m_setup->Values().KeepHistory, m_setup->Values().HistoryRemote);
    };
    connect(m_setup, &TSetupPage::HistoryChanged, m_historyController, applyOptions);
    connect(m_setupBinding, &SetupBinding::SettingsChanged, m_historyController, applyOptions);
    connect(m_historyController, &HistoryController::HistoryReport, m_setup, &TSetupPage::SetHistoryReport);
    connect(m_historyController, &HistoryController::StatusText, this,
            [this](const QString &text) { m_statusLine->SetPanelText(1, text); });
    connect(m_historyController, &HistoryController::SyncChangedFiles, m_treePane, [this] { m_treePane->Rebuild(); });
    m_historyController->ApplySettings(m_historyController->CurrentSettings());
}
