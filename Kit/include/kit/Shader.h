// User shaders for model drawing (our format: GLSL source, checked at load).
#pragma once

namespace kit {

// Loads a vertex or pixel shader. -1 when missing, unreadable or not compiling.
int LoadVertexShader(const char* path);
int LoadPixelShader(const char* path);
// Model drawing uses the selected user shaders while on; the kit's standard shader otherwise
// or whenever a selected shader is -1. Off at Init.
void SetUserShadersEnabled(bool on);
// Selects the vertex or pixel shader for model drawing; -1 selects none. 0, or -1 for a
// handle that is no live shader of that kind (drawing then uses the standard shader).
int SetVertexShader(int shader);
int SetPixelShader(int shader);

} // namespace kit
