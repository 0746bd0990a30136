#pragma once

#include "lib/BaseCom.h"

/// The player's tasks and point boxes.
class TaskDB : public BaseCom {
public:
    /// Whether an area award or area task of the world can be claimed.
    bool getSlgWorldAreaRedFlag() const {
        notYetBuilt("TaskDB::getSlgWorldAreaRedFlag");
        return false;
    }
};
