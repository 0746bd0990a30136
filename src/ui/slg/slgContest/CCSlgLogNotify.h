#pragma once

#include <array>
#include <deque>

#include "protocol/slg.h"
#include "ui/common/UIer.h"

/// The contest log over the world map: each line scrolls from right to left in the lane with the fewest lines; a
/// line waits while that lane's newest line is still entering.
class CCSlgLogNotify : public UIer {
public:
    explicit CCSlgLogNotify(const s2c_slg_cave_log& first);

    void addLog(const s2c_slg_cave_log& log);
    void notify(Topic /*topic*/, const EventData& /*data*/) override {}
    /// The log's text, formatted with its values; "" for a text that is not in the table.
    static std::string textOf(const s2c_slg_cave_log& log);

    static constexpr int kLanes = 3;
    static constexpr std::array<double, kLanes> kLaneHeights = {400, 430, 460};
    static constexpr double kSpeed = 90;
    static constexpr double kMargin = 20;
    static constexpr int kSecondLabelText = 174;

    int linesIn(int lane) const { return lanes_[size_t(lane)].lines; }
    size_t waiting() const { return waiting_.size(); }

private:
    struct Lane {
        int lines = 0;
        bool entering = false;
    };
    /// The lane with the fewest lines, the lowest-numbered among equals.
    int pickLane() const;
    void entered(int lane);
    void left(int lane, Node& line);

    std::array<Lane, kLanes> lanes_{};
    std::deque<s2c_slg_cave_log> waiting_;
};
