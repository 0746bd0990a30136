#pragma once

#include "engine/art/ArtCatalogue.h"
#include "engine/render/Image.h"

/// Draws a picture's recipe, layer by layer, into an image of a given number of pixels.
class RecipePainter {
public:
    RecipePainter(const ArtCatalogue& catalogue, int width, int height);

    /// Throws an error that names file and line when the recipe is faulty.
    Image paint(const Recipe& picture) const;

private:
    /// A box in design units, y down, and where it lies on the image.
    struct Frame {
        Size size;
        Affine toPixels;

        double pixelsPerUnit() const;
        /// A box of that size, as large as fits into this one and in its middle.
        Frame fitted(Size content) const;
    };

    Image paintLayers(const Recipe& recipe, const Frame& frame, int depth) const;
    Frame place(const ArtParams& params, const Frame& parent) const;
    Rect windowFor(const ArtParams& params, const Frame& frame) const;
    Image drawLayer(const RecipeLayer& layer, const Frame& frame, int depth) const;
    Image drawShape(const ArtShape& shape, const ArtParams& params, const Frame& frame) const;
    Image drawText(const ArtParams& params, const Frame& frame) const;
    Image drawWash(const RecipeLayer& layer, const Frame& frame) const;
    void applyEffects(Image& image, const ArtParams& params, double pixelsPerUnit) const;
    static void clipTo(Image& image, const Frame& frame);

    const ArtCatalogue& catalogue_;
    int width_;
    int height_;
};
