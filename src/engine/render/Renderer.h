#pragma once

#include <array>
#include <memory>
#include <span>

#include "engine/core/Callback.h"
#include "engine/core/FunctionRef.h"
#include "engine/render/DrawState.h"
#include "engine/render/Picture.h"

class Node;
struct KeptDrawing;
struct KeptRegion;

/// A corner of a triangle. `uv` runs over the picture from (0, 0) at its bottom-left to (1, 1).
struct MeshVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

/// What drawing a mesh reads of all its vertices, besides their places on screen: a mesh drawn many times in a frame,
/// as a crowd in step draws the grid of its cloth, works it out once.
struct MeshExtent {
    /// Around the vertices, in the mesh's own space.
    Rect bounds;
    /// Of its triangles, in its own space.
    double area = 0;
    /// Of the mesh it was worked out for, whole triangles only.
    size_t vertexCount = 0, indexCount = 0;

    /// Fails on an index that names no vertex.
    static MeshExtent of(std::span<const MeshVertex> vertices, std::span<const uint16_t> indices);
};

/// What the last frame cost.
struct FrameStats {
    int drawCalls = 0;
    int vertices = 0;
    int nodesVisited = 0;
    /// Pictures painted on the main thread for the frame, and their pixels.
    int picturesPainted = 0;
    double pixelsPainted = 0;
    /// Pixels covered by what was drawn, counted once for each time they were covered; clipped, not masked.
    double pixelsDrawn = 0;
    /// Pixels of the window.
    double pixelsOfScreen = 0;
    /// The frame began as the last ones did, and copied that beginning from where it was drawn once.
    bool fromLayer = false;
    /// It blended still pieces that lie over moving ones from where they were drawn once.
    bool fromOverlay = false;
    /// The share of the target's pixels that the frame painted anew; the rest it kept from the last frame.
    double renewed = 0;
    /// While draw calls are logged, the pixels that a frame kept on the canvas draws anew within its boxes: of still
    /// pieces under the lowest one that moves in the box, of pieces that move, and of still pieces above one that
    /// moves.
    struct Renewal {
        double below = 0, moving = 0, above = 0;
    } renewal;

    /// How many times over the screen was painted.
    double overdraw() const { return pixelsOfScreen > 0 ? pixelsDrawn / pixelsOfScreen : 0; }
};

/// One GL call that drew triangles, to find what paints the most pixels.
struct DrawnCall {
    double pixels = 0;
    /// The texture units that its program samples.
    int units = 1;
    bool tinted = false, effects = false, custom = false, blended = true;
    /// A copy of a texture's pixels as they are, made without drawing.
    bool copied = false;
    /// The first texture it drew from.
    const Texture* texture = nullptr;
    /// What it drew into; null for the window.
    const Texture* target = nullptr;
};

/// Gathers what nodes draw into as few GL calls as it can; the client's is `renderer()`. Boxes and points are in the
/// space of the state's transform, and what lies outside the clip is dropped before its picture is even painted.
class Renderer {
public:
    Renderer();
    ~Renderer();

    // ---- For `Node::draw`. What draws the same picture frame after frame may keep where it was found (`KeptRegion`),
    // and pass that in: it is then found without being looked up, while nothing has changed.
    void drawPicture(const Picture& picture, const Rect& box, const DrawState& state, KeptRegion* kept = nullptr);
    /// Stretches `part`, given in fractions of the picture from its bottom-left; a negative extent mirrors it.
    void drawPicture(const Picture& picture, const Rect& box, const Rect& part, const DrawState& state,
                     KeptRegion* kept = nullptr);
    /// Borders that do not fit into the box shrink in proportion.
    void drawNineSlice(const Picture& picture, const Rect& box, const Insets& insets, const DrawState& state,
                       KeptRegion* kept = nullptr);
    /// Repeats the picture at its own size, shifted by `offset`.
    void drawTiled(const Picture& picture, const Rect& box, Vec2 offset, const DrawState& state,
                   KeptRegion* kept = nullptr);
    /// Triangles; with no picture they are filled with the corners' colours.
    void drawMesh(const Picture* picture, std::span<const MeshVertex> vertices, std::span<const uint16_t> indices,
                  const DrawState& state, KeptRegion* kept = nullptr);
    /// The same with the mesh's extent worked out before, for those vertices and indices.
    void drawMesh(const Picture* picture, std::span<const MeshVertex> vertices, std::span<const uint16_t> indices,
                  const MeshExtent& extent, const DrawState& state, KeptRegion* kept = nullptr);
    /// Corners in the order bottom-left, bottom-right, top-right, top-left.
    void drawQuad(const Picture* picture, const std::array<MeshVertex, 4>& corners, const DrawState& state,
                  KeptRegion* kept = nullptr);
    /// Draws what `content` draws, quads alone, and keeps it: while the state, the clip, the density and the places of
    /// the pictures are what they were, the next call draws the same triangles again without calling `content`.
    /// Whoever changes what `content` draws forgets `kept`.
    void drawKept(KeptDrawing& kept, const DrawState& state, FunctionRef<void()> content);
    void fillRect(const Rect& box, Color color, const DrawState& state);
    void fillGradient(const Rect& box, Color top, Color bottom, const DrawState& state);

    /// Whether anything inside the box could show; lets a node skip its work.
    bool isInView(const Rect& box, const DrawState& state) const;
    /// Screen pixels per world unit.
    double getDensity() const;
    /// The nearest world point that lies on a pixel's corner, where text is sharpest.
    Vec2 snapToPixel(Vec2 worldPoint) const;
    /// The same transform, moved so that its origin lies on a pixel's corner: what it draws then changes the frame
    /// only once it has moved a pixel.
    Affine snapOrigin(const Affine& transform) const;

    // ---- Clipping; both kinds nest
    /// Cuts what `content` draws off at the box, and does not call it when nothing would be left.
    void clipToBox(const Rect& box, const DrawState& state, FunctionRef<void()> content);
    /// Keeps of `content` what lies where `mask` drew with an alpha above the threshold, or the rest when inverted.
    void clipToMask(FunctionRef<void()> mask, double alphaThreshold, bool inverted, FunctionRef<void()> content);
    /// Sends what `content` draws to the texture, over which `area` of the world is spread.
    void drawInto(Texture& texture, const Rect& area, std::optional<Color> clear, FunctionRef<void()> content);

    // ---- Frames
    /// Draws the running scene and the director's curtain into the current GL context's window. When that would
    /// show just what the last frame showed, GL is left alone and it gives false: the window need not be presented.
    bool drawFrame();
    /// The next frame reaches the window even if nothing changed, as after the window's pixels were lost.
    void invalidate();
    /// The same into a texture of the frame's size. With no window, the first call makes a GL context.
    void drawFrameInto(Texture& texture);
    /// Draws a frame off screen and reads it back.
    Image captureScreen();
    /// Does all the work of a frame but for painting pictures and calling GL; to count and time it.
    void rehearseFrame();
    const FrameStats& getStats() const { return stats_; }
    /// Paints the picture on the worker thread, where its painter may run there, so that its first drawing on this
    /// screen need not; `done` is called in a later frame. See `TextureStore::paintAhead`.
    void paintAhead(const Picture& picture, Task done);
    /// The textures held for pictures and the memory that they take, for the log.
    std::string describeTextures() const;
    /// What a texture holds: the path of the picture that it is for alone, or else its size.
    std::string describeTexture(const Texture* texture) const;
    /// Until called with null, each draw call that reaches GL is added to `calls`.
    void logDrawCalls(std::vector<DrawnCall>* calls);
    /// Drawn above the scene and the curtain.
    void setOverlay(const Ref<Node>& overlay);

private:
    friend class Node;
    struct Parts;

    /// Gives whether GL was called.
    bool drawScreen(Texture* target, bool rehearsal);

    FrameStats stats_;
    std::unique_ptr<Parts> parts_;
};

Renderer& renderer();
