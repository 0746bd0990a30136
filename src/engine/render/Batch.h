#pragma once

#include <array>
#include <climits>
#include <memory>
#include <span>

#include "engine/render/Damage.h"
#include "engine/render/DrawState.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/TextureStore.h"

struct FrameStats;
struct DrawnCall;

/// What GL draws into, and which of its pixels it may touch.
struct Pass {
    /// Null for the window.
    Texture* target = nullptr;
    Size pixels;
    /// The part of the world that is spread over the target.
    Rect area;
    /// The part of the world that is not cut off.
    Rect clip;
    /// Each mask has a bit of the stencil buffer; a pixel must have all of these.
    uint8_t requiredBits = 0;
    /// While a mask is drawn, no colour is written, and this bit is set or cleared instead.
    uint8_t writtenBit = 0;
    bool clearsBit = false;
    std::optional<float> alphaThreshold;

    bool operator==(const Pass&) const = default;
};

/// Collects triangles and hands them to GL in one call, for as long as they agree in pass, blending and program and
/// use no more textures than it can bind.
class Batch {
public:
    static constexpr size_t kMaxVertices = 65536;
    static constexpr size_t kMaxIndices = kMaxVertices * 3;

    struct Style {
        uint8_t slotAndFlags, hue, brightness, flash;
    };
    struct Vertex {
        float x, y, u, v;
        Color color;
        Style style;
    };
    /// To be filled at once; indices count from `firstIndex`.
    struct Room {
        Vertex* vertices;
        uint16_t* indices;
        uint16_t firstIndex;
        Style style;
    };

    explicit Batch(FrameStats& stats);
    ~Batch();

    /// Until called with null, each draw call that reaches GL is added to `calls`.
    void setLog(std::vector<DrawnCall>* calls) { log_ = calls; }
    /// In a rehearsal GL is not called.
    void setRehearsal(bool rehearsal) { rehearsal_ = rehearsal; }
    const Pass& getPass() const { return pass_; }
    void setPass(const Pass& pass);

    /// `pixels` is what the triangles cover, for the frame's count and to keep large ones off mixed batches.
    Room append(const TextureRegion& region, const DrawState& state, size_t vertexCount, size_t indexCount,
                double pixels);
    void clearColor(Color color);
    void fillStencilBit(uint8_t bit, bool set);
    void flush();

    /// A convex area with four sides, its corners in order around it.
    using Corners = std::array<Vec2, 4>;
    /// Forgets what was drawn into the pass's target so far in a kept frame and shows only within `covered`, which
    /// what comes next paints over with opaque pixels. Masks are kept, for what is drawn through them later.
    void cover(const Rect& covered);
    void cover(const Corners& covered);

    /// In a kept frame, the quad of `color` last appended is a translucent shade over the whole target, which a later
    /// one of the same colour may merge with.
    void noteShade(Color color);
    struct Since {
        /// Where everything drawn into the target since the shade shows.
        Rect drawn;
        uint8_t alpha;
    };
    /// Since the noted shade of that colour, its alpha left out.
    std::optional<Since> sinceShade(Color color) const;
    /// Moves the noted shade into `box` and forgets it.
    void shrinkShade(const Rect& box);

    /// From now on what is drawn is kept, and GL is not called until `showFrame`.
    void holdFrame();
    /// Hands what was kept to GL, unless it draws just what the last frame handed over did, over textures and
    /// programs that have not changed since, and `always` is false. Gives whether it called GL.
    ///
    /// What frames that follow each other paint alike, and under which nothing changes, as a still backdrop under
    /// moving things and the still panels beside them, is painted once into a layer of the target's size, which each
    /// frame then copies before it draws the rest. What stays the same above things that move, as panels over a
    /// drifting mist, is painted once into an overlay, which each frame blends over the rest.
    ///
    /// Where they differ in a small part of the target only, a frame is painted into a canvas that keeps the last
    /// one, anew only within the boxes where the two differ, and the canvas is copied to the target.
    bool showFrame(bool always);
    /// The next frame is drawn whole into its target, as after its pixels were lost, and does not count on the canvas.
    void renewAll() { renewAll_ = true; }

private:
    static constexpr int kMaxTextures = 8;
    /// A batch of several textures takes a program that costs a software rasterizer about twice as much a pixel as
    /// that of one texture, so large pictures do not join one: a batch covers no more pixels than this once it has a
    /// second texture.
    static constexpr double kMostMixedPixels = 256 * 256;

    /// One GL call: triangles, or the clearing of colour or of a stencil bit.
    struct Command {
        enum class Kind : uint8_t { Draw, Clear, Stencil };
        Kind kind = Kind::Draw;
        Pass pass;
        BlendMode blend = BlendMode::Normal;
        bool hasEffects = false;
        const ProgramState* program = nullptr;
        uint64_t programVersion = 0;
        TextureRegion region;
        int textureCount = 0;
        std::array<Texture*, kMaxTextures> textures{};
        std::array<uint64_t, kMaxTextures> textureVersions{};
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        double pixels = 0;
        Color clearColor;
        uint8_t stencilBit = 0;
        bool stencilSet = false;

        bool operator==(const Command&) const = default;
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;

        bool sameAs(const Frame& other) const;
        void clear();
    };
    /// What a frame copies before it draws the rest: those of its pieces that stayed the same over the last frames and
    /// that nothing else lies under, drawn once in their order.
    struct Layer {
        Ref<Texture> texture;
        /// Which pieces of the shown frame it holds.
        std::vector<char> holds;
        size_t count = 0;
        /// What drawing them covers.
        double pixels = 0;
    };
    /// What a frame blends over the rest: those of its still pieces that lie above others and under nothing but one
    /// another, as panels over a drifting mist, drawn once in their order over a clear texture of the target's size.
    struct Overlay {
        Ref<Texture> texture;
        /// Which pieces of the shown frame it holds.
        std::vector<char> holds;
        size_t count = 0;
        /// For each tile of `Damage::kTile` pixels, row by row, whether they may paint some of it; the rest of it is
        /// clear.
        std::vector<char> tiles;
        int columns = 0;
    };
    /// Keeps, paints anew or forgets the layer for the frame about to be shown; `carried` are the pieces paired with
    /// those that the layer held in the last frame. Unless `takesMore`, a new layer holds the frame's still beginning
    /// only.
    void settleLayer(std::vector<char> carried, bool takesMore);
    void paintLayer(std::vector<char> holds, size_t count, double pixels);
    /// Whether a piece of the shown frame is drawn from the layer.
    bool layered(size_t piece) const { return layer_ && layer_->holds[piece]; }
    /// Keeps, mends or forgets the overlay for the frame about to be shown, after its layer; `carried` are the pieces
    /// paired with those that the overlay held in the last frame, and `lost` the boxes of those that it held and that
    /// pair with none. It holds every still piece that lies over no other: where that changed in a small part of the
    /// target only, it is painted anew there. Where it `takesNew`, a new one is painted where it pays within the
    /// frame's damage.
    void settleOverlay(std::vector<char> carried, const std::vector<PixelBox>& lost, bool takesNew,
                       FunctionRef<Damage&()> frameDamage);
    /// Paints what the overlay holds into it, all of it or only within the damage's boxes.
    void paintOverlay(Damage* within);
    /// Whether a piece of the shown frame is blended from the overlay.
    bool overlaid(size_t piece) const { return overlay_ && overlay_->holds[piece]; }
    /// Whether a piece of the shown frame is drawn from neither the layer nor the overlay.
    bool drawnAlone(size_t piece) const { return !layered(piece) && !overlaid(piece); }
    /// Notes which tiles the overlay's pieces may paint.
    void markOverlayTiles();
    /// Adds to `into` the boxes, of whole tiles where they can, in which the overlay may paint within `box`.
    void overlayWithin(const PixelBox& box, std::vector<PixelBox>& into) const;
    /// Blends the overlay over the pass's target within those boxes of its pixels.
    void blendOverlay(const Pass& pass, std::span<const PixelBox> boxes);
    /// What blending a pixel of the overlay costs, as a share of what drawing a tinted picture over it does: it is
    /// drawn from its nearest texels, without a tint.
    static constexpr double kOverlayCost = 0.7;
    /// Copies the texture, of the target's size, into the pass's clip as it is, without blending: where GL can copy
    /// between framebuffers, without drawing.
    void copyTexture(Texture& texture, const Pass& pass);
    /// What a copy costs a pixel, as a share of what drawing a picture over it does (`--child=ProgramCosts` of the
    /// benchmarks): a copy between framebuffers that hold their pixels alike is one of memory.
    static double copyCost();
    /// How a layer or canvas for frames into that target keeps its pixels.
    static TextureLayout copyLayout(const Pass& base, bool stencil);
    /// Whether the frame begins by clearing the whole of its target, over which a layer or canvas may then be copied.
    static bool beginsWithWholeClear(const Frame& frame);

    /// A triangle or a clearing that a frame paints into its first target, and where.
    struct Piece {
        /// The same for pieces that paint the same pixels the same way.
        uint64_t key;
        uint32_t command, firstIndex;
        PixelBox box;
        /// What it covers.
        float pixels;
    };
    /// Puts into `pieces` those of a frame that begins with the clearing of the whole target, none for any other, and
    /// into `painted` the pixels that each may paint: for a triangle those whose centres lie within its bounds, which
    /// pieces that meet along an edge do not share.
    static void piecesOf(const Frame& frame, std::vector<Piece>& pieces, std::vector<PixelBox>& painted);
    /// Whether what two commands paint with is the same, their vertices aside.
    static bool sameCommands(const Command& mine, const Command& theirs);
    /// The last two commands whose pieces were compared, and whether they were the same.
    struct CommandPair {
        uint32_t mine = UINT32_MAX, theirs = UINT32_MAX;
        bool same = false;
    };
    static bool samePiece(const Frame& frame, const Piece& piece, const Frame& other, const Piece& otherPiece,
                          CommandPair& last);
    /// Whether the pieces of the held frame whose keys the shown one lacks reach over most of the target; notes where
    /// they paint, and when `noting` which they are, for the frame's damage.
    bool mostlyNew(const std::vector<Piece>& pieces, bool noting);
    /// Pairs the pieces of the shown frame with those of the held one, or only those that both begin and end with.
    Pairing pairSince(const std::vector<Piece>& pieces, bool endsOnly) const;
    /// The pixels of the target in which the shown frame may differ from the one shown before, of those pieces, paired
    /// with it: all of them when `whole`.
    Damage damageSince(const std::vector<Piece>& before, const Pairing& pairing, bool whole) const;
    /// The cells, of `kCell` pixels, that a box of the target's pixels reaches into.
    PixelBox cellsOf(const PixelBox& box) const;
    /// Notes where the held frame, of those pieces, differs from the shown one: the cells of the pieces that pair with
    /// none, or `everywhere` past the first of them.
    void noteChanges(const std::vector<Piece>& pieces, const Pairing* pairing, bool everywhere);
    /// Whether a piece of the shown frame may be drawn into a layer.
    bool mayLieInLayer(size_t piece) const;
    /// The pixels that a piece of the shown frame may paint (`piecesOf`).
    const PixelBox& paintedBox(size_t piece) const { return paintedBoxes_[piece]; }
    /// Of the shown frame's pieces that `chosen` picks, leaves those that may lie in a layer and under which lies no
    /// piece that is not chosen, nor, when `steady`, where something under them lately changed; gives whether it left
    /// every one.
    bool keepStill(std::vector<char>& chosen, bool steady) const;
    /// Whether, in the cells that a box of the target's pixels reaches into, a piece lower than `place` changed lately.
    bool changedUnder(const PixelBox& box, size_t place) const;
    /// No fewer than the pixels of the pieces after the first that `keepStill(chosen, true)` leaves.
    double mostStill(const std::vector<char>& chosen) const;
    /// Whether a piece of the shown frame may be drawn into the overlay, once it is still.
    bool mayLieInOverlay(size_t piece) const;
    /// Whether a piece of the shown frame adds its light, covering nothing.
    bool addsLight(size_t piece) const;
    /// Of the shown frame's pieces that `chosen` picks, leaves those that may lie in the overlay and over which lies no
    /// piece that is not chosen, nor, over added light, one chosen that covers; gives whether it left every one.
    bool keepOnTop(std::vector<char>& chosen) const;
    /// Notes, for each piece of the shown frame that neither the layer nor the overlay holds, the boxes of the damage
    /// that it reaches into, and for each box what the overlay may paint in it.
    void reachBoxes(Damage& damage);
    /// What painting the shown frame beside its layer and overlay costs within the damage's boxes, and all of it.
    struct Costs {
        double partly, whole;
    };
    Costs costsOfPainting(Damage& damage);
    /// Paints the shown frame into its target, or whole into the canvas, which is then copied to the target: the layer,
    /// then what neither it nor the overlay holds, then the overlay.
    void paintShown(Texture* canvas);
    /// Counts into the frame's stats what the damage's boxes draw anew, by where it lies.
    void tallyRenewal(Damage& damage);
    /// Paints the shown frame into the canvas within the damage's boxes and copies the canvas to the frame's target.
    void paintOnCanvas(Damage& damage);
    /// Hands GL the triangles of a command of the shown frame whose pieces `take` picks, into the pass given, with the
    /// pixels that they cover.
    void submitPieces(size_t command, const Pass& pass, FunctionRef<bool(size_t piece)> take);

    /// The pass's clip without the pixels whose centres lie inside `covered`, where what is left is a box and smaller.
    static std::optional<Rect> clipOutside(const Pass& pass, const Rect& covered);
    /// The pixels that the triangles cover within the pass's clip.
    static double shownPixels(const Pass& pass, const Vertex* vertices, const uint16_t* indices, size_t indexCount);
    /// Leaves out the triangles that show only within `covered`; gives the pixels that they would have covered.
    static double hideTriangles(const Pass& pass, const Corners& covered, const Vertex* vertices, uint16_t* indices,
                                size_t indexCount);
    bool canJoin(const TextureRegion& region, BlendMode blend, const ProgramState* program, double pixels) const;
    int slotOf(Texture* texture);
    /// Sends it to GL at once, or keeps it for `showFrame`.
    void issue(Command command);
    void submit(const Command& command, const Vertex* vertices, const uint16_t* indices);
    /// Of a command's triangles, those of `indices` that go under a clip of their own, with the pixels that they cover.
    struct Part {
        Rect clip;
        size_t firstIndex, indexCount;
        double pixels;
    };
    /// Hands GL the command's triangles part by part, each under its clip, over one upload of its vertices and the
    /// parts' indices, and with its program and textures set once, or once a run where it is drawn in runs.
    void submitParts(const Command& command, const Vertex* vertices, const uint16_t* indices,
                     std::span<const Part> parts);
    /// Whether some vertex is not drawn as its texel is.
    static bool isTinted(const Command& command, const Vertex* vertices);
    void applyProgram(const Command& command, bool tinted);
    static void setUniforms(const ProgramCache::Program& program, const Pass& pass, const TextureRegion& region);
    /// Hands the triangles to GL through the batch's buffers, with the program and textures in place.
    void drawTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount);
    void uploadTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount);
    /// A software rasterizer fetches from every texture of a program at every pixel, whichever the triangle asks
    /// for, and runs its effects at every pixel too: there a batch of several textures, or with effects on some of
    /// its triangles, goes to GL as one call for each run of triangles from one texture and with effects or without,
    /// each with the program that it needs. `bound` is the key of the run whose texture and program are in place, or
    /// `kNoRun`.
    void drawInRuns(const Command& command, bool tinted, const Vertex* vertices, const uint16_t* indices,
                    const Part& part, uint32_t& bound);
    static bool drawsInRuns(const Command& command);
    /// Whether a later command of the shown frame may go to GL with an earlier one and those between, their
    /// triangles drawn in runs box by box: where every command is drawn in runs, one that differs from it in its
    /// textures only.
    bool joinsInRuns(size_t first, size_t later) const;
    /// Hands GL the triangles of the shown frame's commands [first, end) part by part, in runs of one texture and
    /// program; `owners` tells of each triangle which command it is of, counted from `first`.
    void submitJoined(size_t first, size_t end, const Pass& pass, const uint16_t* indices, const uint8_t* owners,
                      std::span<const Part> parts);
    /// The run of a triangle drawn in runs, from its first vertex: the slot of its texture, and whether it has
    /// effects.
    static uint32_t runKey(const Vertex& vertex);
    static constexpr uint32_t kNoRun = ~uint32_t(0);

    struct ShadeNote {
        /// Among the held commands, or else waiting.
        bool held = false;
        size_t command = 0;
        size_t vertex = 0;
        Color color;
        Texture* target = nullptr;
    };

    FrameStats& stats_;
    ProgramCache programs_;
    std::optional<ShadeNote> shade_;
    std::unique_ptr<Vertex[], void (*)(void*)> vertices_;
    std::unique_ptr<uint16_t[]> indices_;
    size_t vertexCount_ = 0;
    size_t indexCount_ = 0;
    std::array<Texture*, kMaxTextures> textures_{};
    int textureCount_ = 0;
    bool hasEffects_ = false;
    /// What the waiting triangles cover.
    double pixels_ = 0;
    BlendMode blend_ = BlendMode::Normal;
    const ProgramState* program_ = nullptr;
    TextureRegion region_;
    /// The pass of what is waiting, which a clip in which nothing is drawn leaves alone.
    Pass waitingPass_;
    Pass pass_;
    bool passChanged_ = false;
    bool rehearsal_ = false;
    bool holding_ = false;
    Frame held_;
    Frame shown_;
    std::optional<Layer> layer_;
    /// Kept for the next layer when one is forgotten.
    Ref<Texture> spareLayer_;
    std::vector<Piece> shownPieces_;
    /// Those of the frame shown before, until the next frame reuses them.
    std::vector<Piece> sparePieces_;
    /// Where the pieces of each command of the shown frame begin, and one past the last.
    std::vector<uint32_t> pieceStarts_;
    /// For each piece of the shown frame, how many frames before it painted it the same way, one after another.
    std::vector<uint16_t> shownAges_;
    /// For each piece of the shown frame, the pixels that it may paint; the spare is the last frame's, kept for the
    /// next.
    std::vector<PixelBox> paintedBoxes_, spareBoxes_;
    /// What choosing the layer's and the overlay's pieces marks as painted, cell by cell: clear between choices.
    mutable std::vector<uint16_t> paintedMasks_;
    /// What the overlay's chosen pieces that cover mark over added light, cell by cell: clear between choices.
    mutable std::vector<uint16_t> coveringMasks_;
    std::vector<uint16_t> pickedIndices_;
    /// The slots of the table of the last frame's keys that `mostlyNew` looks its pieces up in.
    std::vector<uint64_t> keySlots_;
    /// Where the pieces of the shown frame whose keys the one before lacks paint, and which those are, as `mostlyNew`
    /// found them; none when it was not asked, and which not when the frame is painted whole.
    std::optional<Damage> freshDamage_;
    std::vector<char> freshPieces_;
    std::vector<uint8_t> pickedOwners_;
    std::vector<size_t> partFilled_;
    /// For each piece of the shown frame, where its boxes begin in `reachBoxes_`, and one past the last; empty until
    /// found for the frame's damage.
    std::vector<uint32_t> reachStarts_;
    std::vector<uint16_t> reachBoxes_, reachedBoxes_;
    /// Matches no piece's box: an empty one is all zeros.
    static constexpr PixelBox kNoBox{0, 0, -1, -1};
    /// Within the boxes of the frame's damage, where the overlay may paint.
    std::vector<PixelBox> overlayInBoxes_;
    std::optional<Overlay> overlay_;
    Ref<Texture> spareOverlay_;
    /// The target in cells of a few pixels, and for each the lowest place in its frame of what changed there lately.
    static constexpr int kCell = 4;
    /// Over so many frames, what changed is taken to change again.
    static constexpr uint32_t kRecentFrames = 30;
    /// A piece that has stayed the same over three frames is taken for still.
    static constexpr uint16_t kStillAge = 2;
    /// Frames are counted in spans of `kRecentFrames`, and a cell keeps the lowest place of the span under way and of
    /// the one before: a place that changed once is forgotten within two spans, however often something higher up
    /// changes there since, as the pieces of a frame move up or down when those before them come or go. Every cell
    /// passes into a new span at once, so that noting a change is taking the lower of two places.
    static constexpr uint32_t kNoChange = UINT32_MAX;
    uint32_t span() const { return frameNumber_ / kRecentFrames + 1; }
    /// The lowest place that changed in a cell in the span under way or the last one, or `kNoChange`.
    uint32_t lowestChange(size_t cell) const { return std::min(changedNow_[cell], changedBefore_[cell]); }
    int cellColumns_ = 0, cellRows_ = 0;
    /// For each cell, row by row, the lowest place of the span under way and of the one before.
    std::vector<uint32_t> changedNow_, changedBefore_;
    /// For each piece of the shown frame, whether its cells hold its place, or a lower one, in the span under way.
    std::vector<char> notedInSpan_;
    uint32_t frameNumber_ = 0;
    uint32_t spanUnderWay_ = 1;
    /// Holds the frame shown last, when `canvasHolds_`.
    Ref<Texture> canvas_;
    bool canvasHolds_ = false;
    bool renewAll_ = false;
    std::array<unsigned, 2> buffers_{};
    std::vector<DrawnCall>* log_ = nullptr;
};
