#include "about/AboutTexts.h"

namespace {

// A sentence end: a full stop, exclamation or question mark before a blank, or a full-width one, after which
// scripts that leave no blank go on.
bool EndsSentence(const QString &text, qsizetype index)
{
    const QChar c = text.at(index);
    if (c == u'。' || c == u'！' || c == u'？')
        return true;
    const bool mark = c == u'.' || c == u'!' || c == u'?';
    return mark && index + 1 < text.size() && text.at(index + 1).isSpace();
}

} // namespace

QString FreewareTextWithoutContact(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    if (end == 0 || (text.at(end - 1) != u':' && text.at(end - 1) != u'：'))
        return text;
    for (qsizetype index = end - 2; index >= 0; --index) {
        if (EndsSentence(text, index))
            return text.left(index + 1);
    }
    return QString();
}
