// GLSL programs for model drawing.
#pragma once

namespace kit::shader {

// The program models are drawn with now: the selected user pair while user shaders are on
// and both compile and link, else the kit's standard pair. 0 when GL is unavailable.
unsigned ModelProgram();

} // namespace kit::shader
