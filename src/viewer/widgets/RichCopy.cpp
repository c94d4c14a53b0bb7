/*
 * Builds the clipboard payload from styled text: HTML, RTF under both MIME names, and plain UTF-8
 * text. CopyAsRichText captures the selection, or the whole text, and hands the data to the
 * clipboard, which takes ownership of it.
 */
#include "viewer/widgets/RichCopy.h"

#include "viewer/HtmlExport.h"
#include "viewer/RtfExport.h"
#include "viewer/StyledText.h"
#include "viewer/widgets/StyleCapture.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

QMimeData *RichTextMimeData(const StyledText &text)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/html"), ExportHtml(text));
    const QByteArray rtf = ExportRtf(text);
    data->setData(QStringLiteral("text/rtf"), rtf);
    data->setData(QStringLiteral("application/rtf"), rtf);
    data->setText(QString::fromUtf8(text.Text));
    return data;
}

void CopyAsRichText(QsciScintilla &editor, const QString &title)
{
    QApplication::clipboard()->setMimeData(RichTextMimeData(CaptureStyledText(editor, title, true)));
}
