/*
 * Starts with its light disabled and enables it once the player is nearer than the switch-on
 * distance; no branch disables it again, so it stays lit.
 */
#include "Map/LitLight.h"

#include "Object/ObjManager.h"
#include "kit/Light.h"

LitLight::LitLight(Vec3 where, float switchOn) : LightBase(where), switchOnDistance(switchOn)
{
    kit::SetLightEnabled(lightHandle, false);
}

void LitLight::Update(float)
{
    if (const ObjBase* player = ObjManager::Get()->FirstOfTag(ObjTag::Player)) {
        playerDistance = Length(player->position - position);
        // Strictly nearer: at exactly the switch-on distance the lamp stays off.
        if (switchOnDistance > playerDistance) {
            kit::SetLightEnabled(lightHandle, true);
            colour = {1.0f, 1.0f, 1.0f, 1.0f};
            ColourBulb(colour);
        }
    }
    ApplyBrightness();
}

void LitLight::Draw() { DrawModel(); }
