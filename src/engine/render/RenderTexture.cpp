/*
 * Allocates one texture up front, wraps it in a picture of the sprite's size, and sends clears and
 * node subtrees into it at once through the renderer's `drawInto`. Both spread the same area, from
 * (0, 0) to the picture's size, over the texture. As a sprite it draws nothing until the texture
 * has been a target.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace {

constexpr double kLongestSide = 4096;

Rect areaOf(const Picture& picture) {
    return {0, 0, picture.getSize().width, picture.getSize().height};
}

}  // namespace

RenderTexture::RenderTexture(Size size) {
    // The longer side is capped at 4096 pixels: with a fit scale of 2, a size of 4000 by 1000 gets
    // density 1.024 and so 4096 by 1024 pixels.
    const double density = std::min(director().getFitScale(), kLongestSide / std::max({size.width, size.height, 1.0}));
    const auto pixels = [&](double units) { return std::max(1, int(std::lround(units * density))); };
    texture_ = make<Texture>(pixels(size.width), pixels(size.height));
    setPicture(Picture::fromTexture(size, texture_));
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::clear(Color color) {
    renderer().drawInto(*texture_, areaOf(*getPicture()), color, [] {});
}

void RenderTexture::render(Node& node, BlendMode blend) {
    // Hidden meanwhile, since a texture cannot be drawn into itself.
    const bool wasVisible = isVisible();
    hide();
    renderer().drawInto(*texture_, areaOf(*getPicture()), {}, [&] { node.visit(renderer(), {.blend = blend}); });
    setVisible(wasVisible);
}

void RenderTexture::draw(Renderer& renderer, const DrawState& state) {
    if (texture_->hasBeenTarget()) Sprite::draw(renderer, state);
}

Image RenderTexture::toImage() {
    return texture_->read();
}
