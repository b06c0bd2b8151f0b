#version 330 core
// The house's model vertex shader: world position, normal and uv for per-pixel lighting.
// The kit's model interface: its inputs, uniforms and the varyings.
#include <kit/model.glsl>

void main() {
    vec4 world = u_world * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    gl_Position = u_viewProj * world;
}
