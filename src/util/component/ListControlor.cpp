/*
 * Makes a list's rows by cloning a template or calling an allocator, and measures them; a template
 * takes precedence, and only its measurements add the gap.
 */
#include "util/component/ListControlor.h"

#include "engine/layout/Placement.h"

Ref<Node> RowSource::makeRow() const {
    const Ref<Node> row = model_ ? model_->clone() : allocator_();
    row->show();
    return row;
}

Size RowSource::itemSize() const {
    if (!model_) return itemSize_;
    const Size size = model_->getBoundingBox().size();
    return {size.width + gap_, size.height + gap_};
}

std::optional<double> RowSource::breadthIn(double room, bool vertical) const {
    const Placement* placement = model_ ? model_->findComponent<Placement>() : nullptr;
    if (!placement) return std::nullopt;
    // The rule across the scrolling direction counts: the X axis for a vertical list, Y otherwise.
    const AxisRule& across = placement->axes[vertical ? kAxisX : kAxisY];
    if (!across.followsParent()) return std::nullopt;
    const std::optional<double> length = across.lengthIn(room);
    return length ? std::optional(*length + gap_) : std::nullopt;
}
