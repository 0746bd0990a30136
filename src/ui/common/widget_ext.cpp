/*
 * Wires widgets to game behaviour: touches are announced as a game event before their own handler
 * runs, slider arrows and drags share one path into the slider's value, and list rows grow from
 * copies of a model. The helpers look up children by fixed names, so a layout must provide those
 * that are fetched with at.
 */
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
                                          // Sent before the handler, which may change or remove
                                          // the sender; the event holds a reference to it.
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

std::vector<Button*> fillButtonRows(ListView& list, Node& rowModel, size_t count, size_t perRow, double gap) {
    std::vector<Button*> buttons;
    Node* row = nullptr;
    for (size_t i = 0; i < count; ++i) {
        // perRow must not be 0. Five buttons at two a row start rows at 0, 2 and 4, the last with
        // one button.
        if (i % perRow == 0) {
            const Ref<Widget> copy = rowModel.deepClone<Widget>();
            copy->setVisible(true);
            row = copy.get();
            list.pushBackCustomItem(copy);
            buttons.push_back(&row->at<Button>("btn"));
        } else {
            Ref<Button> next = buttons.back()->deepClone<Button>();
            // Each copy is placed from the one before, so the gaps add up along the row.
            next->setPosition(buttons.back()->getPosition() + Vec2{gap, 0});
            buttons.push_back(&row->add(next));
        }
    }
    return buttons;
}

void decorateSlider(Slider& slider, const SliderParams& params, bool notify) {
    const auto moveBy = [&slider](int steps) {
        // Reads the value when it runs, so a held arrow keeps moving on.
        return Task(&slider, [&slider, steps] { slider.setValue(slider.getPercent() + steps); });
    };
    slider.setParam(params);
    // Set before the first setValue below, so that the label is already written in this form.
    slider.setFractionWriter(
        {&slider, [](Text& label, int64_t value, int64_t max) { handlePercent(label, double(value), double(max)); }});
    if (Node* arrow = slider.getChildByName("btnL")) bindClickFunc(*arrow, moveBy(-1), {.bLongPress = true});
    if (Node* arrow = slider.getChildByName("btnR")) bindClickFunc(*arrow, moveBy(1), {.bLongPress = true});
    // Zero steps put the dragged value through setValue again.
    slider.onEvent(moveBy(0));
    slider.setValue(slider.getPercent(), notify);
}

void showAsTab(Widget& button, bool current) {
    button.setTouchEnabled(!current);
    button.at("txt").setVisible(!current);
    button.at("panFocus").setVisible(current);
    // Copied on each call, so call again after changing txt.
    button.at<Text>("txtFocus").setString(button.at<Text>("txt").getString());
}
