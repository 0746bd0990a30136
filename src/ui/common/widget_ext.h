#pragma once

#include "engine/widget/Slider.h"

// Operations on widgets that need the game.

/// The data of `GlobalEvent::CMD_TOUCH_END`.
struct TouchEndEvent {
    std::string name;
    int tag;
    Widget& sender;
};

/// Hears every phase of the widget's touches; an end is announced first.
Widget& onTouch(Widget& widget, Widget::TouchHandler handler);

/// Removes every `Actor` of the subtree, the node itself included.
void removeAllActor(Node& node);

/// Sets the slider's range, and lets drags and the arrows "btnL" and "btnR" change its value.
void decorateSlider(Slider& slider, const SliderParams& params, bool notify = true);

/// For a button of the style `tabButton`: the current tab looks chosen, and takes no taps.
void showAsTab(Widget& button, bool current);
