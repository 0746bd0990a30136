#pragma once

#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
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

/// Lays out `count` buttons in rows of `perRow`, appended to the list: each row is a copy of `rowModel`, whose
/// "btn" is its first button, and each further button is a copy of the one before, `gap` to the right of it.
/// Gives the buttons in order.
std::vector<Button*> fillButtonRows(ListView& list, Node& rowModel, size_t count, size_t perRow, double gap);
