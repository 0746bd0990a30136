#pragma once

#include "engine/render/Batch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

/// The renderer's insides, kept out of the header that every drawing node includes.
struct Renderer::Parts {
    explicit Parts(FrameStats& stats) : batch(stats) {}

    TextureStore store;
    Batch batch;
    /// What plain colours are drawn with; it lies on a page like any picture, so they share its batches.
    Ref<Picture> white = Picture::fromImage(Image(1, 1, Color()));
    Ref<Node> overlay;
    /// Of the present target.
    double density = 1;
    int maskDepth = 0;
    bool drawing = false;
    /// The window's next frame is shown even when it is the same as the last.
    bool invalid = true;

    /// Pixels per unit along the longer of the transform's axes, each stretched by a factor of its own.
    float densityOf(const Affine& transform, double stretchX = 1, double stretchY = 1) const;
    /// Adds to the frame's pixels what a shape of that area covers, of which the part within the clip shows.
    void countPixels(const Rect& worldBounds, double worldArea);
    void addQuad(const TextureRegion& region, const Rect& box, const Rect& part, const DrawState& state);
};
