#pragma once

#include "config/ConfigTable.h"

/// How a model is shown. The defaults suit the standard figure, so a model needs a row only where it differs.
struct ModelRow {
    int id = 0;
    /// The foot shadow's x and y; at a y of 60 it lies under the feet.
    std::vector<double> EM_shadow_pos = {0, 60};
    double EM_shadow_x = 0.7;
    double EM_shadow_y = 0.7;
    /// The shadow's strength, up to 1.
    double EM_pos_black = 0.8;
    /// Scales an attacking attendant's figure.
    double EM_size_m = 1;
    /// Frames from the start of a leader's attack to the moment that its card flies.
    int EM_ack_trigger = 9;
    /// Raises the enemy leader's figure.
    double EM_fight_offY = 0;
    FIELDS(id, EM_shadow_pos, EM_shadow_x, EM_shadow_y, EM_pos_black, EM_size_m, EM_ack_trigger, EM_fight_offY)

    double shadowOffset(size_t axis) const { return axis < EM_shadow_pos.size() ? EM_shadow_pos[axis] : 0; }
};

inline const ConfigTable<ModelRow> ModelCfg{"ModelCfg"};

/// The model's row, or the standard figure's values.
inline ModelRow modelOf(int modelId) {
    const ModelRow* row = ModelCfg.find(modelId);
    return row ? *row : ModelRow{.id = modelId};
}
