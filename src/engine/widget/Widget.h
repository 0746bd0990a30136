#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

class AlignGroup;
class TouchListener;

/// How much brighter a touched picture is drawn.
namespace TouchHighLight {
inline constexpr double No_HL = 0;
inline constexpr double Normal_HL = 0.000001;
inline constexpr double Widget_HL = 0.2;
}  // namespace TouchHighLight

/// A node with a box that can take touches, one finger at a time. It is anchored at its centre.
class Widget : public Node {
public:
    using TouchHandler = Callback<void(Widget& sender, TouchType type)>;

    Widget();
    ~Widget() override;

    // ---- Touches
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);
    /// On by default: what the widget takes reaches nothing below it.
    bool isSwallowTouches() const { return swallows_; }
    void setSwallowTouches(bool swallows);
    /// On by default: a drag that starts here scrolls the enclosing scroll view, and is then cancelled here.
    void setPropagateTouchEvents(bool propagates);
    /// The widget's one touch handler. A finger that lifts outside the widget cancels.
    void addTouchEventListener(TouchHandler handler) { touchHandler_ = handler; }
    bool hasTouchEventListener() const { return bool(touchHandler_); }
    /// A disabled widget takes no touches, and neither do the widgets inside it.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// As `setEnabled`; a button also changes its labels, a slider its arrows.
    virtual void changeEnabled(bool enabled) { setEnabled(enabled); }
    /// A finger is down and on it.
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    virtual bool hitTest(Vec2 worldPoint) const;
    /// Lets touches that far outside the box count too.
    void setTouchMargin(double margin) { touchMargin_ = margin; }
    /// A hole in world space through which touches pass to what lies below, as if the widget were not there.
    void setPierceRect(std::optional<Rect> worldRect) { pierceRect_ = worldRect; }
    const std::optional<Rect>& getPierceRect() const { return pierceRect_; }
    /// Of the latest touch, in world space.
    Vec2 getTouchBeganPosition() const { return touch_.start; }
    Vec2 getTouchMovePosition() const { return touch_.location; }
    Vec2 getTouchEndPosition() const { return touch_.location; }

    // ---- Size and content
    /// The size that a layout asks for; an absent side is the widget's own to choose.
    virtual void setLayoutSize(std::optional<double> width, std::optional<double> height);
    /// What the widget shows, whatever its kind: a picture's path, a title, a text, a bar's (value, maximum, allow
    /// over) or a slider's position. A kind without content ignores it.
    virtual void setContent(const Value& /*content*/) {}

    // ---- Touch highlight
    /// Lets `setBright` reach this widget's picture and, unless told not to, those of the widgets inside it.
    virtual void keepTouchHightLight(bool noRecurse = false);
    bool isKeepTouchHightLight() const { return keepsHighlight_; }
    virtual void setBright(double brightness);
    double getBright() const { return brightness_; }

    // ---- A row of the children "child1", "child2"... with an optional "bg". The widget becomes as wide as they are.
    void switchAlign(double spacing = 0, double margin = 0);
    void setChildContent(int index, const Value& content, bool reformat = true);
    void setChildVisible(int index, bool visible, bool reformat = true);
    void forceRemedy();
    /// Shows "3" and "/10" side by side.
    void handleNumerator(const Value& numerator, const Value& denominator);

protected:
    /// Called before the touch handler. At `ended` the finger was on the widget.
    virtual void onTouchEvent(const Touch& /*touch*/, TouchType /*type*/) {}
    /// Called after the touch handler has heard `ended`.
    virtual void onTapped() {}
    /// The enabled or highlighted state has changed.
    virtual void onStateChanged() {}
    void onExit() override;

    Ref<Node> cloneSelf() const override;
    /// For `cloneSelf` of a subclass: gives the copy this widget's touch flags and states.
    void copyWidgetOnto(Widget& copy) const;
    TouchListener& touchListener();
    void joinHighlight(double brightness);
    void setOwnBright(double brightness);

private:
    bool takesTouchAt(Vec2 worldPoint) const;
    bool beginTouch(const Touch& touch);
    void report(const Touch& touch, TouchType type);

    Weak<TouchListener> listener_;
    TouchHandler touchHandler_;
    std::unique_ptr<AlignGroup> alignGroup_;
    Touch touch_;
    std::optional<Rect> pierceRect_;
    double touchMargin_ = 0;
    double brightness_ = 0;
    double rowMargin_ = 0;
    bool touched_ = false;
    bool touchEnabled_ = false;
    bool swallows_ = true;
    bool propagates_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool keepsHighlight_ = false;
};
