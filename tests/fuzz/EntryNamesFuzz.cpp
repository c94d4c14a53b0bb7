// Names from disk, from typing and from imports: cleaning, and the tree's captions and the paths they hide.
// The input is a file name's bytes, decoded as the folder listing decodes them: any bytes Linux allows.
#include "FuzzCheck.h"
#include "archive/EntryNames.h"
#include "archive/FileNames.h"
#include "archive/TipsTree.h"

#include <cstdint>

namespace {

void CheckCleaned(const QString &name, bool removeDots, bool substituteDots)
{
    const QString cleaned = CleanEntryName(name, removeDots, substituteDots, QStringLiteral("_"));
    for (const QChar c : cleaned) {
        FUZZ_CHECK(c.unicode() >= 32 && !QStringLiteral("\"*/:<>?\\|").contains(c));
        FUZZ_CHECK(c != QLatin1Char('.') || !(removeDots || substituteDots));
    }
    FUZZ_CHECK(cleaned.isEmpty() || (cleaned.front().unicode() > 32 && cleaned.back().unicode() > 32));
    FUZZ_CHECK(CleanEntryName(cleaned, removeDots, substituteDots, QStringLiteral("_")) == cleaned);
}

// Whatever a name holds, the caption hides exactly the node's path.
void CheckTree(const QString &name)
{
    TipsTree tree(QStringLiteral("/t/") + name + QLatin1Char('/'));
    tree.Add(0, name);
    tree.Add(1, name);
    tree.Add(2, name);
    tree.Add(2, QStringLiteral("-->") + name + QStringLiteral("<!--"));
    for (int node = 0; node < tree.Size(); ++node) {
        const QString path = tree.Path(node);
        FUZZ_CHECK(NodePath(tree.Caption(node)) == path);
        FUZZ_CHECK(tree.PathEquals(node, path, Qt::CaseSensitive));
        FUZZ_CHECK(tree.VisibleName(node).isValidUtf16());
    }
    FUZZ_CHECK(NodePath(TipCaption(name, name)) == name);
    NodePath(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = DecodeFileName(bytes);
    // Every operation goes back to exactly the bytes listed, and what the user sees is plain text.
    FUZZ_CHECK(EncodeFileName(name) == bytes);
    FUZZ_CHECK(VisibleFileName(name).isValidUtf16());
    CheckCleaned(name, false, true);
    CheckCleaned(name, true, false);
    CheckCleaned(name, false, false);
    CheckTree(name);
    FileBaseName(name);
    FileExtension(name);
    return 0;
}
