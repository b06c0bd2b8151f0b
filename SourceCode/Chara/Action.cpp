#include "Chara/Action.h"

#include "Chara/KeyHistory.h"
#include "Menu/Settings.h"
#include "Object/ObjManager.h"
#include "kit/Billboard.h"
#include "kit/Graphics.h"
#include "kit/Handle.h"
#include "kit/Model.h"
#include "kit/Input.h"

namespace {

constexpr float kPromptHeight = 20.0f;
constexpr float kUnitsPerPixel = 0.3f;

} // namespace

Action::Action(Vec3 point) : UIBase(ObjTag::UI), fade(std::make_unique<Fade>())
{
    position = point + Vec3{0.0f, kPromptHeight, 0.0f};
    // Each prompt loads its own picture straight from the file.
    model = kit::LoadImage("../Assets/BackGround/Action.png");
}

Action::~Action() { kit::UnloadHandle(model); }

void Action::Update(float dt)
{
    ObjBase* player = ObjManager::Get()->FirstOfTag(ObjTag::Player);
    if (!player) return;
    if (Length(player->position - position) < showDistance) {
        AdvanceFadeIn(*fade, dt);
        KeyHistory* keys = KeyHistory::Get();
        if (keys) {
            keys->Poll();
            const int useKey = Settings::Get()->keys.GetKey(KeyAction::Use);
            if (keys->Count(useKey) == 1 || PadUsed(*keys)) visible = false;
        }
    } else {
        AdvanceFadeOut(*fade, dt);
    }
}

bool Action::PadUsed(const KeyHistory& keys)
{
    // A also pages the text box: a press that turns a page must not open the door beside it.
    return keys.PadCount(kit::PAD_A) == 1 && !ObjManager::Get()->FirstOfTag(ObjTag::Remarks);
}

void Action::Draw()
{
    kit::SetBlendMode(kit::BLEND_ALPHA, static_cast<int>(fade->alpha));
    kit::DrawBillboard(position, kUnitsPerPixel, model, true);
    kit::SetBlendMode(kit::BLEND_NONE, 0);
}
