// One entry of the title menu (Play, Load, Exit): a picture that fades in, glows while the
// button is held on it, and is decided when the button is released over it.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "Menu/UIBase.h"
#include "Object/Fade.h"

class Select : public UIBase {
public:
    enum Entry { Play = 0, Load = 1, Exit = 2 };

    explicit Select(int index);

    void Update(float dt) override;
    void Draw() override;

    int width = 160;
    int height = 50;
    std::map<int, Vec3> entryPositions;
    std::map<int, std::string> picturePaths;
    std::unique_ptr<Fade> fade;
};
