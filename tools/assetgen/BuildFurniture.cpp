// Placeholder until the Furniture generator lands.
#include "Generators.h"

namespace assetgen {
bool BuildFurniture(const std::string&) { return true; }
} // namespace assetgen
