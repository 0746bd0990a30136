/*
 * Holds one picture and draws it over a box, plain or in nine slices. `getSlices` decides which:
 * `slices` comes before the picture's own insets, so zero insets set there make a sliced picture
 * plain. Without a picture nothing is drawn.
 */
#include "engine/widget/Skin.h"

#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"

void Skin::load(std::string_view path) {
    path_ = path;
    picture_ = pictures().get(path_);
}

Size Skin::getSize() const {
    return picture_ ? picture_->getSize() : Size{};
}

Insets Skin::getSlices() const {
    return slices.value_or(picture_ ? picture_->getInsets() : Insets{});
}

void Skin::draw(Renderer& renderer, const DrawState& state, const Rect& box, double brightness) const {
    if (!picture_ || box.isEmpty()) return;
    DrawState lit = state;
    // At 0 the brightness already in the state is kept.
    if (brightness > 0) lit.brightness = float(brightness);
    if (isSliced()) return renderer.drawNineSlice(*picture_, box, getSlices(), lit);
    renderer.drawPicture(*picture_, box, lit);
}

void Skin::drawPart(Renderer& renderer, const DrawState& state, const Rect& box, const Rect& part) const {
    // A box 200 wide with a part of width 0.25 fills 50 units. A plain picture is cut by the same
    // fractions, while nine slices are laid out anew in the smaller box.
    const Rect shown{box.x + part.x * box.width, box.y + part.y * box.height, part.width * box.width,
                     part.height * box.height};
    if (isSliced()) return draw(renderer, state, shown);
    if (picture_ && !shown.isEmpty()) renderer.drawPicture(*picture_, shown, part, state);
}
