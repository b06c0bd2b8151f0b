// A small playable world for the tests: the bedroom with its furniture, the player and the
// first-person camera, a ceiling lamp, a free-standing door across the player's way along +x,
// and the room monologue typing at the bottom.
#pragma once
#include "App/SceneBase.h"
#include "Chara/FpsCamera.h"
#include "Chara/Player.h"
#include "Map/Door.h"
#include "Map/Furniture.h"
#include "Map/Map.h"
#include "Map/NomalLight.h"
#include "Object/ObjManager.h"
#include "Scene/Remarks.h"

class WorldTestScene : public SceneBase {
public:
    static constexpr float kDoorX = 20.0f;

    WorldTestScene()
    {
        ObjManager& objects = *ObjManager::Get();
        objects.Add(new Map(Map::kRoom));
        objects.Add(new Furniture(0));
        objects.Add(camera = new FpsCamera());
        objects.Add(player = new Player());
        objects.Add(new NomalLight(Vec3{40.0f, 33.0f, 0.0f}));
        // The door adds its prompt itself, before the door.
        door = new Door(Vec3{kDoorX, 0.0f, 0.0f}, Vec3{1.0f, 0.0f, 0.0f});
        objects.Add(door);
        objects.Add(new Remarks(0));
    }

    SceneBase* Update(float dt) override
    {
        ObjManager::Get()->UpdateAll(dt);
        ObjManager::Get()->CollideAll();
        return this;
    }
    void Draw() override { ObjManager::Get()->DrawAll(); }

    // Owned by the ObjManager; valid while the scene runs.
    FpsCamera* camera = nullptr;
    Player* player = nullptr;
    Door* door = nullptr;
};
