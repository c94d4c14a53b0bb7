#pragma once

#include <QStringList>

// Where two versions of a text differ, line by line.
struct LineRange
{
    int First = 0; // the first line that differs
    int EndA = 0;  // one past the last differing line of the first text
    int EndB = 0;  // ... and of the second

    bool operator==(const LineRange &) const = default;
};

/// The block between the lines both texts begin with and the lines both end with: {"a","b","c"} and
/// {"a","x","c"} give {1, 2, 2}; equal texts give an empty block at their end; {"a"} and {"a","b"} give {1, 1, 2}.
/// Linear in the lines, so that comparing a 10 MB tip stays quick.
LineRange DifferingLines(const QStringList &a, const QStringList &b);
