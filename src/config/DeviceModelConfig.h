#pragma once

#include "config/ConfigTable.h"

/// An Android model that runs the game at a lower frame rate.
struct DeviceModelRow {
    std::string modelType;
    FIELDS(modelType)
};

inline const ConfigTable<DeviceModelRow, std::string> DeviceModelConfig{"DeviceModelConfig"};
