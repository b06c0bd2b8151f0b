// A stage light: owns one kit light and (but for the flashlight) shows a bulb model. Every
// kind derives its quadratic attenuation from the "Brightness" setting each frame.
#pragma once
#include "Object/ObjBase.h"
#include "kit/Types.h"

// What a lamp does in the story beyond lighting its room.
enum class LightRole { Lamp, PutOutByGhost };

class LightBase : public ObjBase {
public:
    // A point light 2.5 above `position` and the bulb model there.
    explicit LightBase(Vec3 position);
    // Deletes the kit light; the bulb belongs to the cache.
    ~LightBase() override;

    int lightHandle = -1;
    float range = 70.0f;
    float baseAttenuation = 0.004f;
    kit::ColorF colour{1.0f, 1.0f, 1.0f, 1.0f};
    LightRole role = LightRole::Lamp;

protected:
    // The shared last step of every Update: 0.01 - Brightness / 10000, applied when it changed.
    void ApplyBrightness();
    Vec3 LampPosition() const { return position + Vec3{0.0f, 2.5f, 0.0f}; }
    void SetAttenuation(float quadratic);
    void ColourBulb(kit::ColorF c);
};
