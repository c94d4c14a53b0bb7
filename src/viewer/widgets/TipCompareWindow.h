#pragma once

#include <QDialog>

class MessageTable;
class QPlainTextEdit;

// The two versions of a tip side by side, the file's and the editor's, with the block where they differ
// marked and scrolled into view. Not modal: the user may keep it open while editing.
class TipCompareWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipCompareWindow)

public:
    explicit TipCompareWindow(const MessageTable &messages, QWidget *parent = nullptr);

    /// Shows `onDisk` and `inEditor` (the tip's name in the title) and brings the window up.
    void ShowTexts(const QString &tipName, const QString &onDisk, const QString &inEditor);

private:
    const MessageTable &m_messages;
    QPlainTextEdit *m_disk = nullptr;
    QPlainTextEdit *m_editor = nullptr;
};
