/*
 * Keeps one GL context in file-level variables and builds on it the programs, textures and
 * framebuffers that passes draw with. RequestContextAttributes comes before the window is made and
 * CreateContext after it; the GL helpers need that context current. A full-target pass runs as
 * BindForPass, then a program with its textures, then DrawFullTarget, and CopyColor takes that
 * path itself when it scales from a texture. The scaling program and sampler are made on first
 * need and go with the context.
 */
#include "GlCore.h"

#ifdef __linux__
#include <dlfcn.h>
#include <link.h>
#endif

namespace kit::glcore {
namespace {

SDL_GLContext context = nullptr;
// A core profile refuses to draw without a vertex array bound, even when the shader reads no
// attributes, so DrawFullTarget binds this one.
GLuint emptyVertexArray = 0;
GLuint scaleProgram = 0, bilinearSampler = 0;

const char* const kScaleShader = R"(#version 330 core
uniform sampler2D source;
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = texture(source, uv); }
)";

GLuint CompileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // The failed shader is deleted here, so a caller that gets 0 has nothing to clean up.
    if (ok != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The GL driver (Mesa and its LLVM) is loaded with the first context. Unloading it at
// shutdown gains nothing, costs the next start a full reload, and leaves its caches looking
// leaked to LeakSanitizer; so whatever is loaded by then stays for the life of the process.
void KeepDriverLoaded() {
#ifdef __linux__
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // The main program is listed with an empty name and is skipped. RTLD_NOLOAD only finds
            // libraries already in the process, and RTLD_NODELETE then pins them, so the handle
            // dlopen returns need not be kept.
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // A non-zero result would end the walk at this library.
            return 0;
        },
        nullptr);
#endif
}

bool FramebufferComplete() {
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

} // namespace

// Vertex ids 0, 1 and 2 give corners (0,0), (2,0) and (0,2), which become clip positions (-1,-1),
// (3,-1) and (-1,3). The part of that triangle inside the target is the whole target, and uv runs
// from 0 to 1 across it.
const char* const kFullTargetVertexShader = R"(#version 330 core
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

void RequestContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The canvas has its own depth buffer and multisampling; the window needs neither.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

bool CreateContext(SDL_Window* window) {
    context = SDL_GL_CreateContext(window);
    if (!context) return false;
    // epoxy reports the version as major times ten plus minor, so 33 means 3.3. A failed
    // MakeCurrent short-circuits the test, because the version can only be asked of a current
    // context.
    if (SDL_GL_MakeCurrent(window, context) != 0 || epoxy_gl_version() < 33) {
        DestroyContext();
        return false;
    }
    // This has to follow the context's creation: the driver's libraries must be in the process
    // before they can be pinned.
    KeepDriverLoaded();
    glGenVertexArrays(1, &emptyVertexArray);
    return true;
}

// Calling this twice, or after a failed CreateContext, does nothing harmful: each name is tested
// before it is deleted. The GL objects go first because deleting them needs the context.
void DestroyContext() {
    if (!context) return;
    if (emptyVertexArray) glDeleteVertexArrays(1, &emptyVertexArray);
    if (scaleProgram) glDeleteProgram(scaleProgram);
    if (bilinearSampler) glDeleteSamplers(1, &bilinearSampler);
    // Zeroed names make a later context build its own program and sampler instead of using names
    // from the deleted one.
    emptyVertexArray = scaleProgram = bilinearSampler = 0;
    SDL_GL_DeleteContext(context);
    context = nullptr;
}

bool HasContext() { return context != nullptr; }

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    // Both stages are compiled before this test, so one may exist while the other failed; the
    // deletes at the end cover that case.
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader attached to a linked program is only marked here; GL frees it when the program
    // goes.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

bool MakeRenderTarget(RenderTarget& target, int width, int height, int samples, bool depth) {
    // Names already held by the target are overwritten, not deleted, so pass an empty or freed
    // one.
    target = RenderTarget{};
    target.width = width;
    target.height = height;
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    // A multisampled target gets a renderbuffer and its texture stays 0, so it can't be sampled:
    // CopyColor has to blit from it. With 0 or 1 samples the colour goes to a texture.
    if (samples > 1) {
        glGenRenderbuffers(1, &target.colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, target.colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  target.colorBuffer);
    } else {
        target.texture = MakeTexture(width, height, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               target.texture, 0);
    }
    if (depth) {
        glGenRenderbuffers(1, &target.depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer);
        // The depth buffer must have the same sample count as the colour buffer, or the
        // framebuffer is incomplete.
        if (samples > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8,
                                             width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  target.depthBuffer);
    }
    bool ok = FramebufferComplete();
    if (ok) {
        // New storage has undefined contents, so the target starts as opaque black at the farthest
        // depth. The depth mask must be on and the scissor off, since glClear obeys both.
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) FreeRenderTarget(target);
    return ok;
}

bool AttachFramebuffer(RenderTarget& target) {
    // A target that already has a framebuffer is left alone, which makes repeated calls cheap.
    // Otherwise its texture must exist, as that is what gets attached.
    if (target.fbo) return true;
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture,
                           0);
    bool ok = FramebufferComplete();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        glDeleteFramebuffers(1, &target.fbo);
        // Back to 0, so the next call tries again instead of taking the deleted name for a working
        // framebuffer.
        target.fbo = 0;
    }
    return ok;
}

GLuint MakeTexture(int width, int height, const void* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The default minifying filter expects mipmaps, and a texture without them would be incomplete
    // and sample as black. Passes that want smooth scaling bind a sampler object over these
    // settings.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

void FreeRenderTarget(RenderTarget& target) {
    if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
    if (target.texture) glDeleteTextures(1, &target.texture);
    if (target.colorBuffer) glDeleteRenderbuffers(1, &target.colorBuffer);
    if (target.depthBuffer) glDeleteRenderbuffers(1, &target.depthBuffer);
    // Clearing the record makes a second call harmless.
    target = RenderTarget{};
}

namespace {

// Draws `texture` over the bound target, filtered bilinearly.
bool DrawScaled(GLuint texture) {
    // The program and the sampler are kept for later copies. If the build fails, the name stays 0
    // and the next call tries again.
    if (!scaleProgram) scaleProgram = BuildProgram(kFullTargetVertexShader, kScaleShader);
    if (!bilinearSampler) {
        glGenSamplers(1, &bilinearSampler);
        glSamplerParameteri(bilinearSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(bilinearSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(bilinearSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(bilinearSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (!scaleProgram) return false;
    glUseProgram(scaleProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The sampler object overrides the texture's own nearest filtering for this draw without
    // changing the texture.
    glBindSampler(0, bilinearSampler);
    glDisable(GL_BLEND);
    DrawFullTarget();
    // Left bound, the sampler would go on overriding the filtering of whatever texture is drawn
    // next from unit 0.
    glBindSampler(0, 0);
    glUseProgram(0);
    return true;
}

} // namespace

void CopyColor(const RenderTarget& from, GLuint to, int toWidth, int toHeight) {
    const bool same = from.width == toWidth && from.height == toHeight;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // llvmpipe's scaled blit costs about three times this pass over the same pixels.
    if (!same && from.texture) {
        BindForPass(to, toWidth, toHeight);
        // When the program can't be built, control falls through to the blit below, which binds
        // its own framebuffers.
        if (DrawScaled(from.texture)) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // The scissor test also clips blits, so a leftover rectangle would cut the copy.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, from.width, from.height, 0, 0, toWidth, toHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int MaxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

void BindForPass(GLuint fbo, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void DrawFullTarget() {
    glBindVertexArray(emptyVertexArray);
    // Three vertices with no buffers behind them: the bound program's vertex shader must derive
    // positions from gl_VertexID, as kFullTargetVertexShader does.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace kit::glcore
