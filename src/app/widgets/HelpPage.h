#pragma once

#include <QWidget>

class MessageTable;
class QListWidget;

/// The HELP page: two lists of HTML-subset lines, the notes on managing the archive by hand above and the
/// shortcut keys below.
class THelpPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(THelpPage)

public:
    explicit THelpPage(const MessageTable &messages, QWidget *parent = nullptr);

    /// The keys that move between the menus, the tree and the editor follow the second list.
    void SetLines(const QStringList &first, const QStringList &second);

private:
    const MessageTable &m_messages;
    QListWidget *m_first;
    QListWidget *m_second;
};
