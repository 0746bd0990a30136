#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Keyboard.h"
#include "engine/input/TouchListener.h"

/// Hands the player's input to the running scene. The window feeds it, and so do tests; points are in world space.
class InputDispatcher {
public:
    // ---- What the devices report
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    /// As when the window loses the focus or the game goes to the background.
    void cancelAllTouches();
    void wheel(Vec2 location, Vec2 notches);
    void key(const KeyEvent& event);
    void textInput(std::string_view text);
    void composition(std::string_view text);

    // ---- Touches
    /// The nodes to which a touch there would be offered, topmost first, down to the one that swallows it.
    std::vector<Node*> findTouchTargets(Vec2 location) const;
    /// The one that would swallow it or, when none would, the topmost; null when nothing listens there.
    Node* findTouchTarget(Vec2 location) const;
    /// Makes a touch the listener's own: it is cancelled for the node's descendants and its watching ancestors.
    void capture(int id, const TouchListener& listener);
    size_t getTouchCount() const { return fingers_.size(); }
    /// While off, no touch begins.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    /// Hears every touch before the scene does, until its owner is gone.
    void addTouchObserver(Callback<void(const Touch&, TouchType)> observer);

    // ---- Keys and text
    /// Hears the presses and releases that the focused text client leaves, until its owner is gone.
    void addKeyListener(Callback<void(const KeyEvent&)> listener);
    /// `node` is the client's own. It loses the focus to another client, and when a touch begins outside its box.
    void focus(Node& node, TextInputClient& client);
    void clearFocus();
    /// Null when nothing is being typed into; the window starts and stops the input method by it.
    TextInputClient* getTextInputClient() const;

    /// Until the window supplies the system's clipboard, the text is kept here.
    void setClipboardAccess(std::function<std::string()> read, std::function<void(const std::string&)> write);
    std::string getClipboardText() const;
    void setClipboardText(const std::string& text);

private:
    struct Finger {
        Touch touch;
        std::vector<Weak<TouchListener>> takers;
    };

    std::vector<Ref<TouchListener>> listenersAt(Vec2 location) const;
    void offer(const Touch& touch);
    void finish(int id, TouchType type);
    void tellObservers(const Touch& touch, TouchType type);

    std::map<int, Finger> fingers_;
    bool touchEnabled_ = true;
    std::vector<Callback<void(const Touch&, TouchType)>> touchObservers_;
    std::vector<Callback<void(const KeyEvent&)>> keyListeners_;
    Weak<Node> focusedNode_;
    TextInputClient* focusedClient_ = nullptr;
    std::function<std::string()> readClipboard_;
    std::function<void(const std::string&)> writeClipboard_;
    std::string clipboard_;
};

InputDispatcher& inputDispatcher();
