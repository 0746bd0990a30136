/*
 * Routes touches, wheel turns, keys and typed text to whatever should hear them. A new touch is
 * entered in `fingers_`, shown to the observers and offered front to back through the running
 * scene; those who accept become its takers, and later moves and the end go to them without
 * another search of the tree. Callbacks may cancel or capture touches while one is being
 * delivered, so the code works on copies and looks the finger up again by id. Keys go to the
 * focused text client first, then to the key listeners.
 */
#include "engine/input/InputDispatcher.h"

#include <algorithm>
#include <ranges>

#include "engine/core/Services.h"
#include "engine/scene/Director.h"

namespace {

using Listeners = std::vector<Ref<TouchListener>>;

// The box starts at the node's own origin, so the point must already be in node space.
bool boxContains(const Node& node, Vec2 point) {
    return Rect{0, 0, node.getContentWidth(), node.getContentHeight()}.contains(point);
}

/// Returns whether the walk is over.
bool collectOwn(const Node& node, Vec2 location, Listeners& found, bool toSwallower) {
    // The component added last is asked first. A listener without `covers` takes any point.
    for (const Ref<Component>& component : node.getComponents() | std::views::reverse) {
        auto* listener = dynamic_cast<TouchListener*>(component.get());
        if (!listener || !listener->enabled || (listener->covers && !listener->covers(location))) continue;
        found.push_back(listener);
        if (toSwallower && listener->swallows) return true;
    }
    return false;
}

/// Walks the tree against the drawing order. Returns whether the walk is over.
bool collect(const Node& node, Vec2 location, Listeners& found, bool toSwallower) {
    if (!node.isVisible()) return false;
    // Outside a clipping node's box its children cannot be hit, but its own listeners still decide
    // for themselves through `covers`.
    if (node.isClippingEnabled() && !boxContains(node, node.convertToNodeSpace(location))) {
        return collectOwn(node, location, found, toSwallower);
    }
    const auto& children = node.getChildren();
    // Counts on children being sorted by z-order: with -1, 0 and 2, the walk visits 2, 0, the
    // node's own listeners, then -1, which is drawn behind the node.
    auto child = children.rbegin();
    for (; child != children.rend() && (*child)->getLocalZOrder() >= 0; ++child) {
        if (collect(**child, location, found, toSwallower)) return true;
    }
    if (collectOwn(node, location, found, toSwallower)) return true;
    for (; child != children.rend(); ++child) {
        if (collect(**child, location, found, toSwallower)) return true;
    }
    return false;
}

bool watches(const TouchListener& watcher, const TouchListener& taker) {
    return watcher.watchesDescendants && taker.node().isDescendantOf(watcher.node());
}

/// Front to back; with `toSwallower`, only as far as the first that swallows the touch.
Listeners frontToBack(const InputDispatcher& dispatcher, Vec2 location, bool toSwallower) {
    Listeners found;
    const Scene* scene = director().getRunningScene();
    // An empty list also stops the wheel, but touches already taken go on, as they need no search.
    if (scene && dispatcher.isTouchEnabled() && !director().isInTransition())
        collect(*scene, location, found, toSwallower);
    return found;
}

}  // namespace

InputDispatcher& inputDispatcher() {
    return service<InputDispatcher>();
}

Listeners InputDispatcher::listenersAt(Vec2 location) const {
    // Goes on past swallowers, since one may still refuse the touch and a watching ancestor may
    // lie behind it.
    return frontToBack(*this, location, false);
}

std::vector<Node*> InputDispatcher::findTouchTargets(Vec2 location) const {
    std::vector<Node*> targets;
    for (const Ref<TouchListener>& listener : frontToBack(*this, location, true)) {
        targets.push_back(&listener->node());
        if (listener->swallows) break;
    }
    return targets;
}

Node* InputDispatcher::findTouchTarget(Vec2 location) const {
    // Nothing behind the first listener that swallows can be the target.
    const Listeners listeners = frontToBack(*this, location, true);
    // A swallower wins even over a listener in front of it that does not swallow.
    const auto swallower = std::ranges::find_if(listeners, [](const auto& listener) { return listener->swallows; });
    if (swallower != listeners.end()) return &(*swallower)->node();
    return listeners.empty() ? nullptr : &listeners.front()->node();
}

void InputDispatcher::touchBegan(int id, Vec2 location) {
    // An id still in use is finished first, so its old takers hear of the cancellation before the
    // entry is overwritten.
    touchCancelled(id);
    // Before the touch is offered, so that a listener which takes the focus in answer to it keeps
    // it.
    if (focusedNode_ && !boxContains(*focusedNode_, focusedNode_->convertToNodeSpace(location))) clearFocus();
    const Touch touch{id, location, location, location};
    // Must come before any callback, because `offer`, `capture` and cancelling find the touch by
    // its id.
    fingers_[id] = {touch, {}};
    tellObservers(touch, TouchType::began);
    offer(touch);
}

void InputDispatcher::offer(const Touch& touch) {
    Ref<TouchListener> swallower;
    for (const Ref<TouchListener>& listener : listenersAt(touch.location)) {
        // Once swallowed, the touch reaches only listeners that watch the swallower, and only if
        // it propagates.
        if (swallower && !(swallower->propagates && watches(*listener, *swallower))) continue;
        // An earlier listener's `onBegan` may have taken this node out of the scene. Having no
        // `onBegan` counts as accepting; a refusal lets the touch go on to those behind.
        if (!listener->node().isRunning() || (listener->onBegan && !listener->onBegan(touch))) continue;
        const auto finger = fingers_.find(touch.id);
        // The touch was cancelled during `onBegan`. This listener accepted but was not yet a
        // taker, so `finish` could not tell it.
        if (finger == fingers_.end()) return listener->onCancelled(touch);
        finger->second.takers.push_back(listener);
        if (listener->swallows) swallower = listener;
    }
}

void InputDispatcher::touchMoved(int id, Vec2 location) {
    const auto finger = fingers_.find(id);
    if (finger == fingers_.end() || finger->second.touch.location == location) return;
    // From 10 to 14, `previous` becomes 10 and `location` 14.
    finger->second.touch.previous = std::exchange(finger->second.touch.location, location);
    // A copy, since a callback may remove the finger or change its takers.
    const auto [touch, takers] = finger->second;
    tellObservers(touch, TouchType::moved);
    for (const Weak<TouchListener>& taker : takers) {
        // An earlier taker may have captured or cancelled the touch.
        const auto current = fingers_.find(id);
        if (current == fingers_.end()) return;
        if (!taker || std::ranges::count(current->second.takers, taker) == 0) continue;
        if (taker->node().isRunning()) taker->onMoved(touch);
    }
}

void InputDispatcher::touchEnded(int id, Vec2 location) {
    // Takers see the final position as a move, if it differs, before the end.
    touchMoved(id, location);
    finish(id, TouchType::ended);
}

void InputDispatcher::touchCancelled(int id) {
    finish(id, TouchType::canceled);
}

// Starts from the first finger each time, as callbacks may change the map and invalidate an
// iterator.
void InputDispatcher::cancelAllTouches() {
    while (!fingers_.empty()) touchCancelled(fingers_.begin()->first);
}

void InputDispatcher::finish(int id, TouchType type) {
    // Taken out before anyone is told, so a callback that cancels the same id finds nothing and no
    // taker hears the end twice.
    const auto entry = fingers_.extract(id);
    if (!entry) return;
    const auto& [touch, takers] = entry.mapped();
    tellObservers(touch, type);
    for (const Weak<TouchListener>& taker : takers) {
        if (!taker || !taker->node().isRunning()) continue;
        (type == TouchType::ended ? taker->onEnded : taker->onCancelled)(touch);
    }
}

void InputDispatcher::capture(int id, const TouchListener& listener) {
    const auto finger = fingers_.find(id);
    if (finger == fingers_.end()) return;
    const Touch touch = finger->second.touch;
    Listeners losers;
    // Takers on the listener's own node and in unrelated branches stay. The listener is not added:
    // if it never accepted the touch, it gets no moves.
    std::erase_if(finger->second.takers, [&](const Weak<TouchListener>& taker) {
        if (!taker || &taker->node() == &listener.node()) return false;
        if (!taker->node().isDescendantOf(listener.node()) && !watches(*taker, listener)) return false;
        losers.push_back(taker.get());
        return true;
    });
    // Told only after the removal, because their callbacks may change the takers or end the touch.
    for (const Ref<TouchListener>& loser : losers) loser->onCancelled(touch);
}

void InputDispatcher::wheel(Vec2 location, Vec2 notches) {
    Ref<TouchListener> swallower;
    for (const Ref<TouchListener>& listener : listenersAt(location)) {
        // A turn that the swallower leaves unused goes on to its watchers, whether or not it
        // propagates.
        if (swallower && !watches(*listener, *swallower)) continue;
        if (listener->onWheel({location, notches})) return;
        if (listener->swallows) swallower = listener;
    }
}

void InputDispatcher::addTouchObserver(Callback<void(const Touch&, TouchType)> observer) {
    std::erase_if(touchObservers_, [](const auto& held) { return held.isExpired(); });
    touchObservers_.push_back(observer);
}

void InputDispatcher::tellObservers(const Touch& touch, TouchType type) {
    // A copy, so an observer may add another while being told.
    for (const auto& observer : std::vector(touchObservers_)) observer(touch, type);
}

void InputDispatcher::addKeyListener(Callback<void(const KeyEvent&)> listener) {
    std::erase_if(keyListeners_, [](const auto& held) { return held.isExpired(); });
    keyListeners_.push_back(listener);
}

void InputDispatcher::key(const KeyEvent& event) {
    bool used = false;
    if (TextInputClient* client = getTextInputClient()) trap([&] { used = client->onKey(event); });
    if (used) return;
    for (const auto& listener : std::vector(keyListeners_)) listener(event);
}

void InputDispatcher::textInput(std::string_view text) {
    if (TextInputClient* client = getTextInputClient()) trap([&] { client->onTextInput(text); });
}

void InputDispatcher::composition(std::string_view text) {
    if (TextInputClient* client = getTextInputClient()) trap([&] { client->onComposition(text); });
}

void InputDispatcher::focus(Node& node, TextInputClient& client) {
    if (focusedNode_.get() == &node) return;
    // The old client hears of its loss before the new one is recorded.
    clearFocus();
    focusedNode_ = node;
    focusedClient_ = &client;
}

void InputDispatcher::clearFocus() {
    // Both fields are emptied before the call, so a nested `clearFocus` does nothing. If the node
    // is gone, the client is not called, as its pointer may no longer be valid.
    TextInputClient* client = std::exchange(focusedClient_, nullptr);
    if (std::exchange(focusedNode_, nullptr)) trap([&] { client->onFocusLost(); });
}

TextInputClient* InputDispatcher::getTextInputClient() const {
    // The weak node guards the plain client pointer. A node that cannot be seen keeps the focus
    // but receives no typing meanwhile.
    return focusedNode_ && focusedNode_->canSeen() ? focusedClient_ : nullptr;
}

void InputDispatcher::setClipboardAccess(std::function<std::string()> read,
                                         std::function<void(const std::string&)> write) {
    readClipboard_ = std::move(read);
    writeClipboard_ = std::move(write);
}

std::string InputDispatcher::getClipboardText() const {
    return readClipboard_ ? readClipboard_() : clipboard_;
}

void InputDispatcher::setClipboardText(const std::string& text) {
    // Kept even when the system's clipboard is written, but read back only while no reader is set.
    clipboard_ = text;
    if (writeClipboard_) writeClipboard_(text);
}
