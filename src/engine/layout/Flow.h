#pragma once

#include <array>

#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

enum class FlowKind { None, Row, Column, Grid };
/// `Start` is the left or the top.
enum class FlowAlign { Start, Center, End, Between, Evenly };

struct FlowRules {
    FlowKind kind = FlowKind::None;
    Vec2 gap;
    Insets padding;
    /// Of a grid; 0 for as many as fit.
    int columns = 0;
    FlowAlign justify = FlowAlign::Start;
    FlowAlign items = FlowAlign::Center;
    /// Whether the width and the height follow the content.
    std::array<bool, 2> fits{};
    /// A list lines up all of its children, even those that have a place of their own, at their unscaled sizes.
    bool isList = false;
};

/// Lays out its node's children: in a row, column or grid, or each by its own `Placement`. While on stage, a row,
/// column or grid notices by the next frame that children have come, gone, hidden or changed size.
class Flow : public Component {
public:
    using Component::Component;
    /// The flow of the node's children, which for a scroll view is its inner container's; added when there is none.
    static Flow& of(Node& node);

    const FlowRules& rules() const { return rules_; }
    /// To change the rules; they apply from the next update.
    FlowRules& edit();
    /// Lays the children out if anything has changed since last time.
    void update();

    void onEnter() override;
    void onExit() override { scheduler().unschedule(watch_); }
    void onSizeChanged() override { update(); }
    void onLayout() override { arrange(); }
    void cloneOnto(Node& copy) const override;

private:
    struct Item;

    void arrange();
    void arrangeLine(std::vector<Item>& items, int along);
    void arrangeGrid(std::vector<Item>& items);
    bool flows(const Item& item) const;
    bool fitsOn(int axis) const;
    Size frameSize() const;
    Size withoutPadding(Size size) const;
    Size fitTo(Size content);
    void put(const Item& item, Vec2 fromTopLeft) const;
    size_t fingerprint() const;

    FlowRules rules_;
    TimerId watch_;
    size_t arrangedFingerprint_ = 0;
    std::optional<Size> fittedSize_;
    bool arranging_ = false;
};
