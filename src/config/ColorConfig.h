#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Geometry.h"
#include "engine/core/Saturating.h"
#include "types/AttrType.h"
#include "types/CommType.h"

/// How names of one quality are coloured. Its id is group * 10 + quality; a group is an `E_TYPE_FOR_COLOR`, or the
/// talisman or equipment kind of `E_ROLE_ATTR_TYPE`.
struct ColorRow {
    int id = 0;
    int type = 0;
    int quailty = 0;
    std::vector<int> color;
    /// For the second colour scheme, which is drawn on light ground.
    std::vector<int> color2;
    std::vector<int> outline;
    int outlineSize = 0;
    FIELDS(id, type, quailty, color, color2, outline, outlineSize)
};

/// The name colours. An id without a row is logged and gives white.
class ColorTable : public ConfigTable<ColorRow> {
public:
    ColorTable();

    /// Held to the range of an id, so that a quality at the top of its type names no row.
    static constexpr int idOf(Code group, Code quality) {
        return clampedTo<int>(int64_t(group) * 10 + int64_t(quality));
    }

    Color color(Code id) const;
    Color color(Code group, Code quality) const { return color(idOf(group, quality)); }
    Color color2(Code id) const;
    std::optional<Color> outline(Code id) const;
    /// The `color2` of the first row that has this `color`.
    std::optional<Color> alternativeOf(Color color) const;
};

extern const ColorTable ColorConfig;
