/*
 * Turns paths, texts and nodes of the running scene into touch points, and sends touches and keys
 * to the input dispatcher. Taps and holds hand `reach` a finder, which it asks again and again
 * until a candidate takes a touch; `stroke` then performs the gesture. Game time moves when
 * `step_` runs, in `wait`, `waitUntil`, `stroke` and `pinch`, so nodes can come and go during
 * those calls. Searches that fail end in `giveUp`, which does not return.
 */
#include "support/ScriptedPlayer.h"

#include "engine/core/Findings.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/text/ShowsText.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ListView.h"
#include "engine/widget/ScrollView.h"
#include "support/Screenshots.h"
#include "support/Tour.h"

namespace {

constexpr int kFinger = 0;
using Nodes = std::vector<Node*>;

void collectVisible(Node& node, Nodes& found) {
    // A hidden node takes its whole subtree with it. Zero opacity does so only where it cascades;
    // otherwise the children can still show.
    if (!node.isVisible() || (node.getOpacity() == 0 && node.isCascadeOpacityEnabled())) return;
    found.push_back(&node);
    for (const Ref<Node>& child : node.getChildren()) collectVisible(*child, found);
}

/// Back to front.
Nodes visibleNodes() {
    Nodes found;
    if (Scene* scene = director().getRunningScene()) collectVisible(*scene, found);
    return found;
}

std::string ownText(const Node& node) {
    const auto* text = dynamic_cast<const ShowsText*>(&node);
    return text ? text->getVisibleText() : "";
}

Rect screenBox() {
    return {0, 0, director().getVisibleSize().width, director().getVisibleSize().height};
}

/// The nearest node at or above this one that a touch on it is meant for.
const Node* touchOwnerOf(const Node* node) {
    for (; node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        const bool isControl = dynamic_cast<const Button*>(node) || dynamic_cast<const CheckBox*>(node);
        // A button or check box ends the climb even when its touch is disabled. The search then
        // finds no point for it, instead of crediting the tap to a touchable panel further up.
        if (isControl || (widget ? widget->isTouchEnabled() : node->findComponent<TouchListener>() != nullptr)) break;
    }
    return node;
}

/// A point of the node at which a touch reaches it: its middle if possible.
std::optional<Vec2> touchablePoint(const Node& node) {
    const Node* owner = touchOwnerOf(&node);
    const Rect box = node.getGlobalFixedBoundingBox();
    // The other points serve a node whose middle is covered or off screen: a box at x 100, 200
    // wide, is tried at 200, then at 140 and 260.
    for (const Vec2 share : {Vec2{0.5, 0.5}, {0.2, 0.5}, {0.8, 0.5}, {0.5, 0.2}, {0.5, 0.8}}) {
        const Vec2 point{box.x + box.width * share.x, box.y + box.height * share.y};
        if (!screenBox().contains(point)) continue;
        for (const Node* target : inputDispatcher().findTouchTargets(point)) {
            // A label counts as reached through the control that owns it, and a plain container
            // through a control inside it. When the node is its own owner, a touch that lands on a
            // child control does not count.
            if (target == owner || (owner != &node && target->isDescendantOf(node))) return point;
        }
    }
    return std::nullopt;
}

/// Scrolls to a node that lies outside its scroll view, unless that view is itself covered.
void scrollTo(const Node& node) {
    // Goes on past the first scroll view, so that nested ones are handled from the inside out.
    for (Node* outer = node.getParent(); outer; outer = outer->getParent()) {
        auto* view = dynamic_cast<ScrollView*>(outer);
        if (!view) continue;
        const Rect window = view->getGlobalFixedBoundingBox();
        const Node* target = inputDispatcher().findTouchTarget(window.center());
        // The node's centre decides, so one that is partly cut off but has its centre in the
        // window stays where it is.
        if (!window.contains(node.getGlobalFixedBoundingBox().center()) && target && target->isDescendantOf(*view)) {
            view->scrollIntoView(node);
        }
    }
}

void press(Key key, char character = 0, bool ctrl = false) {
    for (const bool pressed : {true, false})
        inputDispatcher().key({.key = key, .character = character, .pressed = pressed, .ctrl = ctrl});
}

}  // namespace

Nodes ScriptedPlayer::matches(std::string_view path) const {
    const size_t slash = path.find('/');
    Nodes found;
    for (Node* node : visibleNodes()) {
        // Only the first part of the path is compared here; for "list/row/btn", each visible
        // "list" is asked for "row/btn".
        if (node->getName() != path.substr(0, slash)) continue;
        Node* match = slash == path.npos ? node : node->find(path.substr(slash + 1));
        // `find` may give a node that is hidden, so the match is checked again.
        if (match && match->canSeen()) found.push_back(match);
    }
    std::ranges::reverse(found);
    return found;
}

Nodes ScriptedPlayer::showing(std::string_view text) const {
    Nodes found = visibleNodes();
    std::erase_if(found, [text](const Node* node) { return ownText(*node).find(text) == std::string::npos; });
    std::ranges::reverse(found);
    // Both groups stay frontmost first, so "Buy" is preferred to a "Buy all" drawn over it, which
    // remains as a fallback.
    std::ranges::stable_partition(found, [text](const Node* node) { return ownText(*node) == text; });
    return found;
}

Node& ScriptedPlayer::front(std::string_view path) const {
    // Looks once, without waiting; callers whose node may appear later must wait first.
    const Nodes found = matches(path);
    if (found.empty()) giveUp(formatText("nothing named \"%s\" is visible", path));
    return *found.front();
}

bool ScriptedPlayer::sees(std::string_view text) const {
    // Joined, since a line of rich text is made of several labels.
    std::string all;
    for (const Node* node : visibleNodes()) all += ownText(*node);
    return all.find(text) != all.npos;
}

std::string ScriptedPlayer::textOf(std::string_view path) const {
    return visibleText(front(path));
}

std::string ScriptedPlayer::screenText() const {
    std::string all;
    for (const Node* node : visibleNodes()) {
        if (const std::string text = ownText(*node); !text.empty()) all += (all.empty() ? "" : " | ") + text;
    }
    return all;
}

void ScriptedPlayer::giveUp(const std::string& why) const {
    // Taken before `fail`, which does not come back.
    saveShot("failure");
    fail("%s\nThe screen shows: %s", why, screenText());
}

Vec2 ScriptedPlayer::reach(std::string_view what, Finder candidates) {
    constexpr double kRetry = 0.1;
    // About eighty rounds with the default figures. The candidates are fetched anew in each one,
    // because the wait between rounds runs the game and may remove nodes.
    for (double waited = 0; waited < kPatience; waited += kRetry) {
        for (const Node* node : candidates()) {
            if (const auto point = touchablePoint(*node)) return *point;
        }
        // Scrolls only when no candidate can be touched, and only to the preferred one; the next
        // round then finds its new place.
        if (const Nodes found = candidates(); !found.empty()) scrollTo(*found.front());
        wait(kRetry);
    }
    // Separates a target that is absent from one that is there but covered or disabled, for which
    // the message names what takes the touch instead.
    if (candidates().empty()) giveUp(formatText("\"%s\" is not on screen", what));
    const Node& node = *candidates().front();
    const Node* cover = inputDispatcher().findTouchTarget(node.getGlobalFixedBoundingBox().center());
    giveUp(formatText("%s takes no touch; there it goes to %s", node.getPath(), cover ? cover->getPath() : "nothing"));
}

ScriptedPlayer& ScriptedPlayer::tap(std::string_view path, double pause) {
    return tapAt(reach(path, [&] { return matches(path); }), pause);
}

ScriptedPlayer& ScriptedPlayer::tap(Node& node, double pause) {
    // Held weakly, since the node may be destroyed while `reach` waits; it then yields no
    // candidates, and the player gives up with the path.
    const Weak<Node> target = node;
    return tapAt(reach(node.getPath(), [&] { return target && target->canSeen() ? Nodes{target.get()} : Nodes{}; }),
                 pause);
}

ScriptedPlayer& ScriptedPlayer::tapText(std::string_view text, double pause) {
    return tapAt(reach(text, [&] { return showing(text); }), pause);
}

ScriptedPlayer& ScriptedPlayer::tapItem(std::string_view list, int tag, std::string_view next, double pause) {
    auto& strip = node<ListView>(list);
    Widget* item = nullptr;
    for (const Ref<Widget>& each : strip.getItems()) {
        if (each->getTag() == tag) item = each.get();
    }
    if (!item) giveUp(formatText("no item of tag %d in %s", tag, list));
    const Rect view = strip.getGlobalFixedBoundingBox();
    for (int step = 0; step < 30; ++step) {
        const Rect box = item->getGlobalFixedBoundingBox();
        // Only the horizontal extent counts. In a view from 100 to 500, an item at 480 that is 80
        // wide ends at 560, so `next` is tapped again, at most 30 times.
        if (box.x >= view.x && box.x + box.width <= view.x + view.width) break;
        tap(next).wait(0.1);
    }
    return tap(*item, pause);
}

ScriptedPlayer& ScriptedPlayer::tapBeside(std::string_view text, std::string_view path, double pause) {
    const auto neighbours = [&] {
        Nodes found;
        for (const Node* row : showing(text)) {
            while (row && !row->find(path)) row = row->getParent();
            // The climb from the text stops at its nearest ancestor that holds the path, so the
            // button of its own row is found before those of other rows. If that one is hidden,
            // this text gives no candidate.
            if (row && row->at(path).canSeen()) found.push_back(row->find(path));
        }
        return found;
    };
    return tapAt(reach(formatText("%s beside %s", path, text), neighbours), pause);
}

ScriptedPlayer& ScriptedPlayer::tapAt(Vec2 point, double pause) {
    // No moves, but one frame between touch and release, so that the game runs once with the
    // finger down.
    stroke(point, point, 0, frameSeconds_);
    return wait(pause);
}

ScriptedPlayer& ScriptedPlayer::tapOutside(double pause) {
    return tapAt({3, screenBox().height - 3}, pause);
}

ScriptedPlayer& ScriptedPlayer::hold(std::string_view path, double seconds) {
    const Vec2 point = reach(path, [&] { return matches(path); });
    stroke(point, point, 0, seconds);
    return wait(kPause);
}

void ScriptedPlayer::stroke(Vec2 from, Vec2 to, double seconds, double rest) {
    if (heard) heard({.kind = Action::Touch, .from = from, .to = to, .seconds = seconds + rest});
    inputDispatcher().touchBegan(kFinger, from);
    // Rounded up: 0.1 seconds in frames of 0.04 make 3 moves, at a third, two thirds and the whole
    // way. Zero seconds make none.
    const int moves = int(std::ceil(seconds / frameSeconds_));
    for (int move = 1; move <= moves; ++move) {
        step_();
        inputDispatcher().touchMoved(kFinger, from.lerp(to, double(move) / moves));
    }
    // The finger rests at the end point before it lifts. `drag` uses this to lose its speed;
    // `fling` passes 0 and lifts straight after the last move.
    wait(rest);
    inputDispatcher().touchEnded(kFinger, to);
}

ScriptedPlayer& ScriptedPlayer::drag(Vec2 from, Vec2 to, double seconds) {
    constexpr double kStop = 0.3;
    stroke(from, to, seconds, kStop);
    return wait(kPause);
}

ScriptedPlayer& ScriptedPlayer::drag(std::string_view path, Vec2 offset, double seconds) {
    // Both ends are worked out before the touch begins, from where the node is now; nothing waits
    // for it or scrolls to it.
    return drag(centerOf(path), centerOf(path) + offset, seconds);
}

ScriptedPlayer& ScriptedPlayer::fling(std::string_view path, Vec2 offset) {
    stroke(centerOf(path), centerOf(path) + offset, 0.1, 0);
    return wait(kPause);
}

ScriptedPlayer& ScriptedPlayer::pinch(Vec2 centre, double from, double to, double seconds) {
    constexpr int kSecondFinger = kFinger + 1;
    // Side -1 is the left finger and 1 the right: 100 apart about x 400 puts them at 350 and 450.
    const auto at = [&](double apart, int side) { return centre + Vec2{side * apart / 2, 0}; };
    inputDispatcher().touchBegan(kFinger, at(from, -1));
    inputDispatcher().touchBegan(kSecondFinger, at(from, 1));
    // At least one move, so that the fingers reach `to` even when `seconds` is 0 and the division
    // by `moves` holds.
    const int moves = std::max(1, int(std::ceil(seconds / frameSeconds_)));
    for (int move = 1; move <= moves; ++move) {
        step_();
        const double apart = from + (to - from) * move / moves;
        inputDispatcher().touchMoved(kFinger, at(apart, -1));
        inputDispatcher().touchMoved(kSecondFinger, at(apart, 1));
    }
    // One more frame with the fingers at their final distance before they lift. Unlike the other
    // gestures, this one adds no pause afterwards.
    step_();
    inputDispatcher().touchEnded(kSecondFinger, at(to, 1));
    inputDispatcher().touchEnded(kFinger, at(to, -1));
    return *this;
}

ScriptedPlayer& ScriptedPlayer::type(std::string_view path, std::string_view text) {
    tap(path, 0.1);
    // The tap has to give a field the focus, or the keys and the text below would have no
    // receiver.
    if (!inputDispatcher().getTextInputClient()) giveUp(formatText("\"%s\" takes no text", path));
    // Selects everything and deletes it, so that the new text replaces the old instead of joining
    // it.
    press(Key::Character, 'a', true);
    press(Key::Backspace);
    if (heard) heard({.kind = Action::Text, .text = std::string(text)});
    inputDispatcher().textInput(text);
    // Leaves the field once the text is in, before the pause lets the game run on.
    inputDispatcher().clearFocus();
    return wait(kPause);
}

ScriptedPlayer& ScriptedPlayer::back(double pause) {
    if (heard) heard({.kind = Action::Back});
    press(Key::Back);
    return wait(pause);
}

ScriptedPlayer& ScriptedPlayer::pressKey(Key key, bool keypad, double pause) {
    for (const bool pressed : {true, false}) inputDispatcher().key({.key = key, .pressed = pressed, .keypad = keypad});
    return wait(pause);
}

ScriptedPlayer& ScriptedPlayer::wait(double seconds) {
    // Rounds up to whole frames: 0.12 seconds in frames of 0.05 take 3. The small slack keeps a
    // quotient a hair above 11 from costing a twelfth frame, and 0 seconds run none.
    for (auto frames = std::lround(std::ceil(seconds / frameSeconds_ - 1e-6)); frames > 0; --frames) step_();
    return *this;
}

ScriptedPlayer& ScriptedPlayer::waitFor(std::string_view text, double patience) {
    // Looks before it waits, so a text already on screen costs no time; after that it looks every
    // 0.1 seconds.
    for (double waited = 0; !sees(text); waited += 0.1) {
        if (waited > patience) giveUp(formatText("\"%s\" did not appear", text));
        wait(0.1);
    }
    return *this;
}

ScriptedPlayer& ScriptedPlayer::waitUntil(FunctionRef<bool()> holds, double patience) {
    // Asks after every frame, so the caller goes on in the very frame in which the condition comes
    // true.
    for (double waited = 0; !holds(); waited += frameSeconds_) {
        if (waited > patience) giveUp("waited in vain");
        step_();
    }
    return *this;
}

ScriptedPlayer& ScriptedPlayer::shot(std::string_view name) {
    if (tourFolder().empty()) return *this;
    saveShot(name);
    for (const Node* node : visibleNodes()) {
        const auto* text = dynamic_cast<const ShowsText*>(node);
        // A text can be cut off in two ways: it overflows by its own account, or `isTextClipped`
        // reports it.
        if (text && !text->getVisibleText().empty() && (text->overflows() || isTextClipped(*node))) {
            noteFinding("clipped text", formatText("%s: \"%s\" in %s", name, text->getVisibleText(), node->getPath()));
        }
    }
    return *this;
}
