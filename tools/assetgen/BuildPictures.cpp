// Placeholder until the Pictures generator lands.
#include "Generators.h"

namespace assetgen {
bool BuildPictures(const std::string&) { return true; }
} // namespace assetgen
