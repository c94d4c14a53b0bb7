#pragma once

#include <QWidget>

class QListWidget;

/// The HELP page: two lists of HTML-subset lines, the notes on managing the archive by hand above and the
/// shortcut keys below.
class THelpPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(THelpPage)

public:
    explicit THelpPage(QWidget *parent = nullptr);

    void SetLines(const QStringList &first, const QStringList &second);

private:
    QListWidget *m_first;
    QListWidget *m_second;
};
