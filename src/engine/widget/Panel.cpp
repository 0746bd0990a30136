#include "engine/widget/Panel.h"

#include "engine/render/Renderer.h"

Panel::Panel(Size size) {
    setAnchorPoint({});
    setContentSize(size);
}

void Panel::draw(Renderer& renderer, const DrawState& state) {
    const Rect box{0, 0, getContentWidth(), getContentHeight()};
    if (backgroundColor_.a > 0) renderer.fillRect(box, backgroundColor_, state);
    background_.draw(renderer, state, box, getBright());
}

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
