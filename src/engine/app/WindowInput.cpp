/*
 * Translates SDL events into calls on the input dispatcher. Positions in points, counted down from
 * the top, become world coordinates that count up from the bottom, and the left mouse button acts
 * as one more finger. The per-frame update watches the caret of the focused text client to start,
 * move and stop SDL's text input. Both paths share the composing flag, which holds keys back while
 * an input method has an unfinished word.
 */
#include "engine/app/WindowInput.h"

#include <SDL.h>

#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"

namespace {

/// Fingers count from 1.
constexpr int kMouseTouch = 0;

Key keyOf(SDL_Keycode code) {
    // Relies on F1 to F12 being consecutive in both enumerations: SDLK_F3 lies two past SDLK_F1
    // and becomes two past Key::F1.
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + code - SDLK_F1);
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION: return Key::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        default: return code >= ' ' && code <= '~' ? Key::Character : Key::Unknown;
    }
}

KeyEvent keyEventOf(const SDL_KeyboardEvent& event) {
    const Key key = keyOf(event.keysym.sym);
    const auto held = [&](int modifier) { return (event.keysym.mod & modifier) != 0; };
    // The character is that of the key, not of the typed text: Shift with the A key gives 'a' and
    // the shift flag. Typed text comes separately, as text input.
    return {.key = key,
            .character = key == Key::Character ? char(event.keysym.sym) : '\0',
            .pressed = event.state == SDL_PRESSED,
            .repeated = event.repeat != 0,
            .ctrl = held(KMOD_CTRL),
            .shift = held(KMOD_SHIFT),
            .alt = held(KMOD_ALT),
            .keypad = event.keysym.sym == SDLK_KP_ENTER};
}

/// Copies and frees a text that SDL has allocated.
std::string takeText(char* text) {
    // The owner frees the buffer only after the returned string has been built from it; a null
    // text gives an empty string.
    const std::unique_ptr<char, decltype(&SDL_free)> owned(text, SDL_free);
    return text ? text : "";
}

}  // namespace

// With a window of 320 x 568 points and a world of 640 x 1136, the point (80, 142) becomes (160,
// 852): a quarter down is three quarters up.
Vec2 WindowInput::toWorld(double x, double y) const {
    const Size points = window_.getSizeInPoints();
    const Size world = director().getVisibleSize();
    return {x / points.width * world.width, (1 - y / points.height) * world.height};
}

void WindowInput::handle(const SDL_Event& event) {
    const auto compose = [this](std::string_view text) {
        composing_ = !text.empty();
        inputDispatcher().composition(text);
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: return handleMouse(event);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return handleFinger(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // While a word is being composed, the keys are the input method's.
            if (!composing_) inputDispatcher().key(keyEventOf(event.key));
            return;
        case SDL_TEXTEDITING: return compose(event.edit.text);
        case SDL_TEXTEDITING_EXT: return compose(takeText(event.editExt.text));
        case SDL_TEXTINPUT:
            // Finished text first ends the open composition, so the dispatcher drops the
            // unfinished word before it gets the final one, and keys pass again.
            if (composing_) compose("");
            return inputDispatcher().textInput(event.text.text);
    }
}

void WindowInput::handleMouse(const SDL_Event& event) {
    InputDispatcher& input = inputDispatcher();
    if (event.type == SDL_MOUSEWHEEL) return input.wheel(pointer_, {event.wheel.preciseX, event.wheel.preciseY});
    if (event.type == SDL_MOUSEMOTION) {
        // Kept even with no button down, since wheel events are placed where the pointer was last
        // seen.
        pointer_ = toWorld(event.motion.x, event.motion.y);
        if (event.motion.state & SDL_BUTTON_LMASK) input.touchMoved(kMouseTouch, pointer_);
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    pointer_ = toWorld(event.button.x, event.button.y);
    event.type == SDL_MOUSEBUTTONDOWN ? input.touchBegan(kMouseTouch, pointer_)
                                      : input.touchEnded(kMouseTouch, pointer_);
}

void WindowInput::handleFinger(const SDL_Event& event) {
    constexpr int kIdBits = 0xffffff;
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // Other devices, such as trackpads, do not report positions on the screen.
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const Size points = window_.getSizeInPoints();
    const Vec2 location = toWorld(finger.x * points.width, finger.y * points.height);
    // SDL's 64-bit id is cut to 24 bits to fit an int, and raised by 1 to stay clear of the mouse:
    // id 0 becomes 1.
    const int id = 1 + int(finger.fingerId & kIdBits);
    if (event.type == SDL_FINGERDOWN) inputDispatcher().touchBegan(id, location);
    if (event.type == SDL_FINGERMOTION) inputDispatcher().touchMoved(id, location);
    if (event.type == SDL_FINGERUP) inputDispatcher().touchEnded(id, location);
}

void WindowInput::update() {
    // Every frame, since the dispatcher is made anew when the game is reloaded.
    inputDispatcher().setClipboardAccess([] { return takeText(SDL_GetClipboardText()); },
                                         [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    const TextInputClient* client = inputDispatcher().getTextInputClient();
    const std::optional<Rect> caret = client ? std::optional(client->getCaretRect()) : std::nullopt;
    // Nothing changes while the caret stands still or no client has the focus.
    if (caret == caret_) return;
    const bool wasTyping = std::exchange(caret_, caret).has_value();
    if (!caret) {
        // A word left unfinished when the focus goes would otherwise keep holding back the keys.
        composing_ = false;
        return SDL_StopTextInput();
    }
    const Size world = director().getVisibleSize();
    const double scale = window_.getSizeInPoints().width / world.width;
    // SDL wants the top edge counted down in points: at scale 0.5 in a world 1136 high, a caret
    // whose top is at 1036 lies at y 50. The width is rounded up so that a thin caret does not
    // shrink to nothing.
    const SDL_Rect inWindow{int(caret->x * scale), int((world.height - caret->top()) * scale),
                            int(std::ceil(caret->width * scale)), int(caret->height * scale)};
    SDL_SetTextInputRect(&inWindow);
    if (!wasTyping) SDL_StartTextInput();
}
