#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/text/ShowsText.h"
#include "engine/widget/Widget.h"

/// What of a node the screen shows: its characters (its box, for what shows no text), within every window that clips
/// it.
inline Rect shownBox(const Node& node) {
    const auto* text = dynamic_cast<const ShowsText*>(&node);
    Rect box = text ? node.getNodeToWorldTransform().bounds(text->getTextBounds()) : node.getGlobalFixedBoundingBox();
    for (const Node* at = node.getParent(); at; at = at->getParent()) {
        if (at->isClippingEnabled()) box = box.intersection(at->getGlobalFixedBoundingBox());
    }
    return box;
}

inline bool isWithin(const Node& node, const Node& ancestor) {
    for (const Node* at = &node; at; at = at->getParent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

inline bool encloses(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.right() >= inner.right() && outer.top() >= inner.top();
}

/// The texts and the widgets that take touches, in sight in `view`, that the figure's characters cross: all but those
/// of its own counter and the panels that hold the counter, in the tree or on the screen (a sheet under a page).
inline std::vector<std::string> crossedBy(const Node& figure, const Node& counter, Node& view) {
    std::vector<std::string> crossed;
    const Rect shown = shownBox(figure);
    if (shown.isEmpty()) return crossed;
    const Rect own = counter.getGlobalFixedBoundingBox();
    view.traverseChildren([&](Node& node) {
        if (isWithin(node, counter) || isWithin(counter, node) || !node.canSeen()) return true;
        if (encloses(node.getGlobalFixedBoundingBox(), own)) return true;
        const auto* text = dynamic_cast<const ShowsText*>(&node);
        const auto* widget = dynamic_cast<const Widget*>(&node);
        const bool control = text ? !text->getVisibleText().empty() : widget && widget->isTouchEnabled();
        if (control && !shownBox(node).intersection(shown).isEmpty()) {
            crossed.push_back(node.getName() + (text ? " \"" + text->getVisibleText() + "\"" : std::string()));
        }
        return true;
    });
    return crossed;
}
