#pragma once

#include "dialogs/Prompts.h"

#include <QDialog>

#include <functional>

class ColumnComboBox;
class MessageTable;
class QLabel;
class QLineEdit;
class QPushButton;
struct NameDialogPresentation;

// The name dialog: asks for the name of a new or renamed language, category or tip and, for tips, the
// extension. It returns what was typed (trimmed); cleaning the name is the caller's business.
class TDialogForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDialogForm)

public:
    /// True when a path names a picture; a renamed picture keeps its extension.
    using ImageFileTest = std::function<bool(const QString &path)>;

    TDialogForm(const MessageTable &messages, ImageFileTest isImageFile, QWidget *parent = nullptr);

    /// The mode, OldName, NewName and Extension. They keep their values between showings.
    void SetRequest(const NameRequest &request);
    const NameRequest &Request() const { return m_request; }

    /// Shows the dialog modally for `request`; true when confirmed, and `request` then holds the answer.
    bool AskName(NameRequest &request);

    void setVisible(bool visible) override;

signals:
    /// Every showing, before the mode's texts are set: the moment to apply the language file's component
    /// texts and the skin's colours.
    void Showing();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout();
    void FormActivate();
    void FillList(const NameDialogPresentation &presentation);
    void CenterOverParent();
    bool FormKeyDown(int key);
    void B_OkClick();
    void B_CancelClick();
    void E_ToChange();
    void E_CustChange();
    void CB_ExtChange(int row);
    void FitExtensionList();

    const MessageTable &m_messages;
    ImageFileTest m_isImageFile;
    NameRequest m_request;

    QLabel *m_title = nullptr;
    QLabel *m_fromLabel = nullptr;
    QLineEdit *m_from = nullptr;
    QLabel *m_toLabel = nullptr;
    QLineEdit *m_to = nullptr;
    QLabel *m_extLabel = nullptr;
    ColumnComboBox *m_ext = nullptr;
    QLabel *m_custLabel = nullptr;
    QLineEdit *m_cust = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_ok = nullptr;
};
