// The text box's fixed scripts: lines of Shift-JIS bytes with the markers "/" (wait for the
// button), "|" (clear the box) and "^" (end).
#pragma once
#include <iterator>

struct RemarksScript {
    const char* const* lines;
    int lineCount;
};

constexpr int kRemarksScriptCount = 4;
extern const RemarksScript kRemarksScripts[kRemarksScriptCount];
