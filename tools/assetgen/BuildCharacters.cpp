// Placeholder until the Characters generator lands.
#include "Generators.h"

namespace assetgen {
bool BuildCharacters(const std::string&) { return true; }
} // namespace assetgen
