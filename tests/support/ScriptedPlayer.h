#pragma once

#include <functional>
#include <string>

#include "engine/input/Keyboard.h"
#include "engine/scene/Node.h"

/// Plays the game as a person would: by what is on screen, with real touches and keys, on the virtual clock.
/// Whatever it is told to touch, it waits for and scrolls to; when that stays hidden, covered or disabled, the test
/// ends with a list of what the screen shows. A path is as for `Node::find`, and the frontmost match is meant.
class ScriptedPlayer {
public:
    /// How long it rests after an action: long enough for a reply, and for a button to take the next tap.
    static constexpr double kPause = 0.55;
    static constexpr double kPatience = 8;

    /// `step` advances the game by one frame of `frameSeconds`.
    ScriptedPlayer(Task step, double frameSeconds) : step_(step), frameSeconds_(frameSeconds) {}

    /// What the player did, as a real window would be given it: a touch from one point to another, a text typed
    /// into the focused field, or the back key.
    struct Action {
        enum Kind { Touch, Text, Back } kind;
        Vec2 from, to;
        double seconds = 0;
        std::string text;
    };
    /// Hears every action; a replay in a real window is made of them.
    std::function<void(const Action&)> heard;

    // ---- Acting
    ScriptedPlayer& tap(std::string_view path, double pause = kPause);
    ScriptedPlayer& tap(Node& node, double pause = kPause);
    /// Prefers a text that is exactly this to one that contains it.
    ScriptedPlayer& tapText(std::string_view text, double pause = kPause);
    /// Taps the widget of that name in the same row or cell as the text.
    ScriptedPlayer& tapBeside(std::string_view text, std::string_view path, double pause = kPause);
    /// Taps whatever is there.
    ScriptedPlayer& tapAt(Vec2 point, double pause = kPause);
    /// Taps the item of that tag in the list at `list`, tapping `next` first until the whole item is within the
    /// list's view, as a strip of tabs with arrows is paged.
    ScriptedPlayer& tapItem(std::string_view list, int tag, std::string_view next, double pause = kPause);
    /// In the top left corner, where no dialog reaches.
    ScriptedPlayer& tapOutside(double pause = kPause);
    ScriptedPlayer& hold(std::string_view path, double seconds);
    /// Stops before letting go, so that nothing coasts; `fling` does not.
    ScriptedPlayer& drag(Vec2 from, Vec2 to, double seconds = 0.3);
    ScriptedPlayer& drag(std::string_view path, Vec2 offset, double seconds = 0.3);
    ScriptedPlayer& fling(std::string_view path, Vec2 offset);
    /// Two fingers about `centre`, `from` apart, spread (or close) to `to` apart, then lift.
    ScriptedPlayer& pinch(Vec2 centre, double from, double to, double seconds = 0.3);
    /// Replaces what the field holds.
    ScriptedPlayer& type(std::string_view path, std::string_view text);
    ScriptedPlayer& back(double pause = kPause);
    /// Presses and releases a key; `keypad` for the number pad's.
    ScriptedPlayer& pressKey(Key key, bool keypad = false, double pause = kPause);

    // ---- Waiting
    ScriptedPlayer& wait(double seconds);
    ScriptedPlayer& waitFor(std::string_view text, double patience = kPatience);
    ScriptedPlayer& waitUntil(FunctionRef<bool()> holds, double patience = kPatience);

    // ---- Looking
    /// Some visible text contains this.
    bool sees(std::string_view text) const;
    /// A node of that path is visible.
    bool finds(std::string_view path) const { return !matches(path).empty(); }
    /// The visible nodes of that path, frontmost first.
    std::vector<Node*> matches(std::string_view path) const;
    template <class T = Node>
    T& node(std::string_view path) const {
        return front(path).as<T>();
    }
    /// The texts of that node and of all inside it.
    std::string textOf(std::string_view path) const;
    Vec2 centerOf(std::string_view path) const { return front(path).getGlobalFixedBoundingBox().center(); }
    /// Every visible text, back to front, separated by " | ".
    std::string screenText() const;
    /// On the tour, takes a screenshot and notes the texts that are cut off.
    ScriptedPlayer& shot(std::string_view name);

private:
    using Finder = FunctionRef<std::vector<Node*>()>;

    Node& front(std::string_view path) const;
    std::vector<Node*> showing(std::string_view text) const;
    Vec2 reach(std::string_view what, Finder candidates);
    void stroke(Vec2 from, Vec2 to, double seconds, double rest);
    [[noreturn]] void giveUp(const std::string& why) const;

    Task step_;
    double frameSeconds_;
};
