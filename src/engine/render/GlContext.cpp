/*
 * Keeps track of which GL context the process has and remembers what its driver said. Each
 * question looks first at an assumed answer, if it has one, then at the remembered one, and asks
 * the driver only once a context exists; until then it answers false without remembering that.
 */
#include "engine/render/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <string_view>

#include "engine/core/Error.h"

namespace glContext {
namespace {

bool windowOpen = false;
std::optional<bool> software, assumed, blit, blitAssumed, windowOrder;
EGLContext offscreen = EGL_NO_CONTEXT;

EGLDisplay surfacelessDisplay() {
    // EGL gives the same display for the same arguments, so it can be asked for again instead of
    // being kept.
    return eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
}

}  // namespace

bool exists() {
    return windowOpen || offscreen != EGL_NO_CONTEXT;
}

void require() {
    if (exists()) return;
    constexpr EGLint kAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    const EGLDisplay display = surfacelessDisplay();
    const bool ready = eglInitialize(display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API);
    const EGLContext context = ready ? eglCreateContext(display, EGL_NO_CONFIG_KHR, nullptr, kAttributes) : nullptr;
    if (!context || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        fail("cannot draw off screen: EGL error %d", eglGetError());
    // Set only once the context is current, so after a failure `exists` stays false and a later
    // call tries again.
    offscreen = context;
}

bool drawsInSoftware() {
    if (assumed) return *assumed;
    if (!software && exists()) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // The driver may return null, from which a `string_view` must not be made.
        const std::string_view renderer = name ? name : "";
        // Both are Mesa's rasterizers that run on the CPU.
        software = renderer.find("llvmpipe") != renderer.npos || renderer.find("softpipe") != renderer.npos;
    }
    return software.value_or(false);
}

void assumeSoftware(std::optional<bool> software) {
    assumed = software;
}

bool canBlit() {
    if (blitAssumed) return *blitAssumed;
    if (!blit && exists()) {
        // "OpenGL ES 3.2 Mesa ...": the major version follows the fixed words.
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        constexpr std::string_view kPrefix = "OpenGL ES ";
        const std::string_view text = version ? version : "";
        // "OpenGL ES 3.2" has a 3 after the prefix and passes; "OpenGL ES 2.0" does not, nor does
        // "OpenGL ES-CM 1.1", which lacks the prefix.
        blit = text.starts_with(kPrefix) && text.size() > kPrefix.size() && text[kPrefix.size()] >= '3' &&
               text[kPrefix.size()] <= '9';
    }
    return blit.value_or(false);
}

bool hasWindowByteOrder() {
    if (!windowOrder && exists()) {
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        windowOrder =
            extensions && std::string_view(extensions).find("GL_EXT_texture_format_BGRA8888") != std::string_view::npos;
    }
    return windowOrder.value_or(false);
}

void assumeBlit(std::optional<bool> assumedBlit) {
    blitAssumed = assumedBlit;
}

void setWindowOpen(bool open) {
    windowOpen = open;
    // With the window's context gone, one made earlier off screen becomes current again; if there
    // was none, `exists` is false until `require` makes one.
    if (!open && offscreen) eglMakeCurrent(surfacelessDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, offscreen);
}

}  // namespace glContext
