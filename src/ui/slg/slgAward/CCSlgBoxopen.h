#pragma once

#include <optional>

#include "ui/common/UIer.h"

struct SlgAwardBox;

/// What an award chest can give and its unlock time, with one button that starts unlocking it, opens it at once for
/// gold, or opens it once it is ready.
class CCSlgBoxopen : public UIer {
public:
    /// What the button does now.
    enum class Mode { None, Start, BuyRunning, BuyWaiting, Open };

    /// `point` is the tapped slot's centre on the screen, for the pointer.
    static void open(int slot, Task onClose = {}, std::optional<Vec2> point = {});
    CCSlgBoxopen(int slot, Task onClose, std::optional<Vec2> point);

    void notify(Topic topic, const EventData& data) override;
    void destroy(Task closed = {}) override;
    Mode getMode() const { return mode_; }

protected:
    void onSecondEvent(double dt) override;

private:
    void build(const SlgAwardBox& chest);
    void fillFourthItem(Node& cell, int tid);
    void drawBottom();
    void onButton();

    int slot_ = 0;
    Task onClose_;
    std::optional<Vec2> point_;
    Mode mode_ = Mode::None;
    bool closing_ = false;
};
