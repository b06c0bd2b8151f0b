// What a sound backend gives the kit's sound handles: an output (a sound card, or a loopback
// output mixed only when the kit asks), decoded data in the form it plays, and voices that
// play that data. One backend per build, one file each: OpenAL Soft (SoundBackendOpenAl.cpp)
// or the kit's own mixer on SDL's audio (SoundBackendSdl.cpp).
#pragma once
#include <cstdint>
#include <memory>

#include "SoundDecode.h"
#include "kit/Types.h"

namespace kit::sound::backend {

// Opens the player's sound card. The mix rate, 0 when there is none.
int OpenDeviceOutput();
// Opens an output that mixes only through MixLoopback, at `rate`. The rate, 0 on failure.
int OpenLoopbackOutput(int rate);
void CloseOutput();
// Mixes the loopback output's next `frames` stereo 16-bit frames.
void MixLoopback(int16_t* stereo, int frames);

// Decoded data as the backend plays it, shared by a sound and its duplicates. Made without an
// output too (the data's length still counts).
struct Clip;
std::shared_ptr<Clip> LoadClip(Pcm pcm);
const Pcm& GetClipPcm(const Clip& clip);

// How a voice is heard: gain is the volume and the distance falloff together. Positional
// voices are panned and pitched from the listener; the others sit on the listener.
struct Placement {
    float gain = 1.0f;
    Vec3 position;  // world units, left-handed
    Vec3 velocity;  // world units per second
};

struct Listener {
    Vec3 position;
    Vec3 front{0, 0, 1};  // a point the listener looks at
    Vec3 up{0, 1, 0};
    Vec3 velocity;
    float unitsPerMetre = 1.0f;
};

// A voice plays one clip on the open output; 0 when there is no output or no voice left.
uint32_t LoadVoice(const std::shared_ptr<Clip>& clip, bool positional);
void UnloadVoice(uint32_t voice);
// Starts the voice from the beginning.
void PlayVoice(uint32_t voice, bool loop);
void StopVoice(uint32_t voice);
void PauseVoice(uint32_t voice);
void ResumeVoice(uint32_t voice);
// True while playing or paused.
bool IsVoicePlaying(uint32_t voice);
void SetVoicePlacement(uint32_t voice, const Placement& placement);
void SetListener(const Listener& listener);

} // namespace kit::sound::backend
