#pragma once

#include "engine/scene/Node.h"

/// A box of one colour, or of a gradient from top to bottom; the size of the screen unless another is given.
/// The colour and its alpha become the node's colour and opacity, which here do not pass on to the children.
class LayerColor : public Node {
public:
    explicit LayerColor(Color color = {0, 0, 0, 0}, std::optional<Size> size = {});

    /// Both are multiplied by the node's colour and opacity.
    void setGradient(Color top, Color bottom);

protected:
    void draw(Renderer& renderer, const DrawState& state) override;
    Ref<Node> cloneSelf() const override;

private:
    Color top_;
    Color bottom_;
};
