#pragma once

#include "engine/widget/Panel.h"

enum class ScrollEvent {
    SCROLL_TO_TOP,
    SCROLL_TO_BOTTOM,
    SCROLL_TO_LEFT,
    SCROLL_TO_RIGHT,
    SCROLLING,
    BOUNCE_TOP,
    BOUNCE_BOTTOM,
    BOUNCE_LEFT,
    BOUNCE_RIGHT,
    CONTAINER_MOVED,
    AUTOSCROLL_ENDED,
};

struct ScrollBarPlace {
    double width = 4;
    /// Left free at both ends of its track.
    double margin = 0;
    /// From the right or bottom edge to its middle.
    double sideOffset = 2;
};

/// A window on a larger inner container, moved by dragging, with inertia and bounce, and by the wheel. `addChild`,
/// `removeAllChildren` and lookups by name go to the container. The container's position is that of its bottom-left
/// corner: y is 0 with the bottom in view, and view height - content height with the top in view.
class ScrollView : public Panel {
public:
    explicit ScrollView(Size size = {}, Dir direction = Dir::vertical);

    Dir getDirection() const { return direction_; }
    virtual void setDirection(Dir direction) { direction_ = direction; }
    /// All three are on at first; the bar shows only while the content moves.
    void setBounceEnabled(bool enabled) { bounces_ = enabled; }
    void setInertiaScrollEnabled(bool enabled) { hasInertia_ = enabled; }
    void setScrollBarEnabled(bool enabled) { hasScrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return hasScrollBar_; }
    void setScrollBarPlace(ScrollBarPlace place) { barPlace_ = place; }
    /// The view's one handler of scroll events.
    ScrollView& onScroll(Callback<void(ScrollEvent)> handler);
    ScrollView& onEvent(Callback<void(ScrollEvent)> handler) { return onScroll(handler); }

    // ---- The content. A scaled container counts at its scaled size.
    Node& getInnerContainer() const { return *inner_; }
    /// Never smaller than the view. The content's top-left corner stays where it is, as far as the new size allows.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    Vec2 getInnerContainerPosition() const;
    /// Places the content at once, even out of bounds, and ends any movement of its own.
    void setInnerContainerPosition(Vec2 position);
    /// Adds a child that does not scroll, and that `removeAllChildren` leaves.
    void addFixedChild(const Ref<Node>& child);

    // ---- Scrolling by code, always within bounds. Percentages count from the left and from the top.
    void scrollTo(Vec2 position, double seconds);
    void jumpTo(Vec2 position) { scrollTo(position, 0); }
    /// Uses only the axes on which the view scrolls.
    void scrollToPercent(Vec2 percent, double seconds);
    void jumpToPercent(Vec2 percent) { scrollToPercent(percent, 0); }
    void jumpToPercentVertical(double percent) { scrollToPercentVertical(percent, 0); }
    void jumpToPercentHorizontal(double percent) { scrollToPercentHorizontal(percent, 0); }
    void scrollToPercentVertical(double percent, double seconds);
    void scrollToPercentHorizontal(double percent, double seconds);
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }
    void scrollToTop(double seconds) { scrollToPercentVertical(0, seconds); }
    void scrollToBottom(double seconds) { scrollToPercentVertical(100, seconds); }
    void scrollToLeft(double seconds) { scrollToPercentHorizontal(0, seconds); }
    void scrollToRight(double seconds) { scrollToPercentHorizontal(100, seconds); }
    /// Scrolls as little as shows the whole of a node inside the content.
    void scrollIntoView(const Node& node, double seconds = 0);
    Vec2 getScrolledPercent() const;
    void stopAutoScroll();
    bool isAutoScrolling() const { return motion_ != Motion::None; }
    bool isDragging() const { return dragging_; }

    void visit(Renderer& renderer, const DrawState& parentState) override;

protected:
    /// The finger has let go of the content, at that speed in units a second.
    virtual void onRelease(Vec2 velocity);
    virtual bool onWheel(Vec2 notches);
    virtual void onScrollEnded() {}

    void onTouchEvent(const Touch& touch, TouchType type) override;
    void onSizeChanged() override;
    void onExit() override;
    void animate(double dt) override;
    Ref<Node> cloneSelf() const override;
    void cloneChildrenOnto(Node& copy) const override;
    void copyScrollViewOnto(ScrollView& copy) const;
    /// Brings the container's flow, if it has one, up to date.
    void settleContent() const;
    /// The nearest position at which the content fills the view.
    Vec2 clamped(Vec2 position) const;

private:
    enum class Motion { None, Coasting, Gliding };

    Vec2 lowestPosition() const;
    Vec2 alongAxes(Vec2 offset) const;
    Vec2 positionAtPercent(Vec2 percent) const;
    void moveContent(Vec2 position);
    void drag(const Touch& touch);
    void coast(double dt);
    void glide(double dt);
    void endMotion();

    Ref<Node> inner_;
    Callback<void(ScrollEvent)> scrollHandler_;
    Dir direction_;
    Size wantedSize_;
    Size viewSize_;
    Motion motion_ = Motion::None;
    Vec2 velocity_;
    Vec2 glideFrom_;
    Vec2 glideTo_;
    double glideSeconds_ = 0;
    double glideElapsed_ = 0;
    /// Recent finger positions with their times, for the speed at release.
    std::vector<std::pair<double, Vec2>> trail_;
    ScrollBarPlace barPlace_;
    double barSeconds_ = 0;
    bool dragging_ = false;
    bool bounces_ = true;
    bool hasInertia_ = true;
    bool hasScrollBar_ = true;
};
