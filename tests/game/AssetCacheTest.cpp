// The asset cache: one read per path, duplicates per request, and a release that frees all of
// it without ever touching a newer handle.
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <string>
#include "Resource/AssetCache.h"
#include "Resource/SoundSet.h"
#include "kit/Handle.h"
#include "kit/Sound.h"
#include "kit/Testing.h"
#include "support/GameHarness.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

const std::string kImage = "../Assets/BackGround/Title.png";
const std::string kModel = "../Assets/Map/Door/Door.mv1";
const std::string kSound = "../Assets/Sound/DoorOpenSE.mp3";

class AssetCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Started());
        cache = AssetCache::Get();
    }

    GameHarness game{HarnessOptions::EmptyWorld()};
    AssetCache* cache = nullptr;
    const ScratchFolder folder{"tavok-cache"};
    // Refers into folder, which must therefore be declared before it.
    const fs::path& scratch = folder.path;
};

TEST_F(AssetCacheTest, ImagesAreSharedModelsAndSoundsAreDuplicated)
{
    const int image = cache->LoadImage(kImage);
    ASSERT_NE(image, -1);
    EXPECT_EQ(cache->LoadImage(kImage), image);

    const int model1 = cache->LoadModel(kModel), model2 = cache->LoadModel(kModel);
    const int sound1 = cache->LoadSound(kSound), sound2 = cache->LoadSound(kSound);
    ASSERT_NE(model1, -1);
    ASSERT_NE(sound1, -1);
    EXPECT_NE(model1, model2);
    EXPECT_NE(sound1, sound2);
    EXPECT_NE(model1, cache->models.at(kModel)) << "the master is never handed out";
    // Lists every handle given out as a copy, in the order of the requests. The image is absent
    // because it is shared.
    EXPECT_EQ(cache->duplicates, (std::vector<int>{model1, model2, sound1, sound2}));

    // An animation source is the shared model itself, a master of its own.
    const int source = cache->LoadAnimSource(kModel);
    EXPECT_EQ(cache->LoadAnimSource(kModel), source);
    // The same path is held twice, once as a model and once as an animation source, so attaching
    // from the source does not involve the model's master.
    EXPECT_NE(source, cache->models.at(kModel));
}

// Deletes the file after the first load. A second success can then only come from memory, and the
// failure after ReleaseAll shows that the memory was dropped.
TEST_F(AssetCacheTest, EachPathIsReadOnceUntilReleaseAll)
{
    struct Case {
        const char* what;
        std::string source;
        std::function<int(const std::string&)> load;
    };
    const Case cases[] = {
        {"image", kImage, [this](const std::string& p) { return cache->LoadImage(p); }},
        {"model", kModel, [this](const std::string& p) { return cache->LoadModel(p); }},
        {"anim source", kModel, [this](const std::string& p) { return cache->LoadAnimSource(p); }},
        {"sound", kSound, [this](const std::string& p) { return cache->LoadSound(p); }},
    };
    // The release in each round also matters for the next one: the model and the animation source
    // cases use the same file name.
    for (const Case& c : cases) {
        const std::string copy = (scratch / fs::path(c.source).filename()).string();
        fs::copy_file(c.source, copy, fs::copy_options::overwrite_existing);
        EXPECT_NE(c.load(copy), -1) << c.what;
        fs::remove(copy);
        EXPECT_NE(c.load(copy), -1) << c.what << ": served without reading the file again";
        cache->ReleaseAll();
        EXPECT_EQ(c.load(copy), -1) << c.what << ": read again after the release";
    }
}

// Had the -1 been stored under its path, the load at the end would still fail although the file
// exists by then.
TEST_F(AssetCacheTest, FailedLoadIsNotRemembered)
{
    const std::string late = (scratch / "Late.mv1").string();
    EXPECT_EQ(cache->LoadModel(late), -1);
    EXPECT_EQ(cache->LoadImage((scratch / "Late.png").string()), -1);
    EXPECT_EQ(cache->LoadSound((scratch / "Late.mp3").string()), -1);
    EXPECT_TRUE(cache->models.empty());
    EXPECT_TRUE(cache->images.empty());
    EXPECT_TRUE(cache->sounds.empty());
    EXPECT_TRUE(cache->duplicates.empty());

    fs::copy_file(kModel, late);
    EXPECT_NE(cache->LoadModel(late), -1);
}

TEST_F(AssetCacheTest, ReleaseAllFreesEveryHandleItLoadedOrHandedOut)
{
    const int before = kit::GetLiveHandleCount();
    const int image = cache->LoadImage(kImage);
    cache->LoadModel(kModel);
    cache->LoadAnimSource(kModel);
    const int sound = cache->LoadSound(kSound);
    // Six handles: one image, a model master and its duplicate, one animation source, a sound
    // master and its duplicate.
    ASSERT_EQ(kit::GetLiveHandleCount(), before + 6);

    cache->ReleaseAll();
    EXPECT_EQ(kit::GetLiveHandleCount(), before);
    // -1 means that the handle no longer names a sound; likewise the unload below fails because
    // the image is already gone.
    EXPECT_EQ(kit::GetSoundState(sound), -1);
    EXPECT_EQ(kit::UnloadHandle(image), -1);
    EXPECT_TRUE(cache->images.empty());
    EXPECT_TRUE(cache->duplicates.empty());
}

TEST_F(AssetCacheTest, HandleReleasedBySoundSetAndAgainByTheCacheLeavesNewerHandlesAlone)
{
    // Kept outside the block so that the handle's number outlives the set, whose destructor
    // releases the sound at the closing brace.
    int released = -1;
    {
        SoundSet set;
        set.Add(kSound, DoorOpenSE, false, true);
        released = set.Entry(DoorOpenSE).handle;
        ASSERT_NE(released, -1);
    }
    EXPECT_EQ(kit::GetSoundState(released), -1) << "the set released its duplicate";

    // Made after the release, outside the cache.
    const int newer = kit::LoadSound(kSound.c_str(), 1);
    ASSERT_NE(newer, -1);
    // The cache still lists the duplicate that the set has released, so it releases a stale handle
    // here. That must not reach the sound loaded since.
    cache->ReleaseAll();
    // 0 is a live sound that is not playing, unlike the -1 of a released one; the unload after it
    // succeeds only because the handle is still valid.
    EXPECT_EQ(kit::GetSoundState(newer), 0);
    EXPECT_EQ(kit::UnloadHandle(newer), 0);
}

} // namespace
