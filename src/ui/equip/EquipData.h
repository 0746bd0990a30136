#pragma once

/// A piece of equipment with what the tables say of it.
struct EquipData {
    int tid = 0;
};
