// Every file the game reads by name is produced by the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/Handle.h"
#include "kit/Model.h"
#include "support/TestFiles.h"

namespace {

// Paths are relative to ../Assets/, which is itself resolved from the working directory, so the
// tests have to run from a folder beside Assets. Two tests below walk this table: every entry must
// exist and hold something, and entries ending in .mv1 must also load. A new model added here
// therefore gets both checks, any other file only the first.
const char* const kGameFiles[] = {
    // Maps, furniture, doors and lights.
    "Map/Stage/Title.mv1", "Map/Room/Room.mv1", "Map/Stage/Stage.mv1", "Map/Stage/StageCol.mv1",
    "Map/Stage/Escape.mv1", "Map/Stage/EscapeCol.mv1", "Map/Stage/EscapeMain.mv1", "Map/Stage/GoalRoom.mv1",
    "Map/Door/Door.mv1", "Map/Door/DoorOpen.mv1", "Map/Door/DoorClose.mv1", "Map/Chair/Chair.mv1",
    "Map/Chair/ChairMove.mv1", "Map/Bed/Bed.mv1", "Map/Table/Table.mv1", "Map/Table/ColTable.mv1",
    "Map/Furniture/RoomFur.mv1", "Map/Furniture/RoomFurCol.mv1", "Map/Furniture/StageFur.mv1",
    "Map/Furniture/StageFurCol.mv1", "Map/Light/Light.mv1",
    // Characters.
    "Chara/Ghost/GhostModel.mv1", "Chara/Ghost/GhostIdle.mv1", "Chara/Ghost/GhostWalk.mv1",
    "Chara/Ghost/GhostSad.mv1", "Chara/Ghost/GhostMove.mv1", "Chara/Man/ManModel.mv1", "Chara/Man/ManCrying.mv1",
    "Chara/Man/ManDying.mv1",
    // Sounds.
    "Sound/TitleBgm.mp3", "Sound/StartSE.mp3", "Sound/EscapeBgm.mp3", "Sound/GameOverSE.mp3",
    "Sound/PlayerWalkSE.mp3", "Sound/GhostScreamSE.mp3", "Sound/GhostWalkSE.mp3", "Sound/DoorOpenSE.mp3",
    "Sound/DoorCloseSE.mp3", "Sound/InDoorSE.mp3", "Sound/ManHurtSE.mp3", "Sound/BodyFallSE.mp3",
    "Sound/MoveChairSE.mp3",
    // Pictures and the font.
    "BackGround/Title.png", "BackGround/Play.png", "BackGround/Load.png", "BackGround/Exit.png",
    "BackGround/Action.png", "Font/KillingFont.otf",
    // The dialogue.
    "Text/Remarks_ja.txt", "Text/Remarks_en.txt",
};

// A file that can't be opened gives an empty vector rather than an error, so a caller that must
// tell missing from equal has to test for emptiness itself.
std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(file)), {});
}

TEST(AssetList, EveryFileTheGameReadsExistsAndIsNotEmpty) {
    for (const char* name : kGameFiles) {
        const std::string path = std::string("../Assets/") + name;
        EXPECT_TRUE(IsNonEmptyFile(path)) << path;
    }
}

TEST(AssetList, EveryModelLoadsThroughTheKit) {
    for (const char* name : kGameFiles) {
        const std::string path = std::string("../Assets/") + name;
        // The prefix alone is 10 characters long, so size() - 4 can't wrap below zero however
        // short the name is.
        if (path.substr(path.size() - 4) != ".mv1") continue;
        const int model = kit::LoadModel(path.c_str());
        EXPECT_NE(model, -1) << path;
        kit::UnloadHandle(model);
    }
}

TEST(AssetList, LoadedShaderPairIsTheSourceItIsBuiltFrom) {
    const std::string dir = "../SourceCode/Shade/PointLight/";
    const struct {
        const char* source;
        const char* loaded;
    } pairs[] = {{"PointLightVS.glsl", "PointLightVS.vso"}, {"PointLightPS.glsl", "PointLightPS.pso"}};
    for (const auto& pair : pairs) {
        // GTEST_SKIP returns from the whole test, not just from this pass, so one absent source
        // leaves the pairs after it unchecked too.
        if (!std::filesystem::exists(dir + pair.source)) GTEST_SKIP() << "no shader source " << pair.source;
        const std::vector<char> source = ReadBytes(dir + pair.source);
        // Two unreadable files would both come back empty and compare equal. Requiring a non-empty
        // source also makes a missing loaded file fail the comparison below.
        EXPECT_FALSE(source.empty());
        EXPECT_EQ(ReadBytes(dir + pair.loaded), source) << pair.loaded;
    }
}

} // namespace
