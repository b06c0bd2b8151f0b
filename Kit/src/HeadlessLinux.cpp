// Headless runs on Linux draw through Mesa's EGL with no display server at all.
#include "Core.h"

namespace kit::core {

const char* HeadlessVideoDriver() { return "offscreen"; }

} // namespace kit::core
