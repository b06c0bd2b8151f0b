// Placeholder until the Sounds generator lands.
#include "Generators.h"

namespace assetgen {
bool BuildSounds(const std::string&) { return true; }
} // namespace assetgen
