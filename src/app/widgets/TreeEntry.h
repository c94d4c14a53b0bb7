#pragma once

#include <QStringList>

/// An entry of the tips tree the user chose: a language (0), a category (1) or a tip (2); none is level -1.
struct TreeEntry
{
    int Level = -1;
    QString Path;
    QStringList CategoryTips; // a category's tips, in tree order
    int Node = -1;            // within the build of the tree it was chosen from
};
