/*
 * Holds a picture together with how it should look, and turns both into one renderer call when the
 * scene draws the node. Each draw passes the kept region along, so that later draws can reuse what
 * was found. The ways of filling exclude one another: the last setter called decides, and setting
 * a scroll speed also switches to repeating.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"

Sprite::Sprite() {
    setAnchorPoint({0.5, 0.5});
}

Sprite::Sprite(std::string_view path) : Sprite(pictures().get(path)) {}

Sprite::Sprite(const Ref<Picture>& picture) : Sprite() {
    setPicture(picture);
}

void Sprite::setTexture(std::string_view path) {
    setPicture(pictures().get(path));
}

void Sprite::setPicture(const Ref<Picture>& picture) {
    picture_ = picture;
    // Drawing prefers the picture named here, so without the reset the sprite would go on showing
    // the old one.
    kept_ = {};
    if (looks_.fill == Fill::Stretch || getContentSize() == Size{}) setContentSize(getPictureSize());
}

Size Sprite::getPictureSize() const {
    return picture_ ? picture_->getSize() : Size{};
}

Insets Sprite::getCapInsets() const {
    if (insets_) return *insets_;
    if (picture_ && picture_->getInsets() != Insets{}) return picture_->getInsets();
    const Size third = getPictureSize() * (1.0 / 3);
    return {third.height, third.width, third.height, third.width};
}

// A speed of zero stops the drift but leaves the picture repeating, at the offset it has reached.
void Sprite::setScrollSpeed(Vec2 speed) {
    scrollSpeed_ = speed;
    setTiled(true);
    setAnimating(speed != Vec2{});
}

void Sprite::animate(double dt) {
    tileOffset_ += scrollSpeed_ * dt;
}

void Sprite::draw(Renderer& renderer, const DrawState& nodeState) {
    // Once drawn, the kept region names the picture, in the line that drawing reads anyway.
    const Picture* picture = kept_.picture ? kept_.picture : picture_.get();
    if (!picture) return;
    // The node's own size, which its walk has just read beside the transform.
    const Size size = Node::getContentSize();
    const Rect box{0, 0, size.width, size.height};
    DrawState state = nodeState;
    if (looks_.blend != BlendMode::Normal) state.blend = looks_.blend;
    state.brightness = std::max(state.brightness, looks_.brightness);
    // Maps x to width - x: at a width of 100, 30 lands on 70, and the picture stays within its
    // box.
    if (looks_.flippedX) state.transform = state.transform * Affine{-1, 0, 0, 1, size.width, 0};
    if (looks_.flippedY) state.transform = state.transform * Affine{1, 0, 0, -1, 0, size.height};
    switch (looks_.fill) {
        case Fill::Stretch: return renderer.drawPicture(*picture, box, state, &kept_);
        case Fill::NineSlice: return renderer.drawNineSlice(*picture, box, getCapInsets(), state, &kept_);
        case Fill::Tile: return renderer.drawTiled(*picture, box, tileOffset_, state, &kept_);
    }
}

Ref<Node> Sprite::cloneSelf() const {
    const Ref<Sprite> copy = make<Sprite>(picture_);
    // This also makes the copy repeat, so the looks must be copied after it to bring back the real
    // fill.
    copy->setScrollSpeed(scrollSpeed_);
    copy->looks_ = looks_;
    copy->insets_ = insets_;
    copy->tileOffset_ = tileOffset_;
    return copy;
}
