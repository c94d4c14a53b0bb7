/*
 * Turns the scanned archive into tree nodes and tree captions, each caption being visible HTML
 * followed by a hidden "<!--path-->" part that NodePath reads back. TipsTree packs every name into
 * one string and keeps only numbers per node; Add attaches each node to the latest node one level
 * up, so ScanTipsFolder must add a language, then its categories, each followed at once by its
 * tips. Because a tip always joins the latest category, a category's tips are the nodes right
 * after it, which FindLookAlikes relies on when it marks look-alikes for a whole category on first
 * demand.
 */
#include "archive/TipsTree.h"

#include "archive/FileNames.h"
#include "archive/FolderListing.h"
#include "localization/InterfaceTexts.h"

#include <QHash>
#include <QStringBuilder>
#include <QStringList>

#include <algorithm>

namespace {

const QLatin1String HiddenStart("<!--");
const QLatin1String HiddenEnd("-->");

// Names from disk may hold any character but "/" and NUL; escaping "&", "<" and ">" keeps them text in the
// visible part and keeps "-->" out of the hidden one.
QString EscapeHtml(QStringView text)
{
    // Fast path: a name with no "&", "<" or ">" is returned as it is, without building a new
    // string.
    qsizetype i = 0;
    while (i < text.size() && text[i] != u'&' && text[i] != u'<' && text[i] != u'>')
        ++i;
    if (i == text.size())
        return text.toString();
    QString escaped = text.left(i).toString();
    escaped.reserve(text.size() + 16);
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&')
            escaped += QLatin1String("&amp;");
        else if (c == u'<')
            escaped += QLatin1String("&lt;");
        else if (c == u'>')
            escaped += QLatin1String("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

// Undoes only the three escapes EscapeHtml makes; any other "&" sequence is kept as it stands.
QString UnescapeHtml(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView rest = text.mid(i);
        if (rest.startsWith(u"&amp;")) {
            plain += u'&';
            // Skips the rest of the five-character "&amp;"; the loop's ++i steps past its last
            // character.
            i += 4;
        } else if (rest.startsWith(u"&lt;")) {
            plain += u'<';
            i += 3;
        } else if (rest.startsWith(u"&gt;")) {
            plain += u'>';
            i += 3;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

QString HiddenPart(const QString &path)
{
    // With ">" escaped, a path holding "-->" cannot end the hidden comment early.
    return HiddenStart % EscapeHtml(path) % HiddenEnd;
}

} // namespace

// The language name is bold only when the language holds at least one category.
QString LanguageCaption(QStringView language, bool hasCategories, const QString &path)
{
    const QString name = EscapeHtml(VisibleFileName(language));
    const QString visible = hasCategories ? QLatin1String("<FONT size=\"10\"><b>") % name % QLatin1String("</b></FONT>")
                                          : QLatin1String("<FONT size=\"10\">") % name % QLatin1String("</FONT>");
    return visible + HiddenPart(path);
}

QString CategoryCaption(QStringView category, int tipCount, const QString &path)
{
    QString visible = QLatin1String("<font size=\"8\" color=\"clMaroon\">") % EscapeHtml(VisibleFileName(category)) %
                      QLatin1String("</font>");
    // The count shown is the category's child count: a category with 12 tips shows in bold
    // followed by "(12)", and an empty one shows no count.
    if (tipCount > 0) {
        visible = QLatin1String("<b>") % visible % QLatin1String("</b> <FONT face=\"Small Fonts\" size=\"7\">(") %
                  QString::number(tipCount) % QLatin1String(")</FONT>");
    }
    return visible + HiddenPart(path);
}

QString TipVisibleName(QStringView fileName)
{
    // Only the last dot counts, so "Sort.min.js" shows "Sort.min".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // ".profile" would show nothing at all.
    return VisibleFileName(dot > 0 ? fileName.left(dot) : fileName);
}

// Example: {"main.go", "main.rs", "util.c"}: "main" is first seen at 0, then found again at 1,
// which marks both 0 and 1; "util" is new, giving {true, true, false}.
std::vector<bool> LookAlikeTipNames(const std::vector<QStringView> &fileNames)
{
    std::vector<bool> alike(fileNames.size(), false);
    QHash<QString, std::size_t> first; // shown name -> the first file that shows it
    first.reserve(qsizetype(fileNames.size()));
    for (std::size_t i = 0; i < fileNames.size(); ++i) {
        const QString shown = TipVisibleName(fileNames[i]);
        const auto place = first.constFind(shown);
        if (place == first.cend()) {
            first.insert(shown, i);
        } else {
            alike[*place] = true;
            alike[i] = true;
        }
    }
    return alike;
}

QString TipShownName(QStringView fileName, bool looksAlike)
{
    return looksAlike ? VisibleFileName(fileName) : TipVisibleName(fileName);
}

QString TipCaption(QStringView fileName, const QString &path, bool looksAlike)
{
    return EscapeHtml(TipShownName(fileName, looksAlike)) + HiddenPart(path);
}

QString NodePath(const QString &caption)
{
    // The visible part has "<" escaped, so the first "<!--" is the start of the hidden part.
    const qsizetype start = caption.indexOf(HiddenStart);
    if (start < 0)
        return {};
    const qsizetype pathStart = start + HiddenStart.size();
    const qsizetype end = caption.indexOf(HiddenEnd, pathStart);
    if (end < 0)
        return {};
    return UnescapeHtml(QStringView(caption).mid(pathStart, end - pathStart));
}

TipsTree::TipsTree(QString tipsFolder) : m_tipsFolder(std::move(tipsFolder)) {}

int TipsTree::Add(int level, QStringView name)
{
    // A level below 0 becomes a language and one above 2 becomes a tip.
    level = std::clamp(level, 0, 2);
    Node node;
    node.Level = level;
    node.Parent = level == 0 ? -1 : m_lastAtLevel[level - 1];
    if (node.Parent < 0)
        node.Level = level = 0; // a node without its parent level is taken as a language
    node.NameStart = int(m_names.size());
    node.NameLength = int(name.size());
    m_names.append(name);
    const int number = int(m_nodes.size());
    m_nodes.push_back(node);
    if (node.Parent >= 0) {
        ++m_nodes[node.Parent].ChildCount;
        // A tip added to a category whose look-alikes were already worked out makes them be worked
        // out again.
        m_nodes[node.Parent].LookAlikesKnown = false;
    }
    if (level == 0) {
        m_lastAtLevel[0] = number;
        // A new language forgets the last category, so a following tip cannot join a category of
        // the previous language.
        m_lastAtLevel[1] = -1;
        ++m_languageCount;
    } else if (level == 1) {
        m_lastAtLevel[1] = number;
    } else {
        ++m_tipCount;
    }
    return number;
}

QStringView TipsTree::Name(int node) const
{
    return QStringView(m_names).mid(m_nodes[node].NameStart, m_nodes[node].NameLength);
}

// Example: tip "Sort.pas" in category "Arrays" of language "Pascal", tips folder "/t/", gives
// "/t/Pascal/Arrays/Sort.pas"; the category alone gives "/t/Pascal/Arrays/".
QString TipsTree::Path(int node) const
{
    QString path = Name(node).toString();
    if (Level(node) < 2)
        path += u'/';
    for (int up = Parent(node); up >= 0; up = Parent(up))
        path.prepend(Name(up).toString() + u'/');
    return m_tipsFolder + path;
}

QString TipsTree::VisibleName(int node) const
{
    return Level(node) == 2 ? TipShownName(Name(node), LooksAlike(node)) : VisibleFileName(Name(node));
}

bool TipsTree::LooksAlike(int node) const
{
    if (Level(node) != 2)
        return false;
    FindLookAlikes(Parent(node));
    return m_nodes[node].LooksAlike;
}

void TipsTree::FindLookAlikes(int category) const
{
    if (m_nodes[category].LookAlikesKnown)
        return;
    // A category's tips are the nodes right after it.
    std::vector<QStringView> names;
    names.reserve(std::size_t(ChildCount(category)));
    for (int tip = category + 1; tip <= category + ChildCount(category); ++tip)
        names.push_back(Name(tip));
    const std::vector<bool> alike = LookAlikeTipNames(names);
    for (std::size_t i = 0; i < alike.size(); ++i)
        m_nodes[std::size_t(category) + 1 + i].LooksAlike = alike[i];
    m_nodes[category].LookAlikesKnown = true;
}

QString TipsTree::Caption(int node) const
{
    switch (Level(node)) {
    case 0:
        return LanguageCaption(Name(node), ChildCount(node) > 0, Path(node));
    case 1:
        return CategoryCaption(Name(node), ChildCount(node), Path(node));
    default:
        return TipCaption(Name(node), Path(node), LooksAlike(node));
    }
}

// Strips the names from the end of `path`, node first, then each ancestor, so no string is built.
// For "/t/Pascal/Arrays/Sort.pas" it chops "Sort.pas", then "/" and "Arrays", then "/" and
// "Pascal", and compares what is left, "/t/", with the tips folder.
bool TipsTree::PathEquals(int node, QStringView path, Qt::CaseSensitivity sensitivity) const
{
    for (int current = node; current >= 0; current = Parent(current)) {
        if (Level(current) < 2) {
            if (!path.endsWith(u'/'))
                return false;
            path.chop(1);
        }
        const QStringView name = Name(current);
        if (!path.endsWith(name, sensitivity))
            return false;
        path.chop(name.size());
        // Each name must be a whole segment after a "/", so "xSort.pas" does not match "Sort.pas".
        if (!path.endsWith(u'/'))
            return false;
    }
    return path.compare(m_tipsFolder, sensitivity) == 0;
}

TipsTree ScanTipsFolder(const QString &tipsFolder)
{
    TipsTree tree(tipsFolder);
    // Languages, categories and tips are added depth first, the order Add needs to find each
    // parent.
    for (const QString &language : SortedFolderEntries(tipsFolder, FolderEntry::Folders)) {
        tree.Add(0, language);
        const QString languagePath = tipsFolder + language + u'/';
        for (const QString &category : SortedFolderEntries(languagePath, FolderEntry::Folders)) {
            tree.Add(1, category);
            const QString categoryPath = languagePath + category + u'/';
            for (const QString &tip : SortedFolderEntries(categoryPath, FolderEntry::Files | FolderEntry::Hidden))
                tree.Add(2, tip);
        }
    }
    return tree;
}

QString TreeStatusText(const MessageTable &messages, int languageCount, int tipCount)
{
    return StatusCountsText(messages, languageCount, tipCount);
}
