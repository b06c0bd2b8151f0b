// Placeholder until the Font generator lands.
#include "Generators.h"

namespace assetgen {
bool BuildFont(const std::string&) { return true; }
} // namespace assetgen
