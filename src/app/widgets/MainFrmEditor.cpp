// The editor's comforts in the window: word wrap in the editor menu and zoom, both kept in the settings, and
// what the open text tip is in the status line.
#include "app/Settings.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/StatusLine.h"
#include "localization/MessageTable.h"
#include "viewer/TipStatus.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QSettings>
#include <QTimer>

#include <functional>

namespace {

// Calls back when a watched widget is shown or hidden: the editor and the image viewer follow the selected
// level and the kind of tip, and the status line follows them.
class ShowHideWatch final : public QObject
{
    Q_DISABLE_COPY_MOVE(ShowHideWatch)

public:
    ShowHideWatch(QObject *parent, std::function<void()> changed) : QObject(parent), m_changed(std::move(changed)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            m_changed();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

} // namespace

void TMainForm::BuildEditorComforts()
{
    const EditorSettings kept = LoadEditorSettings(m_store);
    m_editor->SetWordWrap(kept.WordWrap);
    m_editor->SetZoomLevel(kept.Zoom);

    m_wordWrapEntry = new QAction(m_surfaces->EditorMenu());
    m_wordWrapEntry->setObjectName(QStringLiteral("WordWrap1"));
    m_wordWrapEntry->setCheckable(true);
    m_wordWrapEntry->setChecked(kept.WordWrap);
    m_surfaces->EditorMenu()->addSeparator();
    m_surfaces->EditorMenu()->addAction(m_wordWrapEntry);
    connect(m_wordWrapEntry, &QAction::toggled, this, [this](bool wrap) {
        m_editor->SetWordWrap(wrap);
        SaveEditorView();
    });
    // Written at once, so that a session that ends without the window closing keeps them too.
    connect(m_editor, &TipEditor::ZoomChanged, this, &TMainForm::SaveEditorView);

    // Moving the caret fires many changes in one go; the line is written once they are done.
    m_tipStatusTimer = new QTimer(this);
    m_tipStatusTimer->setSingleShot(true);
    m_tipStatusTimer->setInterval(0);
    connect(m_tipStatusTimer, &QTimer::timeout, this, &TMainForm::ShowTipStatus);
    // The timer itself, not the window: hiding the editor while the window is being destroyed calls this too.
    const auto later = [timer = m_tipStatusTimer] { timer->start(); };
    connect(m_editor, &TipEditor::TipStatusChanged, m_tipStatusTimer, later);
    auto *watch = new ShowHideWatch(this, later);
    m_editor->installEventFilter(watch);
    m_imageViewer->installEventFilter(watch);
}

void TMainForm::ApplyEditorComfortTexts()
{
    m_wordWrapEntry->setText(m_messages.LookupMessage(QStringLiteral("Word wrap")));
    m_tipStatusTimer->start();
}

void TMainForm::SaveEditorView()
{
    SaveEditorSettings({m_wordWrapEntry->isChecked(), m_editor->ZoomLevel()}, m_store);
}

void TMainForm::ShowTipStatus()
{
    // Only a text tip has a caret and an encoding; an image lies over an emptied editor.
    const bool textTip = m_selectedLevel == 2 && !m_editor->isHidden() && m_imageViewer->isHidden();
    m_statusLine->SetTipText(textTip ? TipStatusText(m_messages, m_editor->CurrentTipStatus()) : QString());
}
