// The editor's colouring of any bytes with any styler. The first byte picks the styler, the second the state
// the first line begins in; the rest is the text, line by line as the editor hands it over.
#include "FuzzCheck.h"
#include "viewer/Stylers.h"
#include "viewer/Tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// The states a line may begin in: outside any region, or inside one of the styler's multi-line regions.
std::vector<int> EntryStates(const StylerDefinition &styler)
{
    std::vector<int> states{0};
    for (std::size_t k = 0; k < styler.Regions.size(); ++k)
        if (styler.Regions[k].MultiLine)
            states.push_back(int(k) + 1);
    return states;
}

void CheckRuns(const StylerDefinition &styler, std::string_view line, const std::vector<StyledRun> &runs)
{
    int end = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        FUZZ_CHECK(runs[i].Start == end && runs[i].Length > 0);
        FUZZ_CHECK(runs[i].Style >= 0 && std::size_t(runs[i].Style) < std::max<std::size_t>(styler.Styles.size(), 1));
        FUZZ_CHECK(i == 0 || runs[i].Style != runs[i - 1].Style);
        end += runs[i].Length;
    }
    FUZZ_CHECK(std::size_t(end) == line.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const std::vector<StylerId> &stylers = AllStylers();
    const StylerDefinition &styler = Styler(stylers[data[0] % stylers.size()]);
    const std::vector<int> states = EntryStates(styler);
    int state = states[data[1] % states.size()];
    std::string_view text(reinterpret_cast<const char *>(data) + 2, size - 2);
    std::vector<StyledRun> runs;
    while (true) {
        const std::size_t lineEnd = text.find('\n');
        const std::string_view line = text.substr(0, lineEnd);
        runs.clear();
        state = TokenizeLine(styler, line, state, runs);
        CheckRuns(styler, line, runs);
        FUZZ_CHECK(state >= 0 && std::size_t(state) <= styler.Regions.size());
        if (lineEnd == std::string_view::npos)
            break;
        text.remove_prefix(lineEnd + 1);
    }
    return 0;
}
