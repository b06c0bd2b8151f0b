/*
 * Creates and frees the kit light that the derived lamps steer, and keeps its attenuation in step
 * with the brightness setting.
 */
#include "Map/LightBase.h"

#include "Menu/Settings.h"
#include "Resource/AssetCache.h"
#include "kit/Light.h"
#include "kit/Model.h"

LightBase::LightBase(Vec3 where) : ObjBase(ObjTag::Light)
{
    // Set before the light is loaded, because LampPosition reads it.
    position = where;
    facing = {0.0f, 0.0f, 0.0f};
    lightHandle = kit::LoadPointLight(LampPosition(), range, 0.0f, 0.0f, 2.0f * baseAttenuation);
    model = AssetCache::Get()->LoadModel("../Assets/Map/Light/Light.mv1");
    kit::SetModelPosition(model, position);
    kit::SetModelScale(model, scale);
}

LightBase::~LightBase() { kit::UnloadLight(lightHandle); }

void LightBase::ApplyBrightness()
{
    // A higher setting gives a weaker falloff: 60 gives 0.01 - 0.006 = 0.004, and 100 gives 0.
    const float a = 0.01f - static_cast<float>(Settings::Get()->brightness) / 10000.0f;
    if (a == baseAttenuation) return;
    baseAttenuation = a;
    SetAttenuation(a);
}

void LightBase::SetAttenuation(float quadratic)
{
    kit::SetLightRangeAtten(lightHandle, range, 0.0f, 0.0f, quadratic);
}

void LightBase::ColourBulb(kit::ColorF c) { kit::SetMaterialColor(model, 0, c); }
