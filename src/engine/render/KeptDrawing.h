#pragma once

#include <vector>

#include "engine/render/Batch.h"

/// What a node drew of meshes in one frame, with all that it followed from, so that while none of that changes the
/// same triangles go into the batch again without being worked out (`Renderer::drawKept`). A text at rest draws its
/// glyphs so.
struct KeptDrawing {
    struct Mesh {
        TextureRegion region;
        /// What its triangles cover.
        double pixels = 0;
        uint32_t vertexCount = 0, indexCount = 0;
    };

    /// Whether it holds a whole drawing; whoever changes what it was drawn from forgets it.
    bool holds = false;
    DrawState state;
    /// Of the pass, the only part of it that decides what goes into the batch: the batch itself gives each mesh the
    /// style that the pass asks.
    Rect clip;
    double density = 0;
    /// The texture store's, while which the regions hold.
    uint64_t epoch = 0;
    std::vector<Mesh> meshes;
    /// As the batch takes them, each mesh's own; the style is the batch's at each drawing.
    std::vector<Batch::Vertex> vertices;
    /// Counted from each mesh's first vertex.
    std::vector<uint16_t> indices;

    void forget() { holds = false; }
};
