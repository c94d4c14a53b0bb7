#pragma once

#include <QString>
#include <QStringView>

#include <vector>

class MessageTable;

// The archive as a tree in tree order (each node before its children): languages (level 0), their
// categories (1) and the tips of each category (2). A node keeps only its own name; its path and caption
// are derived on demand, so that 100,000 tips cost a few megabytes.
class TipsTree final
{
public:
    /// `tipsFolder` ends with "/".
    explicit TipsTree(QString tipsFolder = QString());

    const QString &TipsFolder() const { return m_tipsFolder; }
    int Size() const { return int(m_nodes.size()); }
    int LanguageCount() const { return m_languageCount; }
    int TipCount() const { return m_tipCount; }

    /// Appends a node in tree order; its parent is the last node added one level up. Returns its number.
    int Add(int level, QStringView name);

    int Level(int node) const { return m_nodes[node].Level; }
    int Parent(int node) const { return m_nodes[node].Parent; } // -1 for a language
    int ChildCount(int node) const { return m_nodes[node].ChildCount; }
    /// The name as listed, raw bytes kept (DecodeFileName).
    QStringView Name(int node) const;
    /// The name as the tree shows it, as plain text (TipShownName for a tip).
    QString VisibleName(int node) const;
    /// A tip whose category holds another tip of the same TipVisibleName; such tips show their extensions.
    bool LooksAlike(int node) const;

    /// The folder's path with its trailing "/", or the tip file's path.
    QString Path(int node) const;
    /// The visible HTML followed by the hidden part "<!--" + escaped path + "-->".
    QString Caption(int node) const;
    /// Path(node) == path, compared without building the path.
    bool PathEquals(int node, QStringView path, Qt::CaseSensitivity sensitivity) const;

private:
    struct Node
    {
        int Level = 0;
        int Parent = -1;
        int ChildCount = 0;
        int NameStart = 0; // into m_names
        int NameLength = 0;
        // Worked out for a whole category when one of its captions is first asked for, as most never are.
        mutable bool LooksAlike = false;      // a tip
        mutable bool LookAlikesKnown = false; // a category
    };

    void FindLookAlikes(int category) const;

    QString m_tipsFolder;
    QString m_names; // every node's name, one after the other
    std::vector<Node> m_nodes;
    int m_lastAtLevel[2] = {-1, -1};
    int m_languageCount = 0;
    int m_tipCount = 0;
};

/// Lists the tips folder (ending with "/"): its folders are languages, their folders categories, and the
/// files of a category its tips, hidden files included. Hidden folders, files outside categories, folders
/// inside categories and special files (pipes, sockets, dangling links) are left out. Each level is sorted
/// by name without regard to case. A folder that cannot be listed gives no children.
TipsTree ScanTipsFolder(const QString &tipsFolder);

/// Captions as the tree shows them. Names and paths are HTML-escaped, so a name holding "<!--", "-->" or
/// "<" shows as text and cannot move the hidden part; the hidden path keeps raw bytes (DecodeFileName):
/// LanguageCaption("a<b", true, "/t/a<b/") gives
/// `<FONT size="10"><b>a&lt;b</b></FONT><!--/t/a&lt;b/-->`.
QString LanguageCaption(QStringView language, bool hasCategories, const QString &path);
QString CategoryCaption(QStringView category, int tipCount, const QString &path);
/// A tip shows its file name up to the last dot ("Sort.pas" shows "Sort"), or the whole file name when that
/// part is empty (".profile" shows ".profile"). Bytes that are not UTF-8 show as U+FFFD.
QString TipVisibleName(QStringView fileName);
/// For each file name of one category, whether another of them has the same TipVisibleName ("main.go" and
/// "main.rs" both show "main").
std::vector<bool> LookAlikeTipNames(const std::vector<QStringView> &fileNames);
/// The name a tip shows: TipVisibleName, or the whole file name where another tip of its category looks alike.
QString TipShownName(QStringView fileName, bool looksAlike);
QString TipCaption(QStringView fileName, const QString &path, bool looksAlike = false);

/// The path a caption stands for: the text between the first "<!--" and the first "-->" after it, with the
/// escapes undone; empty when the caption has no hidden part.
QString NodePath(const QString &caption);

/// The first panel of the status line: "3 Languages - 120 Tips" (StatusCountsText).
QString TreeStatusText(const MessageTable &messages, int languageCount, int tipCount);
