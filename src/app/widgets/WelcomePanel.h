#pragma once

#include <QFrame>

#include <array>

class QLabel;
class QPushButton;

// The welcome panel: three pictures with three texts and the link that hides the panel.
class TWelcomePanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TWelcomePanel)

public:
    explicit TWelcomePanel(QWidget *parent = nullptr);

    /// Loads Welcome1.png to Welcome3.png from the skins folder; a missing picture is left empty.
    void LoadPictures(const QString &skinsFolder);

    /// `index` 0 to 2; the text is Qt rich text.
    void SetInfoText(int index, const QString &richText);
    void SetHideCaption(const QString &caption);

    /// The heading above the three texts ("Welcome to SNV").
    void SetCaption(const QString &caption);

signals:
    void HideRequested();

private:
    std::array<QLabel *, 3> m_images{};
    std::array<QLabel *, 3> m_infos{};
    QPushButton *m_hide = nullptr;
    QLabel *m_caption = nullptr;
};
