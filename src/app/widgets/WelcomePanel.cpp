/*
 * Lays out a heading, three rows of a picture beside a rich-text label, and a hide link in one
 * grid. The constructor keeps the row widgets in two fixed arrays of three, so the setters can
 * reach them by index later. Pictures are loaded by file name from a skins folder. Texts and
 * captions come from outside, and the only signal, HideRequested, comes from the link button.
 */
#include "app/widgets/WelcomePanel.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

TWelcomePanel::TWelcomePanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Welcome"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(24, 20, 24, 14);
    layout->setHorizontalSpacing(18);
    layout->setVerticalSpacing(16);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("WelcomeCaption"));
    QFont heading = m_caption->font();
    // One and a half times the label's default size: a 9-point default becomes 13.5 points.
    heading.setPointSizeF(heading.pointSizeF() * 1.5);
    heading.setBold(true);
    m_caption->setFont(heading);
    // Row 0 spans both columns; rows 1 to 3 hold the picture and text pairs, and row 4 holds the
    // hide link.
    layout->addWidget(m_caption, 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        auto *image = new QLabel(this);
        // Names count from 1, so index 0 gives WelcomeImage1 and HL_Info1.
        image->setObjectName(QStringLiteral("WelcomeImage%1").arg(i + 1));
        image->setFixedSize(64, 64);
        image->setAlignment(Qt::AlignCenter);
        auto *info = new QLabel(this);
        info->setObjectName(QStringLiteral("HL_Info%1").arg(i + 1));
        info->setTextFormat(Qt::RichText);
        info->setWordWrap(true);
        // Links in the text open in the system browser with no handler of our own.
        info->setOpenExternalLinks(true);
        // This width is also the one SetInfoText uses to work out the wrapped height.
        info->setMinimumWidth(380);
        info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(image, i + 1, 0, Qt::AlignTop);
        layout->addWidget(info, i + 1, 1);
        m_images[std::size_t(i)] = image;
        m_infos[std::size_t(i)] = info;
    }
    // A flat button drawn as a link, so that a language file can set its caption like any other.
    m_hide = new QPushButton(this);
    m_hide->setObjectName(QStringLiteral("L_Welcome"));
    m_hide->setFlat(true);
    m_hide->setCursor(Qt::PointingHandCursor);
    m_hide->setStyleSheet(QStringLiteral("QPushButton { border: none; color: #1a5fb4; text-decoration: underline; }"));
    connect(m_hide, &QPushButton::clicked, this, &TWelcomePanel::HideRequested);
    layout->addWidget(m_hide, 4, 0, 1, 2, Qt::AlignRight);
    // Default caption until SetHideCaption is called with another.
    SetHideCaption(QStringLiteral("Hide this panel"));
}

void TWelcomePanel::LoadPictures(const QString &skinsFolder)
{
    for (int i = 0; i < 3; ++i) {
        // The folder is joined as it stands, so it must end with a separator: "/skins/" and index
        // 0 give "/skins/Welcome1.png".
        const QString file = skinsFolder + QStringLiteral("Welcome%1.png").arg(i + 1);
        // A missing file leaves the label as it was, which is empty on the first load.
        if (QFileInfo::exists(file))
            m_images[std::size_t(i)]->setPixmap(
                QPixmap(file).scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void TWelcomePanel::SetInfoText(int index, const QString &richText)
{
    // An index outside 0 to 2 is ignored without any report.
    if (index < 0 || index >= 3)
        return;
    QLabel *info = m_infos[std::size_t(index)];
    info->setText(richText);
    // The panel is placed by hand, outside any layout that would ask the wrapped text for its height.
    info->setMinimumHeight(info->heightForWidth(info->minimumWidth()));
}

void TWelcomePanel::SetHideCaption(const QString &caption)
{
    m_hide->setText(caption);
}

void TWelcomePanel::SetCaption(const QString &caption)
{
    m_caption->setText(caption);
}
