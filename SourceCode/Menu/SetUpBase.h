// A labelled pause-menu entry; a setting's entry takes its label from the setting's row.
#pragma once
#include <string>
#include "Menu/UIBase.h"
#include "Object/Fade.h"
#include "kit/Types.h"

class SetUpBase : public UIBase {
public:
    explicit SetUpBase(std::string label);

    std::string label;
    int width = 0;
    int height = 0;
    int labelOffset = 300;  // the label is drawn this far left of the widget
    kit::Color color{255, 255, 255, 255};

protected:
    // Draws `text` at (x, y) in the menu's face, then restores the default face.
    void DrawInMenuFont(int x, int y, const std::string& text, kit::Color textColor);
    // Additive drawing for what follows, unless `fade` is running; the caller resets the blend.
    void Highlight(Fade& fade);
    int X() const { return static_cast<int>(position.x); }
    int Y() const { return static_cast<int>(position.y); }
};
