// The categories objects are filed under, in the order every pass visits them.
#pragma once
#include <array>
#include <cstdint>

enum class ObjTag : uint8_t {
    Camera = 0,
    Stage = 1,
    Furniture = 2,
    Light = 3,
    Player = 4,
    Ghost = 5,
    Man = 6,
    UI = 7,
    Remarks = 8,
};

constexpr int kTagCount = 9;

// Cameras come first so that everything after them sees this frame's view.
constexpr std::array<ObjTag, kTagCount> TagOrder = {
    ObjTag::Camera, ObjTag::Stage, ObjTag::Furniture, ObjTag::Light, ObjTag::Player,
    ObjTag::Ghost,  ObjTag::Man,   ObjTag::UI,        ObjTag::Remarks,
};
