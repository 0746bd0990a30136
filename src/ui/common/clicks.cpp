/*
 * Turns touches on a widget into calls of one click handler, with sound and events for the rest of
 * the game. `bindClickFunc` first offers the widget to `bindOwnEvent`, for kinds that report
 * changes themselves; the others get a `ClickBinding`, which replaces an earlier one. A binding
 * notes its widget in the shared `LastTouched` when a touch begins, and the release clicks only if
 * that widget is still the one noted. Long-press repeats pass through the same `click` as
 * releases.
 */
#include "ui/common/clicks.h"

#include "Game.h"
#include "engine/core/Services.h"
#include "engine/widget/Button.h"
#include "engine/widget/PageView.h"
#include "engine/widget/Slider.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "types/ViewType.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/text_ext.h"
#include "ui/guide/GuideCom.h"
#include "util/sound_util.h"
#include "util/table_util.h"

namespace {

constexpr double kDoubleTapGuard = 0.5;
constexpr double kLongPressDelay = 0.5;
constexpr double kLongPressInterval = 0.3;
constexpr std::string_view kCloseButton = "btnClose";

/// With two fingers on two widgets, only the one touched last clicks.
struct LastTouched {
    Weak<Widget> widget;
};

class ClickBinding : public Component {
public:
    ClickBinding(Node& node, ClickHandler handler, ClickOptions options)
        : Component(node), widget_(node.as<Widget>()), handler_(handler), options_(std::move(options)) {
        widget_.setTouchEnabled(true);
        widget_.addTouchEventListener({this, [this](Widget&, TouchType type) { onTouch(type); }});
    }

    void stopLongPress() { widget_.stopAction(longPress_); }

private:
    bool isButton() const { return dynamic_cast<Button*>(&widget_) != nullptr; }

    void onTouch(TouchType type) {
        if (type == TouchType::began) begin();
        if (type == TouchType::canceled) options_.touchCancel(widget_);
        const bool held = type == TouchType::began || type == TouchType::moved;
        if (dynamic_cast<Panel*>(&widget_) && widget_.isKeepTouchHightLight()) {
            widget_.setBright(held ? TouchHighLight::Widget_HL : TouchHighLight::No_HL);
        }
        if (!held) stopLongPress();
        // If widget A is pressed and then B, the record holds B, so releasing A does nothing and
        // releasing B clicks.
        if (type == TouchType::ended && service<LastTouched>().widget.get() == &widget_) {
            // Repeats of a long press may have set this; clearing it lets the release be heard
            // even with `soundOnce`.
            heard_ = false;
            click(type);
        }
    }

    void begin() {
        heard_ = false;
        options_.touchBegan(widget_);
        if (options_.bLongPress)
            longPress_ = widget_.doSthDelay({this, &ClickBinding::startRepeating}, kLongPressDelay);
        service<LastTouched>().widget = widget_;
        // Announced unless the widget's extra data sets "__dispatch" to false.
        if (widget_.getExData("__dispatch").asBool(true)) {
            Game.dispatchCustomEvent(GlobalEvent::on_widget_clicked, WidgetTouched{widget_});
        }
    }

    void startRepeating() {
        const auto repeat = [this] {
            // While the guide is running the repeats are skipped, but the schedule goes on and
            // they resume when it ends.
            if (!Game.guideCom || !Game.guideCom->isGuiding()) click(TouchType::began);
        };
        longPress_ =
            widget_.schedule({this, repeat}, widget_.getExData("longPressInterval").asReal(kLongPressInterval));
    }

    void click(TouchType type) {
        if (isButton()) {
            // The server may set the clock back, which must not lock the button.
            const double now = TimeUtil.getCurTimeStamp();
            // Guards buttons only, long-press repeats included. For clicks at 10.0, 10.3 and 10.6
            // the second is dropped, and since it leaves `lastClick_` alone, the third passes.
            if (std::abs(now - lastClick_) < kDoubleTapGuard) return printLog("bindClickFunc", "button click blocked");
            lastClick_ = now;
        }
        if (widget_.getName() == kCloseButton) {
            // `heard_` is not touched here, so `soundOnce` has no effect on a close button.
            common_util::playSoundByConfig("all>close");
        } else if (!std::exchange(heard_, true) || !options_.soundOnce) {
            common_util::playSoundByConfig("all>click");
        }
        // The sound has already played, so a disabled widget is heard but neither announced nor
        // handled.
        if (!handler_ || !widget_.isEnabled()) return;
        Game.dispatchClickEvent(widget_);
        handler_(widget_, type);
    }

    Widget& widget_;
    ClickHandler handler_;
    ClickOptions options_;
    // First the delay before a long press, then the schedule of its repeats, so `stopLongPress`
    // ends whichever is running.
    Weak<Action> longPress_;
    double lastClick_ = 0;
    bool heard_ = false;
};

/// Hands the handler to a widget that has events of its own; false for every other kind.
bool bindOwnEvent(Widget& widget, const ClickHandler& handler) {
    // Every change is passed on as `ended`, so a handler sees it as it would a released click.
    const Task report(&widget, [&widget, handler] { handler(widget, TouchType::ended); });
    if (auto* box = dynamic_cast<CheckBox*>(&widget)) {
        CheckBoxBinding::of(*box).onEvent(report);
    } else if (auto* slider = dynamic_cast<Slider*>(&widget)) {
        slider->onEvent(report);
    } else if (auto* field = dynamic_cast<TextField*>(&widget)) {
        onEvent(*field, report);
    } else if (auto* pages = dynamic_cast<PageView*>(&widget)) {
        pages->onEvent(report);
    } else if (auto* list = dynamic_cast<ListView*>(&widget)) {
        list->onEvent(report);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void bindClickFunc(Node& node, ClickHandler handler, ClickOptions options) {
    Widget& widget = node.as<Widget>();
    if (auto* button = dynamic_cast<Button*>(&widget)) {
        if (table_util::isExist(G_ActionButton, button->getName())) button->handleSpecial();
        button->keepTouchHightLight();
    }
    // The options are dropped for these widgets: they get no long press, touch callbacks or click
    // sound from here.
    if (bindOwnEvent(widget, handler)) return;
    if (auto* earlier = widget.findComponent<ClickBinding>()) {
        // The long press runs as an action on the widget, not on the binding, so removing the
        // component alone would not stop it.
        earlier->stopLongPress();
        widget.removeComponent(*earlier);
    }
    widget.addComponent<ClickBinding>(handler, std::move(options));
}

void delayButtonTouch(Widget& widget, double seconds) {
    widget.setTouchEnabled(false);
    // Touches are switched on when the time is up, even if they were off before the call.
    widget.doSthDelay({&widget, [&widget] { widget.setTouchEnabled(true); }}, seconds);
}
