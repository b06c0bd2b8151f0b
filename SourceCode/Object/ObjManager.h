// The one registry of live objects: owns them, files them by tag, runs the update, draw and
// collision passes, and answers lookups.
#pragma once
#include <array>
#include <memory>
#include <vector>
#include "Object/ObjBase.h"
#include "Object/ObjTag.h"
#include "Object/ProcessWide.h"

class BloomScreens;

class ObjManager : public ProcessWide<ObjManager> {
public:
    ObjManager();
    ~ObjManager();
    ObjManager(const ObjManager&) = delete;
    ObjManager& operator=(const ObjManager&) = delete;

    // Takes ownership. The object is filed at the end of the next UpdateAll and first
    // updated by the one after. Null is ignored.
    void Add(ObjBase* obj);

    // Updates every filed object (categories in TagOrder, then by index), files the pending
    // ones and deletes those whose `alive` is false.
    void UpdateAll(float dt);
    // Draws the visible objects, then the bloom while "Bloom" is on, then the display gamma
    // (below full render scale, or under a gamma, the text box after them): DrawWorld and
    // then DrawOverWorld.
    void DrawAll();
    // The world and its glow: what the display gamma applies to.
    void DrawWorld();
    // The display gamma over what DrawWorld drew, then the text box when it waited for it.
    void DrawOverWorld();
    // Dispatches the fixed pairs: ghost with stage and player, then player with stage,
    // furniture and ghost. OnHit decides whether they touch.
    void CollideAll();

    // Non-owning; valid until the next UpdateAll or ClearAll. Null when there is none.
    ObjBase* FirstOfTag(ObjTag tag);
    ObjBase* NthOfTag(ObjTag tag, int index);
    int CountOfTag(ObjTag tag) const;

    // Deletes every pending and filed object, each list from the back.
    void ClearAll();

    BloomScreens& Bloom() { return *bloom; }

private:
    using ObjList = std::vector<std::unique_ptr<ObjBase>>;
    ObjList& ListOf(ObjTag tag) { return byTag[static_cast<int>(tag)]; }
    const ObjList& ListOf(ObjTag tag) const { return byTag[static_cast<int>(tag)]; }
    void FilePending();
    void RemoveDead();
    void DrawTag(ObjTag tag);

    ObjList pending;
    std::array<ObjList, kTagCount> byTag;
    std::unique_ptr<BloomScreens> bloom;
    // DrawWorld left the text box for DrawOverWorld.
    bool textWaits = false;
};
