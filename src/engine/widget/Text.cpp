/*
 * Sizes, styles and clones a text, and shows markup through one child found by a reserved name.
 * `setRichText` picks the way: plain strings go to `setString`, while markup goes to a `RichText`
 * child built in this text's style and box. `getRichText` finds that child by the same name.
 */
#include "engine/widget/Text.h"

#include <cmath>

#include "engine/text/Lettering.h"
#include "engine/widget/RichText.h"

namespace {
constexpr std::string_view kRichTextName = "__richText";
}

Text::Text(std::string_view text, double fontSize, Color color) {
    setFontSize(fontSize);
    setTextColor(color);
    setString(text);
}

// An absent dimension becomes 0, where `Widget::setLayoutSize` would keep the present one.
void Text::setLayoutSize(std::optional<double> width, std::optional<double> height) {
    setContentSize({width.value_or(0), height.value_or(0)});
}

void Text::AdapteWidth(double maxWidth, bool extraLine) {
    const double textWidth = measureText(getString(), getFontSize()).width;
    const double width = std::min(maxWidth, textWidth);
    // A text 250 wide with `maxWidth` 100 gives ceil(2.5) = 3 lines; at font size 20 with the
    // extra line the height is 80. An empty text has no width, so the division is skipped.
    const double lines = width > 0 ? std::ceil(textWidth / width) : 1;
    setContentSize({width, getFontSize() * (lines + extraLine)});
}

void Text::setGlow(bool on, Color color) {
    if (on) enableGlow(color);
}

void Text::setOutlineColor(Color color, double size) {
    traverseChildren([&](Node& node) {
        if (auto* text = dynamic_cast<Text*>(&node)) text->enableOutline(color, size);
        return true;
    });
}

void Text::storeOriginalSize() {
    if (!originalSize_) originalSize_ = getContentSize();
}

void Text::setRichText(std::string_view text) {
    // The earlier markup goes first, so calls do not pile up children and a plain string leaves
    // none.
    removeChildByName(kRichTextName);
    if (!RichText::hasMarkup(text)) return setString(text);

    auto& rich = emplace<RichText>(text, getStyle());
    setString(" ");
    rich.setName(kRichTextName);
    rich.setContentSize(getTextAreaSize());
    rich.setTextHorizontalAlignment(getTextBox().align);
    rich.setTextVerticalAlignment(getTextBox().valign);
    // Anchor on anchor, the markup lies where the plain text would have, even when the box follows the text.
    const Vec2 anchor = getAnchorPoint();
    rich.align(anchor, {anchor.x * getContentWidth(), anchor.y * getContentHeight()});
}

RichText* Text::getRichText() const {
    return dynamic_cast<RichText*>(getChildByName(kRichTextName));
}

Ref<Node> Text::cloneSelf() const {
    const auto copy = make<Text>();
    copy->copyFrom(*this);
    return copy;
}

void Text::copyFrom(const Text& other) {
    other.copyWidgetOnto(*this);
    copyTextFrom(other);
    originalSize_ = other.originalSize_;
    maxWidth_ = other.maxWidth_;
}
