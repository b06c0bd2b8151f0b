// Sounds (MP3, WAV, Ogg Vorbis) with N play buffers, 3D position and Doppler.
#pragma once
#include "kit/Types.h"

namespace kit {

enum PlayType : int { PLAY_ONCE = 0, PLAY_LOOP = 1 };
// Where a sound is heard: on the listener (no panning, falloff or Doppler), or placed in the
// world by SetSound3DPosition.
enum SoundSpace : int { SOUND_FLAT = 0, SOUND_3D = 1 };

// Loads a sound with `buffers` play buffers: one handle can then play that many overlapping
// times. -1 when missing, empty, truncated or not audio.
int LoadSound(const char* path, int buffers, SoundSpace space);
// A new handle sharing the decoded data (reads no file), with its own buffers and space. -1
// for a bad handle.
int LoadSoundInstance(int sound, int buffers, SoundSpace space);

// The calls on one sound return 0, or -1 for an invalid handle, unless they say otherwise.
// Starts the sound from its beginning on a free buffer (the oldest one when all are busy).
// PLAY_ONCE plays it once, PLAY_LOOP repeats it; -1 for another type too.
int PlaySound(int sound, PlayType type);
// Stops every buffer of the sound.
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
// Where the sound is.
int SetSound3DPosition(int sound, Vec3 position);
// How fast it moves, in world units per second (for Doppler).
int SetSound3DVelocity(int sound, Vec3 velocity);
// The velocity last set on the sound, into `velocity`.
int GetSound3DVelocity(int sound, Vec3* velocity);
// The audible radius: silent beyond it. -1 for a negative radius too.
int SetSound3DRadius(int sound, float radius);
// Where the listener is, a point in front of it and its up direction.
void SetListener(Vec3 position, Vec3 frontPosition, Vec3 up);
// How fast the listener moves, in world units per second.
void SetListenerVelocity(Vec3 velocity);
// The listener velocity last set.
Vec3 GetListenerVelocity();
// World units per metre (1 at Init). -1 for a scale that is not positive and finite (the old
// one stays).
int SetSoundDistanceScale(float unitsPerMetre);

// Holds every sound playing now where it is. Sounds started afterwards play as usual, and
// ResumeAllSounds goes on with exactly the held ones, each from where it stopped.
void PauseAllSounds();
void ResumeAllSounds();

// Frames per second of the mix (44100 on the loopback device), 0 when running silent.
int GetMixRate();

} // namespace kit
