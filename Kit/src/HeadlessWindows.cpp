// Windows has no display-less GL: headless runs use the usual driver with the window hidden.
#include "Core.h"

namespace kit::core {

const char* HeadlessVideoDriver() { return "windows"; }

} // namespace kit::core
