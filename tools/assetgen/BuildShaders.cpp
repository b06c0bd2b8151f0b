// Placeholder until the Shaders generator lands.
#include "Generators.h"

namespace assetgen {
bool BuildShaders(const std::string&) { return true; }
} // namespace assetgen
