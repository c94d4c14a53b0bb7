#pragma once

#include "dialogs/NameDialogRules.h"

#include <QComboBox>

class QStandardItemModel;
class QTreeView;

// A drop-down list whose rows have two columns; the closed box shows the current row's columns side by side.
class ColumnComboBox final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColumnComboBox)

public:
    explicit ColumnComboBox(QWidget *parent = nullptr);

    /// A width of 0 hides that column. A visible column is widened to its widest text so nothing is cut.
    void SetColumnWidths(int first, int second);

    /// Replaces the rows and leaves no row selected.
    void SetRows(const QList<TwoColumnRow> &rows);

    TwoColumnRow Row(int row) const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int ColumnWidth(int column) const;

    QStandardItemModel *m_model = nullptr;
    QTreeView *m_view = nullptr;
    int m_widths[2] = {0, 0};
};
