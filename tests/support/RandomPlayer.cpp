#include "support/RandomPlayer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Menu/Settings.h"
#include "Object/ObjManager.h"
#include "Scene/EscapeScene.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "kit/Input.h"
#include "kit/Window.h"
#include "support/SdlEvents.h"
#include "support/VirtualPad.h"

namespace {

constexpr int kCentreX = 960, kCentreY = 540;
// Beyond this the view turns on the spot before walking on.
constexpr float kWalkingAngle = 0.35f;
// A turn of more than this many pixels a frame is left to the flicks of the fooling.
constexpr int kMaxSteerPixels = 600;
constexpr float kReached = 2.5f;

// The title's entries, in canvas pixels: Play, Load, Exit.
constexpr int kEntryX = 200;
constexpr int kEntryY[] = {705, 785, 865};

// The story's way through each scene, as a player who knows it walks it.
using Route = std::vector<RandomPlayer::Waypoint>;
const Route kRoomRoute = {{{42, 0, 14}, true}};
const Route kHouseRoute = {
    {{8, 0, 0}, true},     {{22, 0, 0}, false},   {{60, 0, 0}, false},  {{89, 0, 0}, true},
    {{110, 0, 0}, false},  {{121, 0, 0}, false},  {{121, 0, 20}, false}, {{121, 0, 66}, false},
    {{14, 0, 66}, true},   {{0, 0, 66}, false},   {{-22, 0, 66}, false}, {{-45, 0, 36}, false},
    {{-52, 0, 32}, true},
};
const Route kEscapeRoute = {
    {{40, 0, 0}, false},   {{55, 0, 0}, false},   {{170, 0, 0}, true},  {{187, 0, 0}, false},
    {{206, 0, -3}, false}, {{226, 0, -3}, false}, {{236, 0, 3}, false}, {{375, 0, 3}, false},
    {{385, 0, 0}, false},  {{495, 0, 0}, false},  {{510, 0, 11}, false}, {{530, 0, 11}, false},
    {{545, 0, 1}, false},  {{625, 0, 3}, false},  {{640, 0, -5}, false}, {{660, 0, -5}, false},
    {{742, 0, 0}, true},   {{759, 0, 0}, false},  {{800, 0, 0}, false},
};

float WrapAngle(float a)
{
    while (a > kPi) a -= 2.0f * kPi;
    while (a < -kPi) a += 2.0f * kPi;
    return a;
}

float Distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Keys a player reaches for: walking, using, doors, menus, and what lies beside them.
constexpr int kFoolingKeys[] = {
    kit::KEY_W,      kit::KEY_A,     kit::KEY_S,    kit::KEY_D,      kit::KEY_E,
    kit::KEY_Q,      kit::KEY_ESCAPE, kit::KEY_UP,  kit::KEY_DOWN,   kit::KEY_LEFT,
    kit::KEY_RIGHT,  kit::KEY_TAB,   kit::KEY_RETURN, kit::KEY_SPACE, kit::KEY_NUMPADENTER,
    kit::KEY_LSHIFT, kit::KEY_Z,     kit::KEY_1,
};
constexpr SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

} // namespace

RandomPlayer::RandomPlayer(GameHarness& game_, uint32_t seed) : game(game_), random(seed) {}

RandomPlayer::~RandomPlayer()
{
    LetGo();
}

bool RandomPlayer::Step()
{
    const auto keysBefore = held;
    const auto padBefore = padHeld;
    ReleaseTapped();
    done = Done{};
    done.ms = NextFrameMs();
    ChooseMode();
    if (fooling)
        Fool();
    else
        Play();

    for (KeyAction walk : {KeyAction::Forward, KeyAction::Backward, KeyAction::Left, KeyAction::Right})
        done.walking = done.walking || held[Settings::Get()->keys.GetKey(walk)];
    done.walking = done.walking || leftStickTilted;
    // A key let go and pressed again between two frames reads as held: no new press.
    const int pauseKey = Settings::Get()->keys.GetKey(KeyAction::Pause);
    constexpr int kStart = SDL_CONTROLLER_BUTTON_START;
    done.pausePressed = (held[pauseKey] && !keysBefore[pauseKey]) ||
                        (padHeld[kStart] && !padBefore[kStart]);
    return game.StepOf(done.ms);
}

int RandomPlayer::NextFrameMs()
{
    if (displayMsLeft <= 0) {
        // 144, 60, 30 and 20 frames a second, 60 most often.
        static constexpr int kDisplays[] = {7, 17, 17, 17, 33, 50};
        displayMs = kDisplays[Between(0, 5)];
        displayMsLeft = Between(2000, 10000);
    }
    // A hitch now and then: a scene loading, the machine busy.
    const int ms = Chance(0.01) ? Between(50, 100) : displayMs;
    displayMsLeft -= ms;
    return ms;
}

void RandomPlayer::ChooseMode()
{
    modeMsLeft -= done.ms;
    if (modeMsLeft > 0) return;
    const bool wasFooling = fooling;
    fooling = !fooling && Chance(0.35);
    modeMsLeft = fooling ? Between(300, 3000) : Between(3000, 15000);
    // Back to playing: the hands leave what they held.
    if (wasFooling && !fooling) LetGo();
}

void RandomPlayer::LetGo()
{
    for (int key = 0; key < 256; ++key) Hold(key, false);
    game.SetMouseButtons(0);
    if (!pad) return;
    for (SDL_GameControllerButton button : kPadButtons) PressPad(button, false);
    TiltStick(true, 0.0f, 0.0f);
    TiltStick(false, 0.0f, 0.0f);
}

void RandomPlayer::Hold(int key, bool down)
{
    if (key < 0 || key >= 256) return;
    held[key] = down;
    game.SetKey(key, down);
}

void RandomPlayer::PressPad(SDL_GameControllerButton button, bool down)
{
    if (!pad) return;
    padHeld[button] = down;
    pad->SetButton(button, down);
}

void RandomPlayer::TiltStick(bool left, float x, float y)
{
    if (!pad) return;
    if (left) leftStickTilted = std::hypot(x, y) > 0.3f;
    pad->SetStick(left, x, y);
}

void RandomPlayer::TapKey(int key)
{
    Hold(key, true);
    tappedKeys.push_back(key);
}

void RandomPlayer::TapPad(SDL_GameControllerButton button)
{
    PressPad(button, true);
    tappedPad.push_back(button);
}

void RandomPlayer::Click(int x, int y)
{
    mouseX = x;
    mouseY = y;
    game.MoveMouse(x, y);
    game.SetMouseButtons(kit::MOUSE_LEFT);
    tappedMouse = true;
}

void RandomPlayer::ReleaseTapped()
{
    for (int key : tappedKeys) Hold(key, false);
    tappedKeys.clear();
    for (SDL_GameControllerButton button : tappedPad) PressPad(button, false);
    tappedPad.clear();
    if (tappedMouse) game.SetMouseButtons(0);
    tappedMouse = false;
    if (focusBackMs >= 0 && (focusBackMs -= done.ms) < 0) sdlevents::PushWindowFocus(true);
    if (windowBackMs >= 0 && (windowBackMs -= done.ms) < 0) kit::SetWindowSize(1920, 1080);
}

// --- On the way through the story ---------------------------------------------------------

void RandomPlayer::Play()
{
    if (game.Top() != scene) {
        scene = game.Top();
        waypoint = 0;
        waitMs = stuckMs = unstickMs = 0;
        titleChoice = -1;
        sinceChoiceMs = 0;
    }
    if (game.Top() == game.Menu()) return CloseMenu();
    if (game.Objects()->FirstOfTag(ObjTag::Remarks)) return PageText();
    if (dynamic_cast<TitleScene*>(game.Top())) return PlayTitle();
    PlayWorld();
}

void RandomPlayer::CloseMenu()
{
    if (Chance(0.9)) return;   // a moment to look at it
    // A Controls entry listening takes Escape as "never mind".
    TapKey(game.Menu()->IsListening() ? static_cast<int>(kit::KEY_ESCAPE)
                                      : Settings::Get()->keys.GetKey(KeyAction::Pause));
}

void RandomPlayer::PageText()
{
    if (!Chance(0.15)) return;
    if (pad && Chance(0.3)) return TapPad(SDL_CONTROLLER_BUTTON_A);
    Click(Between(0, 1919), Between(0, 1079));
}

void RandomPlayer::PlayTitle()
{
    sinceChoiceMs += done.ms;
    if (titleChoice >= 0 && sinceChoiceMs < 5000) return;   // fading out, or not taken
    if (titleChoice < 0) {
        if (sinceChoiceMs < 1000) return;
        // Mostly a new game; the chase again now and then; rarely the end.
        const int roll = Between(0, 99);
        titleChoice = roll < 65 ? 0 : roll < 97 ? 1 : 2;
    }
    sinceChoiceMs = 0;
    Click(kEntryX + Between(-60, 60), kEntryY[titleChoice] + Between(-15, 15));
}

const std::vector<RandomPlayer::Waypoint>& RandomPlayer::RouteOfScene() const
{
    static const Route none;
    if (dynamic_cast<RoomScene*>(game.Top())) return kRoomRoute;
    if (dynamic_cast<PlayScene*>(game.Top())) return kHouseRoute;
    if (dynamic_cast<EscapeScene*>(game.Top())) return kEscapeRoute;
    return none;
}

void RandomPlayer::PlayWorld()
{
    const ObjBase* player = game.Objects()->FirstOfTag(ObjTag::Player);
    const std::vector<Waypoint>& route = RouteOfScene();
    if (!player || !player->visible || route.empty()) return;
    if (waitMs > 0) {
        waitMs -= done.ms;
        game.MoveMouse(kCentreX, kCentreY);
        Hold(Settings::Get()->keys.GetKey(KeyAction::Forward), false);
        return;
    }
    if (unstickMs > 0) return Unstick();
    // Past the end of the way (the man's death, the goal room): on towards the last point.
    const Waypoint& next = route[std::min(waypoint, route.size() - 1)];
    if (Distance(player->position, next.point) <= kReached && waypoint < route.size()) {
        ++waypoint;
        stuckMs = 0;
        lastProgress = player->position;
        if (next.use) {
            TapKey(Settings::Get()->keys.GetKey(KeyAction::Use));
            waitMs = 1000;
        }
        return;
    }
    SteerTo(next.point, true);
    // Two seconds without a unit of progress: something is in the way.
    stuckMs += done.ms;
    if (Distance(player->position, lastProgress) >= 1.0f) {
        stuckMs = 0;
        lastProgress = player->position;
    } else if (stuckMs > 2000) {
        stuckMs = 0;
        unstickMs = Between(500, 1500);
        TapKey(Settings::Get()->keys.GetKey(KeyAction::Use));
    }
}

void RandomPlayer::SteerTo(Vec3 target, bool walk)
{
    const ObjBase* camera = game.Objects()->FirstOfTag(ObjTag::Camera);
    const ObjBase* player = game.Objects()->FirstOfTag(ObjTag::Player);
    if (!camera || !player) return;
    const float yaw = std::atan2(camera->facing.z, camera->facing.x);
    const float wanted = std::atan2(target.z - player->position.z, target.x - player->position.x);
    const float error = WrapAngle(wanted - yaw);
    // The view turns by offset * dt * pi / (255 - Sensitivity), the wrong way round.
    const float rate = kPi / static_cast<float>(std::max(1, 255 - Settings::Get()->sensitivity));
    const float dt = static_cast<float>(done.ms) / 1000.0f;
    int offset = static_cast<int>(std::lround(-error / (dt * rate)));
    offset = std::clamp(offset, -kMaxSteerPixels, kMaxSteerPixels);
    game.MoveMouse(kCentreX + offset, kCentreY);
    Hold(Settings::Get()->keys.GetKey(KeyAction::Forward), walk && std::fabs(error) < kWalkingAngle);
}

void RandomPlayer::Unstick()
{
    // A step aside and a turn, then the way again.
    unstickMs -= done.ms;
    game.MoveMouse(kCentreX + 40, kCentreY);
    const KeyAction side = (unstickMs / 400) % 2 ? KeyAction::Left : KeyAction::Backward;
    Hold(Settings::Get()->keys.GetKey(KeyAction::Forward), false);
    Hold(Settings::Get()->keys.GetKey(side), unstickMs > 0);
    if (unstickMs <= 0) {
        Hold(Settings::Get()->keys.GetKey(KeyAction::Left), false);
        Hold(Settings::Get()->keys.GetKey(KeyAction::Backward), false);
    }
}

// --- Everything at once --------------------------------------------------------------------

void RandomPlayer::Fool()
{
    FoolWithMouse();
    FoolWithKeys();
    FoolWithPad();
    FoolWithWindow();
}

void RandomPlayer::FoolWithMouse()
{
    const int roll = Between(0, 999);
    if (roll < 100) {
        mouseX = Between(0, 1919);
        mouseY = Between(0, 1079);
    } else if (roll < 400) {
        // A flick now and then: a fast hand on a fine mouse.
        const int reach = Chance(0.1) ? 1500 : 80;
        mouseX = std::clamp(mouseX + Between(-reach, reach), 0, 1919);
        mouseY = std::clamp(mouseY + Between(-reach / 2, reach / 2), 0, 1079);
    }
    game.MoveMouse(mouseX, mouseY);
    if (roll >= 400 && roll < 440) {
        Click(mouseX, mouseY);   // a click, or with the next frames a double-click or a drag
    } else if (roll >= 440 && roll < 460) {
        game.SetMouseButtons(kit::MOUSE_LEFT);   // held: a drag while the pointer moves
    } else if (roll >= 460 && roll < 500) {
        game.SetMouseButtons(0);
    }
}

void RandomPlayer::FoolWithKeys()
{
    if (Chance(0.05)) {
        // Escape spammed: the pause key, whatever it is now.
        TapKey(Settings::Get()->keys.GetKey(KeyAction::Pause));
    }
    if (Chance(0.08)) {
        const int key = kFoolingKeys[Between(0, static_cast<int>(std::size(kFoolingKeys)) - 1)];
        if (Chance(0.5)) {
            TapKey(key);
        } else {
            // Held through whatever comes (a fade, a scene change), or let go.
            Hold(key, !held[key]);
        }
    }
    if (Chance(0.002)) {
        // F11 as the keyboard sends it: the kit switches the window itself.
        sdlevents::PushKey(SDL_SCANCODE_F11, true);
        sdlevents::PushKey(SDL_SCANCODE_F11, false);
    }
}

void RandomPlayer::FoolWithPad()
{
    if (Chance(0.005)) {
        if (pad) {
            pad.reset();   // pulled out with whatever it held
            padHeld = {};
            leftStickTilted = false;
        } else {
            pad = std::make_unique<VirtualPad>();
        }
        return;
    }
    if (!pad) return;
    if (Chance(0.06)) {
        const SDL_GameControllerButton button =
            kPadButtons[Between(0, static_cast<int>(std::size(kPadButtons)) - 1)];
        if (Chance(0.5))
            TapPad(button);
        else
            PressPad(button, !padHeld[button]);
    }
    if (Chance(0.05)) {
        auto tilt = [this] { return static_cast<float>(Between(-100, 100)) / 100.0f; };
        const bool left = Chance(0.5);
        const float x = tilt(), y = tilt();
        TiltStick(left, x, y);
    }
}

void RandomPlayer::FoolWithWindow()
{
    if (focusBackMs < 0 && Chance(0.004)) {
        sdlevents::PushWindowFocus(false);
        done.focusLost = true;
        focusBackMs = Between(100, 3000);
    }
    if (windowBackMs < 0 && Chance(0.003)) {
        kit::SetWindowSize(Between(320, 1920), Between(180, 1080));
        windowBackMs = Between(500, 5000);
    }
    if (Chance(0.0002)) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        done.closedWindow = true;
    }
}
