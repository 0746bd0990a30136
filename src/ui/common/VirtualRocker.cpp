/*
 * Draws a joystick and turns drag offsets into a direction that is reported in every frame.
 * `begin` places it and starts the updates, `rock` shows it and sets the direction they wait for,
 * and `stop` hides it and ends them. The direction outlives `stop` and is cleared by the next
 * `begin`.
 */
#include "ui/common/VirtualRocker.h"

#include <numbers>

VirtualRocker::VirtualRocker() : Sprite("gameres/common/board_yg1.png") {
    emplace<Sprite>("gameres/common/board_yg3.png").setName("rocker");
    emplace<Sprite>("gameres/common/board_yg2.png").setName("edge");
    for (const Ref<Node>& part : getChildren()) part->alignCenter();
    hide();
}

void VirtualRocker::begin(Vec2 position, Tick onRock) {
    setPosition(position);
    direction_.reset();
    scheduleUpdate([this, onRock](double dt) {
        if (direction_) onRock(dt);
    });
}

void VirtualRocker::rock(Vec2 offset) {
    show();
    const bool atRim = offset.length() >= getRadius();
    // With a content width of 200 the radius is 0.7 * 100 = 70, so an offset of (140, 0) is cut to
    // (70, 0), while (30, 0) is kept and hides the edge.
    direction_ = atRim ? offset.normalized() * getRadius() : offset;
    at("rocker").setPosition(getContentSize().center() + *direction_);
    at("edge").setVisible(atRim);
    // With x as the first argument the angle runs clockwise from straight up: (0, 1) gives 0 and
    // (1, 0) gives 90 degrees.
    at("edge").setRotation(std::atan2(offset.x, offset.y) * 180 / std::numbers::pi);
}

void VirtualRocker::stop() {
    hide();
    unscheduleUpdate();
}
