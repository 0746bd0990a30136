#pragma once

#include <array>
#include <vector>

#include "engine/render/Batch.h"

/// What a node drew of quads in one frame, with all that they followed from, so that while none of that changes the
/// same triangles go into the batch again without being worked out (`Renderer::drawKept`). A text at rest draws its
/// glyphs so.
struct KeptDrawing {
    /// A quad as the batch took it, in one block with what the batch is told of it: a text of one glyph reads a few
    /// lines of memory a frame.
    struct Quad {
        TextureRegion region;
        /// What its triangles cover.
        double pixels = 0;
        /// The style is the batch's at each drawing.
        std::array<Batch::Vertex, 4> vertices;
    };

    /// Whether it holds a whole drawing; whoever changes what it was drawn from forgets it.
    bool holds = false;
    DrawState state;
    /// Of the pass, the only part of it that decides what goes into the batch: the batch itself gives each quad the
    /// style that the pass asks.
    Rect clip;
    double density = 0;
    /// The texture store's, while which the regions hold.
    uint64_t epoch = 0;
    std::vector<Quad> quads;

    void forget() { holds = false; }
};
