#pragma once

#include "engine/render/Sprite.h"

/// A sprite whose picture is drawn into. Drawing happens at once, and so needs a GL context, which is made when
/// there is none.
class RenderTexture : public Sprite {
public:
    explicit RenderTexture(Size size);
    ~RenderTexture() override;

    void clear(Color color = {0, 0, 0, 0});
    /// Draws the subtree over what is there, as if the node were a child of this one.
    void render(Node& node, BlendMode blend = BlendMode::Normal);
    Image toImage();

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Ref<Texture> texture_;
};
