// Releasing handles of any kind. Every handle the kit hands out is an int; -1 means none or
// failed. Handle numbers are never reused within a process, so a stale handle can never name
// a newer object.
#pragma once

namespace kit {

// Releases a handle of any kind (image, screen, model, sound, light, shader). A sound is
// stopped first; a model loses its attached animations. -1, a released handle or an unknown
// number does nothing and returns -1; success returns 0.
int UnloadHandle(int handle);

} // namespace kit
