/*
 * Turns the sounds playing now into short lines of text. Each Update ages the captions on screen,
 * then Hear compares the playing sounds with those of the previous update and adds a caption for
 * each new one, and last the old and surplus ones are dropped. A caption's text is put together
 * once, when its sound is first heard, so its direction does not follow the player's later turns.
 * Draw only reads the resulting list.
 */
#include "Scene/Captions.h"

#include <algorithm>
#include <cmath>

#include "Menu/Settings.h"
#include "Object/ObjManager.h"
#include "Resource/SoundSet.h"
#include "Scene/CaptionTexts.h"
#include "kit/Graphics.h"
#include "kit/Sound.h"
#include "kit/Text.h"

namespace {

// The sounds that carry meaning, and the words for what each is. Not the ambience, the music
// or the player's own steps.
struct CaptionedSound {
    uint8_t id;
    // A key for Words, not the text that is shown.
    const char* what;
};
constexpr CaptionedSound kCaptioned[] = {
    {GhostScreamSE, "Scream"}, {GhostWalkSE, "Footsteps"},  {ManHurtSE, "ManCries"},
    {BodyFallSE, "BodyFalls"}, {DoorOpenSE, "DoorOpens"},   {DoorCloseSE, "DoorCloses"},
    {MoveChairSE, "ChairMoves"}, {GameOverSE, "Sting"},
};

// "MS ゴシック" in Shift-JIS, the text box's face.
constexpr const char* kGothicFace = "MS \x83S\x83V\x83" "b\x83N";
constexpr int kBaseFontSize = 24;
// The newest caption's top: above the text box's first row, clear of the typed text.
constexpr int kBottomCaptionY = 880;
constexpr int kLeftX = 620;
constexpr kit::Color kTextColor{230, 230, 230, 255};
constexpr kit::Color kBacking{0, 0, 0, 190};

const char* DialoguePath(Language language)
{
    return language == Language::English ? "../Assets/Text/Remarks_en.txt"
                                         : "../Assets/Text/Remarks_ja.txt";
}

} // namespace

// Filed with the prompts: the text box's tag means a box is on screen.
Captions::Captions() : UIBase(ObjTag::UI) {}

const char* Captions::Direction(Vec3 eye, Vec3 facing, Vec3 from)
{
    const Vec3 to{from.x - eye.x, 0.0f, from.z - eye.z};
    // Left-handed, y up: facing +z, the right hand points along +x.
    const float ahead = to.x * facing.x + to.z * facing.z;
    const float right = to.x * facing.z - to.z * facing.x;
    // Both values scale with the length of facing, so it need not be a unit vector. Ties go to
    // "Ahead" or "Behind", and a sound at the eye itself (0 and 0) is "Ahead". Facing (0, 0, 1)
    // with a sound 3 along x and 2 along z gives ahead 2 and right 3, hence "Right".
    if (ahead >= std::fabs(right)) return "Ahead";
    if (-ahead >= std::fabs(right)) return "Behind";
    return right > 0.0f ? "Right" : "Left";
}

std::string Captions::Words(const std::string& key)
{
    const Language language = Settings::Get()->language;
    // The file is read on the first request and again when the language changes. A failed load is
    // remembered too, so it is not tried again for every caption.
    if (!fileLoaded || language != fileLanguage) {
        fileLoaded = true;
        fileLanguage = language;
        file = std::make_unique<RemarksFile>();
        // The text box reports a damaged file; here it only means the built-in words.
        if (file->Load(DialoguePath(language), language == Language::English ? 1 : 2) != 0)
            file.reset();
    }
    if (file) {
        if (const std::string* words = file->Caption(key)) return *words;
    }
    for (const CaptionText& builtIn : kCaptionTexts) {
        if (key == builtIn.key) return builtIn.text;
    }
    // A key known to neither the file nor the built-in table adds nothing to the caption.
    return "";
}

std::string Captions::Describe(const SoundSet& set, uint8_t id)
{
    // The result is used without a check for the end, so the id must be one from kCaptioned; Hear
    // passes no others.
    const auto sound = std::find_if(std::begin(kCaptioned), std::end(kCaptioned),
                                    [id](const CaptionedSound& c) { return c.id == id; });
    std::string text = "[" + Words(sound->what);
    const ObjBase* camera = ObjManager::Get()->FirstOfTag(ObjTag::Camera);
    // A set without an origin, or a world without a camera, gives a caption with no direction.
    // Nothing is put between the two parts, so a space there has to come from the words
    // themselves.
    if (set.origin && camera) text += Words(Direction(camera->position, camera->facing, *set.origin));
    return text + "]";
}

void Captions::Hear()
{
    std::vector<std::pair<const SoundSet*, uint8_t>> playing;
    for (const SoundSet* set : SoundSet::Live()) {
        for (const CaptionedSound& sound : kCaptioned) {
            const auto entry = set->entries.find(sound.id);
            if (entry == set->entries.end() || kit::GetSoundState(entry->second.handle) != 1) continue;
            playing.emplace_back(set, sound.id);
            // Already playing on the last update, so its caption was made then.
            if (std::find(heard.begin(), heard.end(), playing.back()) != heard.end()) continue;
            shown.push_back(Caption{set, sound.id, Describe(*set, sound.id)});
        }
    }
    // Replaced only after the loop, which needs the previous update's list. The set pointers kept
    // here and in shown are compared, not followed, so a set that has left the live list simply
    // counts as no longer playing.
    heard = std::move(playing);
    for (Caption& caption : shown) {
        const std::pair<const SoundSet*, uint8_t> key{caption.set, caption.id};
        caption.playing = std::find(heard.begin(), heard.end(), key) != heard.end();
    }
}

void Captions::Update(float dt)
{
    // Forgetting the heard sounds as well means that one still playing when the setting is turned
    // on again gets a caption.
    if (!Settings::Get()->captions) {
        shown.clear();
        heard.clear();
        return;
    }
    // Done before Hear, so a caption added in this update starts at 0 seconds.
    for (Caption& caption : shown) caption.seconds += dt;
    Hear();
    std::erase_if(shown, [](const Caption& c) { return !c.playing && c.seconds >= kMinSeconds; });
    // The oldest stand in front: of five, the first two go. One pushed out does not return while
    // its sound plays on, because heard still lists it.
    if (shown.size() > kMaxShown) shown.erase(shown.begin(), shown.end() - kMaxShown);
}

std::vector<std::string> Captions::Shown() const
{
    std::vector<std::string> texts;
    for (const Caption& caption : shown) texts.push_back(caption.text);
    return texts;
}

void Captions::Draw()
{
    if (shown.empty()) return;
    const int size = kBaseFontSize * std::max(100, Settings::Get()->textSize) / 100;
    const int rowHeight = size + size / 2;
    kit::SetFontFace(kGothicFace);
    kit::SetFontSize(size);
    // The newest row stays at kBottomCaptionY and older ones stack upwards. At 150 % the size is
    // 36 and a row 54, so three captions start at 880 - 2 x 54 = 772.
    int y = kBottomCaptionY - rowHeight * (static_cast<int>(shown.size()) - 1);
    for (const Caption& caption : shown) {
        const int width = std::max(0, kit::GetTextWidth(caption.text.c_str()));
        kit::SetBlendMode(kit::BLEND_ALPHA, 255);
        kit::DrawRect(kLeftX - size / 2, y - size / 4, kLeftX + width + size / 2, y + size + size / 4,
                      kBacking, true);
        kit::SetBlendMode(kit::BLEND_NONE, 255);
        kit::DrawText(kLeftX, y, caption.text.c_str(), kTextColor);
        y += rowHeight;
    }
}
