// A seeded player who plays the story the way people do: mostly on the way through it, now and
// then everything at once (clicks and double-clicks anywhere, keys held through fades, the pad
// beside the mouse, the pad pulled out, the window resized or left), on frames from 7 ms to
// 100 ms long. The same seed plays the same game.
#pragma once
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "Object/Vec3.h"
#include "support/GameHarness.h"

class VirtualPad;

class RandomPlayer {
public:
    // What the player did in the frame just run.
    struct Done {
        int ms = 0;                   // how long the frame lasted
        bool pausePressed = false;    // the pause key or Start went down
        bool walking = false;         // a walking key or the left stick was held
        bool closedWindow = false;    // the window was closed
        bool focusLost = false;       // the window lost the focus
    };

    RandomPlayer(GameHarness& game, uint32_t seed);
    ~RandomPlayer();
    RandomPlayer(const RandomPlayer&) = delete;
    RandomPlayer& operator=(const RandomPlayer&) = delete;

    // Chooses this frame's input and runs the frame; false once the game loop has ended.
    bool Step();
    const Done& LastFrame() const { return done; }

    // A point on the story's way; `use` presses E once there (a door, the bed, the man).
    struct Waypoint {
        Vec3 point;
        bool use = false;
    };

private:

    // On the way through the story, scene by scene.
    void Play();
    void PlayTitle();
    void PlayWorld();
    void CloseMenu();
    void PageText();
    void SteerTo(Vec3 target, bool walk);
    void Unstick();
    const std::vector<Waypoint>& RouteOfScene() const;

    // Everything at once, for a moment.
    void Fool();
    void FoolWithMouse();
    void FoolWithKeys();
    void FoolWithPad();
    void FoolWithWindow();

    int NextFrameMs();
    void ChooseMode();
    // Every key, button and stick let go.
    void LetGo();
    void Hold(int key, bool down);
    void PressPad(SDL_GameControllerButton button, bool down);
    void TiltStick(bool left, float x, float y);
    // Down for this frame only.
    void TapKey(int key);
    void TapPad(SDL_GameControllerButton button);
    void Click(int x, int y);
    void ReleaseTapped();
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

    GameHarness& game;
    std::mt19937 random;
    std::unique_ptr<VirtualPad> pad;
    Done done;

    bool fooling = false;
    int modeMsLeft = 0;
    int displayMs = 17;          // the display's frame, changed now and then
    int displayMsLeft = 0;
    std::array<bool, 256> held{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> padHeld{};
    bool leftStickTilted = false;
    std::vector<int> tappedKeys; // let go after one frame
    std::vector<SDL_GameControllerButton> tappedPad;
    bool tappedMouse = false;
    int mouseX = 960, mouseY = 540;
    int focusBackMs = -1;        // the window gets the focus back after this long
    int windowBackMs = -1;       // the window goes back to its size after this long

    // The way through the scene on top.
    const void* scene = nullptr;
    size_t waypoint = 0;
    int waitMs = 0;              // standing still after using something
    int stuckMs = 0;
    int unstickMs = 0;
    Vec3 lastProgress;
    int titleChoice = -1;
    int sinceChoiceMs = 0;
};
