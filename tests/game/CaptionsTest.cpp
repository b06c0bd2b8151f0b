// Captions for the sounds that matter: each captioned sound, played through a SoundSet, shows
// what it is and where it comes from for a listener facing each way; none with the setting
// off; every caption's characters are in the text box's face in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontFace.h"
#include "FontLookup.h"
#include "Menu/Settings.h"
#include "Resource/SoundSet.h"
#include "Scene/CaptionTexts.h"
#include "Scene/Captions.h"
#include "Scene/RemarksFile.h"
#include "ShiftJis.h"
#include "StandIn.h"
#include "support/GameHarness.h"
#include "support/Playthrough.h"

namespace {

// Two tables, seven sounds and four facings, drive a fixture that puts a listener at the origin,
// plays a sound 30 units away and reads back the strings a Captions object reports. One helper
// creates the sound, runs a frame and hands the sound set back, so the test decides when the sound
// stops. A separate test waits for a caption in the chase itself, and the last checks the wording
// against a font with no game running.
struct Sound {
    uint8_t id;
    const char* file;
    const char* what;
};
const Sound kSounds[] = {
    {GhostScreamSE, "GhostScreamSE", "a scream"},   {GhostWalkSE, "GhostWalkSE", "footsteps"},
    {ManHurtSE, "ManHurtSE", "a man cries out"},    {BodyFallSE, "BodyFallSE", "a body falls"},
    {DoorOpenSE, "DoorOpenSE", "a door creaks open"}, {DoorCloseSE, "DoorCloseSE", "a door shuts"},
    {MoveChairSE, "MoveChairSE", "a chair scrapes"},
};

// A listener at the origin facing `facing`, the sound 30 units along +z.
struct Facing {
    Vec3 facing;
    // Follows the words directly, so it carries its own comma: "a scream" and ", ahead" give "[a
    // scream, ahead]".
    const char* where;
};
const Facing kFacings[] = {
    {{0, 0, 1}, ", ahead"},
    {{0, 0, -1}, ", behind you"},
    {{1, 0, 0}, ", to the left"},
    {{-1, 0, 0}, ", to the right"},
};

class CaptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Started());
        Settings::Get()->language = Language::English;
        Settings::Get()->captions = true;
        game.Objects()->Add(eye = new StandIn(ObjTag::Camera, Vec3{}));
        eye->facing = {0.0f, 0.0f, 1.0f};
        game.Objects()->Add(captions = new Captions());
        game.Step();
    }

    // Plays `sound` from 30 units along +z and runs a frame.
    std::unique_ptr<SoundSet> Play(const Sound& sound, const Vec3* origin)
    {
        auto set = std::make_unique<SoundSet>();
        // A pointer, so the position must stay valid while the set uses it; null means the sound
        // has no place and its caption gets no direction.
        set->origin = origin;
        set->Add(std::string("../Assets/Sound/") + sound.file + ".mp3", sound.id,
                 SoundPlacement::Positional, SoundVolume::SE);
        set->Play(sound.id, kPlayOnce);
        game.Step();
        return set;
    }

    GameHarness game{HarnessOptions::EmptyWorld()};
    StandIn* eye = nullptr;
    Captions* captions = nullptr;
    const Vec3 source{0.0f, 0.0f, 30.0f};
};

TEST_F(CaptionsTest, EachSoundSaysWhatAndWhereForEveryFacing)
{
    for (const Sound& sound : kSounds) {
        for (const Facing& f : kFacings) {
            SCOPED_TRACE(std::string(sound.file) + f.where);
            eye->facing = f.facing;
            auto set = Play(sound, &source);
            const std::vector<std::string> shown = captions->Shown();
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back(), "[" + std::string(sound.what) + f.where + "]");
            set->Stop(sound.id);
            // At about 60 frames a second, 95 frames are roughly 1.58 s. The list has to be empty
            // before the next pair plays, as all 28 pairs share one Captions object.
            game.Step(95);   // past its 1.5 s
            EXPECT_TRUE(captions->Shown().empty()) << "the caption outstayed its sound";
        }
    }
    // The game-over sting comes from nowhere in particular.
    auto sting = Play({GameOverSE, "GameOverSE", ""}, nullptr);
    // Exactly one, because the loop let each earlier caption run out.
    ASSERT_EQ(captions->Shown().size(), 1u);
    EXPECT_EQ(captions->Shown().back(), "[a shrill sting]");
}

TEST_F(CaptionsTest, TheyStayAtLeastASecondAndAHalfAtMostThreeNewestLast)
{
    std::vector<std::unique_ptr<SoundSet>> sets;
    // Four sounds for three places: the scream, played first, is pushed out, leaving the
    // footsteps, the man's cry and the falling body in playing order.
    for (int i = 0; i < 4; ++i) {
        sets.push_back(Play(kSounds[i], &source));
        sets.back()->Stop(kSounds[i].id);
    }
    const std::vector<std::string> shown = captions->Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.back(), "[a body falls, ahead]");
    EXPECT_EQ(shown.front(), "[footsteps, ahead]");
    // The oldest caption left, two frames older than the newest, is then about 1.37 s old; 15 more
    // frames take even the newest past 1.5 s.
    game.Step(80);
    EXPECT_EQ(captions->Shown().size(), 3u) << "gone before 1.5 s";
    game.Step(15);
    EXPECT_TRUE(captions->Shown().empty());
}

TEST_F(CaptionsTest, WithTheSettingOffNothingIsCaptioned)
{
    Settings::Get()->captions = false;
    auto set = Play(kSounds[0], &source);
    game.Step(5);
    EXPECT_TRUE(captions->Shown().empty());
}

TEST(CaptionsInTheChase, TheGhostsScreamIsCaptionedWhenItSetsOff)
{
    GameHarness game(HarnessOptions::StartingAt(EscapeByLoad));
    ASSERT_TRUE(game.Started());
    Settings::Get()->language = Language::English;
    Settings::Get()->captions = true;
    const Captions* captions = nullptr;
    bool screamed = false;
    for (int frame = 0; frame < 60 * 10 && !screamed; ++frame) {
        game.Step();
        // Looked up again each frame, as the scene may not hold such an object yet; a null result
        // counts as no captions.
        captions = FindObject<Captions>(game, ObjTag::UI);
        // Only the start of the text is compared, since the direction depends on where the ghost
        // is.
        for (const std::string& text : captions ? captions->Shown() : std::vector<std::string>{})
            screamed = screamed || text.rfind("[a scream, ", 0) == 0;
    }
    EXPECT_TRUE(screamed) << "no caption for the ghost's scream";
}

TEST(CaptionWords, EveryCharacterIsInTheTextBoxFace)
{
    kit::text::FontFile found;
    ASSERT_TRUE(kit::text::FindJapaneseGothic(&found));
    auto face = kit::text::FontFace::LoadFile(found.path, found.index);
    ASSERT_NE(face, nullptr);
    face->SetPixelSize(24);
    std::vector<std::string> words;
    for (const CaptionText& builtIn : kCaptionTexts) words.push_back(builtIn.text);
    for (const auto& [path, step] : {std::pair{"../Assets/Text/Remarks_ja.txt", 2},
                                     std::pair{"../Assets/Text/Remarks_en.txt", 1}}) {
        RemarksFile file;
        ASSERT_EQ(file.Load(path, step), 0) << path;
        for (const CaptionText& key : kCaptionTexts) {
            const std::string* text = file.Caption(key.key);
            // A key absent from a file gives null, which must end the test before the pointer is
            // read.
            ASSERT_NE(text, nullptr) << path << " has no " << key.key;
            words.push_back(*text);
        }
    }
    for (const std::string& text : words) {
        // The brackets are part of the shown caption, so they need glyphs too; the Shift-JIS bytes
        // are decoded first because glyphs are looked up by code point.
        for (char32_t c : kit::text::DecodeShiftJis(("[" + text + "]").c_str())) {
            if (c == U' ') continue;
            kit::text::GlyphBitmap glyph;
            EXPECT_TRUE(face->RenderGlyph(c, &glyph)) << "no glyph for U+" << std::hex
                                                      << static_cast<int>(c) << " in " << text;
        }
    }
}

} // namespace
