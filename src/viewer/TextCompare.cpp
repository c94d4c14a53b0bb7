#include "viewer/TextCompare.h"

#include <algorithm>

LineRange DifferingLines(const QStringList &a, const QStringList &b)
{
    const int shorter = int(std::min(a.size(), b.size()));
    int first = 0;
    while (first < shorter && a.at(first) == b.at(first))
        ++first;
    // The common end may not reach back into the common beginning.
    int endA = int(a.size());
    int endB = int(b.size());
    while (endA > first && endB > first && a.at(endA - 1) == b.at(endB - 1)) {
        --endA;
        --endB;
    }
    return {first, endA, endB};
}
