#pragma once

#include <QLabel>

/// Shows an HTML-subset text (HtmlSubsetToRichText) on any label as rich text.
void SetHtmlSubsetText(QLabel *label, const QString &html);

/// A label that keeps its HTML-subset text and shows it as rich text. Links are reported by linkActivated()
/// and opened only when openExternalLinks is set.
class THtmlLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(THtmlLabel)
    Q_PROPERTY(QString htmlText READ HtmlText WRITE SetHtmlText)

public:
    explicit THtmlLabel(QWidget *parent = nullptr);
    explicit THtmlLabel(const QString &html, QWidget *parent = nullptr);

    /// The text as given, before translation.
    QString HtmlText() const { return m_html; }
    void SetHtmlText(const QString &html);

private:
    QString m_html;
};
