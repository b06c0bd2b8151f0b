#include "Scene/Remarks.h"

#include <cstring>

#include "kit/Gamepad.h"
#include "kit/Graphics.h"
#include "kit/Input.h"
#include "kit/Text.h"

namespace {

constexpr unsigned char kWaitMarker = '/';
constexpr unsigned char kClearMarker = '|';
constexpr unsigned char kEndMarker = '^';
constexpr int kStoredLineBytes = 256;

// "MS ゴシック" and "▽" in Shift-JIS.
constexpr const char* kGothicFace = "MS \x83S\x83V\x83" "b\x83N";
constexpr const char* kWaitMark = "\x81\xA4";

constexpr kit::Color kTextColor{220, 220, 220, 255};
constexpr kit::Color kBandColor{0, 0, 20, 255};

} // namespace

Remarks::Remarks(int scriptId_)
    : UIBase(ObjTag::Remarks), scriptId(scriptId_),
      script(scriptId_ >= 0 && scriptId_ < kRemarksScriptCount ? &kRemarksScripts[scriptId_]
                                                                : nullptr)
{
    // The wait is released by the button wherever the pointer is.
    hover = true;
}

Remarks::Remarks(const RemarksScript& custom) : Remarks(-1)
{
    script = &custom;
}

void Remarks::Update(float)
{
    const bool padPressed = TakePadPress();
    if (!finished) {
        if (waiting)
            UpdateWait(padPressed);
        else
            TypeStep();
    }
    if (finished) alive = false;
}

bool Remarks::TakePadPress()
{
    const bool down = kit::IsGamepadButtonDown(kit::PAD_A);
    const bool fresh = down && !padWasDown;
    padWasDown = down;
    return fresh;
}

void Remarks::UpdateWait(bool padPressed)
{
    // The mouse button's state is read, not a click: a held button ends every wait on its
    // frame. The pad's A, which also uses prompts, turns one page per press.
    if ((kit::GetMouseButtons() & kit::MOUSE_LEFT) || padPressed) {
        pressed = true;
        waiting = false;
    } else if (pressed) {
        decided = !decided;
        pressed = false;
    }
}

void Remarks::TypeStep()
{
    const unsigned char c = ByteAt(line, bytePos);
    if (c == kWaitMarker) {
        waiting = true;
        bytePos += 1;
        return;
    }
    if (c == kEndMarker) {
        finished = true;
        return;
    }
    if (c == kClearMarker) {
        ClearDisplay();
        bytePos += 1;
        row = 0;
        column = 0;
        return;
    }
    // Bytes go in pairs whatever they encode, so the row holds the line's exact bytes.
    MakeRoomForRow();
    display[row][2 * column] = static_cast<char>(c);
    display[row][2 * column + 1] = static_cast<char>(ByteAt(line, bytePos + 1));
    column += 1;
    bytePos += 2;
    if (column == kCellsPerRow) NextRow();
    if (ByteAt(line, bytePos) == 0) {
        NextRow();
        line += 1;
        bytePos = 0;
    }
}

unsigned char Remarks::ByteAt(int lineIndex, int index) const
{
    if (!script || lineIndex >= script->lineCount) return kEndMarker;
    if (index < 0 || index >= kStoredLineBytes) return 0;
    const char* text = script->lines[lineIndex];
    const size_t length = std::strlen(text);
    return static_cast<size_t>(index) < length ? static_cast<unsigned char>(text[index]) : 0;
}

void Remarks::ClearDisplay()
{
    for (auto& r : display) r.fill(0);
}

void Remarks::NextRow()
{
    column = 0;
    row += 1;   // may stand one past the last row until something is written there
}

void Remarks::MakeRoomForRow()
{
    // A script longer than the display between two clears drops its oldest rows rather than
    // writing past the last one; a row skipped by a full row ending its line scrolls too.
    while (row >= kRows) {
        for (int i = 0; i + 1 < kRows; ++i) display[i] = display[i + 1];
        display[kRows - 1].fill(0);
        row -= 1;
    }
}

void Remarks::Draw()
{
    kit::SetFontFace(kGothicFace);
    kit::SetFontSize(24);
    DrawBand();
    for (int i = 0; i < kRows; ++i)
        kit::DrawText(620 + i, 930 + 24 * i, display[i].data(), kTextColor);
    if (waiting) kit::DrawText(1536, 972, kWaitMark, kTextColor);
}

void Remarks::DrawBand() const
{
    kit::DrawRect(0, boxTop, 1920, 1080, kBandColor, true);
    kit::SetBlendMode(kit::BLEND_ALPHA, 255);
    // A gradient from clear to the band's colour over the 200 pixels above it.
    const float top = static_cast<float>(boxTop - 200), bottom = static_cast<float>(boxTop);
    const kit::Color clear{0, 0, 20, 0};
    const kit::Vertex2D topLeft{0, top, clear}, topRight{1920, top, clear};
    const kit::Vertex2D bottomLeft{0, bottom, kBandColor}, bottomRight{1920, bottom, kBandColor};
    const kit::Vertex2D gradient[6] = {topLeft, topRight, bottomLeft, bottomRight, bottomLeft, topRight};
    kit::DrawTriangles2D(gradient, 2, true);
    kit::SetBlendMode(kit::BLEND_NONE, 255);
}
