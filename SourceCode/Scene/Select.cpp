/*
 * Sets up one title entry by its index, then lets it fade in, take a click and draw itself. Update
 * leaves its result in the decided flag, which TitleScene reads straight afterwards.
 */
#include "Scene/Select.h"

#include "Resource/AssetCache.h"
#include "kit/Graphics.h"

Select::Select(int index) : UIBase(ObjTag::UI), fade(std::make_unique<Fade>())
{
    // Rows stand 80 apart and are 50 high, so Play ends at 730 and Load begins at 760.
    entryPositions = {{Play, {125, 680, 0}}, {Load, {125, 760, 0}}, {Exit, {125, 840, 0}}};
    picturePaths = {{Play, "../Assets/BackGround/Play.png"},
                    {Load, "../Assets/BackGround/Load.png"},
                    {Exit, "../Assets/BackGround/Exit.png"}};
    // The index must be an Entry value, since [] would insert an empty path for any other.
    model = AssetCache::Get()->LoadImage(picturePaths[index]);
    position = entryPositions[index];
}

void Select::Update(float dt)
{
    AdvanceFadeIn(*fade, dt);
    if (decided) return;
    UpdateClick(width, height);
}

void Select::Draw()
{
    // A decided entry no longer glows, even under the pad's or the keys' focus.
    fade->highlighted = !fade->active && !decided && (pressed || focused);
    if (fade->active)
        kit::SetBlendMode(kit::BLEND_ALPHA, static_cast<int>(fade->alpha));
    else if (fade->highlighted)
        kit::SetBlendMode(kit::BLEND_ADD, fade->highlightAlpha);
    const int x = static_cast<int>(position.x), y = static_cast<int>(position.y);
    kit::DrawImageStretched(x, y, x + width, y + height, model, true);
    kit::SetBlendMode(kit::BLEND_NONE, 0);
}
