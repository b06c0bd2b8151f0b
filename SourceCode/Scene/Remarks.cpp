#include "Scene/Remarks.h"

#include <algorithm>
#include <cstdio>

#include "Menu/Settings.h"
#include "kit/Gamepad.h"
#include "kit/Graphics.h"
#include "kit/Input.h"
#include "kit/Text.h"

namespace {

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

} // namespace

Remarks::Remarks(int scriptId_)
    : UIBase(ObjTag::Remarks), scriptId(scriptId_), script(BuiltInScript(scriptId_)),
      textPercent(Settings::Get()->textSize)
{
    // The wait is released by the button wherever the pointer is.
    hover = true;
    if (script) {
        const DialogueFile dialogue = DialogueFileOf(Settings::Get()->language);
        file = std::make_unique<RemarksFile>();
        if (file->Load(dialogue.path, dialogue.stepBytes) == 0) {
            script = file->Script(scriptId);
        } else {
            // The story goes on in the lines it was written in.
            std::fprintf(stderr,
                         "tavok: %s is missing or damaged; the dialogue is the built-in Japanese\n",
                         dialogue.path);
            file.reset();
        }
    }
    StartTyping();
}

Remarks::Remarks(const RemarksScript& custom)
    : UIBase(ObjTag::Remarks), scriptId(-1), script(&custom), textPercent(Settings::Get()->textSize)
{
    hover = true;
    StartTyping();
}

void Remarks::StartTyping() { typist = RemarksTypist(script, RowBytes(), ShownRows()); }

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
    switch (typist.TypeStep()) {
    case RemarksTypist::Step::Wait:
        waiting = true;
        break;
    case RemarksTypist::Step::End:
        finished = true;
        break;
    case RemarksTypist::Step::Typed:
        break;
    }
}

int Remarks::ShownRows() const { return std::max(1, (kScreenBottom - kFirstRowY) / GetFontSize()); }

void Remarks::Draw()
{
    const int size = GetFontSize();
    kit::SetFontFace(kGothicFace);
    kit::SetFontSize(size);
    DrawBand();
    for (int i = 0; i < ShownRows(); ++i)
        kit::DrawText(kTextLeft + i, kFirstRowY + size * i, typist.Row(i), kTextColor);
    if (waiting) kit::DrawText(GetWaitMarkX(), kWaitMarkY, kWaitMark, kTextColor);
}

void Remarks::DrawBand() const
{
    kit::DrawRect(0, kBandTop, 1920, kScreenBottom, kBandColor, true);
    kit::SetBlendMode(kit::BLEND_ALPHA, 255);
    // A gradient from clear to the band's colour over the 200 pixels above it.
    const float top = static_cast<float>(kBandTop - 200), bottom = static_cast<float>(kBandTop);
    const kit::Color clear{0, 0, 20, 0};
    const kit::Vertex2D topLeft{0, top, clear}, topRight{1920, top, clear};
    const kit::Vertex2D bottomLeft{0, bottom, kBandColor}, bottomRight{1920, bottom, kBandColor};
    const kit::Vertex2D gradient[6] = {topLeft, topRight, bottomLeft, bottomRight, bottomLeft, topRight};
    kit::DrawTriangles2D(gradient, 2, true);
    kit::SetBlendMode(kit::BLEND_NONE, 255);
}
