#include "ui/common/widget_ext.h"

#include "Game.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "ui/common/Actor.h"
#include "ui/common/clicks.h"
#include "ui/common/text_ext.h"

Widget& onTouch(Widget& widget, Widget::TouchHandler handler) {
    widget.addTouchEventListener({&widget, [handler](Widget& sender, TouchType type) {
                                      if (type == TouchType::ended) {
                                          Game.dispatchCustomEvent(
                                              GlobalEvent::CMD_TOUCH_END,
                                              TouchEndEvent{sender.getName(), sender.getTag(), sender});
                                      }
                                      handler(sender, type);
                                  }});
    return widget;
}

void removeAllActor(Node& node) {
    node.traverseChildren([](Node& descendant) {
        if (dynamic_cast<Actor*>(&descendant)) descendant.removeFromParent();
        return true;
    });
}

void decorateSlider(Slider& slider, const SliderParams& params, bool notify) {
    const auto moveBy = [&slider](int steps) {
        return Task(&slider, [&slider, steps] { slider.setValue(slider.getPercent() + steps); });
    };
    slider.setParam(params);
    slider.setFractionWriter(
        {&slider, [](Text& label, int64_t value, int64_t max) { handlePercent(label, double(value), double(max)); }});
    if (Node* arrow = slider.getChildByName("btnL")) bindClickFunc(*arrow, moveBy(-1), {.bLongPress = true});
    if (Node* arrow = slider.getChildByName("btnR")) bindClickFunc(*arrow, moveBy(1), {.bLongPress = true});
    slider.onEvent(moveBy(0));
    slider.setValue(slider.getPercent(), notify);
}

void showAsTab(Widget& button, bool current) {
    button.setTouchEnabled(!current);
    button.at("txt").setVisible(!current);
    button.at("panFocus").setVisible(current);
    button.at<Text>("txtFocus").setString(button.at<Text>("txt").getString());
}
