#pragma once

#include <vector>

/// A saved line-up.
struct DeployRecord {
    /// Attendant ids by place; 0 for an empty one.
    std::vector<int> pos;
};
