// The pause menu with the keyboard alone: the arrows and Tab move the focus the pad moves,
// Return, Space and the keypad's Enter choose, left and right change a slider or a choice,
// Escape leaves the second page, and a Controls entry that listens takes every key.
#include <gtest/gtest.h>

#include <string>

#include "Menu/Settings.h"
#include "kit/Input.h"
#include "support/GameHarness.h"
#include "support/Playthrough.h"

namespace {

class KeysInPauseMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Started());
        game.Step();
        game.TapKey(kit::KEY_ESCAPE);
        ASSERT_EQ(game.Top(), game.Menu());
    }
    // The label of the one entry the menu marks as focused, or "".
    std::string Focused() const
    {
        std::string found;
        for (UIBase* entry : game.Menu()->Entries()) {
            if (!entry->focused) continue;
            EXPECT_EQ(found, "") << "two entries focused";
            found = static_cast<SetUpBase*>(entry)->label;
        }
        return found;
    }
    void ShiftTab()
    {
        game.SetKey(kit::KEY_LSHIFT, true);
        game.TapKey(kit::KEY_TAB);
        game.SetKey(kit::KEY_LSHIFT, false);
    }
    // Presses `key` until `label` has the focus; false if it never gets it.
    bool FocusWith(int key, const std::string& label)
    {
        for (int i = 0; i < 20 && Focused() != label; ++i) game.TapKey(key);
        return Focused() == label;
    }

    GameHarness game{HarnessOptions::EmptyWorld()};
};

TEST_F(KeysInPauseMenu, ArrowsAndTabWalkTheEntriesAsTheDPadDoes)
{
    EXPECT_EQ(Focused(), "") << "nothing focused until a key is used";
    const struct {
        int key;
        const char* focused;
    } walk[] = {
        {kit::KEY_DOWN, "Camera"}, {kit::KEY_DOWN, "Bloom"},      {kit::KEY_RIGHT, "SE"},
        {kit::KEY_DOWN, "Brightness"}, {kit::KEY_UP, "SE"},       {kit::KEY_UP, "Bgm"},
        // Tab goes down each column in turn and round again; Shift+Tab goes back.
        {kit::KEY_TAB, "SE"},      {kit::KEY_TAB, "Brightness"},  {kit::KEY_TAB, "Sensitivity"},
        {kit::KEY_TAB, "Camera"},  {kit::KEY_TAB, "Bloom"},
    };
    for (const auto& step : walk) {
        game.TapKey(step.key);
        EXPECT_EQ(Focused(), step.focused);
    }
    ShiftTab();
    EXPECT_EQ(Focused(), "Camera");
    ShiftTab();
    EXPECT_EQ(Focused(), "Sensitivity");
    ASSERT_TRUE(FocusWith(kit::KEY_TAB, "BackToTitle"));
    ShiftTab();
    EXPECT_EQ(Focused(), "Accessibility");

    // A held arrow repeats like a held key.
    game.TapKey(kit::KEY_TAB);
    game.SetKey(kit::KEY_UP, true);
    game.Step(60);
    game.SetKey(kit::KEY_UP, false);
    game.Step();
    EXPECT_EQ(Focused(), "Camera");
}

TEST_F(KeysInPauseMenu, ReturnSpaceAndKeypadEnterChooseAndLeftRightChangeASliderOrAChoice)
{
    ASSERT_TRUE(FocusWith(kit::KEY_DOWN, "Camera"));
    for (int key : {kit::KEY_RETURN, kit::KEY_SPACE, kit::KEY_NUMPADENTER}) {
        const bool before = Settings::Get()->camera;
        game.TapKey(key);
        EXPECT_NE(Settings::Get()->camera, before) << "key " << key;
    }
    // Held, a key chooses once.
    const bool before = Settings::Get()->camera;
    game.SetKey(kit::KEY_RETURN, true);
    game.Step(60);
    game.SetKey(kit::KEY_RETURN, false);
    game.Step();
    EXPECT_NE(Settings::Get()->camera, before);
    // Alt+Enter switches the fullscreen, and chooses nothing.
    for (int enter : {kit::KEY_RETURN, kit::KEY_NUMPADENTER}) {
        const bool flag = Settings::Get()->camera;
        game.SetKey(kit::KEY_LALT, true);
        game.TapKey(enter);
        game.SetKey(kit::KEY_LALT, false);
        game.Step();
        EXPECT_EQ(Settings::Get()->camera, flag) << "key " << enter;
    }

    ASSERT_TRUE(FocusWith(kit::KEY_DOWN, "Quality"));
    const QualityLevel level = Settings::Get()->quality;
    game.TapKey(kit::KEY_RIGHT);
    EXPECT_NE(Settings::Get()->quality, level);
    game.TapKey(kit::KEY_LEFT);
    EXPECT_EQ(Settings::Get()->quality, level) << "left steps back";
    EXPECT_EQ(Focused(), "Quality") << "a choice keeps the focus";

    game.TapKey(kit::KEY_DOWN);   // Language
    const Language language = Settings::Get()->language;
    game.TapKey(kit::KEY_RIGHT);
    EXPECT_NE(Settings::Get()->language, language);

    ASSERT_TRUE(FocusWith(kit::KEY_TAB, "SE"));
    game.TapKey(kit::KEY_RIGHT);
    EXPECT_EQ(Settings::Get()->se, 155);
    game.TapKey(kit::KEY_LEFT);
    game.TapKey(kit::KEY_LEFT);
    EXPECT_EQ(Settings::Get()->se, 145);
    EXPECT_EQ(Focused(), "SE");
}

TEST_F(KeysInPauseMenu, TheSecondPageIsReachedByReturnAndLeftByEscape)
{
    ASSERT_TRUE(FocusWith(kit::KEY_DOWN, "Accessibility"));
    game.TapKey(kit::KEY_RETURN);
    ASSERT_EQ(game.Menu()->page, 1);
    EXPECT_EQ(Focused(), "InvertY") << "a page reached by the keys starts at its first entry";

    // The slider of fixed steps steps through them and holds the focus at either end.
    ASSERT_TRUE(FocusWith(kit::KEY_DOWN, "TextSize"));
    for (int expected : {125, 150, 150}) {
        game.TapKey(kit::KEY_RIGHT);
        EXPECT_EQ(Settings::Get()->textSize, expected);
    }
    game.TapKey(kit::KEY_LEFT);
    EXPECT_EQ(Settings::Get()->textSize, 125);
    EXPECT_EQ(Focused(), "TextSize");

    game.TapKey(kit::KEY_ESCAPE);
    EXPECT_EQ(game.Top(), game.Menu()) << "Escape on the second page closed the menu";
    EXPECT_EQ(game.Menu()->page, 0);
    EXPECT_EQ(Focused(), "Camera");
    game.TapKey(kit::KEY_ESCAPE);
    EXPECT_NE(game.Top(), game.Menu()) << "Escape on the first page closes the menu";
}

TEST_F(KeysInPauseMenu, AListeningControlsEntryTakesTheMenuKeysAndTheyMoveNothing)
{
    ASSERT_TRUE(FocusWith(kit::KEY_DOWN, "Accessibility"));
    game.TapKey(kit::KEY_RETURN);
    ASSERT_TRUE(FocusWith(kit::KEY_TAB, "Forward"));
    const struct {
        int key;
        KeyAction action;
    } binds[] = {
        {kit::KEY_DOWN, KeyAction::Forward}, {kit::KEY_RETURN, KeyAction::Forward},
        {kit::KEY_SPACE, KeyAction::Forward}, {kit::KEY_TAB, KeyAction::Forward},
    };
    for (const auto& bind : binds) {
        game.TapKey(kit::KEY_RETURN);
        ASSERT_TRUE(game.Menu()->IsListening());
        game.TapKey(bind.key);
        EXPECT_EQ(Settings::Get()->keys.GetKey(bind.action), bind.key);
        EXPECT_FALSE(game.Menu()->IsListening()) << "the key that was bound chose the entry again";
        EXPECT_EQ(Focused(), "Forward");
        EXPECT_EQ(game.Menu()->page, 1);
    }
    // Escape cancels the listening and stays on the page; the next one goes back.
    game.TapKey(kit::KEY_SPACE);
    ASSERT_TRUE(game.Menu()->IsListening());
    game.TapKey(kit::KEY_ESCAPE);
    EXPECT_FALSE(game.Menu()->IsListening());
    EXPECT_EQ(game.Menu()->page, 1);
    EXPECT_EQ(Settings::Get()->keys.GetKey(KeyAction::Forward), kit::KEY_TAB);
    game.TapKey(kit::KEY_ESCAPE);
    EXPECT_EQ(game.Menu()->page, 0);
}

// Mouse and page changes: nothing of a new page answers a button that was down before it.
TEST_F(KeysInPauseMenu, AButtonHeldAcrossAPageChangeIsNoPressOnTheNewPage)
{
    ASSERT_TRUE(FocusWith(kit::KEY_DOWN, "Accessibility"));
    game.TapKey(kit::KEY_RETURN);
    ASSERT_EQ(game.Menu()->page, 1);
    // Held on the Controls list, where the first page has its music slider.
    const SetUpBase* forward = game.Menu()->FindEntry("Forward");
    ASSERT_NE(forward, nullptr);
    const int x = static_cast<int>(forward->position.x) + 20;
    const int y = static_cast<int>(forward->position.y) + 20;
    game.MoveMouse(x, y);
    game.SetMouseButtons(kit::MOUSE_LEFT);
    game.Step();
    game.TapKey(kit::KEY_ESCAPE);
    ASSERT_EQ(game.Menu()->page, 0);
    const SetUpBase* bgm = game.Menu()->FindEntry("Bgm");
    ASSERT_NE(bgm, nullptr);
    ASSERT_TRUE(bgm->position.x <= x && x <= bgm->position.x + bgm->width &&
                bgm->position.y <= y && y <= bgm->position.y + bgm->height)
        << "the music slider is no longer under the Controls list's first entry";
    game.MoveMouse(x + 40, y);
    game.Step();
    game.SetMouseButtons(0);
    game.Step();
    EXPECT_EQ(Settings::Get()->bgm, 150) << "the held button dragged the slider of the new page";

    // Released once, the button works again.
    DragParam(game, "Bgm", 10);
    EXPECT_EQ(Settings::Get()->bgm, 160);
    // And the list's entry, pressed on the other page, starts no listening when it comes back
    // under the pointer.
    game.MoveMouse(x, y);
    game.Step();
    ASSERT_TRUE(FocusWith(kit::KEY_DOWN, "Accessibility"));
    game.TapKey(kit::KEY_RETURN);
    ASSERT_EQ(game.Menu()->page, 1);
    game.Step(2);
    EXPECT_FALSE(game.Menu()->IsListening());
}

} // namespace
