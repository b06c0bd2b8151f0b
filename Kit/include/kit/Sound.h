// Sounds on OpenAL: MP3 (and WAV, Ogg Vorbis) with N play buffers, 3D position and Doppler.
#pragma once
#include "kit/Types.h"

namespace kit {

enum PlayType : int { PLAY_ONCE = 0, PLAY_LOOP = 1 };

// Whether sounds loaded from now on (files and instances) are positional.
void SetSound3DEnabled(bool on);
// Loads a sound with `buffers` play buffers: one handle can then play that many overlapping
// times. -1 when missing, empty, truncated or not audio.
int LoadSound(const char* path, int buffers);
// A new handle sharing the decoded data (reads no file), with its own buffers.
int LoadSoundInstance(int sound, int buffers);

// Starts the sound from its beginning on a free buffer (the oldest one when all are busy).
// PLAY_ONCE plays it once, PLAY_LOOP repeats it. 0 or -1.
int PlaySound(int sound, PlayType type);
int StopSound(int sound);
// 1 playing (a paused sound too: it has not ended), 0 stopped, -1 invalid handle.
int GetSoundState(int sound);
// Volume 0..255 (clamped), on a perceptual curve; 255 is full.
int SetSoundVolume(int sound, int volume);
// The volume last set, 255 until then; -1 for an invalid handle.
int GetSoundVolume(int sound);
// Length of the decoded sound in milliseconds, -1 for a bad handle.
int GetSoundLengthMs(int sound);

// Positional sounds, in world units (SetSoundDistanceScale units per metre).
int SetSound3DPosition(int sound, Vec3 position);
int SetSound3DVelocity(int sound, Vec3 velocity);   // world units per second
// The velocity last set on the sound into `velocity`; 0, or -1 for an invalid handle.
int GetSound3DVelocity(int sound, Vec3* velocity);
int SetSound3DRadius(int sound, float radius);       // silent beyond it
void SetListener(Vec3 position, Vec3 frontPosition, Vec3 up);
void SetListenerVelocity(Vec3 velocity);
Vec3 GetListenerVelocity();
// 0, or -1 for a scale that is not positive and finite (the old one stays).
int SetSoundDistanceScale(float unitsPerMetre);

// Holds every sound playing now where it is. Sounds started afterwards play as usual, and
// ResumeAllSounds goes on with exactly the held ones, each from where it stopped.
void PauseAllSounds();
void ResumeAllSounds();

// Loopback device (tests): reads the stereo 16-bit samples mixed since the last call, up to
// `maxFrames` frames. Returns the frame count.
int ReadMixedSamples(int16_t* stereo, int maxFrames);
// Frames per second of the mix (44100 on the loopback device), 0 when running silent.
int GetMixRate();

} // namespace kit
