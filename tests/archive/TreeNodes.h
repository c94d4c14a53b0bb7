#pragma once

#include "archive/TipsTree.h"

#include <QStringList>

// A tree as lines "level name" in tree order, so that two trees compare as lists that print their difference.
inline QStringList TreeNodes(const TipsTree &tree)
{
    QStringList nodes;
    for (int node = 0; node < tree.Size(); ++node)
        nodes << QString::number(tree.Level(node)) + u' ' + tree.Name(node).toString();
    return nodes;
}
