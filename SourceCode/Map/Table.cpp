/*
 * Looks up a table's place and yaw by index and gives the visible and the collision model the same
 * position and rotation. Both are placed once, in the constructor; Update only refreshes the
 * collision.
 */
#include "Map/Table.h"

#include "Map/Furniture.h"
#include "Resource/AssetCache.h"
#include "kit/Model.h"

Table::Table(int index) : ObjBase(ObjTag::Furniture)
{
    tablePositions = {
        {0, {215, 0, 7}},    {1, {220, 0, -22}},  {2, {250, 0, -10}},  {3, {240, 0, 18}},
        {4, {285, 0, -15}},  {5, {320, 0, 22}},   {6, {340, 0, -8}},   {7, {400, 0, 10}},
        {8, {440, 0, -10}},  {9, {480, 0, 10}},   {10, {520, 0, 0}},   {11, {520, 0, -22}},
        {12, {520, 0, 22}},  {13, {550, 0, -11}}, {14, {560, 0, 13}},  {15, {600, 0, 17}},
        {16, {610, 0, -11}}, {17, {645, 0, -17}}, {18, {640, 0, 11}},
    };
    tableYaws = {
        {0, 0},   {1, 90},  {2, 0},   {3, -75}, {4, 0},    {5, 90},  {6, 90},
        {7, 0},   {8, 0},   {9, 0},   {10, 90}, {11, 90},  {12, 90}, {13, 35},
        {14, 90}, {15, 0},  {16, -65}, {17, 0}, {18, -65},
    };
    // Valid indices are 0 to 18; another one would make operator[] add a zero entry and put the
    // table at the origin.
    position = tablePositions[index];
    facing.y = tableYaws[index];
    // The yaw is stored in degrees but the models turn in radians: table 3's -75 becomes about
    // -1.309.
    const kit::Vec3 rotation{0.0f, facing.y / 180.0f * kPi, 0.0f};

    AssetCache& cache = *AssetCache::Get();
    model = cache.LoadModel("../Assets/Map/Table/Table.mv1");
    kit::SetModelScale(model, scale);
    kit::SetModelPosition(model, position);
    kit::SetModelRotation(model, rotation);

    collisionModel = cache.LoadModel("../Assets/Map/Table/ColTable.mv1");
    kit::SetModelPosition(collisionModel, position);
    // A fixed scale of its own, so a change to the object's scale does not reach the collision
    // model.
    kit::SetModelScale(collisionModel, kit::Vec3{0.1f, 0.1f, 0.1f});
    kit::SetModelRotation(collisionModel, rotation);
}

void Table::Update(float) { Furniture::KeepCollisionCurrent(*this); }

void Table::Draw() { DrawModel(); }
