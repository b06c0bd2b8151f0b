/*
 * Moves the kit light and the bulb to the object's position every frame, so moving the object
 * moves both.
 */
#include "Map/NomalLight.h"

#include "kit/Light.h"
#include "kit/Model.h"

NomalLight::NomalLight(Vec3 where) : LightBase(where)
{
    ColourBulb(colour);
    kit::SetModelPosition(model, position);
}

void NomalLight::Update(float)
{
    kit::SetLightPosition(lightHandle, LampPosition());
    kit::SetModelPosition(model, position);
    ApplyBrightness();
}

void NomalLight::Draw() { DrawModel(); }
