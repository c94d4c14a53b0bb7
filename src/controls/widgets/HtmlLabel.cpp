/*
 * Translates HTML-subset text with HtmlSubsetToRichText and shows it on a QLabel as rich text.
 * THtmlLabel also keeps the untranslated text for its htmlText property.
 */
#include "controls/widgets/HtmlLabel.h"

#include "controls/HtmlSubset.h"

void SetHtmlSubsetText(QLabel *label, const QString &html)
{
    label->setTextFormat(Qt::RichText);
    label->setText(HtmlSubsetToRichText(html));
}

THtmlLabel::THtmlLabel(QWidget *parent) : THtmlLabel(QString(), parent) {}

THtmlLabel::THtmlLabel(const QString &html, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    SetHtmlText(html);
}

void THtmlLabel::SetHtmlText(const QString &html)
{
    m_html = html;
    setText(HtmlSubsetToRichText(html));
}
