// The walk that draws a subtree.
#include <optional>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

void Node::visit(Renderer& renderer, const DrawState& parentState) {
    if (!visible_ || (tint_.a == 0 && cascadeOpacity_)) return;
    ++renderer.stats_.nodesVisited;
    DrawState own = parentState;
    // Most nodes keep their transform from frame to frame: it is read without a call.
    own.transform =
        parentState.transform * (sizedOnDemand_ || transformStale_ ? getNodeToParentTransform() : transform_);
    if (tint_ != Color()) own.tint = parentState.tint * tint_;
    own.gray |= gray_;
    own.program = program_;
    if (children_.empty()) return draw(renderer, own);

    // What a node keeps from its children is its own share only: that of its ancestors still reaches them. Most
    // nodes pass all of it on, and their children are drawn with their own state as it stands.
    std::optional<DrawState> kept;
    if (!cascadeColor_ || !cascadeOpacity_) {
        kept = own;
        kept->tint = (cascadeColor_ ? own : parentState).tint.withAlpha((cascadeOpacity_ ? own : parentState).tint.a);
    }
    const DrawState& inherited = kept ? *kept : own;
    const auto visitChildren = [&](size_t from, size_t to) {
        const auto walk = [&] {
            for (size_t i = from; i < std::min(to, children_.size()); ++i) children_[i]->visit(renderer, inherited);
        };
        if (from == to) return;
        if (!clipsChildren_) return walk();
        const Size size = getContentSize();
        renderer.clipToBox({0, 0, size.width, size.height}, own, walk);
    };

    const std::vector<Ref<Node>>& children = getChildren();
    size_t below = 0;
    while (below < children.size() && children[below]->zOrder_ < 0) ++below;
    visitChildren(0, below);
    draw(renderer, own);
    visitChildren(below, children.size());
}
