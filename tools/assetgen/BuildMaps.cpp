// Placeholder until the Maps generator lands.
#include "Generators.h"

namespace assetgen {
bool BuildMaps(const std::string&) { return true; }
} // namespace assetgen
