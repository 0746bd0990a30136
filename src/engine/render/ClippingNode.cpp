/*
 * Drawing renders the stencil into a mask, then the children through it. The stencil is held both
 * in stencil_ and among the children, so drawing hides it for the children's pass and cloning
 * copies it separately.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

ClippingNode::ClippingNode(const Ref<Node>& stencil) {
    setStencil(stencil);
}

void ClippingNode::setStencil(const Ref<Node>& stencil) {
    if (stencil_ && stencil_->getParent() == this) stencil_->removeFromParent();
    stencil_ = stencil;
    if (!stencil) return;
    // Detached first, since it may still hang under another node.
    stencil->removeFromParent(false);
    addChild(stencil);
}

void ClippingNode::visit(Renderer& renderer, const DrawState& parentState) {
    if (!isVisible()) return;
    if (!stencil_ || !stencil_->isVisible()) {
        if (inverted_) Node::visit(renderer, parentState);
        return;
    }
    // The stencil is visited directly, not through Node::visit, so this node's own transform is
    // applied here.
    const DrawState placed{parentState.transform * getNodeToParentTransform()};
    const bool isPlainShape = stencil_->getChildren().empty() && stencil_->getContentSize() != Size{};
    // Inverted clipping shows children outside the stencil, so an off-screen stencil rules nothing
    // out there.
    if (!inverted_ && isPlainShape && !renderer.isInView(stencil_->getBoundingBox(), placed)) return;

    const auto drawChildren = [&] {
        stencil_->hide();
        trap([&] { Node::visit(renderer, parentState); });
        // Restoring to shown is right because a hidden stencil returned earlier.
        stencil_->show();
    };
    renderer.clipToMask([&] { stencil_->visit(renderer, placed); }, alphaThreshold_, inverted_, drawChildren);
}

Ref<Node> ClippingNode::cloneSelf() const {
    const Ref<ClippingNode> copy = make<ClippingNode>(stencil_ ? stencil_->clone() : nullptr);
    copy->alphaThreshold_ = alphaThreshold_;
    copy->inverted_ = inverted_;
    return copy;
}

void ClippingNode::cloneChildrenOnto(Node& copy) const {
    for (const Ref<Node>& child : getChildren()) {
        // cloneSelf already gave the copy its stencil; adding it here would duplicate it.
        if (const Ref<Node> childCopy = child == stencil_ ? nullptr : child->clone()) copy.addChild(childCopy);
    }
}
