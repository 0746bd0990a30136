#pragma once

#include "engine/render/Batch.h"
#include "engine/render/KeptDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

/// The renderer's insides, kept out of the header that every drawing node includes.
struct Renderer::Parts {
    explicit Parts(FrameStats& stats) : batch(stats) {}

    TextureStore store;
    Batch batch;
    /// What plain colours are drawn with; it lies on a page like any picture, so they share its batches.
    Ref<Picture> white = Picture::fromImage(Image(1, 1, Color()));
    /// Where plain colours and the meshes without a picture find it.
    KeptRegion whiteKept;
    Ref<Node> overlay;
    /// Of the present target.
    double density = 1;
    int maskDepth = 0;
    bool drawing = false;
    /// The window's next frame is shown even when it is the same as the last.
    bool invalid = true;
    /// What `drawKept` keeps while its content draws, and whether that drew something that it cannot keep.
    KeptDrawing* keeping = nullptr;
    bool unkept = false;

    /// The picture's region, found through `kept` when it is given.
    TextureRegion locate(const Picture& picture, float density, KeptRegion* kept) {
        return kept ? store.locate(picture, density, *kept) : store.locate(picture, density);
    }
    /// Pixels per unit along the longer of the transform's axes, each stretched by a factor of its own.
    float densityOf(const Affine& transform, double stretchX = 1, double stretchY = 1) const;
    /// The pixels that a shape of that area in the world covers, of which the part within the clip shows.
    double pixelsOf(const Rect& worldBounds, double worldArea) const;
    /// A box by its sides, so that boxes that meet share them exactly.
    struct Sides {
        double left, bottom, right, top;
    };
    void addQuad(const TextureRegion& region, const Rect& box, const Rect& part, const DrawState& state);
    /// Adds a mesh whose indices are known to be whole triangles of its vertices, unless it lies out of view.
    template <size_t VertexCount, size_t IndexCount>
    void addMesh(const Renderer& renderer, const Picture* picture, std::span<const MeshVertex, VertexCount> vertices,
                 std::span<const uint16_t, IndexCount> indices, const MeshExtent& extent, const DrawState& state,
                 KeptRegion* kept);
    void addQuad(const TextureRegion& region, const Sides& box, const Sides& part, const DrawState& state);
    /// Notes in the drawing being kept the mesh just put in the batch, whose vertices start at `first`: a quad, or
    /// else the drawing cannot be kept.
    void keepMesh(const TextureRegion& region, double pixels, const Batch::Vertex* first, size_t vertexCount,
                  std::span<const uint16_t> indices);
    /// Puts a kept drawing's quads in the batch again.
    void redraw(const KeptDrawing& kept, const DrawState& state);
    /// Before a box of opaque pixels is drawn, forgets what was drawn where it hides it, unless that is too small to
    /// be worth the search.
    void coverBelow(const Rect& box, const DrawState& state);
    /// The same for each run of bands of a picture that are opaque across the same columns.
    void coverSolidBands(const TextureRegion& region, const Rect& box, const Rect& part, const DrawState& state);
    /// A translucent colour over the whole target, merged with the last one of that colour where nothing was drawn
    /// between them, so that such pixels are shaded once. Gives whether it was such a shade.
    bool drawShade(const Rect& box, Color top, Color bottom, const DrawState& state);
    /// The same, leaving out what the region's coverage shows to be transparent.
    void addShownQuads(const TextureRegion& region, const Rect& box, const Rect& part, const DrawState& state);
};
