// The GL context and the small GL helpers the core's files share: shader programs, render
// targets and the full-target pass.
#pragma once
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace kit::glcore {

// Asks SDL for an OpenGL 3.3 core context; call before the window is made.
void RequestContextAttributes();
// Makes the context on the window. False when there is none to be had (nothing is kept).
bool CreateContext(SDL_Window* window);
void DestroyContext();
bool HasContext();

// Compiles and links a vertex/fragment pair. 0 on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource);

// A framebuffer with a colour texture (or a multisampled colour buffer) and optionally a
// depth buffer.
struct RenderTarget {
    GLuint fbo = 0;
    GLuint texture = 0;       // single-sampled targets
    GLuint colorBuffer = 0;   // multisampled targets
    GLuint depthBuffer = 0;
    int width = 0, height = 0;
};
// False (and nothing kept) when the driver refuses the size or format.
bool MakeRenderTarget(RenderTarget& target, int width, int height, int samples, bool depth);
// Gives a target that has only its texture a framebuffer, so passes can draw into it.
bool AttachFramebuffer(RenderTarget& target);
// A texture of the given size filled from RGBA8 rows (bottom row first), or empty for null.
GLuint MakeTexture(int width, int height, const void* rgba);
void FreeRenderTarget(RenderTarget& target);

// Copies the colour of a target's whole area over a framebuffer's: pixel for pixel at the same
// size (a multisampled target is resolved), scaled bilinearly otherwise.
void CopyColor(const RenderTarget& from, GLuint to, int toWidth, int toHeight);

// Largest texture side the driver takes.
int MaxTextureSize();

// Binds a framebuffer as the target of a pass over its whole area, with the state every pass
// and 2D draw wants: no depth test, no culling, no scissor.
void BindForPass(GLuint fbo, int width, int height);
// Draws one triangle that covers the bound target; the vertex shader makes it from gl_VertexID.
void DrawFullTarget();

// Vertex shader of the full-target triangle; passes `uv` (0..1, GL orientation).
extern const char* const kFullTargetVertexShader;

} // namespace kit::glcore
