// The fixed architecture of a scene: a visible model and, for most variants, a collision
// model; every map starts the indoor ambience. The goal room shows itself once the player is
// far along the escape and removes itself when the player walks in.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "Object/ObjBase.h"
#include "Resource/SoundSet.h"

class Map : public ObjBase {
public:
    // The variants, one per place.
    static constexpr int kTitle = 0;
    static constexpr int kRoom = 1;
    static constexpr int kHouse = 2;
    static constexpr int kEscape = 3;
    static constexpr int kEscapeHall = 4;
    static constexpr int kGoalRoom = 5;

    explicit Map(int variant);
    // The ambience keeps playing after the map is gone, until the cache releases it.
    ~Map() override;

    void Update(float dt) override;
    void Draw() override;

    std::unique_ptr<SoundSet> sounds;
    int variant;
    std::unordered_map<int, std::string> modelPaths;
    std::unordered_map<int, std::string> collisionPaths;

private:
    void UpdateGoalRoom();
};
