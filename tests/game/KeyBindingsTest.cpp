// The key table: defaults by position, rebinding that swaps so no action is left without a
// key, and the lines it writes to and reads from the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Menu/KeyBindings.h"
#include "Menu/KeyNames.h"
#include "Menu/Settings.h"
#include "kit/Input.h"
#include "kit/Testing.h"
#include "support/GameHarness.h"
#include "support/TestFiles.h"

namespace {

// Every action has a key and no two share one.
void ExpectEveryActionBoundOnce(const KeyBindings& keys)
{
    std::set<int> seen;
    for (int a = 0; a < kKeyActionCount; ++a) {
        const int key = keys.GetKey(static_cast<KeyAction>(a));
        EXPECT_TRUE(KeyBindings::IsBindable(key) || key == kit::KEY_ESCAPE) << a;
        EXPECT_TRUE(seen.insert(key).second) << "two actions on " << GetKeyName(key);
    }
}

TEST(KeyBindings, DefaultsAreTodaysKeysByPosition)
{
    // Kit key numbers are scan codes: positions, whatever a layout prints on the caps.
    const KeyBindings keys;
    EXPECT_EQ(keys.GetKey(KeyAction::Forward), kit::KEY_W);
    EXPECT_EQ(keys.GetKey(KeyAction::Backward), kit::KEY_S);
    EXPECT_EQ(keys.GetKey(KeyAction::Left), kit::KEY_A);
    EXPECT_EQ(keys.GetKey(KeyAction::Right), kit::KEY_D);
    EXPECT_EQ(keys.GetKey(KeyAction::Use), kit::KEY_E);
    EXPECT_EQ(keys.GetKey(KeyAction::CloseDoors), kit::KEY_Q);
    EXPECT_EQ(keys.GetKey(KeyAction::Pause), kit::KEY_ESCAPE);
}

TEST(KeyBindings, AKeyTakenFromAnotherActionSwapsAndUnbindableKeysAreRefused)
{
    KeyBindings keys;
    EXPECT_EQ(keys.SetKey(KeyAction::Forward, kit::KEY_UP), 0);
    EXPECT_EQ(keys.GetKey(KeyAction::Forward), kit::KEY_UP);
    EXPECT_EQ(keys.SetKey(KeyAction::Pause, kit::KEY_S), 0);
    EXPECT_EQ(keys.GetKey(KeyAction::Pause), kit::KEY_S);
    EXPECT_EQ(keys.GetKey(KeyAction::Backward), kit::KEY_ESCAPE) << "the pause key moved over";
    EXPECT_EQ(keys.SetKey(KeyAction::Backward, kit::KEY_UP), 0);
    EXPECT_EQ(keys.GetKey(KeyAction::Forward), kit::KEY_ESCAPE);
    ExpectEveryActionBoundOnce(keys);

    for (int key : {static_cast<int>(kit::KEY_F11), 0, 0x54, 255, -1, 4096}) {
        SCOPED_TRACE(key);
        const KeyBindings before = keys;
        EXPECT_EQ(keys.SetKey(KeyAction::Pause, key), -1);
        EXPECT_EQ(keys.Write(), before.Write());
    }
    EXPECT_EQ(keys.SetKey(KeyAction::Use, kit::KEY_E), 0) << "its own key again";
    keys.Reset();
    EXPECT_EQ(keys.Write(), KeyBindings().Write());
}

TEST(KeyBindings, WrittenLinesReadBackIntoAFreshTable)
{
    KeyBindings keys;
    keys.SetKey(KeyAction::Forward, kit::KEY_UP);
    keys.SetKey(KeyAction::Use, kit::KEY_SPACE);
    keys.SetKey(KeyAction::Pause, kit::KEY_P);
    const std::map<std::string, std::string> pairs = keys.Write();
    EXPECT_EQ(pairs.size(), static_cast<size_t>(kKeyActionCount));
    EXPECT_EQ(pairs.at("KeyForward"), "Up");
    EXPECT_EQ(pairs.at("KeyBackward"), "S");
    EXPECT_EQ(pairs.at("KeyPause"), "P");

    // In the file's order and backwards: a table of distinct keys comes back whole.
    for (bool backwards : {false, true}) {
        KeyBindings restarted;
        std::vector<std::pair<std::string, std::string>> order(pairs.begin(), pairs.end());
        if (backwards) std::reverse(order.begin(), order.end());
        for (const auto& [name, value] : order) EXPECT_EQ(restarted.Read(name, value), 0) << name;
        EXPECT_EQ(restarted.Write(), pairs);
    }
}

TEST(KeyBindings, HandEditedLinesNeverLeaveAnActionWithoutAKey)
{
    struct Case {
        const char* name;
        const char* value;
        int result;
    };
    const Case cases[] = {
        {"KeyForward", "up", 0},          // names in any case
        {"KeyBackward", "Up", 0},             // a key already used swaps
        {"KeyPause", "Nothing", -1},      // not a key: the pause key stays
        {"KeyPause", "", -1},
        {"KeyPause", "F11", -1},          // the fullscreen switch
        {"KeyJump", "Space", -1},         // not an action
        {"keyforward", "Space", -1},      // setting names are exact
        {"Bloom", "1", -1},
    };
    KeyBindings keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        EXPECT_EQ(keys.Read(c.name, c.value), c.result);
        ExpectEveryActionBoundOnce(keys);
    }
    EXPECT_EQ(keys.GetKey(KeyAction::Backward), kit::KEY_UP);
    EXPECT_EQ(keys.GetKey(KeyAction::Forward), kit::KEY_S);
    EXPECT_EQ(keys.GetKey(KeyAction::Pause), kit::KEY_ESCAPE);
}

TEST(KeyBindings, TheSettingsFileBindsWhatItCanAndKeepsAKeyForEveryAction)
{
    const ScratchFolder folder("tavok-keys");
    const std::filesystem::path path = folder.path / "settings.ini";
    std::ofstream(path) << "KeyForward=Up\nKeyUse=Up\nKeyPause=Nothing\nKeyLeft=F11\n"
                           "KeyCloseDoors=space\nKeyJump=J\n";
    {
        HarnessOptions options = HarnessOptions::EmptyWorld();
        options.settingsPath = path.string();
        GameHarness game(options);
        ASSERT_TRUE(game.Started());
        const KeyBindings& keys = Settings::Get()->keys;
        // Read in key order: Use takes Up from Forward, which gets E.
        EXPECT_EQ(keys.GetKey(KeyAction::Use), kit::KEY_UP);
        EXPECT_EQ(keys.GetKey(KeyAction::Forward), kit::KEY_E);
        EXPECT_EQ(keys.GetKey(KeyAction::Pause), kit::KEY_ESCAPE);
        EXPECT_EQ(keys.GetKey(KeyAction::Left), kit::KEY_A);
        EXPECT_EQ(keys.GetKey(KeyAction::CloseDoors), kit::KEY_SPACE);
        ExpectEveryActionBoundOnce(keys);
        // What is saved is what is bound, not what the file said.
        ASSERT_EQ(SaveSettings(*Settings::Get(), path.string()), 0);
        std::ifstream in(path);
        const std::string saved((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(saved.find("\nKeyPause=Escape\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("\nKeyCloseDoors=Space\n"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("KeyJump"), std::string::npos) << saved;
    }
}

TEST(KeyNames, TheControlsListNamesKeysAsThePlayersLayoutPrintsThemAndTheFileByPosition)
{
    GameHarness game(HarnessOptions::EmptyWorld());
    ASSERT_TRUE(game.Started());
    PauseMenu& menu = *game.Menu();
    // An AZERTY keyboard: W's position is marked Z, A's Q, Q's A, M sits where ; is, and the
    // key beside it types u with a grave, which the menu's text cannot show.
    const std::pair<int, int> azerty[] = {{kit::KEY_W, 'z'}, {kit::KEY_A, 'q'},
                                          {kit::KEY_Q, 'a'}, {kit::KEY_SEMICOLON, 'm'},
                                          {kit::KEY_APOSTROPHE, 0xF9}, {kit::KEY_D, 0}};
    for (const auto& [key, character] : azerty) kit::InjectKeyCharacter(key, character);
    Settings::Get()->keys.SetKey(KeyAction::Use, kit::KEY_SEMICOLON);
    Settings::Get()->keys.SetKey(KeyAction::Backward, kit::KEY_APOSTROPHE);
    Settings::Get()->keys.SetKey(KeyAction::Pause, kit::KEY_LSHIFT);
    const struct {
        KeyAction action;
        const char* shown;
    } cases[] = {
        {KeyAction::Forward, "Z"},          {KeyAction::Left, "Q"},
        {KeyAction::CloseDoors, "A"},       {KeyAction::Use, "M"},
        {KeyAction::Backward, "Apostrophe"},  // not drawable: the position's name
        {KeyAction::Right, "D"},            // no name in the layout: the position's name
        {KeyAction::Pause, "Left Shift"},
    };
    for (const auto& c : cases) {
        const KeyButton& button = *menu.keyButtons[static_cast<int>(c.action)];
        EXPECT_EQ(button.ShownText(), c.shown) << button.label;
    }
    // The file keeps positions, so a saved file means the same keys on any layout.
    const std::map<std::string, std::string> lines = Settings::Get()->keys.Write();
    EXPECT_EQ(lines.at("KeyForward"), "W");
    EXPECT_EQ(lines.at("KeyUse"), "Semicolon");
}

TEST(KeyNames, EveryNameLeadsBackToItsKey)
{
    for (int key = 0; key < 256; ++key) {
        const char* name = GetKeyName(key);
        if (!name) continue;
        EXPECT_EQ(GetKeyByName(name), key) << name;
    }
    EXPECT_EQ(GetKeyByName("escape"), kit::KEY_ESCAPE);
    EXPECT_EQ(GetKeyByName("Esc"), -1);
    EXPECT_EQ(GetKeyByName(""), -1);
}

} // namespace
