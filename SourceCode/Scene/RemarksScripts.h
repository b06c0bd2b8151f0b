// The text box's fixed scripts: lines of Shift-JIS bytes with the markers "/" (wait for the
// button), "|" (clear the box) and "^" (end).
#pragma once
#include <iterator>

struct RemarksScript {
    const char* const* lines;
    int lineCount;
    // Bytes typed per frame: pairs for Shift-JIS, whatever they encode; one for single-byte
    // text (English), so each letter takes a frame as each Japanese character does.
    int stepBytes = 2;
};

constexpr int kRemarksScriptCount = 4;
extern const RemarksScript kRemarksScripts[kRemarksScriptCount];
