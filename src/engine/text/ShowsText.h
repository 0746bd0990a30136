#pragma once

#include <string>

#include "engine/core/Geometry.h"

class Node;

/// A node that the player can read.
class ShowsText {
public:
    /// What is on show: dots for a password, the placeholder of an empty field, nothing while hidden by rich content.
    virtual std::string getVisibleText() const = 0;
    /// Whether the text is larger than the box it was given.
    virtual bool overflows() const = 0;
    /// Where the characters lie in the node's space.
    virtual Rect getTextBounds() const = 0;

protected:
    ~ShowsText() = default;
};

/// The texts of the node and its visible descendants, joined in drawing order.
std::string visibleText(const Node& node);

/// Whether the node shows a text of which a part is cut off by a clipping ancestor or by the edge of the screen.
/// Along the axis on which an ancestor scrolls or is panned, nothing counts as cut off, nor does anything while an
/// action carries the text or an ancestor inside the clipping one.
bool isTextClipped(const Node& node);
