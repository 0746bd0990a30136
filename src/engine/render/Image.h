#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

/// Pixels in memory, with straight alpha and the top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Image() = default;
    Image(int width, int height, Color fill = {0, 0, 0, 0});

    /// Reads a PNG or JPEG; throws an error that begins with `name` when it is damaged.
    static Image decode(std::string_view bytes, std::string_view name);
    /// The pixel size of a PNG or JPEG from its header alone; none when the bytes are neither.
    static std::optional<Size> measure(std::string_view bytes);
    std::string encodePng() const;

    bool isEmpty() const { return pixels.empty(); }
    Color& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    Color at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    /// Half as wide and high, each pixel the mean of four.
    Image halved() const;
};
