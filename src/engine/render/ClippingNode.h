#pragma once

#include "engine/scene/Node.h"

/// Shows its children only where the stencil draws, or only where it does not. The stencil is a child that is never
/// seen, so it may run actions.
class ClippingNode : public Node {
public:
    explicit ClippingNode(const Ref<Node>& stencil = nullptr);

    const Ref<Node>& getStencil() const { return stencil_; }
    void setStencil(const Ref<Node>& stencil);
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    /// The stencil counts where its alpha (0 to 1) is above this; 1, the default, lets all that it covers count.
    double getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(double threshold) { alphaThreshold_ = threshold; }

    void visit(Renderer& renderer, const DrawState& parentState) override;

protected:
    Ref<Node> cloneSelf() const override;
    void cloneChildrenOnto(Node& copy) const override;

private:
    Ref<Node> stencil_;
    double alphaThreshold_ = 1;
    bool inverted_ = false;
};
