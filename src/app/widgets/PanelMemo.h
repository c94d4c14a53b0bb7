#pragma once

#include <QWidget>

// The editor area: the editor fills it, the image viewer lies over the editor when shown, and the welcome
// panel stays centred above both.
class TPanelMemo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TPanelMemo)

public:
    explicit TPanelMemo(QWidget *parent = nullptr);

    void SetEditor(QWidget *editor);
    void SetImageViewer(QWidget *viewer);
    void SetWelcome(QWidget *welcome);
    /// The tips list of a category: fills the panel like the editor, hidden until asked for.
    void SetCategoryTips(QWidget *list);

    QWidget *Editor() const { return m_editor; }
    QWidget *ImageViewer() const { return m_imageViewer; }
    QWidget *Welcome() const { return m_welcome; }

    /// Keeps the welcome panel centred: left := (width − its width) / 2, top likewise, rounded toward zero.
    void CentreWelcome();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Adopt(QWidget *&slot, QWidget *widget);

    QWidget *m_editor = nullptr;
    QWidget *m_imageViewer = nullptr;
    QWidget *m_welcome = nullptr;
    QWidget *m_categoryTips = nullptr;
};
