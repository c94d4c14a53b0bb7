/*
 * Shows a tip's recorded versions in a list, with the chosen one in a read-only view beside the
 * current text. ShowVersions stores the versions, decodes each one once and fills the list, then
 * selects the newest. ShowVersion runs on every change of the list's current item. It fills both
 * views and marks the lines that differ, using CompareLines. The decoded texts in m_texts share
 * their index with the list rows and with m_versions, which is how both ShowVersion and Restore
 * find a row's text.
 */
#include "history/widgets/TipHistoryWindow.h"

#include "archive/TipText.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/ChangeMarkers.h"
#include "viewer/widgets/TipEditor.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

TipEditor *ReadOnlyView(const MessageTable &messages, const char *name, QWidget *parent)
{
    auto *view = new TipEditor(messages, parent);
    view->setObjectName(QLatin1String(name));
    view->setReadOnly(true);
    // A background marker tints the whole line, so a changed line stands out without hiding its
    // text.
    view->SendScintilla(QsciScintilla::SCI_MARKERDEFINE, TipHistoryWindow::ChangedLineMarker,
                        QsciScintilla::SC_MARK_BACKGROUND);
    // The editor's own mark colour for changed lines (orange), light enough to read the text on.
    view->SendScintilla(QsciScintilla::SCI_MARKERSETBACK, TipHistoryWindow::ChangedLineMarker, QColor(255, 214, 170));
    return view;
}

// Puts a caption above a view in a box with no margins, and gives the view all the spare height.
QWidget *Titled(QLabel *caption, QWidget *view, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(view, 1);
    return box;
}

} // namespace

TipHistoryWindow::TipHistoryWindow(const MessageTable &messages, QWidget *parent)
    : QDialog(parent), m_messages(messages)
{
    setObjectName(QStringLiteral("TipHistory"));
    setWindowTitle(messages.LookupMessage(QStringLiteral("Tip History")));
    resize(1000, 640);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("LV_Versions"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({messages.LookupMessage(QStringLiteral("Date")),
                             messages.LookupMessage(QStringLiteral("Author")),
                             messages.LookupMessage(QStringLiteral("Change"))});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The list's height is capped so that most of the window goes to the two text views.
    m_list->setMaximumHeight(180);
    m_empty = new QLabel(messages.LookupMessage(QStringLiteral("This tip has no recorded versions yet.")), this);
    m_empty->setObjectName(QStringLiteral("L_NoVersions"));

    m_versionCaption = new QLabel(messages.LookupMessage(QStringLiteral("Version shown")), this);
    auto *currentCaption = new QLabel(messages.LookupMessage(QStringLiteral("Current text")), this);
    m_version = ReadOnlyView(messages, "M_Version", this);
    m_current = ReadOnlyView(messages, "M_Current", this);
    auto *views = new QSplitter(Qt::Horizontal, this);
    views->addWidget(Titled(m_versionCaption, m_version, views));
    views->addWidget(Titled(currentCaption, m_current, views));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_restore = buttons->addButton(messages.LookupMessage(QStringLiteral("Restore this version")),
                                   QDialogButtonBox::ActionRole);
    m_restore->setObjectName(QStringLiteral("B_Restore"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The row indexes m_texts, which ShowVersions fills in list order, so the restored text is the
    // decoded one being shown.
    connect(m_restore, &QPushButton::clicked, this, [this] {
        const int row = ChosenVersion();
        if (row < 0)
            return;
        emit RestoreRequested(m_texts.at(row));
        // The window closes once the restore request has been sent.
        accept();
    });
    connect(m_list, &QTreeWidget::currentItemChanged, this, &TipHistoryWindow::ShowVersion);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_empty);
    layout->addWidget(views, 1);
    layout->addWidget(buttons);
}

void TipHistoryWindow::ShowVersions(const QList<TipVersion> &versions, const QString &currentText, StylerId styler,
                                    const QByteArray &legacyCodePage)
{
    m_versions = versions;
    m_currentText = currentText;
    m_legacyCodePage = legacyCodePage;
    // The decoded texts are rebuilt from scratch, so that row i of the list always matches entry
    // i.
    m_texts.clear();
    m_list->clear();
    const QLocale locale;
    for (const TipVersion &version : versions) {
        // Each version is decoded once, here, with the same code page as the editor, instead of on
        // every selection.
        m_texts.append(DecodeTipBytes(version.Text, legacyCodePage).Text);
        auto *item = new QTreeWidgetItem(m_list);
        // Commit times are shown in the user's local time, in the locale's short format.
        item->setText(0, locale.toString(version.When.toLocalTime(), QLocale::ShortFormat));
        item->setText(1, version.Author);
        item->setText(2, version.Message);
    }
    m_empty->setVisible(versions.isEmpty());
    m_list->setVisible(!versions.isEmpty());
    for (TipEditor *view : {m_version, m_current})
        view->SetStyler(styler);
    m_current->setText(currentText);
    m_version->clear();
    // Selecting the newest row triggers ShowVersion through currentItemChanged. The direct call
    // after it also covers an empty list, where no row is selected, and leaves Restore disabled.
    if (!versions.isEmpty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    ShowVersion();
}

int TipHistoryWindow::ChosenVersion() const
{
    // A row's index is its position in m_versions and m_texts.
    return m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
}

void TipHistoryWindow::ShowVersion()
{
    const int row = ChosenVersion();
    // Restore is enabled only while a version is chosen.
    m_restore->setEnabled(row >= 0);
    if (row < 0)
        return;
    const TipVersion &version = m_versions.at(row);
    // The path is escaped because a QLabel may read the text as rich text.
    m_versionCaption->setText(version.Path.toHtmlEscaped());
    m_version->setText(m_texts.at(row));
    m_current->setText(m_currentText);
    // The editor holds a tip's last line without its line end; that alone is no change to show.
    const auto lines = [](const QString &text) { return (text.endsWith(u'\n') ? text : text + u'\n').toUtf8(); };
    const ChangedLines changed = CompareLines(lines(m_texts.at(row)), lines(m_currentText));
    m_version->Markers().Clear();
    m_current->Markers().Clear();
    MarkLines(*m_version, changed.Older);
    MarkLines(*m_current, changed.Newer);
}

void TipHistoryWindow::MarkLines(TipEditor &view, const QList<int> &lines)
{
    // Markers from the previously chosen version are removed first; the line numbers are 0-based,
    // as Scintilla numbers lines.
    view.SendScintilla(QsciScintilla::SCI_MARKERDELETEALL, ChangedLineMarker);
    for (const int line : lines)
        view.SendScintilla(QsciScintilla::SCI_MARKERADD, line, ChangedLineMarker);
}
