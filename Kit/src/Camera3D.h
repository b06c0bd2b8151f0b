// The 3D camera and depth switches, as the 3D draws read them.
#pragma once
#include <glm/glm.hpp>

namespace kit::camera {

glm::vec3 Eye();
// World to GL view space. The world is left-handed (x right, y up, z forward); the
// conversion to GL's conventions happens here and in Projection, nowhere else.
glm::mat4 View();
glm::mat4 Projection(float aspect);
// Projection * View for the current draw target's aspect.
glm::mat4 ViewProjection();
bool UseZBuffer();
bool WriteZBuffer();
// Applies the depth switches to GL.
void ApplyDepthState();

} // namespace kit::camera
