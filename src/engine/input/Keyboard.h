#pragma once

#include <string_view>

#include "engine/core/Geometry.h"

/// `Back` is the phone's back key and the desktop's Esc. Letters, digits and signs are `Character`. The Ctrl and Shift
/// keys are told apart, pressed and released, for the developer tools.
enum class Key {
    Unknown,
    Character,
    Back,
    Menu,
    Enter,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftCtrl,
    RightCtrl,
    LeftShift,
    RightShift,
};

struct KeyEvent {
    Key key = Key::Unknown;
    /// Of `Key::Character`: in lower case.
    char character = 0;
    bool pressed = true;
    bool repeated = false;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    /// Of `Key::Enter`: the one on the number pad.
    bool keypad = false;
};

/// What receives typed text while it has the focus.
class TextInputClient {
public:
    virtual void onTextInput(std::string_view text) = 0;
    /// The input method's unfinished text; empty when it ends.
    virtual void onComposition(std::string_view text) = 0;
    /// True keeps the key from the key listeners.
    virtual bool onKey(const KeyEvent& event) = 0;
    virtual void onFocusLost() = 0;
    /// In world space: where the input method puts its candidates.
    virtual Rect getCaretRect() const = 0;

protected:
    ~TextInputClient() = default;
};
