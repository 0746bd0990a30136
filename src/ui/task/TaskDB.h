#pragma once

#include <vector>

#include "lib/BaseCom.h"

/// An award chest of the world map's point boxes.
struct SlgAwardBox {
    bool started = false;
    bool complete = false;
    /// Seconds until it opens.
    double left_time = 0;
};

/// The player's tasks and point boxes.
class TaskDB : public BaseCom {
public:
    /// Whether an area award or area task of the world can be claimed.
    bool getSlgWorldAreaRedFlag() const {
        notYetBuilt("TaskDB::getSlgWorldAreaRedFlag");
        return false;
    }
    /// Chests that can be claimed or started.
    int getSlgAwardBoxRedFlag() const {
        notYetBuilt("TaskDB::getSlgAwardBoxRedFlag");
        return 0;
    }
    /// The points gathered towards the next chest.
    int64_t getSlgAwardBoxValue() const {
        notYetBuilt("TaskDB::getSlgAwardBoxValue");
        return 0;
    }
    /// The chests held, in slot order.
    std::vector<SlgAwardBox> getSlgAwardBoxList() const {
        notYetBuilt("TaskDB::getSlgAwardBoxList");
        return {};
    }
    /// The unlocked chest slots.
    int getSlgAwardBoxMaxCnt() const {
        notYetBuilt("TaskDB::getSlgAwardBoxMaxCnt");
        return 0;
    }
};
