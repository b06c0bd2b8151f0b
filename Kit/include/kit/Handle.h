// Releasing handles of any kind.
#pragma once

namespace kit {

// Releases a handle of any kind (image, screen, model, sound, light, shader). A sound is
// stopped first; a model loses its attached animations. -1, a released handle or an unknown
// number does nothing and returns -1; success returns 0.
int UnloadHandle(int handle);

// Number of live handles of every kind, for leak checks.
int GetLiveHandleCount();

} // namespace kit
