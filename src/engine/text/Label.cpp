/*
 * Builds a text node anchored at its centre, and clones it by copying the text state into a new
 * label.
 */
#include "engine/text/Label.h"

Label::Label(std::string_view text, double fontSize, Color color) : Label(text, {.size = fontSize, .color = color}) {}

Label::Label(std::string_view text, const TextStyle& style) {
    setAnchorPoint({0.5, 0.5});
    setStyle(style);
    setString(text);
}

Ref<Node> Label::cloneSelf() const {
    const auto copy = make<Label>();
    copy->copyTextFrom(*this);
    return copy;
}
