// Windows has one video driver and its sound libraries print nothing: nothing to quieten.
#include "Core.h"

namespace kit::core {

void PreferReachableVideoDrivers() {}
void QuietSoundLibraries() {}

} // namespace kit::core
