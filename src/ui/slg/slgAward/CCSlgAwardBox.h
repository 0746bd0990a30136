#pragma once

#include <array>

#include "engine/input/Touch.h"
#include "ui/task/TaskPage.h"

class Spine;
struct SlgAwardBox;

/// The task view's page of the world map's award chests: five slots, the award-chest value, the gold, dragging a
/// chest to another slot, and a tap to see a chest or to open it once it is ready.
class CCSlgAwardBox : public TaskPage {
public:
    static constexpr int kSlots = 5;
    /// A touch that travels less than this on both axes is a tap.
    static constexpr double kTapSlop = 32;
    /// From a slot's origin, where a dragged chest lands in it.
    static constexpr double kDropWidth = 100;
    static constexpr double kDropHeight = 120;

    CCSlgAwardBox(Node& panel, TaskCom* ctrler);
    void init() override;
    void notify(Topic topic, const EventData& data) override;

    /// Every second and after a drop: the value bar and the slots.
    void refresh();
    /// The widget of slot n (from 1), wherever it is; null before the page is built.
    Node* slotWidget(int slot) const;

private:
    void setUp();
    Ref<Node> makeSlot(int slot);
    void drawSlot(int slot);
    void drawGold();
    void onSlotTouch(int slot, TouchType type);
    void tapSlot(int slot);
    void onPageTouch(const Touch& touch, TouchType type);
    void drop();
    void putBack();
    void layOutRow();
    static bool anyChest(bool (*test)(const SlgAwardBox&));

    bool built_ = false;
    std::array<Weak<Node>, kSlots> slots_;
    Vec2 touchBegan_;
    Vec2 touchLast_;
    Weak<Node> dragged_;
    int draggedSlot_ = 0;
};
