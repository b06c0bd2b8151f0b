// The static furniture of a stage in one model, with its own collision model. Filed as
// furniture, so the player collides with it and the ghosts pass through.
#pragma once
#include <string>
#include <unordered_map>

#include "Object/ObjBase.h"

class Furniture : public ObjBase {
public:
    // The variants, one per place.
    static constexpr int kRoom = 0;
    static constexpr int kHouse = 1;

    explicit Furniture(int variant);

    void Update(float dt) override;
    void Draw() override;

    // The Update shared with Table: keep the collision model where the object stands.
    static void KeepCollisionCurrent(ObjBase& obj) { obj.UpdateCollision(); }

    std::unordered_map<int, std::string> modelPaths;
    std::unordered_map<int, std::string> collisionPaths;
};
