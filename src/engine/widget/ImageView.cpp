/*
 * Draws a picture stretched over its box or fitted into it, mirrored on request.
 */
#include "engine/widget/ImageView.h"

#include <algorithm>

#include "engine/render/DrawState.h"

void ImageView::draw(Renderer& renderer, const DrawState& state) {
    const Size own = getContentSize(), natural = skin().getSize();
    Size shown = own;
    // A picture without size would divide by zero, so it keeps the box's size. Otherwise the
    // smaller ratio wins: 50 by 50 in a box of 200 by 100 becomes 100 by 100.
    if (keepsAspect_ && natural.width > 0 && natural.height > 0) {
        shown = natural * std::min(own.width / natural.width, own.height / natural.height);
    }
    // With the origin at the box's centre, a factor of -1 mirrors the picture without shifting it.
    const Affine fromCentre{flippedX_ ? -1.0 : 1.0, 0, 0, flippedY_ ? -1.0 : 1.0, own.width / 2, own.height / 2};
    const Rect area{-shown.width / 2, -shown.height / 2, shown.width, shown.height};
    skin().draw(renderer, state.transformed(fromCentre), area, getBright());
}

Ref<Node> ImageView::cloneSelf() const {
    const Ref<ImageView> copy = make<ImageView>();
    copySkinOnto(*copy);
    copy->flippedX_ = flippedX_;
    copy->flippedY_ = flippedY_;
    copy->keepsAspect_ = keepsAspect_;
    return copy;
}
