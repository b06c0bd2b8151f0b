#version 330 core
// The house's model pixel shader: warm lamp light per pixel from the point and spot lights,
// a dark, slightly blue ambient, emissive on top (bulbs, the goal room), and a little fog
// that fades the far end of a corridor to black.
// The kit's model interface: inputs, uniforms, o_color and the lights' Attenuation.
#include <kit/model.glsl>

const vec3 kLampTint = vec3(1.0, 0.84, 0.64);
const vec3 kAmbientTint = vec3(0.75, 0.85, 1.2);
const float kFogStart = 90.0;
const float kFogEnd = 420.0;
const float kFogMost = 0.85;

vec3 Lamps(vec3 n, vec3 p) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 l;
        float k = 1.0;
        vec3 tint = vec3(1.0);
        if (u_lightPosition[i].w > 1.5) {
            l = -u_lightDirection[i];
        } else {
            vec3 toLight = u_lightPosition[i].xyz - p;
            float d = length(toLight);
            l = toLight / max(d, 1e-5);
            k = Attenuation(i, d);
            tint = kLampTint;
            if (u_lightPosition[i].w > 0.5) {
                vec2 cone = u_lightCone[i];
                float c = dot(-l, u_lightDirection[i]);
                k *= smoothstep(cone.y, cone.x, c);
            }
        }
        // A little wrap keeps the lamp's glow on walls it grazes.
        float diffuse = max((dot(n, l) + 0.15) / 1.15, 0.0);
        sum += u_lightColor[i] * tint * diffuse * k;
    }
    return sum;
}

void main() {
    vec4 base = u_baseColor;
    if (u_textured) base *= texture(u_texture, v_uv);
    if (base.a < u_alphaCutoff) discard;
    vec3 n = v_normal;
    if (dot(n, n) < 1e-8) n = cross(dFdx(v_worldPos), dFdy(v_worldPos));
    n = normalize(n);
    if (dot(n, u_eye - v_worldPos) < 0.0) n = -n;
    vec3 lit = base.rgb * (u_ambient * kAmbientTint + Lamps(n, v_worldPos));
    float fog = kFogMost * smoothstep(kFogStart, kFogEnd, distance(u_eye, v_worldPos));
    o_color = vec4(lit * (1.0 - fog) + u_emissive, base.a);
}
