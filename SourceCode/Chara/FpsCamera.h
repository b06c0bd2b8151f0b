// The first-person view: at the player's position, a fixed eye height, turned by the mouse and
// the pad's right stick (the vertical axis inverted on "InvertY"), with the "FieldOfView"
// setting's angle.
#pragma once
#include "Object/ObjBase.h"

class FpsCamera : public ObjBase {
public:
    static constexpr float kEyeHeight = 22.5f;
    // The vertical view in degrees the game has always had; the fixed cameras keep it.
    static constexpr int kDefaultFieldOfView = 60;

    // Degrees to the kit's radians, exactly as the kit makes its own default.
    static float FieldOfViewRadians(int degrees);

    // Sets the clip distances, hides the cursor and centres the pointer.
    FpsCamera();
    ~FpsCamera() override = default;

    void Update(float dt) override;
    void Draw() override;

    int mouseX = 0;
    int mouseY = 0;
    float mouseOffsetX = 0.0f;
    float mouseOffsetY = 0.0f;
    float yaw = 0.0f;      // radians, not wrapped
    float pitch = -1.0f;   // vertical slope of the look direction, not clamped

private:
    void ReadMouse();
    void TurnByStick(float dt);
    Vec3 LookDirection() const;
    // pi / (255 - Sensitivity), with the setting kept where the divisor stays positive.
    static float TurnRate();
};
