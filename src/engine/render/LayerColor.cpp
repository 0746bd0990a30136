/*
 * Fills a node's whole content box with a gradient from one colour to another, under the state's
 * tint and blending.
 */
#include "engine/render/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

LayerColor::LayerColor(Color color, std::optional<Size> size) {
    // Without a size it takes the visible size of this moment and does not follow later changes.
    setContentSize(size.value_or(director().getVisibleSize()));
    setColor(color);
    setOpacity(color.a);
    setCascadeColorEnabled(false);
    setCascadeOpacityEnabled(false);
}

void LayerColor::setGradient(Color top, Color bottom) {
    top_ = top;
    bottom_ = bottom;
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
    renderer.fillGradient({0, 0, getContentWidth(), getContentHeight()}, top_, bottom_, state);
}

Ref<Node> LayerColor::cloneSelf() const {
    const Ref<LayerColor> copy = make<LayerColor>();
    copy->setGradient(top_, bottom_);
    return copy;
}
