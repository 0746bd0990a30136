#pragma once

#include <cstdint>

/// A piece of equipment with what the tables say of it.
struct EquipData {
    int64_t id = 0;
    int tid = 0;
    int lv = 0;
};
