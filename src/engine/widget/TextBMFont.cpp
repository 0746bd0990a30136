/*
 * Gives a text its picture font by path and clones it through `Text::copyFrom`.
 */
#include "engine/widget/TextBMFont.h"

TextBMFont::TextBMFont(std::string_view text, std::string_view fntFile) : Text(text) {
    setFntFile(fntFile);
}

Ref<Node> TextBMFont::cloneSelf() const {
    const auto copy = make<TextBMFont>();
    copy->copyFrom(*this);
    return copy;
}
