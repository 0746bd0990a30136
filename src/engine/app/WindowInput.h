#pragma once

#include "engine/app/Window.h"

union SDL_Event;

/// Passes the window's mouse, finger, key and text events to the input dispatcher, in world coordinates.
class WindowInput {
public:
    explicit WindowInput(const Window& window) : window_(window) {}

    /// Events of other kinds are ignored.
    void handle(const SDL_Event& event);
    /// Once a frame: lends the dispatcher the clipboard, and lets the input method follow the text field in focus.
    void update();

private:
    Vec2 toWorld(double x, double y) const;
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);

    const Window& window_;
    Vec2 pointer_;
    bool composing_ = false;
    std::optional<Rect> caret_;
};
