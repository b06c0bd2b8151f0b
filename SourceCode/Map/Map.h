// The fixed architecture of a scene: a visible model and, for most variants, a collision
// model; every map starts the indoor ambience. The goal room (variant 5) shows itself once
// the player is far along the escape and removes itself when the player walks in.
#pragma once
#include <string>
#include <unordered_map>

#include "Object/ObjBase.h"
#include "Resource/SoundSet.h"

class Map : public ObjBase {
public:
    static constexpr int kGoalRoom = 5;

    explicit Map(int variant);
    // The ambience keeps playing after the map is gone, until the cache releases it.
    ~Map() override;

    void Update(float dt) override;
    void Draw() override;

    SoundSet* sounds;
    int variant;
    std::unordered_map<int, std::string> modelPaths;
    std::unordered_map<int, std::string> collisionPaths;

private:
    void UpdateGoalRoom();
};
