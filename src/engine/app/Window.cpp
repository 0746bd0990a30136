/*
 * Opens an SDL window with an OpenGL ES 2 context, measures it, presents it and reads it back.
 * Hints and GL attributes are set after the video subsystem starts and before the window and
 * context are made, since the attributes shape both. One closing routine serves the destructor and
 * a constructor that fails halfway.
 */
#include "engine/app/Window.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/core/Error.h"
#include "engine/render/GlContext.h"

namespace {

/// Leaves room for the title bar.
constexpr double kShareOfDesktop = 0.92;
constexpr int kSmallestSide = 240;

// Only ever shrinks, by one factor for both sides: 640 x 1136 on a usable 1920 x 1040 gets 0.92 *
// 1040 / 1136, about 0.842, and opens as 539 x 956. If the desktop cannot be measured, the size
// stays as asked.
Size fittedToDesktop(Size size) {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return size;
    return size * std::min({1.0, kShareOfDesktop * desktop.w / size.width, kShareOfDesktop * desktop.h / size.height});
}

void chooseSettings() {
    // Otherwise a finger would arrive a second time as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Long compositions then come as SDL_TEXTEDITING_EXT, whose text the receiver has to free.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(bits, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

}  // namespace

Window::Window(const std::string& title, Size preferred) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open a window: %s", SDL_GetError());
    chooseSettings();
    const Size size = fittedToDesktop(preferred);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.width),
                               int(size.height), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) {
        // Copied before closing, as further SDL calls may replace the error. The destructor does
        // not run when a constructor throws, so what was opened is closed here.
        const std::string reason = SDL_GetError();
        close();
        fail("cannot open a window: %s", reason);
    }
    SDL_SetWindowMinimumSize(window_, kSmallestSide, kSmallestSide);
    SDL_GL_SetSwapInterval(1);
    // It starts switched on, and an input method would swallow the keys.
    SDL_StopTextInput();
    glContext::setWindowOpen(true);
}

Window::~Window() {
    close();
}

void Window::close() {
    // The context goes before its window; either may be null after a failed start.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    glContext::setWindowOpen(false);
}

Size Window::getSizeInPoints() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // At least 1, because pointer positions are divided by these.
    return {double(std::max(width, 1)), double(std::max(height, 1))};
}

Size Window::getSizeInPixels() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {double(width), double(height)};
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

Image Window::read() const {
    const Size pixels = getSizeInPixels();
    Image image(int(pixels.width), int(pixels.height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // An image has its top row first.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(&image.at(0, y), &image.at(0, y) + image.width, &image.at(0, image.height - 1 - y));
    return image;
}
