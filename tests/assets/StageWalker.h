// The player's body walked through the built stages with the kit's collision: a sphere of
// radius 3 centred 5 above the feet, pushed out along each touched triangle's normal, then
// stood on whatever the probe from 2 above to 3 below the feet finds.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "kit/Types.h"

namespace assettest {

inline constexpr kit::Vec3 kMapScale{0.11f, 0.12f, 0.11f};
inline constexpr kit::Vec3 kPropScale{0.1f, 0.1f, 0.1f};

// The collision models of one stage, placed as the game places them. Every model is pushed
// against in the order added: the map first, then furniture, as the game's collision pass does.
class CollisionWorld {
public:
    CollisionWorld() = default;
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;
    ~CollisionWorld();

    // `path` below ../Assets/Map/. False when the file does not load.
    bool Add(const std::string& path, kit::Vec3 scale, kit::Vec3 position = {},
             float yawDegrees = 0.0f);
    // A door at the end of its opening (or closing) swing, turned like the game turns it.
    bool AddDoor(kit::Vec3 position, float facingX, bool open);

    // One frame of the player's contacts; true when the floor probe found a floor.
    bool Collide(glm::vec3& feet) const;
    bool SegmentHits(glm::vec3 a, glm::vec3 b) const;

private:
    std::vector<int> models_;
    std::vector<int> sources_;  // animation files kept loaded while attached
};

struct WalkResult {
    bool reached = true;         // every waypoint reached
    glm::vec3 end{0.0f};         // where the walk ended (stuck there when not reached)
    int stepsWithoutFloor = 0;
    glm::vec3 firstFloorless{0.0f};
};

// Walks at 20 units per second in 1/30 s steps from `start` through the waypoints.
WalkResult Walk(const CollisionWorld& world, glm::vec3 start, const std::vector<glm::vec3>& waypoints);
// The chasing ghost's way of moving: straight at `target` at `speed` units per second,
// pushed out of the walls like the player. Returns how close it came within `seconds`.
float Chase(const CollisionWorld& world, glm::vec3 start, glm::vec3 target, float speed,
            float seconds);
// Keeps walking in one direction for `steps` frames; returns where the body ends up.
glm::vec3 WalkInto(const CollisionWorld& world, glm::vec3 start, glm::vec3 direction, int steps);

} // namespace assettest
