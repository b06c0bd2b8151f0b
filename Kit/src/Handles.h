// One numbering for every kind of handle, never reused within a process.
#pragma once

namespace kit::handles {

enum class Kind { None, Image, Model, Sound, Light, Shader };

// A fresh handle number of the given kind.
int New(Kind kind);
// The kind of a live handle, Kind::None for -1, released or unknown numbers.
Kind KindOf(int handle);
// Forgets a handle; its number is never handed out again.
void Forget(int handle);
int LiveCount();
void ForgetAll();

} // namespace kit::handles

namespace kit::internal {

// Each module releases its own kind; UnloadHandle dispatches here. Return 0 or -1.
int ReleaseImage(int handle);   // images and screens
int ReleaseModel(int handle);
int ReleaseSound(int handle);
int ReleaseLight(int handle);
int ReleaseShader(int handle);

} // namespace kit::internal
