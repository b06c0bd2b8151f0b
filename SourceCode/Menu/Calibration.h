// The brightness calibration: a dark mark on black over the game's picture, and the "Gamma"
// slider to raise until the mark is only just visible. The picture behind follows the slider
// as it moves. Mouse, keys and pad work as in the pause menu; "Done" ends it.
#pragma once
#include <vector>
#include "Menu/MenuFocus.h"
#include "Menu/ParamButton.h"
#include "Menu/TitleButton.h"

class Calibration {
public:
    // Works the menu's "Gamma" entry, which outlives it. Reached by the keys or the pad
    // (`byFocus`), it starts with the slider focused.
    Calibration(ParamButton& gamma, bool byFocus);
    ~Calibration();
    Calibration(const Calibration&) = delete;
    Calibration& operator=(const Calibration&) = delete;

    // Reads the pointer, the keys and the pad; true on the frame "Done" is chosen.
    bool Update(float dt);
    // The world as its objects stand, the mark under the gamma, the instruction and the
    // entries over it. The draw target is the one the world's frame starts in.
    void Draw();
    // The slider and "Done", for the focus.
    std::vector<UIBase*> Entries();

    ParamButton& gamma;
    TitleButton done;

private:
    void DrawMark() const;
    void DrawInstruction() const;

    MenuFocus focus;
    // The entries' own places while the calibration shows them; theirs again afterwards.
    Vec3 gammaHome;
};
