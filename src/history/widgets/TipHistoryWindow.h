#pragma once

#include "history/TipVersions.h"
#include "viewer/Stylers.h"

#include <QDialog>

class MessageTable;
class QLabel;
class QPushButton;
class QTreeWidget;
class TipEditor;

// Tip History: the open tip's recorded versions; the one chosen is shown read-only and coloured beside the
// current text, the lines that differ marked in both, and can be put back into the editor.
class TipHistoryWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipHistoryWindow)

public:
    explicit TipHistoryWindow(const MessageTable &messages, QWidget *parent = nullptr);

    /// `versions` newest first; `currentText` is the editor's text; both views are coloured by `styler`.
    void ShowVersions(const QList<TipVersion> &versions, const QString &currentText, StylerId styler,
                      const QByteArray &legacyCodePage);

    /// The version chosen in the list (-1: none).
    int ChosenVersion() const;

    /// The marker number that marks a changed line in both views.
    static constexpr int ChangedLineMarker = 20;

signals:
    /// "Restore this version": the text to put into the editor as one edit the user can undo.
    void RestoreRequested(const QString &text);

private:
    void ShowVersion();
    static void MarkLines(TipEditor &view, const QList<int> &lines);

    const MessageTable &m_messages;
    QList<TipVersion> m_versions;
    QList<QString> m_texts; // each version decoded as the editor would read it
    QString m_currentText;
    QByteArray m_legacyCodePage;
    QTreeWidget *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QLabel *m_versionCaption = nullptr;
    TipEditor *m_version = nullptr;
    TipEditor *m_current = nullptr;
    QPushButton *m_restore = nullptr;
};
