// Every generator of the asset builder. Each writes its files under the root it is given and
// must be deterministic: two runs give identical bytes.
#pragma once
#include <string>

namespace assetgen {

// root is the repository root; files go to root + "/Assets/..." (and the shader pair to
// root + "/SourceCode/Shade/PointLight/"). Each returns false when it could not write a file.
bool BuildMaps(const std::string& root);        // Map/Room, Map/Stage (title, house, escape, goal)
bool BuildFurniture(const std::string& root);   // Map/Furniture, Map/Bed, Map/Chair, Map/Table, Map/Light, Map/Door
bool BuildCharacters(const std::string& root);  // Chara/Ghost, Chara/Man
bool BuildSounds(const std::string& root);      // Sound/*.mp3
bool BuildPictures(const std::string& root);    // BackGround/*.png
bool BuildFont(const std::string& root);        // Font/KillingFont.otf
bool BuildShaders(const std::string& root);     // SourceCode/Shade/PointLight/*.vso, *.pso
bool BuildText(const std::string& root);        // Text/Remarks_ja.txt, Text/Remarks_en.txt

} // namespace assetgen
