/*
 * Sizes a widget from its skin and the sides it was given. `width_` and `height_` hold the wishes,
 * and changes of size, insets or picture end in `fitSkin`, which works out the actual size.
 */
#include "engine/widget/SkinnedWidget.h"

void SkinnedWidget::setContentSize(Size size) {
    setLayoutSize(size.width, size.height);
}

void SkinnedWidget::setLayoutSize(std::optional<double> width, std::optional<double> height) {
    width_ = width;
    height_ = height;
    fitSkin();
}

void SkinnedWidget::ignoreContentAdaptWithSize(bool ignore) {
    if (ignore) return setLayoutSize({}, {});
    // Fixes the present size, so that later pictures no longer change it.
    setContentSize(getContentSize());
}

void SkinnedWidget::setCapInsets(Insets slices) {
    skin_.slices = slices;
    fitSkin();
}

void SkinnedWidget::loadSkin(std::string_view path) {
    // Whether the widget paints anything is part of its shape.
    if (path != skin_.getPath()) noteShapeChanged();
    skin_.load(path);
    fitSkin();
}

void SkinnedWidget::fitSkin() {
    Size natural = skin_.getSize();
    if (!skin_.isSliced() && natural.width > 0 && natural.height > 0) {
        // A 200 by 100 picture given only a width of 50 is scaled by 0.25 and becomes 25 high.
        // With both sides given, the scaled size is not used.
        natural = natural * (width_ ? *width_ / natural.width : height_ ? *height_ / natural.height : 1);
    }
    // The base method is called by name, because this class's own override would store the result
    // as a wish and call back here.
    Widget::setContentSize({width_.value_or(natural.width), height_.value_or(natural.height)});
}

void SkinnedWidget::copySkinOnto(SkinnedWidget& copy) const {
    copyWidgetOnto(copy);
    copy.skin_ = skin_;
    copy.width_ = width_;
    copy.height_ = height_;
}
