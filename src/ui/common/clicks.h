#pragma once

#include "engine/widget/Widget.h"

/// Hears a click: `ended` on release, `began` for each repeat of a long press.
using ClickHandler = Callback<void(Widget& sender, TouchType type)>;

struct ClickOptions {
    Callback<void(Widget&)> touchBegan = {};
    Callback<void(Widget&)> touchCancel = {};
    /// Holding repeats the click, every "longPressInterval" seconds of the widget's extra data (0.3 by default).
    bool bLongPress = false;
    /// Only the first repeat of a long press is heard.
    bool soundOnce = false;
};

/// The data of `GlobalEvent::on_widget_clicked`.
struct WidgetTouched {
    Widget& widget;
};

/// Binds the widget's one click, with the double-tap guard, the sound and the announcement to the guide.
/// A check box, slider, text field, list or page view reports its own kind of change instead.
void bindClickFunc(Node& widget, ClickHandler handler, ClickOptions options = {});

/// The widget takes no touches for that long.
void delayButtonTouch(Widget& widget, double seconds);
