// The model shaders' interface, written once for the standard pair and for user shaders.
#pragma once
#include <string>

#include <epoxy/gl.h>

namespace kit::shader {

// The line a model shader puts after its #version to get the interface of its stage.
inline constexpr const char* kPreludeLine = "#include <kit/model.glsl>";

// `source` with its prelude line replaced by the stage's inputs, uniforms and outputs (and,
// for a pixel shader, the lights' Attenuation); unchanged when it has no such line.
std::string ExpandPrelude(const std::string& source, GLenum stage);

} // namespace kit::shader
