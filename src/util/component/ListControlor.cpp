#include "util/component/ListControlor.h"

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
