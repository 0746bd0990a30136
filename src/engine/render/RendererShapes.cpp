// Turns pictures and shapes into the batch's triangles.
#include "engine/core/Error.h"
#include "engine/render/RendererParts.h"

namespace {

// Two triangles that share the diagonal from the bottom-left corner to the top-right one.
// `keepMesh` knows a quad by these very indices, and `redraw` writes them again.
constexpr std::array<uint16_t, 6> kQuadIndices{0, 1, 2, 0, 2, 3};
constexpr Rect kWholePicture{0, 0, 1, 1};

/// The four cuts of one axis of a nine-slice: where they lie in the box, and in the picture.
struct Cuts {
    std::array<double, 4> box;
    std::array<double, 4> picture;

    Cuts(double start, double length, double pictureLength, double before, double after) {
        // Borders of 30 and 20 in a box 25 long shrink by half, which puts the cuts at 0, 15, 15
        // and 25 and leaves the middle empty. The cuts in the picture do not shrink, so whole
        // borders are squeezed, not cropped.
        const double shrink = before + after > length ? length / (before + after) : 1;
        box = {start, start + before * shrink, start + length - after * shrink, start + length};
        picture = {0, before / pictureLength, 1 - after / pictureLength, 1};
    }
};

/// Pixels per unit of the picture, judged by the edges of the mesh's first triangle.
// Compared in squares, with one root at the end: a text draws a mesh for every glyph of every frame.
template <size_t VertexCount, size_t IndexCount>
double meshStretch(Size picture, std::span<const MeshVertex, VertexCount> vertices,
                   std::span<const uint16_t, IndexCount> indices) {
    // The most stretched edge decides: one that spans 100 units of the picture and is 200 long
    // gives 4 in squares, and so 2.
    double squared = 0;
    for (size_t i = 0; i < 3; ++i) {
        const MeshVertex& from = vertices[indices[i]];
        const MeshVertex& to = vertices[indices[(i + 1) % 3]];
        const Vec2 across{(to.uv.x - from.uv.x) * picture.width, (to.uv.y - from.uv.y) * picture.height};
        const Vec2 along = to.position - from.position;
        const double acrossSquared = across.x * across.x + across.y * across.y;
        // An edge whose ends share one point of the picture says nothing about the stretch and
        // would divide by zero. When all three are such, the result is 1.
        if (acrossSquared > 0) squared = std::max(squared, (along.x * along.x + along.y * along.y) / acrossSquared);
    }
    return squared > 0 ? std::sqrt(squared) : 1;
}

template <size_t VertexCount>
Rect boundsOf(std::span<const MeshVertex, VertexCount> vertices) {
    // Needs at least one vertex. `MeshExtent::of` sees to that, since it has found an index below
    // the vertex count before it gets here.
    Vec2 low = vertices.front().position;
    Vec2 high = low;
    for (const MeshVertex& vertex : vertices) {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Asked before a picture is drawn, because its sides serve as divisors for stretches, cuts and
// tile counts.
bool hasArea(const Picture& picture) {
    return picture.getSize().width > 0 && picture.getSize().height > 0;
}

}  // namespace

float Renderer::Parts::densityOf(const Affine& t, double stretchX, double stretchY) const {
    // Squared length of the transformed x axis, with its stretch. With a scale of 2 by 3, no
    // stretch and density 1.5, the longer axis gives 4.5 pixels per unit.
    const double x = (t.a * t.a + t.b * t.b) * stretchX * stretchX;
    const double y = (t.c * t.c + t.d * t.d) * stretchY * stretchY;
    const auto pixelsPerUnit = float(density * std::sqrt(std::max(x, y)));
    // An empty part of a picture makes the stretch infinite or not a number; the target's plain
    // density stands in then.
    return std::isfinite(pixelsPerUnit) ? pixelsPerUnit : float(density);
}

double Renderer::Parts::pixelsOf(const Rect& worldBounds, double worldArea) const {
    if (worldBounds.isEmpty()) return 0;
    const Rect shown = worldBounds.intersection(batch.getPass().clip);
    if (shown.isEmpty()) return 0;
    // Takes the shape to be spread evenly over its bounds. A triangle of area 50 in bounds of 10
    // by 10, half of them within the clip, counts as 25 units, or 100 pixels at density 2.
    const double share = shown.width * shown.height / (worldBounds.width * worldBounds.height);
    return worldArea * share * density * density;
}

void Renderer::Parts::addQuad(const TextureRegion& region, const Rect& box, const Rect& part, const DrawState& state) {
    addQuad(region, Sides{box.x, box.y, box.right(), box.top()}, Sides{part.x, part.y, part.right(), part.top()},
            state);
}

void Renderer::Parts::addQuad(const TextureRegion& region, const Sides& box, const Sides& part,
                              const DrawState& state) {
    if (!region.texture) return;
    // These vertices go straight to the batch and are not noted in the drawing being kept, so
    // replaying that drawing would lose them. It is marked as one that cannot be kept.
    if (keeping) unkept = true;
    // Copied, so that the writes into the batch, which might alias them, leave them in registers: a busy frame draws
    // thousands of quads.
    const Affine t = state.transform;
    const float left = region.left, bottom = region.bottom, width = region.width, height = region.height;
    const Color tint = state.tint;
    const Rect bounds{box.left, box.bottom, box.right - box.left, box.top - box.bottom};
    // The determinant is how much the transform scales areas; its absolute value serves mirrored
    // boxes too.
    const double pixels = pixelsOf(t.bounds(bounds), std::abs(t.a * t.d - t.b * t.c) * bounds.width * bounds.height);
    const Batch::Room room = batch.append(region, state, 4, kQuadIndices.size(), pixels);
    const Batch::Style style = room.style;
    Batch::Vertex* const vertices = room.vertices;
    // Positions are moved into the world here, while `u` and `v`, fractions of the picture, are
    // mapped into the region that the picture takes up on its texture.
    const auto put = [&](int corner, Vec2 position, double u, double v) {
        const Vec2 world = t.apply(position);
        vertices[corner] = {float(world.x), float(world.y), left + float(u) * width, bottom + float(v) * height,
                            tint,           style};
    };
    put(0, {box.left, box.bottom}, part.left, part.bottom);
    put(1, {box.right, box.bottom}, part.right, part.bottom);
    put(2, {box.right, box.top}, part.right, part.top);
    put(3, {box.left, box.top}, part.left, part.top);
    const uint16_t first = room.firstIndex;
    // Indices count from the first vertex of the batch's room, not of the quad: with a first index
    // of 8 they become 8, 9, 10, 8, 10, 11.
    for (size_t i = 0; i < kQuadIndices.size(); ++i) room.indices[i] = first + kQuadIndices[i];
}

void Renderer::Parts::addShownQuads(const TextureRegion& region, const Rect& box, const Rect& part,
                                    const DrawState& state) {
    const PictureCoverage* coverage = region.coverage;
    // The pieces below are cut by taking the larger or smaller of two sides, and placed by
    // dividing by the part's extent. A mirrored or empty part would break both, so it is drawn as
    // one quad.
    if (!coverage || part.width <= 0 || part.height <= 0) return addQuad(region, box, part, state);
    // Maps a column of the picture to its place in the box. With a part from 0.25 to 0.75 and a
    // box from 0 to 100, a `u` of 0.5 lands at 50.
    const auto boxX = [&](double u) { return box.x + (u - part.x) / part.width * box.width; };
    const auto boxY = [&](double v) { return box.y + (v - part.y) / part.height * box.height; };
    const auto& bands = coverage->bands;
    const double rows = coverage->height;
    // Bands [first, next) showing the columns [left, right).
    const auto add = [&](size_t first, size_t next, int left, int right) {
        // Bands count from the picture's top row downwards while `v` grows upwards, hence the
        // subtraction from 1. Band 0 starts at 1, or at the part's top if that is lower.
        const double top = std::min(part.top(), 1 - double(first * PictureCoverage::kBand) / rows);
        // The last band may hold fewer rows than the others; capping its end at the row count
        // keeps the bottom from falling below 0.
        const double bottom = std::max(part.y, 1 - std::min(double(next * PictureCoverage::kBand), rows) / rows);
        const double from = std::max(part.x, double(left) / coverage->width);
        const double to = std::min(part.right(), double(right) / coverage->width);
        // A piece that lies wholly outside the part comes out with its sides crossed or equal, and
        // is dropped.
        if (top > bottom && to > from)
            addQuad(region, Sides{boxX(from), boxY(bottom), boxX(to), boxY(top)}, Sides{from, bottom, to, top}, state);
    };
    // Pieces that meet where their sides differ in length would leave cracks along a slanting seam, so a turned
    // picture keeps one piece: the box around what shows.
    if (state.transform.b != 0 || state.transform.c != 0) {
        // Both ranges start inside out, so the first band that shows anything sets them. A picture
        // with no such band keeps `first` above or equal to `next`, and nothing is drawn.
        size_t first = bands.size(), next = 0;
        int left = coverage->width, right = 0;
        for (size_t band = 0; band < bands.size(); ++band) {
            // An empty band would otherwise stretch the box to columns where nothing shows.
            if (bands[band].left == bands[band].right) continue;
            first = std::min(first, band);
            next = band + 1;
            left = std::min<int>(left, bands[band].left);
            right = std::max<int>(right, bands[band].right);
        }
        if (first < next) add(first, next, left, right);
        return;
    }
    // Bands that show the same columns go into one piece.
    for (size_t first = 0, next = 0; first < bands.size(); first = next) {
        const PictureCoverage::Span span = bands[first];
        while (next < bands.size() && bands[next] == span) ++next;
        // One piece's bottom and the next one's top come from the same band number through the
        // same sums, and are passed on as sides, not as a corner and a length. They are therefore
        // equal to the last bit and leave no crack.
        if (span.left != span.right) add(first, next, span.left, span.right);
    }
}

// Callers run this before they add their own quads, since it acts on what the batch holds so far;
// called afterwards, it would count the new quads among those that lie below.
void Renderer::Parts::coverBelow(const Rect& box, const DrawState& state) {
    constexpr double kLeastPixels = 96 * 96;
    // A replay puts back quads but does not repeat this covering, so a drawing that reaches this
    // point is not kept.
    if (keeping) unkept = true;
    const Pass& pass = batch.getPass();
    // Opaque pixels hide what lies below only under a full tint and normal blending; another blend
    // or a custom program may let it through.
    if (state.tint.a != 255 || state.blend != BlendMode::Normal || state.program) return;
    // Under a mask or an alpha test, some of the box's pixels may stay undrawn, and what lies
    // below them has to remain.
    if (pass.requiredBits || pass.writtenBit || pass.alphaThreshold) return;
    const Affine& t = state.transform;
    if (t.b != 0 || t.c != 0) {
        // A turned or slanted box covers the pixels whose centres lie in it; those along its edges are left to what
        // lies below, two pixels deep, whichever way the edges run.
        const double across = std::abs(t.a * t.d - t.b * t.c) * box.width * box.height * density * density;
        // Two pixels, measured in the box's own units along each axis: at density 2 and scale 1
        // that is 1 unit. An axis scaled to nothing makes the inset infinite, which the next check
        // turns away.
        const double insetX = 2 / (density * std::hypot(t.a, t.b)), insetY = 2 / (density * std::hypot(t.c, t.d));
        if (across < kLeastPixels || !std::isfinite(insetX) || !std::isfinite(insetY)) return;
        // Insets that meet in the middle leave no inner box to cover.
        if (2 * insetX >= box.width || 2 * insetY >= box.height) return;
        const Rect inner{box.x + insetX, box.y + insetY, box.width - 2 * insetX, box.height - 2 * insetY};
        batch.cover(Batch::Corners{t.apply(inner.origin()), t.apply({inner.right(), inner.y}),
                                   t.apply({inner.right(), inner.top()}), t.apply({inner.x, inner.top()})});
        return;
    }
    // A pixel whose centre lies in the box takes a texel of the picture or of its border, which repeats its edge, so
    // whatever showed only within the box is painted over whole.
    const Rect covered = t.bounds(box).intersection(pass.clip);
    // Below 9216 pixels, the area of a square of 96 by 96, the search is not made. Only the part
    // within the clip counts, as nothing outside it is painted.
    if (covered.isEmpty() || covered.width * covered.height * density * density < kLeastPixels) return;
    batch.cover(covered);
}

void Renderer::Parts::coverSolidBands(const TextureRegion& region, const Rect& box, const Rect& part,
                                      const DrawState& state) {
    // Works like `addShownQuads`, but on the bands' opaque columns, and covers instead of drawing.
    // Each run is judged alone, so one that is too small is left out by `coverBelow` even when all
    // runs together would be large enough.
    const PictureCoverage* coverage = region.coverage;
    if (!coverage || box.width <= 0 || box.height <= 0 || part.width <= 0 || part.height <= 0) return;
    const auto& solid = coverage->solid;
    const double rows = coverage->height;
    for (size_t first = 0, next = 0; first < solid.size(); first = next) {
        const PictureCoverage::Span span = solid[first];
        while (next < solid.size() && solid[next] == span) ++next;
        if (span.left == span.right) continue;
        const double top = std::min(part.top(), 1 - double(first * PictureCoverage::kBand) / rows);
        const double bottom = std::max(part.y, 1 - std::min(double(next * PictureCoverage::kBand), rows) / rows);
        const double from = std::max(part.x, double(span.left) / coverage->width);
        const double to = std::min(part.right(), double(span.right) / coverage->width);
        // The run lies outside the part of the picture that is drawn, so it hides nothing.
        if (top <= bottom || to <= from) continue;
        const auto boxX = [&](double u) { return box.x + (u - part.x) / part.width * box.width; };
        const auto boxY = [&](double v) { return box.y + (v - part.y) / part.height * box.height; };
        coverBelow({boxX(from), boxY(bottom), boxX(to) - boxX(from), boxY(top) - boxY(bottom)}, state);
    }
}

bool Renderer::Parts::drawShade(const Rect& box, Color top, Color bottom, const DrawState& state) {
    const Pass& pass = batch.getPass();
    // The tint is multiplied in here, so the checks on alpha see the colour as it will show, and
    // the fills below need no other state.
    const Color color = top * state.tint;
    // A gradient has no single colour to merge. Full alpha hides what is below instead of shading
    // it, and zero alpha changes nothing.
    if (top != bottom || color.a == 0 || color.a == 255) return false;
    if (state.blend != BlendMode::Normal || state.program || state.gray || state.hue != 0 || state.brightness > 0 ||
        state.flash > 0)
        return false;
    // The clip has to be the target's whole area: a smaller one would shade just a part, and the
    // merging below counts on the whole.
    if (pass.requiredBits || pass.writtenBit || pass.alphaThreshold || pass.clip != pass.area) return false;
    const Affine& t = state.transform;
    const Rect& area = pass.area;
    if (t.b != 0 || t.c != 0) return false;
    const Rect covered = t.bounds(box);
    // The box may reach beyond the target, but must not fall short on any side. From here on the
    // area itself is filled, not the box.
    if (covered.x > area.x || covered.y > area.y || covered.right() < area.right() || covered.top() < area.top())
        return false;

    const TextureRegion plain = store.locate(*white, 1, whiteKept);
    if (!plain.texture) return false;
    // The pieces are already in world units, so they are drawn with a fresh state that holds
    // nothing but the colour. Empty ones are skipped.
    const auto fill = [&](const Rect& part, Color shade) {
        if (!part.isEmpty()) addQuad(plain, part, kWholePicture, DrawState{.tint = shade});
    };
    const std::optional<Batch::Since> since = batch.sinceShade(color);
    // With no earlier shade to merge with, the whole area is filled, and noted so that the next
    // shade of this colour can find it.
    if (!since) {
        fill(area, color);
        batch.noteShade(color);
        return true;
    }
    // Where something was drawn since the last shade, that one stays and this one is laid over it; elsewhere this
    // one takes on the last one's darkness as well.
    const Rect inner = since->drawn.intersection(area);
    // When nothing was drawn in between, this is an empty box in the area's bottom-left corner. Of
    // the four strips below, the one above it then takes the whole area and the other three are
    // empty.
    const Rect kept = inner.isEmpty() ? Rect{area.x, area.y, 0, 0} : inner;
    // The earlier shade is cut back to this box before the strips are drawn, because they carry
    // its darkness themselves; left whole, it would darken them twice.
    batch.shrinkShade(kept);
    // What two layers let through is multiplied. Two alphas of 128 let through 127 of 255 each,
    // together 63, so the merged alpha is 192.
    const auto merged = uint8_t(255 - std::lround((255 - since->alpha) * (255 - color.a) / 255.0));
    const Color outside = color.withAlpha(merged);
    fill(kept, color);
    // Below and above run the full width, left and right just the box's height, so no pixel is
    // filled twice. In an area of 100 by 60 with a box of 30 by 40 at (20, 10), the strips are 100
    // by 10 twice, 20 by 40 and 50 by 40.
    fill({area.x, area.y, area.width, kept.y - area.y}, outside);
    fill({area.x, kept.top(), area.width, area.top() - kept.top()}, outside);
    fill({area.x, kept.y, kept.x - area.x, kept.height}, outside);
    fill({kept.right(), kept.y, area.right() - kept.right(), kept.height}, outside);
    return true;
}

bool Renderer::isInView(const Rect& box, const DrawState& state) const {
    const Affine& t = state.transform;
    const Rect& clip = parts_->batch.getPass().clip;
    // Compares the distance between the centres with half the sum of the extents, all doubled to
    // save halving. For a clip from 0 to 100, a box 20 wide centred at 105 gives 110 < 120 and is
    // in view; at 110 it merely touches, and is not. Absolute values let mirrored boxes through.
    const Vec2 apart = t.apply(box.center()) - clip.center();
    return 2 * std::abs(apart.x) < clip.width + std::abs(t.a * box.width) + std::abs(t.c * box.height) &&
           2 * std::abs(apart.y) < clip.height + std::abs(t.b * box.width) + std::abs(t.d * box.height);
}

void Renderer::drawPicture(const Picture& picture, const Rect& box, const DrawState& state, KeptRegion* kept) {
    drawPicture(picture, box, kWholePicture, state, kept);
}

void Renderer::drawPicture(const Picture& picture, const Rect& box, const Rect& part, const DrawState& state,
                           KeptRegion* kept) {
    if (state.tint.a == 0 || box.width == 0 || box.height == 0 || !hasArea(picture) || !isInView(box, state)) return;
    const Size size = picture.getSize();
    // The stretch is the box's side over the shown share of the picture's side: half of a picture
    // 100 wide, drawn 200 wide, is stretched by 4. A mirrored part gives a negative stretch, which
    // `densityOf` squares away.
    const float density = parts_->densityOf(state.transform, box.width / (part.width * size.width),
                                            box.height / (part.height * size.height));
    const TextureRegion region = parts_->locate(picture, density, kept);
    // Comes before the quads are added, so that it hides just what was drawn earlier.
    if (region.opaque) parts_->coverBelow(box, state);
    // Most pictures are small, and not known to leave parts of themselves transparent: one quad each.
    if (!region.coverage) return parts_->addQuad(region, box, part, state);
    // An opaque picture has covered its whole box already; for others, the bands that are opaque
    // still hide what is behind them.
    if (!region.opaque) parts_->coverSolidBands(region, box, part, state);
    parts_->addShownQuads(region, box, part, state);
}

void Renderer::drawNineSlice(const Picture& picture, const Rect& box, const Insets& insets, const DrawState& state,
                             KeptRegion* kept) {
    if (state.tint.a == 0 || box.isEmpty() || !hasArea(picture) || !isInView(box, state)) return;
    // No stretch is passed, because the corners are drawn at the picture's own size unless the
    // borders have to shrink.
    const TextureRegion region = parts_->locate(picture, parts_->densityOf(state.transform), kept);
    const Cuts x(box.x, box.width, picture.getSize().width, insets.left, insets.right);
    const Cuts y(box.y, box.height, picture.getSize().height, insets.bottom, insets.top);
    if (region.opaque) {
        parts_->coverBelow(box, state);
    } else if (region.opaqueCentre && insets == picture.getInsets()) {
        // The opaque centre was judged with the picture's own insets, so it says nothing about a
        // centre cut by others. The borders may be transparent, and only the middle cell covers.
        parts_->coverBelow({x.box[1], y.box[1], x.box[2] - x.box[1], y.box[2] - y.box[1]}, state);
    }
    const auto cell = [](const auto& columns, const auto& rows, int column, int row) {
        return Rect{columns[column], rows[row], columns[column + 1] - columns[column], rows[row + 1] - rows[row]};
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect slice = cell(x.box, y.box, column, row);
            // A border of zero width, or a middle squeezed out by shrunken borders, leaves empty
            // cells.
            if (!slice.isEmpty()) parts_->addQuad(region, slice, cell(x.picture, y.picture, column, row), state);
        }
    }
}

void Renderer::drawTiled(const Picture& picture, const Rect& box, Vec2 offset, const DrawState& state,
                         KeptRegion* kept) {
    constexpr double kMostTiles = 100'000;
    if (state.tint.a == 0 || !hasArea(picture) || !isInView(box, state)) return;
    const Size tile = picture.getSize();
    // The pieces reach a few pixels beyond the clip, so that a turned opaque picture, which covers only what lies
    // two pixels inside its edges, still covers all that it shows.
    const Rect& clip = parts_->batch.getPass().clip;
    // Three screen pixels in world units, one more than the inset that `coverBelow` leaves at the
    // edges of a turned box.
    const double reach = 3 / parts_->density;
    const Rect around{clip.x - reach, clip.y - reach, clip.width + 2 * reach, clip.height + 2 * reach};
    // The clip is brought into the box's own space. For a turned state the bounds of that are
    // larger than what shows, which costs some extra tiles but misses none.
    const Rect shown = box.intersection(state.transform.inverted().bounds(around));
    // More than 100,000 tiles are not drawn at all: a picture of 1 by 1 over 400 by 300 would need
    // 120,000.
    if (shown.isEmpty() || shown.width / tile.width * shown.height / tile.height > kMostTiles) return;
    const TextureRegion region = parts_->locate(picture, parts_->densityOf(state.transform), kept);
    // The pieces together cover the part of the box that shows.
    if (region.opaque) parts_->coverBelow(shown, state);
    const Vec2 origin = box.origin() + offset;
    // Steps from the origin in whole tiles to the last one that starts at or before the shown
    // part. With the origin at 5, tiles 32 wide and the shown part from 100, that is 5 + 2 * 32 =
    // 69. Rounding down also serves an offset that puts the origin to the right of it.
    const double left = origin.x + std::floor((shown.x - origin.x) / tile.width) * tile.width;
    const double bottom = origin.y + std::floor((shown.y - origin.y) / tile.height) * tile.height;
    for (double y = bottom; y < shown.top(); y += tile.height) {
        for (double x = left; x < shown.right(); x += tile.width) {
            // Tiles at the rim are cut off by the box itself, not by the shown part, so a tile
            // within the box keeps its whole shape wherever the clip runs.
            const Rect piece = box.intersection({x, y, tile.width, tile.height});
            // The same cut in fractions of the picture: a tile 32 wide that loses its first 8
            // units shows from 0.25, with a width of 0.75.
            const Rect part{(piece.x - x) / tile.width, (piece.y - y) / tile.height, piece.width / tile.width,
                            piece.height / tile.height};
            if (!piece.isEmpty()) parts_->addQuad(region, piece, part, state);
        }
    }
}

namespace {

template <size_t VertexCount, size_t IndexCount>
MeshExtent extentOf(std::span<const MeshVertex, VertexCount> vertices, std::span<const uint16_t, IndexCount> indices) {
    double area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = vertices[indices[i]].position;
        const Vec2 b = vertices[indices[i + 1]].position;
        const Vec2 c = vertices[indices[i + 2]].position;
        // Half the cross product of two edges. The absolute value makes the winding irrelevant,
        // and triangles that overlap are counted once each.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return {boundsOf(vertices), area, vertices.size(), indices.size()};
}

}  // namespace

MeshExtent MeshExtent::of(std::span<const MeshVertex> vertices, std::span<const uint16_t> indices) {
    // Drops indices left over after the last whole triangle: 8 become 6. Both `drawMesh` calls cut
    // in the same way, so the counts they compare agree.
    indices = indices.first(indices.size() / 3 * 3);
    // Taking the largest of no indices is not allowed. The vertex count is still filled in, so
    // that a mesh without triangles passes the check in `drawMesh`.
    if (indices.empty()) return {.vertexCount = vertices.size()};
    if (std::ranges::max(indices) >= vertices.size()) fail("a mesh names a vertex that it does not have");
    return extentOf(vertices, indices);
}

// A glyph is a quad, so a text draws one for every glyph in every frame: the quad's fixed sizes let the loops unroll.
template <size_t VertexCount, size_t IndexCount>
void Renderer::Parts::addMesh(const Renderer& renderer, const Picture* picture,
                              std::span<const MeshVertex, VertexCount> vertices,
                              std::span<const uint16_t, IndexCount> indices, const MeshExtent& extent,
                              const DrawState& state, KeptRegion* kept) {
    // Before the region is looked up, so that a mesh out of view does not cause its picture to be
    // painted.
    if (!renderer.isInView(extent.bounds, state)) return;
    const double stretch = picture ? meshStretch(picture->getSize(), vertices, indices) : 0;
    const TextureRegion region = picture ? locate(*picture, densityOf(state.transform, stretch, stretch), kept)
                                         : store.locate(*white, 1, whiteKept);
    // Without a texture there is nothing to draw from, and no room is taken in the batch.
    if (!region.texture) return;
    // Copied, so that the writes into the batch leave them in registers; a cloth's grid has 49 vertices.
    const Affine t = state.transform;
    // The extent is in the mesh's own space; the determinant brings its area into the world.
    const double pixels = pixelsOf(t.bounds(extent.bounds), extent.area * std::abs(t.a * t.d - t.b * t.c));
    const Batch::Room room = batch.append(region, state, vertices.size(), indices.size(), pixels);
    const float left = region.left, bottom = region.bottom, width = region.width, height = region.height;
    const Color tint = state.tint;
    const Batch::Style style = room.style;
    Batch::Vertex* out = room.vertices;
    for (const MeshVertex& vertex : vertices) {
        const Vec2 world = t.apply(vertex.position);
        // Most meshes are white, as cloth is, and white times the tint is the tint.
        const Color color = vertex.color == Color() ? tint : vertex.color * tint;
        *out++ = {
            float(world.x), float(world.y), left + float(vertex.uv.x) * width, bottom + float(vertex.uv.y) * height,
            color,          style};
    }
    const uint16_t first = room.firstIndex;
    uint16_t* const into = room.indices;
    for (size_t i = 0; i < indices.size(); ++i) into[i] = uint16_t(first + indices[i]);
    // Reads the finished vertices back from the batch, so it has to follow the loop that writes
    // them.
    if (keeping) keepMesh(region, pixels, room.vertices, vertices.size(), indices);
}

void Renderer::Parts::keepMesh(const TextureRegion& region, double pixels, const Batch::Vertex* first,
                               size_t vertexCount, std::span<const uint16_t> indices) {
    // `redraw` replays everything under one clip and with the quad's indices. A mesh drawn within
    // a narrower clip, or of another shape, spoils the whole drawing, not just itself.
    if (batch.getPass().clip != keeping->clip || vertexCount != 4 || !std::ranges::equal(indices, kQuadIndices)) {
        unkept = true;
        return;
    }
    KeptDrawing::Quad& quad = keeping->quads.emplace_back();
    quad.region = region;
    quad.pixels = pixels;
    // These are world positions with the tint multiplied in, so they fit just the state that they
    // were drawn with; `drawKept` compares it before replaying.
    std::copy_n(first, 4, quad.vertices.begin());
}

void Renderer::Parts::redraw(const KeptDrawing& kept, const DrawState& state) {
    for (const KeptDrawing::Quad& quad : kept.quads) {
        // A replay does not look the pictures up again, so the store is told here that their
        // textures are in use.
        store.noteUse(*quad.region.texture);
        const Batch::Room room = batch.append(quad.region, state, 4, kQuadIndices.size(), quad.pixels);
        for (size_t i = 0; i < 4; ++i) {
            room.vertices[i] = quad.vertices[i];
            // The style belongs to the room that this call was given, and the one stored with the
            // quad came from another; the rest of the vertex is used as it was kept.
            room.vertices[i].style = room.style;
        }
        for (size_t i = 0; i < kQuadIndices.size(); ++i) room.indices[i] = room.firstIndex + kQuadIndices[i];
    }
}

void Renderer::drawKept(KeptDrawing& kept, const DrawState& state, FunctionRef<void()> content) {
    Parts& parts = *parts_;
    // Within another drawing that is being kept, this one goes into it.
    if (parts.keeping) return content();
    const Rect& clip = parts.batch.getPass().clip;
    // Anything that could change the kept vertices is compared. The epoch stands for the places of
    // the pictures on their textures.
    if (kept.holds && kept.epoch == parts.store.getEpoch() && kept.density == parts.density && kept.state == state &&
        kept.clip == clip)
        return parts.redraw(kept, state);
    // Cleared before the content runs, so that a drawing broken off by an exception is not
    // replayed half finished.
    kept.holds = false;
    kept.state = state;
    kept.clip = clip;
    kept.density = parts.density;
    kept.epoch = parts.store.getEpoch();
    kept.quads.clear();
    parts.keeping = &kept;
    parts.unkept = false;
    // Ends the keeping however the content is left; otherwise later meshes would go on being added
    // to `kept`.
    struct Ending {
        Parts& parts;
        ~Ending() { parts.keeping = nullptr; }
    } const ending{parts};
    content();
    // What painted a picture on the way may have moved the regions found before it.
    kept.holds = !parts.unkept && kept.epoch == parts.store.getEpoch();
}

void Renderer::drawMesh(const Picture* picture, std::span<const MeshVertex> vertices, std::span<const uint16_t> indices,
                        const DrawState& state, KeptRegion* kept) {
    indices = indices.first(indices.size() / 3 * 3);
    if (state.tint.a == 0 || indices.empty() || (picture && !hasArea(*picture))) return;
    // Checked before any room is asked for, since one mesh goes into the batch as a single piece.
    if (vertices.size() > Batch::kMaxVertices || indices.size() > Batch::kMaxIndices)
        fail("a mesh of %d vertices and %d indices is too large", vertices.size(), indices.size());
    parts_->addMesh(*this, picture, vertices, indices, MeshExtent::of(vertices, indices), state, kept);
}

void Renderer::drawMesh(const Picture* picture, std::span<const MeshVertex> vertices, std::span<const uint16_t> indices,
                        const MeshExtent& extent, const DrawState& state, KeptRegion* kept) {
    indices = indices.first(indices.size() / 3 * 3);
    // Compared after the cut to whole triangles, as the extent counts them that way. Equal counts
    // are all that is checked here: the caller passes the extent of these very vertices and
    // indices, and works it out anew when they change.
    if (extent.vertexCount != vertices.size() || extent.indexCount != indices.size())
        fail("a mesh of %d vertices and %d indices is drawn with the extent of one of %d and %d", vertices.size(),
             indices.size(), extent.vertexCount, extent.indexCount);
    if (state.tint.a == 0 || indices.empty() || (picture && !hasArea(*picture))) return;
    if (vertices.size() > Batch::kMaxVertices || indices.size() > Batch::kMaxIndices)
        fail("a mesh of %d vertices and %d indices is too large", vertices.size(), indices.size());
    parts_->addMesh(*this, picture, vertices, indices, extent, state, kept);
}

void Renderer::drawQuad(const Picture* picture, const std::array<MeshVertex, 4>& corners, const DrawState& state,
                        KeptRegion* kept) {
    if (state.tint.a == 0 || (picture && !hasArea(*picture))) return;
    const std::span<const MeshVertex, 4> vertices(corners);
    const std::span<const uint16_t, 6> indices(kQuadIndices);
    // The indices are known to be below 4, so the extent is worked out without the check in
    // `MeshExtent::of`.
    parts_->addMesh(*this, picture, vertices, indices, extentOf(vertices, indices), state, kept);
}

void Renderer::fillRect(const Rect& box, Color color, const DrawState& state) {
    // The colour goes in as a tint on the white picture, so one with zero alpha ends at the first
    // check in `drawPicture`.
    drawPicture(*parts_->white, box, state.tinted(color));
}

void Renderer::fillGradient(const Rect& box, Color top, Color bottom, const DrawState& state) {
    // `drawQuad` does not cover what lies below, so that happens here. The corners' alpha has to
    // be checked first, because `coverBelow` sees the tint alone.
    if (top.a == 255 && bottom.a == 255 && isInView(box, state)) parts_->coverBelow(box, state);
    if (parts_->drawShade(box, top, bottom, state)) return;
    // Reached by gradients and by plain colours that are no shade of the whole target. All corners
    // take the same point of the white picture, so what shows is the blend from the bottom colour
    // to the top one.
    drawQuad(nullptr,
             {{{box.origin(), {}, bottom},
               {{box.right(), box.y}, {}, bottom},
               {{box.right(), box.top()}, {}, top},
               {{box.x, box.top()}, {}, top}}},
             state);
}
