#pragma once

#include "engine/art/ArtCatalogue.h"
#include "engine/render/Image.h"

/// Turns a shape and its parameters into plain SVG, and that into pixels.
class SvgWriter {
public:
    explicit SvgWriter(const ArtCatalogue& catalogue) : catalogue_(catalogue) {}

    /// `toPixels` maps the shape's own units, from its top-left corner, onto an image of that size.
    Image draw(const ArtShape& shape, const ArtParams& params, const Affine& toPixels, int width, int height);

private:
    std::string expand(const ArtShape& shape, ArtParams params, int depth);
    std::string expandUse(std::string_view element, const ArtParams& outer, int depth);
    std::string fill(std::string_view hole, const ArtParams& params);
    std::string colorText(std::string_view term, const ArtParams& params) const;
    std::string gradient(std::string_view style, const std::string& first, const std::string& second);

    const ArtCatalogue& catalogue_;
    std::string definitions_;
    std::map<std::string, std::string> gradients_;
};
