#pragma once

#include "viewer/Stylers.h"

#include <string_view>
#include <vector>

// A stretch of one line in one style; offsets are bytes from the start of the line.
struct StyledRun
{
    int Start = 0;
    int Length = 0;
    int Style = 0;

    bool operator==(const StyledRun &) const = default;
};

/// Colours one line of UTF-8 (or 8-bit) bytes, without its line break. `state` is the state the line begins
/// in: 0 outside any region, k + 1 inside the multi-line region k of the styler (an open block comment).
/// Appends runs that cover the whole line, adjacent runs of one style merged, to `runs`; returns the state
/// the next line begins in. Example, Pascal: "x (* a" from state 0 gives default "x ", comment "(* a" and
/// returns 1; "b *) y" from state 1 gives comment "b *)", default " y" and returns 0.
int TokenizeLine(const StylerDefinition &styler, std::string_view line, int state, std::vector<StyledRun> &runs);
