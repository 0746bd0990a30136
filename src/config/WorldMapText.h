#pragma once

#include "config/WorldMapConfig.h"

namespace world_map {

/// Reads the text as `write` lays it out, straight into the world without the records in between; absent when it is
/// not laid out so plainly, and `parse` then leaves it to the record reader.
std::optional<SlgWorldMap> parseStraight(std::string_view text);

}  // namespace world_map
