#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

struct SDL_Window;

/// The desktop window and its GL context. Its own coordinates are points from the top-left corner, of which each has
/// several pixels on a high-density screen.
class Window {
public:
    /// Opens as large as `preferred` allows on this desktop, in the same proportions; throws when it cannot.
    Window(const std::string& title, Size preferred);
    Window(const Window&) = delete;
    ~Window();

    Size getSizeInPoints() const;
    Size getSizeInPixels() const;
    void present();
    /// What was drawn into the window since it was last presented, read back.
    Image read() const;

private:
    void close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};
