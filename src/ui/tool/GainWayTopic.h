#pragma once

#include "engine/core/Geometry.h"
#include "types/GainWay.h"

/// What the where-to-obtain view shows for a whole kind of thing, such as "equipment", which no table describes.
struct GainWayTopic {
    std::string name;
    std::string icon;
    std::string desc;
    Color name_color;
    std::vector<GainWay> source;
    std::vector<int> related_tool;
    std::vector<int> related_shop_id;
};
