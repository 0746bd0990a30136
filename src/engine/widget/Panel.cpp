/*
 * Paints an optional colour and picture behind its children, and notes a change of shape or tint
 * when a setter alters what is painted.
 */
#include "engine/widget/Panel.h"

#include "engine/render/Renderer.h"

Panel::Panel(Size size) {
    setAnchorPoint({});
    setContentSize(size);
}

// Whether the panel paints anything is part of its shape; the colour that it paints, of its tint.
void Panel::setBackGroundImage(std::string_view path) {
    // Must compare before the load below replaces the old path.
    if (path != background_.getPath()) noteShapeChanged();
    background_.load(path);
}

void Panel::setBackGroundColor(Color color) {
    if (color == backgroundColor_) return;
    backgroundColor_ = color;
    noteTintChanged();
}

void Panel::draw(Renderer& renderer, const DrawState& state) {
    const Rect box{0, 0, getContentWidth(), getContentHeight()};
    // The colour goes first, so that it shows only where the picture leaves it uncovered.
    if (backgroundColor_.a > 0) renderer.fillRect(box, backgroundColor_, state);
    background_.draw(renderer, state, box, getBright());
}

// Kept apart from cloneSelf so that derived classes can copy the panel's state onto their own
// type.
void Panel::copyPanelOnto(Panel& copy) const {
    copyWidgetOnto(copy);
    copy.background_ = background_;
    copy.backgroundColor_ = backgroundColor_;
}

Ref<Node> Panel::cloneSelf() const {
    const Ref<Panel> copy = make<Panel>();
    copyPanelOnto(*copy);
    return copy;
}
