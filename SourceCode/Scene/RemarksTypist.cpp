#include "Scene/RemarksTypist.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char kWaitMarker = '/';
constexpr unsigned char kClearMarker = '|';
constexpr unsigned char kEndMarker = '^';
constexpr int kStoredLineBytes = 256;

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; }

bool EndsWord(unsigned char b)
{
    return b == 0 || b == ' ' || b == kWaitMarker || b == kClearMarker || b == kEndMarker;
}

} // namespace

RemarksTypist::RemarksTypist(const RemarksScript* script_, int rowBytes_, int shownRows_)
    : script(script_), rowBytes(std::clamp(rowBytes_, 4, kRowBytes - 1)),
      shownRows(std::clamp(shownRows_, 1, kRows)), wordBreaks(script_ && script_->stepBytes == 1)
{
}

RemarksTypist::Step RemarksTypist::TypeStep()
{
    if (turnDue) {
        turnDue = false;
        ClearPage();
        return Step::Typed;
    }
    const unsigned char c = ByteAt(line, bytePos);
    if (c == kWaitMarker) {
        bytePos += 1;
        unread = false;
        return Step::Wait;
    }
    if (c == kEndMarker) return Step::End;
    if (c == kClearMarker) {
        ClearPage();
        bytePos += 1;
        return Step::Typed;
    }
    return TypeText(c);
}

RemarksTypist::Step RemarksTypist::TypeText(unsigned char c)
{
    // Shift-JIS text goes in byte pairs whatever they encode, so the rows hold the line's
    // exact bytes; single-byte text goes a letter at a time.
    const int step = wordBreaks ? 1 : 2;
    if (wordBreaks) {
        // A space that meets the row's end is the break itself.
        if (c == ' ' && filled >= rowBytes) {
            Advance(1);
            return Step::Typed;
        }
        // A word that would cross the row's end starts the next row, unless no row holds it.
        const int word = AtWordStart() ? WordLength() : 0;
        if (filled > 0 && filled + word > rowBytes && word <= rowBytes) NextRow();
    }
    if (filled + step > rowBytes) WrapRow();
    if (PageOverflows()) return TurnPage();
    if (carried) {
        Put(static_cast<unsigned char>(carried));
        carried = 0;
    }
    for (int i = 0; i < step; ++i) Put(ByteAt(line, bytePos + i));
    unread = true;
    Advance(step);
    return Step::Typed;
}

unsigned char RemarksTypist::ByteAt(int lineIndex, int index) const
{
    if (!script || lineIndex >= script->lineCount) return kEndMarker;
    if (index < 0 || index >= kStoredLineBytes) return 0;
    const char* text = script->lines[lineIndex];
    const size_t length = std::strlen(text);
    return static_cast<size_t>(index) < length ? static_cast<unsigned char>(text[index]) : 0;
}

bool RemarksTypist::AtWordStart() const
{
    if (EndsWord(ByteAt(line, bytePos))) return false;
    const unsigned char before = bytePos > 0 ? ByteAt(line, bytePos - 1) : ' ';
    return before == ' ' || before == kWaitMarker || before == kClearMarker;
}

int RemarksTypist::WordLength() const
{
    int length = 0;
    while (!EndsWord(ByteAt(line, bytePos + length))) ++length;
    return length;
}

bool RemarksTypist::AtLineTextStart() const
{
    for (int i = 0; i < bytePos; ++i) {
        const unsigned char c = ByteAt(line, i);
        if (c != kWaitMarker && c != kClearMarker) return false;
    }
    return true;
}

bool RemarksTypist::RestOfLineFits() const
{
    RemarksTypist trial = *this;
    trial.measuring = true;
    trial.shownRows = shownRows - row;
    trial.row = 0;
    while (trial.line == line && !trial.overflowed) {
        const unsigned char c = trial.ByteAt(line, trial.bytePos);
        if (c == kClearMarker || c == kEndMarker) break;
        trial.TypeStep();
    }
    return !trial.overflowed;
}

bool RemarksTypist::PageOverflows() const
{
    if (row >= shownRows) return true;
    // A line that would run over the page's last row starts on the next page instead.
    return !measuring && row > 0 && filled == 0 && AtLineTextStart() && !RestOfLineFits();
}

RemarksTypist::Step RemarksTypist::TurnPage()
{
    if (measuring) {
        overflowed = true;
        return Step::End;
    }
    // The reader has the full page before it goes, unless the press that ended the last
    // wait already took it in.
    if (unread) {
        unread = false;
        turnDue = true;
        return Step::Wait;
    }
    ClearPage();
    return Step::Typed;
}

void RemarksTypist::Put(unsigned char byte)
{
    display[row][filled++] = static_cast<char>(byte);
    trailDue = !trailDue && IsLeadByte(byte);
}

void RemarksTypist::Advance(int bytes)
{
    bytePos += bytes;
    if (ByteAt(line, bytePos) != 0) return;
    // The line's text is used up: the next line starts on a new row.
    NextRow();
    line += 1;
    bytePos = 0;
}

void RemarksTypist::ClearPage()
{
    for (auto& r : display) r.fill(0);
    row = 0;
    filled = 0;
    trailDue = false;
}

void RemarksTypist::NextRow()
{
    filled = 0;
    trailDue = false;
    row += 1;   // may stand one past the page's last row until something is written there
}

void RemarksTypist::WrapRow()
{
    if (trailDue && filled > 0) {
        filled -= 1;
        carried = display[row][filled];
        display[row][filled] = 0;
    }
    NextRow();
}
