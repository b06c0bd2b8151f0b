#include "Object/ObjManager.h"
#include "Menu/Settings.h"
#include "Object/BloomScreens.h"
#include "kit/Camera.h"
#include "kit/Graphics.h"

ObjManager::ObjManager() : bloom(std::make_unique<BloomScreens>()) {}

ObjManager::~ObjManager() { ClearAll(); }

void ObjManager::Add(ObjBase* obj)
{
    if (obj) pending.emplace_back(obj);
}

void ObjManager::UpdateAll(float dt)
{
    for (ObjTag tag : TagOrder) {
        // Re-read the size each step: an Update may end objects but never adds to this list.
        for (size_t i = 0; i < ListOf(tag).size(); ++i) {
            if (ObjBase* obj = ListOf(tag)[i].get()) obj->Update(dt);
        }
    }
    if (Settings::Get()->bloom) bloom->Redirect();
    kit::SetCameraClip(0.1f, 400.0f);
    FilePending();
    RemoveDead();
}

void ObjManager::FilePending()
{
    // Moved out first: a destructor or lookup during filing must not see a half-moved list.
    ObjList filing = std::move(pending);
    pending.clear();
    for (auto& obj : filing) ListOf(obj->tag).push_back(std::move(obj));
}

void ObjManager::RemoveDead()
{
    ObjList doomed;
    for (ObjTag tag : TagOrder) {
        ObjList& list = ListOf(tag);
        ObjList kept;
        kept.reserve(list.size());
        for (auto& obj : list) {
            if (!obj) continue;
            (obj->alive ? kept : doomed).push_back(std::move(obj));
        }
        list = std::move(kept);
    }
    // Deleted only once every list is compact, last collected first.
    while (!doomed.empty()) {
        std::unique_ptr<ObjBase> obj = std::move(doomed.back());
        doomed.pop_back();
    }
}

namespace {

bool WorldIsScaled()
{
    int scalePercent = 100;
    kit::GetRenderQuality(&scalePercent, nullptr);
    return scalePercent < 100;
}

// The "Gamma" setting is in hundredths: 100 is the picture as drawn.
float DisplayGamma() { return static_cast<float>(Settings::Get()->gamma) / 100.0f; }
} // namespace

void ObjManager::DrawAll()
{
    DrawWorld();
    DrawOverWorld();
}

void ObjManager::DrawWorld()
{
    const bool bloomOn = Settings::Get()->bloom;
    // At full scale the text box goes into the bloom's screen, so it glows. Below it, 2D there
    // would first need the smaller world scaled into the screen at full size, a pass over
    // every pixel: it is drawn over the composed picture instead. The prompts are billboards
    // and stay with the world either way, behind whatever stands in front of them. The gamma
    // is the screen's, not the text's: the box keeps its colours over it.
    textWaits = (bloomOn && WorldIsScaled()) || DisplayGamma() != 1.0f;
    for (ObjTag tag : TagOrder) {
        if (!textWaits || tag != ObjTag::Remarks) DrawTag(tag);
    }
    if (bloomOn) bloom->Compose();
}

void ObjManager::DrawOverWorld()
{
    const float gamma = DisplayGamma();
    if (gamma != 1.0f) kit::FilterGammaInPlace(kit::GetDrawTarget(), gamma);
    if (textWaits) DrawTag(ObjTag::Remarks);
}

void ObjManager::DrawTag(ObjTag tag)
{
    for (size_t i = 0; i < ListOf(tag).size(); ++i) {
        ObjBase* obj = ListOf(tag)[i].get();
        if (obj && obj->visible) obj->Draw();
    }
}

void ObjManager::CollideAll()
{
    // Every pair every time, whatever the flags: OnHit decides whether they touch.
    auto hitEach = [this](ObjBase& subject, ObjTag otherTag) {
        for (size_t j = 0; j < ListOf(otherTag).size(); ++j) {
            if (ObjBase* other = ListOf(otherTag)[j].get()) subject.OnHit(*other);
        }
    };
    for (size_t i = 0; i < ListOf(ObjTag::Ghost).size(); ++i) {
        ObjBase* ghost = ListOf(ObjTag::Ghost)[i].get();
        if (!ghost) continue;
        hitEach(*ghost, ObjTag::Stage);
        hitEach(*ghost, ObjTag::Player);
    }
    for (size_t i = 0; i < ListOf(ObjTag::Player).size(); ++i) {
        ObjBase* player = ListOf(ObjTag::Player)[i].get();
        if (!player) continue;
        hitEach(*player, ObjTag::Stage);
        hitEach(*player, ObjTag::Furniture);
        hitEach(*player, ObjTag::Ghost);
    }
}

ObjBase* ObjManager::FirstOfTag(ObjTag tag) { return NthOfTag(tag, 0); }

ObjBase* ObjManager::NthOfTag(ObjTag tag, int index)
{
    const ObjList& list = ListOf(tag);
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[index].get();
}

int ObjManager::CountOfTag(ObjTag tag) const { return static_cast<int>(ListOf(tag).size()); }

void ObjManager::ClearAll()
{
    // Each object leaves its list before it is deleted, so a destructor that looks objects up
    // never finds itself or one already gone.
    auto clearFromBack = [](ObjList& list) {
        while (!list.empty()) {
            std::unique_ptr<ObjBase> obj = std::move(list.back());
            list.pop_back();
        }
    };
    clearFromBack(pending);
    for (ObjTag tag : TagOrder) clearFromBack(ListOf(tag));
}
