#include "Scene/Remarks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Menu/Settings.h"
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

// The language's dialogue file, and how many bytes its text types a frame.
struct DialogueFile {
    const char* path;
    int stepBytes;
};

DialogueFile DialogueFileOf(Language language)
{
    if (language == Language::English) return {"../Assets/Text/Remarks_en.txt", 1};
    return {"../Assets/Text/Remarks_ja.txt", 2};
}

const RemarksScript* BuiltInScript(int scriptId)
{
    return scriptId >= 0 && scriptId < kRemarksScriptCount ? &kRemarksScripts[scriptId] : nullptr;
}

// Before the menu exists the setting reads -1: the original size.
int TextPercentSetting() { return std::max(100, GetValue("TextSize")); }

} // namespace

Remarks::Remarks(int scriptId_)
    : UIBase(ObjTag::Remarks), scriptId(scriptId_), script(BuiltInScript(scriptId_)),
      textPercent(TextPercentSetting())
{
    // The wait is released by the button wherever the pointer is.
    hover = true;
    if (!script) return;
    const DialogueFile dialogue = DialogueFileOf(GetLanguage());
    file = std::make_unique<RemarksFile>();
    if (file->Load(dialogue.path, dialogue.stepBytes) == 0) {
        script = file->Script(scriptId);
        return;
    }
    // The story goes on in the lines it was written in.
    std::fprintf(stderr, "tavok: %s is missing or damaged; the dialogue is the built-in Japanese\n",
                 dialogue.path);
    file.reset();
}

Remarks::Remarks(const RemarksScript& custom)
    : UIBase(ObjTag::Remarks), scriptId(-1), script(&custom), textPercent(TextPercentSetting())
{
    hover = true;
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
        filled = 0;
        carried = 0;
        return;
    }
    // Shift-JIS text goes in byte pairs whatever they encode, so the rows hold the line's
    // exact bytes; single-byte text goes a letter at a time.
    MakeRoomForRow();
    if (carried) {
        display[row][filled++] = carried;
        carried = 0;
    }
    const int step = script->stepBytes == 1 ? 1 : 2;
    for (int i = 0; i < step; ++i)
        display[row][filled + i] = static_cast<char>(ByteAt(line, bytePos + i));
    filled += step;
    bytePos += step;
    if (filled + step > RowCapacity()) WrapRow();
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

void Remarks::WrapRow()
{
    // Shift-JIS lead bytes; a row ends inside a character when its last one has no trail.
    const auto isLead = [](unsigned char b) { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; };
    int i = 0;
    while (i < filled) i += isLead(static_cast<unsigned char>(display[row][i])) ? 2 : 1;
    if (i > filled) {
        carried = display[row][filled - 1];
        display[row][filled - 1] = 0;
    }
    NextRow();
}

void Remarks::NextRow()
{
    filled = 0;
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
    const int size = GetFontSize();
    kit::SetFontFace(kGothicFace);
    kit::SetFontSize(size);
    DrawBand();
    const int first = FirstDrawnRow();
    for (int i = first; i < kRows; ++i)
        kit::DrawText(620 + (i - first), 930 + size * (i - first), display[i].data(), kTextColor);
    // Larger rows reach further right: the mark moves past the widest of them.
    const int markX = textPercent == 100 ? 1536 : 1880 - size;
    if (waiting) kit::DrawText(markX, 972, kWaitMark, kTextColor);
}

int Remarks::FirstDrawnRow() const
{
    int last = -1;
    for (int i = 0; i < kRows; ++i)
        if (display[i][0] != 0) last = i;
    const int fitting = (1080 - 930) / GetFontSize();
    return std::max(0, last + 1 - fitting);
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
