// One of the nineteen tables of the escape's long hall, placed by its index.
#pragma once
#include <map>

#include "Object/ObjBase.h"

class Table : public ObjBase {
public:
    static constexpr int kCount = 19;

    explicit Table(int index);

    void Update(float dt) override;
    void Draw() override;

    std::map<int, Vec3> tablePositions;
    std::map<int, float> tableYaws;   // degrees
};
