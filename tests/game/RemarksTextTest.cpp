// The dialogue reads the same on every platform: each line of the four scripts decodes to the
// text written down once (from the Shift-JIS bytes, by code page 932) in data/RemarksLines.txt.
// Linux decodes with iconv and Windows with its own code-page conversion.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Scene/RemarksScripts.h"
#include "ShiftJis.h"

namespace {

// The expected lines of each script; a blank line ends a script.
std::vector<std::vector<std::string>> ExpectedScripts()
{
    std::ifstream in(std::string(TAVOK_ROOT) + "/tests/game/data/RemarksLines.txt",
                     std::ios::binary);
    std::vector<std::vector<std::string>> scripts(1);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            scripts.emplace_back();
        else
            scripts.back().push_back(line);
    }
    if (scripts.back().empty()) scripts.pop_back();
    return scripts;
}

TEST(RemarksText, EveryLineDecodesToTheWrittenText)
{
    const auto expected = ExpectedScripts();
    ASSERT_EQ(expected.size(), static_cast<size_t>(kRemarksScriptCount));
    for (int s = 0; s < kRemarksScriptCount; ++s) {
        const RemarksScript& script = kRemarksScripts[s];
        ASSERT_EQ(expected[s].size(), static_cast<size_t>(script.lineCount)) << "script " << s;
        for (int i = 0; i < script.lineCount; ++i) {
            const std::u32string decoded = kit::text::DecodeShiftJis(script.lines[i]);
            EXPECT_EQ(decoded.find(U'\uFFFD'), std::u32string::npos) << "script " << s << " line " << i;
            EXPECT_EQ(kit::text::ToUtf8(decoded), expected[s][i]) << "script " << s << " line " << i;
        }
    }
}

} // namespace
