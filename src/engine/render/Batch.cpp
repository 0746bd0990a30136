#include "engine/render/Batch.h"

#include <GLES3/gl3.h>

#include <bit>
#include <cstring>

#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"

namespace {

Rect boundsOf(const Batch::Vertex* vertices, size_t count) {
    if (count == 0) return {};
    float left = vertices[0].x, right = left, bottom = vertices[0].y, top = bottom;
    for (size_t i = 1; i < count; ++i) {
        left = std::min(left, vertices[i].x);
        right = std::max(right, vertices[i].x);
        bottom = std::min(bottom, vertices[i].y);
        top = std::max(top, vertices[i].y);
    }
    return {left, bottom, right - left, top - bottom};
}

uint8_t toByte(float share) {
    return uint8_t(std::clamp(share, 0.f, 1.f) * 255 + 0.5f);
}

bool topRowFirst(const Pass& pass) {
    return pass.target && pass.target->getLayout().topRowFirst;
}

/// The pixels that the pass's clip lets through, counted as the target keeps its rows.
PixelBox scissorOf(const Pass& pass) {
    const auto column = [&](double x) {
        return int(std::lround((x - pass.area.x) * pass.pixels.width / pass.area.width));
    };
    const auto row = [&](double y) {
        return int(std::lround((y - pass.area.y) * pass.pixels.height / pass.area.height));
    };
    const Rect& clip = pass.clip;
    const PixelBox box{column(clip.x), row(clip.y), column(clip.right()), row(clip.top())};
    if (!topRowFirst(pass)) return box;
    const int height = int(pass.pixels.height);
    return {box.left, height - box.top, box.right, height - box.bottom};
}

void applyClip(const Pass& pass) {
    pass.clip == pass.area ? glDisable(GL_SCISSOR_TEST) : glEnable(GL_SCISSOR_TEST);
    const PixelBox box = scissorOf(pass);
    glScissor(box.left, box.bottom, box.right - box.left, box.top - box.bottom);
}

void applyTarget(const Pass& pass) {
    pass.target ? pass.target->bindAsTarget() : glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, int(pass.pixels.width), int(pass.pixels.height));
    applyClip(pass);
}

void applyStencil(const Pass& pass) {
    const GLboolean colors = !pass.writtenBit;
    glColorMask(colors, colors, colors, colors);
    if (!pass.requiredBits && !pass.writtenBit) return glDisable(GL_STENCIL_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, pass.requiredBits | (pass.clearsBit ? 0 : pass.writtenBit), pass.requiredBits);
    glStencilMask(pass.writtenBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void applyBlend(BlendMode blend) {
    glEnable(GL_BLEND);
    switch (blend) {
        case BlendMode::Normal:
        case BlendMode::Additive: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Multiply: return glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Screen: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        case BlendMode::Erase: return glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void describeAttribute(ProgramCache::Attribute attribute, GLenum type, bool normalized, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 4, type, normalized, sizeof(Batch::Vertex), reinterpret_cast<void*>(offset));
}

}  // namespace

// The buffers stay untouched, and so cost no memory, beyond what frames have needed.
Batch::Batch(FrameStats& stats)
    : stats_(stats),
      vertices_(static_cast<Vertex*>(std::malloc(kMaxVertices * sizeof(Vertex))), std::free),
      indices_(std::make_unique_for_overwrite<uint16_t[]>(kMaxIndices)) {}

Batch::~Batch() {
    if (buffers_[0] && glContext::exists()) glDeleteBuffers(2, buffers_.data());
}

void Batch::setPass(const Pass& pass) {
    pass_ = pass;
    passChanged_ = pass_ != waitingPass_;
}

// Both are asked at every append, of which a busy frame makes thousands.
[[gnu::always_inline]] inline bool Batch::canJoin(const TextureRegion& region, BlendMode blend,
                                                  const ProgramState* program, double pixels) const {
    if (passChanged_ || blend != blend_ || program != program_) return false;
    const bool mixed = textureCount_ > 1 || (textureCount_ == 1 && textures_[0] != region.texture);
    if (mixed && pixels_ + pixels > kMostMixedPixels) return false;
    return !program || !program->getProgram()->looksAround() || region == region_;
}

[[gnu::always_inline]] inline int Batch::slotOf(Texture* texture) {
    for (int slot = 0; slot < textureCount_; ++slot) {
        if (textures_[slot] == texture) return slot;
    }
    if (textureCount_ == kMaxTextures) flush();
    textures_[textureCount_] = texture;
    return textureCount_++;
}

Batch::Room Batch::append(const TextureRegion& region, const DrawState& state, size_t vertexCount, size_t indexCount,
                          double pixels) {
    stats_.pixelsDrawn += pixels;
    const bool additive = state.blend == BlendMode::Additive;
    const BlendMode blend = additive ? BlendMode::Normal : state.blend;
    const bool fits = vertexCount_ + vertexCount <= kMaxVertices && indexCount_ + indexCount <= kMaxIndices;
    if (!fits || !canJoin(region, blend, state.program, pixels)) {
        flush();
        waitingPass_ = pass_;
        passChanged_ = false;
        blend_ = blend;
        program_ = state.program;
        region_ = region;
    }

    Style style{uint8_t(slotOf(region.texture) | (additive && !pass_.writtenBit ? ProgramCache::kAdditive : 0))};
    if (state.gray || state.hue != 0 || state.brightness > 0 || state.flash > 0) {
        hasEffects_ = true;
        style.slotAndFlags |= state.gray ? ProgramCache::kGray : 0;
        style.hue = uint8_t(std::lround(state.hue / 360 * 256));
        style.brightness = toByte(state.brightness);
        style.flash = toByte(state.flash);
    }
    const Room room{&vertices_[vertexCount_], &indices_[indexCount_], uint16_t(vertexCount_), style};
    vertexCount_ += vertexCount;
    indexCount_ += indexCount;
    pixels_ += pixels;
    return room;
}

void Batch::flush() {
    if (indexCount_ == 0) return;
    ++stats_.drawCalls;
    stats_.vertices += int(vertexCount_);
    if (!rehearsal_) {
        Command command{.pass = waitingPass_,
                        .blend = blend_,
                        .hasEffects = hasEffects_,
                        .program = program_,
                        .region = region_,
                        .textureCount = textureCount_,
                        .textures = textures_,
                        .vertexCount = vertexCount_,
                        .indexCount = indexCount_,
                        .pixels = pixels_};
        if (holding_) {
            command.firstVertex = held_.vertices.size();
            command.firstIndex = held_.indices.size();
            held_.vertices.insert(held_.vertices.end(), vertices_.get(), vertices_.get() + vertexCount_);
            held_.indices.insert(held_.indices.end(), indices_.get(), indices_.get() + indexCount_);
        }
        issue(command);
        if (holding_ && shade_ && !shade_->held) {
            shade_->held = true;
            shade_->command = held_.commands.size() - 1;
            shade_->vertex += command.firstVertex;
        }
    }
    vertexCount_ = indexCount_ = 0;
    pixels_ = 0;
    textures_ = {};
    textureCount_ = 0;
    hasEffects_ = false;
}

void Batch::issue(Command command) {
    if (holding_) return held_.commands.push_back(command);
    submit(command, vertices_.get(), indices_.get());
}

double Batch::hideTriangles(const Pass& pass, const Corners& covered, const Vertex* vertices, uint16_t* indices,
                            size_t indexCount) {
    // A box lies within a convex area when its corners do: on the inner side of every edge, or on it.
    const auto turn = [](Vec2 from, Vec2 to, Vec2 point) {
        return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
    };
    const double orientation = turn(covered[0], covered[1], covered[2]) < 0 ? -1 : 1;
    const auto holds = [&](const Rect& box) {
        for (const Vec2 corner :
             {box.origin(), Vec2{box.right(), box.y}, Vec2{box.right(), box.top()}, Vec2{box.x, box.top()}}) {
            for (size_t i = 0; i < covered.size(); ++i) {
                if (orientation * turn(covered[i], covered[(i + 1) % covered.size()], corner) < 0) return false;
            }
        }
        return true;
    };
    const double pixelsPerUnit = pass.pixels.width / pass.area.width * pass.pixels.height / pass.area.height;
    double hidden = 0;
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        uint16_t* triangle = indices + i;
        if (triangle[0] == triangle[1] && triangle[1] == triangle[2]) continue;
        const Vertex& a = vertices[triangle[0]];
        const Vertex& b = vertices[triangle[1]];
        const Vertex& c = vertices[triangle[2]];
        const Rect bounds = boundsOf(std::array{a, b, c}.data(), 3);
        const Rect shown = bounds.intersection(pass.clip);
        if (!holds(shown)) continue;
        const double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        const double share = bounds.isEmpty() ? 0 : shown.width * shown.height / (bounds.width * bounds.height);
        hidden += area * share * pixelsPerUnit;
        triangle[1] = triangle[2] = triangle[0];
    }
    return hidden;
}

std::optional<Rect> Batch::clipOutside(const Pass& pass, const Rect& covered) {
    // Along each axis: the pixels that the clip lets through, as the scissor rounds it, and those whose centres lie
    // strictly inside the covered box, which an opaque picture over it paints whatever the rule for its edges.
    struct Run {
        long first, end;
    };
    const auto axis = [](double areaStart, double areaLength, double pixels, double clipStart, double clipEnd,
                         double coveredStart, double coveredEnd) {
        const double scale = pixels / areaLength;
        const Run clip{std::lround((clipStart - areaStart) * scale), std::lround((clipEnd - areaStart) * scale)};
        const Run inside{long(std::floor((coveredStart - areaStart) * scale - 0.5)) + 1,
                         long(std::ceil((coveredEnd - areaStart) * scale - 0.5))};
        return std::pair{clip, inside};
    };
    const Rect& area = pass.area;
    const Rect& clip = pass.clip;
    const auto [columns, coveredColumns] =
        axis(area.x, area.width, pass.pixels.width, clip.x, clip.right(), covered.x, covered.right());
    const auto [rows, coveredRows] =
        axis(area.y, area.height, pass.pixels.height, clip.y, clip.top(), covered.y, covered.top());
    const auto spans = [](Run clipped, Run inside) {
        return inside.first <= clipped.first && inside.end >= clipped.end;
    };
    // The run that is left of `clipped` once `inside` is taken from one of its ends.
    const auto cut = [](Run clipped, Run inside) -> std::optional<Run> {
        if (inside.first <= clipped.first && inside.end > clipped.first) return Run{inside.end, clipped.end};
        if (inside.end >= clipped.end && inside.first < clipped.end) return Run{clipped.first, inside.first};
        return std::nullopt;
    };
    const auto world = [](double areaStart, double areaLength, double pixels, long pixel) {
        return areaStart + double(pixel) * areaLength / pixels;
    };
    if (spans(columns, coveredColumns)) {
        const std::optional<Run> left = cut(rows, coveredRows);
        if (!left) return std::nullopt;
        const double bottom = world(area.y, area.height, pass.pixels.height, left->first);
        const double top = world(area.y, area.height, pass.pixels.height, left->end);
        return Rect{clip.x, bottom, clip.width, std::max(0.0, top - bottom)};
    }
    if (spans(rows, coveredRows)) {
        const std::optional<Run> left = cut(columns, coveredColumns);
        if (!left) return std::nullopt;
        const double from = world(area.x, area.width, pass.pixels.width, left->first);
        const double to = world(area.x, area.width, pass.pixels.width, left->end);
        return Rect{from, clip.y, std::max(0.0, to - from), clip.height};
    }
    return std::nullopt;
}

double Batch::shownPixels(const Pass& pass, const Vertex* vertices, const uint16_t* indices, size_t indexCount) {
    const double pixelsPerUnit = pass.pixels.width / pass.area.width * pass.pixels.height / pass.area.height;
    double shown = 0;
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        const Rect bounds = boundsOf(std::array{a, b, c}.data(), 3);
        const Rect inClip = bounds.intersection(pass.clip);
        if (bounds.isEmpty() || inClip.isEmpty()) continue;
        const double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        shown += area * inClip.width * inClip.height / (bounds.width * bounds.height) * pixelsPerUnit;
    }
    return shown;
}

void Batch::cover(const Rect& covered) {
    cover(Corners{covered.origin(), Vec2{covered.right(), covered.y}, Vec2{covered.right(), covered.top()},
                  Vec2{covered.x, covered.top()}});
    if (!holding_) return;
    // What is left of a batch that shows partly where the opaque box comes is cut off there by its scissor, which
    // leaves what GL paints of it elsewhere just as it was.
    const auto shrinks = [&](const Pass& pass) {
        return pass.target == pass_.target && !pass.writtenBit && clipOutside(pass, covered).has_value();
    };
    if (indexCount_ > 0 && shrinks(waitingPass_)) flush();
    bool erased = false;
    std::erase_if(held_.commands, [&](Command& command) {
        if (command.kind != Command::Kind::Draw || !shrinks(command.pass)) return false;
        command.pass.clip = *clipOutside(command.pass, covered);
        const double shown = command.pass.clip.isEmpty()
                                 ? 0
                                 : shownPixels(command.pass, held_.vertices.data() + command.firstVertex,
                                               held_.indices.data() + command.firstIndex, command.indexCount);
        stats_.pixelsDrawn -= command.pixels - shown;
        command.pixels = shown;
        if (!command.pass.clip.isEmpty()) return false;
        erased = true;
        return true;
    });
    if (erased && shade_ && shade_->held) shade_.reset();
}

void Batch::cover(const Corners& covered) {
    if (!holding_) return;
    // A triangle that shows only where the opaque box comes is left out, as one of no area that GL skips.
    const auto hides = [&](const Pass& pass) { return pass.target == pass_.target && !pass.writtenBit; };
    if (indexCount_ > 0 && hides(waitingPass_)) {
        const double hidden = hideTriangles(waitingPass_, covered, vertices_.get(), indices_.get(), indexCount_);
        stats_.pixelsDrawn -= hidden;
        pixels_ -= hidden;
    }
    // Clearings and masks stay: later masks count on the stencil bits that they leave.
    bool erased = false;
    std::erase_if(held_.commands, [&](Command& command) {
        if (command.kind != Command::Kind::Draw || !hides(command.pass)) return false;
        uint16_t* indices = held_.indices.data() + command.firstIndex;
        const double hidden = hideTriangles(command.pass, covered, held_.vertices.data() + command.firstVertex, indices,
                                            command.indexCount);
        stats_.pixelsDrawn -= hidden;
        command.pixels -= hidden;
        for (size_t i = 0; i < command.indexCount; i += 3) {
            if (indices[i] != indices[i + 1] || indices[i] != indices[i + 2]) return false;
        }
        stats_.pixelsDrawn -= command.pixels;
        erased = true;
        return true;
    });
    // A noted shade's place among the commands may have moved.
    if (erased && shade_ && shade_->held) shade_.reset();
}

void Batch::noteShade(Color color) {
    shade_.reset();
    if (holding_ && vertexCount_ >= 4)
        shade_ = ShadeNote{.vertex = vertexCount_ - 4, .color = color, .target = waitingPass_.target};
}

std::optional<Batch::Since> Batch::sinceShade(Color color) const {
    const std::optional<ShadeNote>& note = shade_;
    if (!note || note->color.withAlpha(255) != color.withAlpha(255) || note->target != pass_.target) return {};
    Rect drawn;
    bool any = false;
    const auto add = [&](const Pass& pass, const Vertex* vertices, size_t count) {
        if (pass.target != note->target || pass.writtenBit || count == 0) return;
        const Rect shown = boundsOf(vertices, count).intersection(pass.clip);
        if (shown.isEmpty()) return;
        drawn = any ? drawn.unionWith(shown) : shown;
        any = true;
    };
    const Vertex* shadeVertices = nullptr;
    if (note->held) {
        for (size_t i = note->command; i < held_.commands.size(); ++i) {
            const Command& command = held_.commands[i];
            if (command.kind != Command::Kind::Draw) continue;
            size_t first = command.firstVertex, count = command.vertexCount;
            if (i == note->command) {
                count -= note->vertex + 4 - first;
                first = note->vertex + 4;
                shadeVertices = &held_.vertices[note->vertex];
            }
            add(command.pass, held_.vertices.data() + first, count);
        }
        add(waitingPass_, vertices_.get(), vertexCount_);
    } else {
        shadeVertices = &vertices_[note->vertex];
        add(waitingPass_, vertices_.get() + note->vertex + 4, vertexCount_ - note->vertex - 4);
    }
    return Since{any ? drawn : Rect{}, shadeVertices->color.a};
}

void Batch::shrinkShade(const Rect& box) {
    if (!shade_) return;
    Vertex* vertices = shade_->held ? &held_.vertices[shade_->vertex] : &vertices_[shade_->vertex];
    const Rect before = boundsOf(vertices, 4).intersection(pass_.clip);
    const std::array<std::pair<double, double>, 4> corners{
        {{box.x, box.y}, {box.right(), box.y}, {box.right(), box.top()}, {box.x, box.top()}}};
    for (size_t i = 0; i < 4; ++i) {
        vertices[i].x = float(corners[i].first);
        vertices[i].y = float(corners[i].second);
    }
    const double pixelsPerUnit = pass_.pixels.width / pass_.area.width * pass_.pixels.height / pass_.area.height;
    const double spared = (before.width * before.height - box.width * box.height) * pixelsPerUnit;
    stats_.pixelsDrawn -= spared;
    (shade_->held ? held_.commands[shade_->command].pixels : pixels_) -= spared;
    shade_.reset();
}

void Batch::holdFrame() {
    shade_.reset();
    flush();
    held_.clear();
    holding_ = true;
}

bool Batch::showFrame(bool always) {
    flush();
    shade_.reset();
    holding_ = false;
    // Versions are taken now, after every picture of the frame has been painted.
    for (Command& command : held_.commands) {
        command.programVersion = command.program ? command.program->getVersion() : 0;
        for (int slot = 0; slot < command.textureCount; ++slot)
            command.textureVersions[slot] = command.textures[slot]->getVersion();
    }
    const bool same = held_.sameAs(shown_);
    if (same && !always) {
        std::swap(held_, shown_);
        held_.clear();
        for (uint16_t& age : shownAges_) age = uint16_t(std::min(age + 1, 0xffff));
        return false;
    }
    // A frame painted whole, whatever it holds, is still paired with the last one, so that what is still stays so.
    const bool renew = std::exchange(renewAll_, false);
    std::vector<PixelBox> painted = std::move(spareBoxes_);
    std::vector<Piece> pieces = std::move(sparePieces_);
    piecesOf(held_, pieces, painted);
    const bool comparable = !pieces.empty() && !shownPieces_.empty();
    // A frame that is mostly new pairs its beginning and its end only, and takes no more into the layer.
    freshDamage_.reset();
    const bool fresh = comparable && mostlyNew(pieces, !renew);
    const Pairing pairing = comparable ? pairSince(pieces, fresh) : Pairing{};
    if (!pieces.empty()) noteChanges(pieces, comparable ? &pairing : nullptr, fresh);
    // A piece paired with one of the last frame is as old as that one and a frame more, and stays in the layer if that
    // one lay in it; the pairs come in the same order on both sides.
    std::vector<uint16_t> ages(pieces.size(), 0);
    std::vector<char> carried(pieces.size(), 0), carriedOver(pieces.size(), 0);
    if (comparable) {
        for (size_t old = 0, now = 0;; ++old, ++now) {
            while (old < shownPieces_.size() && !pairing.oldPaired[old]) ++old;
            while (now < pieces.size() && !pairing.newPaired[now]) ++now;
            if (old == shownPieces_.size() || now == pieces.size()) break;
            ages[now] = uint16_t(std::min(shownAges_[old] + 1, 0xffff));
            carried[now] = layered(old);
            carriedOver[now] = overlaid(old);
        }
    }
    // Where the overlay held what this frame lacks, it is painted anew.
    std::vector<PixelBox> lostOver;
    for (size_t old = 0; overlay_ && old < shownPieces_.size(); ++old) {
        if (overlaid(old) && !(comparable && pairing.oldPaired[old])) lostOver.push_back(shownPieces_[old].box);
    }
    std::swap(held_, shown_);
    held_.clear();
    // The last frame's pieces are kept until the next one, which reuses them; its damage is found only where asked.
    std::swap(shownPieces_, pieces);
    sparePieces_ = std::move(pieces);
    std::optional<Damage> found;
    const auto damage = [&]() -> Damage& {
        if (!found) found.emplace(damageSince(sparePieces_, pairing, fresh));
        return *found;
    };
    shownAges_ = std::move(ages);
    spareBoxes_ = std::exchange(paintedBoxes_, std::move(painted));
    pieceStarts_.assign(shown_.commands.size() + 1, uint32_t(shownPieces_.size()));
    for (size_t i = shownPieces_.size(); i-- > 0;) pieceStarts_[shownPieces_[i].command] = uint32_t(i);
    for (size_t i = shown_.commands.size(); i-- > 0;) pieceStarts_[i] = std::min(pieceStarts_[i], pieceStarts_[i + 1]);
    settleLayer(std::move(carried), !fresh);
    settleOverlay(std::move(carriedOver), lostOver, comparable && !fresh, damage);
    reachStarts_.clear();
    stats_.fromLayer = layer_.has_value();
    stats_.fromOverlay = overlay_.has_value();
    stats_.renewed = 1;
    if (shown_.commands.empty()) return true;
    const Pass& base = shown_.commands.front().pass;
    const PixelBox whole{0, 0, int(base.pixels.width), int(base.pixels.height)};
    const TextureLayout layout = copyLayout(base, true);
    const bool fits = canvas_ && canvas_->getWidth() == whole.right && canvas_->getHeight() == whole.top &&
                      canvas_->getLayout() == layout;
    const bool holds = comparable && canvasHolds_ && fits && !renew;
    const auto paintCanvas = [&](bool partly) {
        if (!fits) canvas_ = make<Texture>(whole.right, whole.top, layout);
        if (partly) {
            paintOnCanvas(damage());
            stats_.renewed = double(damage().area()) / double(whole.area());
        } else {
            paintShown(canvas_.get());
        }
    };

    // Where a copy costs little more than a copy of memory, every frame that begins by clearing its whole target is
    // painted on the canvas, anew where it differs from the last, so that every frame's pixels are rasterised alike.
    if (glContext::canBlit() && beginsWithWholeClear(shown_)) {
        paintCanvas(holds && [&] {
            const Costs costs = costsOfPainting(damage());
            return costs.partly < costs.whole;
        }());
        return true;
    }
    // Elsewhere the canvas pays where a frame paints anew a small part only of what drawing it all would: the first
    // frame to do so paints it whole, and the next ones only where they differ from the last.
    constexpr double kLeastGain = 0.8;
    if (comparable && !renew) {
        const auto [partly, direct] = costsOfPainting(damage());
        if (holds ? partly < direct : partly < kLeastGain * direct) {
            paintCanvas(holds);
            return true;
        }
    }
    canvasHolds_ = false;
    paintShown(nullptr);
    return true;
}

bool Batch::beginsWithWholeClear(const Frame& frame) {
    if (frame.commands.empty()) return false;
    const Command& first = frame.commands.front();
    const Pass& base = first.pass;
    return first.kind == Command::Kind::Clear && base.clip == base.area && !base.requiredBits && !base.writtenBit;
}

double Batch::copyCost() {
    return glContext::canBlit() ? 0.07 : 0.6;
}

TextureLayout Batch::copyLayout(const Pass& base, bool stencil) {
    // A texture copied to the window keeps its pixels as the window does, so that copying them out is a copy of
    // memory; one copied to a texture, as that texture does.
    if (!base.target) {
        if (!glContext::canBlit()) return {.stencil = stencil};
        return {.windowByteOrder = glContext::hasWindowByteOrder(), .topRowFirst = true, .stencil = stencil};
    }
    TextureLayout layout = base.target->getLayout();
    layout.stencil = stencil;
    return layout;
}

void Batch::paintShown(Texture* canvas) {
    const Pass& base = shown_.commands.front().pass;
    Pass into = base;
    if (canvas) into.target = canvas;
    if (layer_) copyTexture(*layer_->texture, into);
    const auto alone = [&](size_t piece) { return drawnAlone(piece); };
    for (size_t i = 0; i < shown_.commands.size(); ++i) {
        Command command = shown_.commands[i];
        const bool mine = command.pass.target == base.target;
        if (canvas && mine) command.pass.target = canvas;
        // What goes into another target, and what neither the layer nor the overlay holds anything of, goes as it is.
        const bool whole =
            !mine || std::all_of(shownPieces_.begin() + pieceStarts_[i], shownPieces_.begin() + pieceStarts_[i + 1],
                                 [&](const Piece& piece) { return drawnAlone(size_t(&piece - shownPieces_.data())); });
        if (whole) {
            submit(command, shown_.vertices.data() + command.firstVertex, shown_.indices.data() + command.firstIndex);
        } else {
            submitPieces(i, command.pass, alone);
        }
    }
    if (overlay_) {
        std::vector<PixelBox> everywhere;
        overlayWithin({0, 0, int(base.pixels.width), int(base.pixels.height)}, everywhere);
        blendOverlay(into, everywhere);
    }
    if (!canvas) return;
    copyTexture(*canvas, base);
    canvasHolds_ = true;
}

void Batch::submitPieces(size_t index, const Pass& pass, FunctionRef<bool(size_t piece)> take) {
    Command command = shown_.commands[index];
    command.pass = pass;
    double pixels = 0;
    std::vector<uint16_t>& indices = pickedIndices_;
    indices.clear();
    const uint16_t* commandIndices = shown_.indices.data() + command.firstIndex;
    for (size_t p = pieceStarts_[index]; p < pieceStarts_[index + 1]; ++p) {
        const Piece& piece = shownPieces_[p];
        if (!take(p)) continue;
        pixels += piece.pixels;
        if (command.kind == Command::Kind::Draw)
            indices.insert(indices.end(), commandIndices + piece.firstIndex, commandIndices + piece.firstIndex + 3);
    }
    if (command.kind != Command::Kind::Draw) {
        if (pixels > 0) submit(command, nullptr, nullptr);
        return;
    }
    if (indices.empty()) return;
    command.indexCount = indices.size();
    command.pixels = pixels;
    submit(command, shown_.vertices.data() + command.firstVertex, indices.data());
}

namespace {

/// FNV-1a over words of four bytes, and the bytes left over, of any number of plain values.
class Hasher {
public:
    template <class T>
    Hasher& add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        size_t i = 0;
        for (; i + 4 <= sizeof(T); i += 4) {
            uint32_t word;
            std::memcpy(&word, bytes + i, 4);
            hash_ = (hash_ ^ word) * 1099511628211u;
        }
        for (; i < sizeof(T); ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211u;
        return *this;
    }
    uint64_t get() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037u;
};

/// The vertex without the slot of its texture, which tells nothing of its pixels: the texture itself does.
Batch::Vertex withoutSlot(Batch::Vertex vertex) {
    vertex.style.slotAndFlags &= uint8_t(~(ProgramCache::kGray - 1));
    return vertex;
}

PixelBox pixelsOf(const Pass& pass, const Rect& world) {
    const double scaleX = pass.pixels.width / pass.area.width, scaleY = pass.pixels.height / pass.area.height;
    // A pixel is painted when its centre lies within; one more to every side spares rounding.
    // Rounded here rather than by the library, which a frame would call four times a triangle.
    const auto down = [](double at) {
        const int whole = int(at);
        return whole > at ? whole - 1 : whole;
    };
    const auto up = [](double at) {
        const int whole = int(at);
        return whole < at ? whole + 1 : whole;
    };
    const PixelBox box{down((world.x - pass.area.x) * scaleX) - 1, down((world.y - pass.area.y) * scaleY) - 1,
                       up((world.right() - pass.area.x) * scaleX) + 1, up((world.top() - pass.area.y) * scaleY) + 1};
    return box.intersection({0, 0, int(pass.pixels.width), int(pass.pixels.height)});
}

/// The pixels whose centres lie within a triangle's bounds, those on an edge, give or take what rounding may move it
/// by, included: pieces that meet along an edge do not share them.
PixelBox paintedWithin(const Pass& pass, const Rect& bounds, double scaleX, double scaleY) {
    constexpr double kSlack = 1.0 / 64;
    const auto first = [](double at) {
        const double from = at - 0.5 - kSlack;
        const int whole = int(from);
        return whole < from ? whole + 1 : whole;
    };
    const auto end = [](double at) {
        const double to = at - 0.5 + kSlack;
        const int whole = int(to);
        return (whole > to ? whole - 1 : whole) + 1;
    };
    return {first((bounds.x - pass.area.x) * scaleX), first((bounds.y - pass.area.y) * scaleY),
            end((bounds.right() - pass.area.x) * scaleX), end((bounds.top() - pass.area.y) * scaleY)};
}

Rect worldOf(const Pass& pass, const PixelBox& box) {
    const double scaleX = pass.area.width / pass.pixels.width, scaleY = pass.area.height / pass.pixels.height;
    return {pass.area.x + box.left * scaleX, pass.area.y + box.bottom * scaleY, (box.right - box.left) * scaleX,
            (box.top - box.bottom) * scaleY};
}

}  // namespace

void Batch::piecesOf(const Frame& frame, std::vector<Piece>& pieces, std::vector<PixelBox>& painted) {
    pieces.clear();
    painted.clear();
    if (!beginsWithWholeClear(frame)) return;
    const Pass& base = frame.commands.front().pass;
    const double pixelsPerUnit = base.pixels.width / base.area.width * base.pixels.height / base.area.height;
    pieces.reserve(frame.commands.size() + frame.indices.size() / 3);
    painted.reserve(pieces.capacity());
    for (size_t i = 0; i < frame.commands.size(); ++i) {
        const Command& command = frame.commands[i];
        if (command.pass.target != base.target) continue;
        const Pass& pass = command.pass;
        Hasher header;
        header.add(command.kind).add(pass.pixels).add(pass.area).add(pass.clip).add(pass.requiredBits);
        header.add(pass.writtenBit).add(pass.clearsBit).add(pass.alphaThreshold.value_or(-1.f));
        if (command.kind != Command::Kind::Draw) {
            header.add(command.clearColor).add(command.stencilBit).add(command.stencilSet);
            const PixelBox box = pixelsOf(pass, pass.clip);
            pieces.push_back({header.get(), uint32_t(i), 0, box, float(box.area())});
            painted.push_back(box);
            continue;
        }
        header.add(command.blend).add(command.program).add(command.programVersion);
        if (command.program) {
            const TextureRegion& region = command.region;
            header.add(region.texture).add(region.left).add(region.bottom).add(region.width).add(region.height);
        }
        const Vertex* vertices = frame.vertices.data() + command.firstVertex;
        const uint16_t* indices = frame.indices.data() + command.firstIndex;
        const double scaleX = pass.pixels.width / pass.area.width, scaleY = pass.pixels.height / pass.area.height;
        for (size_t first = 0; first + 2 < command.indexCount; first += 3) {
            const uint16_t* triangle = indices + first;
            // One that has been left out shows nothing.
            if (triangle[0] == triangle[1] && triangle[1] == triangle[2]) continue;
            const int slot = vertices[triangle[0]].style.slotAndFlags % kMaxTextures;
            Hasher key = header;
            key.add(command.textures[slot]).add(command.textureVersions[slot]);
            for (int corner = 0; corner < 3; ++corner) key.add(withoutSlot(vertices[triangle[corner]]));
            const Vertex& a = vertices[triangle[0]];
            const Vertex& b = vertices[triangle[1]];
            const Vertex& c = vertices[triangle[2]];
            const Rect bounds = boundsOf(std::array{a, b, c}.data(), 3);
            const Rect shown = bounds.intersection(pass.clip);
            if (shown.isEmpty()) continue;
            const double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            const double share = shown.width * shown.height / (bounds.width * bounds.height);
            const PixelBox box = pixelsOf(pass, shown);
            pieces.push_back({key.get(), uint32_t(i), uint32_t(first), box, float(area * share * pixelsPerUnit)});
            painted.push_back(paintedWithin(pass, bounds, scaleX, scaleY).intersection(box));
        }
    }
}

bool Batch::sameCommands(const Command& mine, const Command& theirs) {
    if (mine.kind != theirs.kind || mine.pass != theirs.pass) return false;
    if (mine.kind != Command::Kind::Draw) {
        return mine.clearColor == theirs.clearColor && mine.stencilBit == theirs.stencilBit &&
               mine.stencilSet == theirs.stencilSet;
    }
    return mine.blend == theirs.blend && mine.program == theirs.program &&
           mine.programVersion == theirs.programVersion && (!mine.program || mine.region == theirs.region);
}

bool Batch::samePiece(const Frame& frame, const Piece& piece, const Frame& other, const Piece& otherPiece,
                      CommandPair& last) {
    if (piece.key != otherPiece.key || piece.box != otherPiece.box) return false;
    const Command& mine = frame.commands[piece.command];
    const Command& theirs = other.commands[otherPiece.command];
    // The pieces of two commands are mostly compared one after another.
    if (last.mine != piece.command || last.theirs != otherPiece.command)
        last = {piece.command, otherPiece.command, sameCommands(mine, theirs)};
    if (!last.same) return false;
    if (mine.kind != Command::Kind::Draw) return true;
    const uint16_t* indices = frame.indices.data() + mine.firstIndex + piece.firstIndex;
    const uint16_t* otherIndices = other.indices.data() + theirs.firstIndex + otherPiece.firstIndex;
    const Vertex* vertices = frame.vertices.data() + mine.firstVertex;
    const Vertex* otherVertices = other.vertices.data() + theirs.firstVertex;
    const int slot = vertices[indices[0]].style.slotAndFlags % kMaxTextures;
    const int otherSlot = otherVertices[otherIndices[0]].style.slotAndFlags % kMaxTextures;
    if (mine.textures[slot] != theirs.textures[otherSlot] ||
        mine.textureVersions[slot] != theirs.textureVersions[otherSlot])
        return false;
    for (int corner = 0; corner < 3; ++corner) {
        const Vertex vertex = withoutSlot(vertices[indices[corner]]);
        const Vertex otherVertex = withoutSlot(otherVertices[otherIndices[corner]]);
        if (std::memcmp(&vertex, &otherVertex, sizeof(Vertex)) != 0) return false;
    }
    return true;
}

bool Batch::mostlyNew(const std::vector<Piece>& pieces, bool noting) {
    // Beyond this share of the target, the pieces of keys that the last frame lacks leave nothing worth pairing. The
    // world map at rest, whose drifting mist, motes, fires and march road mark some 0.65 of it, runs a seventh fewer
    // instructions a frame when it pairs them and paints within its boxes, since the overlay then blends what lies
    // above them.
    constexpr double kMostRenewed = 0.8;
    const Pass& base = held_.commands.front().pass;
    const int width = int(base.pixels.width), height = int(base.pixels.height);
    // The last frame's keys, in a table open to probing whose slots are found by the key's own bits, as keys are
    // hashes already; a key of 0 marks a free slot, and is noted apart.
    size_t slots = 16;
    while (slots < 2 * shownPieces_.size()) slots *= 2;
    std::vector<uint64_t>& before = keySlots_;
    before.assign(slots, 0);
    bool zeroBefore = false;
    const auto slotOf = [&](uint64_t key) {
        size_t at = size_t((key ^ (key >> 29)) * 0x9e3779b97f4a7c15u >> 20) & (slots - 1);
        while (before[at] != 0 && before[at] != key) at = (at + 1) & (slots - 1);
        return at;
    };
    for (const Piece& piece : shownPieces_) {
        if (piece.key == 0) {
            zeroBefore = true;
        } else {
            before[slotOf(piece.key)] = piece.key;
        }
    }
    // What they mark is where the frame changed, whatever else pairs with nothing.
    Damage& fresh = freshDamage_.emplace(width, height);
    std::vector<char>& isFresh = freshPieces_;
    isFresh.assign(noting ? pieces.size() : 0, 0);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const uint64_t key = pieces[i].key;
        if (key == 0 ? zeroBefore : before[slotOf(key)] != 0) continue;
        if (noting) isFresh[i] = 1;
        fresh.add(pieces[i].box);
    }
    return double(fresh.markedArea()) > kMostRenewed * width * height;
}

Pairing Batch::pairSince(const std::vector<Piece>& pieces, bool endsOnly) const {
    CommandPair last;
    const auto same = [&](size_t old, size_t now) {
        return shownPieces_[old].key == pieces[now].key &&
               samePiece(shown_, shownPieces_[old], held_, pieces[now], last);
    };
    if (endsOnly) {
        Pairing pairing{std::vector<char>(shownPieces_.size(), 0), std::vector<char>(pieces.size(), 0)};
        const size_t most = std::min(shownPieces_.size(), pieces.size());
        size_t first = 0;
        for (; first < most && same(first, first); ++first) pairing.oldPaired[first] = pairing.newPaired[first] = 1;
        for (size_t last = 1; first + last <= most && same(shownPieces_.size() - last, pieces.size() - last); ++last)
            pairing.oldPaired[shownPieces_.size() - last] = pairing.newPaired[pieces.size() - last] = 1;
        return pairing;
    }
    // Beyond so many edits the pairing goes around the pieces that each frame holds once.
    constexpr size_t kMostEdits = 64;
    std::vector<uint64_t> oldKeys(shownPieces_.size()), newKeys(pieces.size());
    std::ranges::transform(shownPieces_, oldKeys.begin(), &Piece::key);
    std::ranges::transform(pieces, newKeys.begin(), &Piece::key);
    return pairInOrder(
        oldKeys, newKeys,
        [&](size_t old, size_t now) { return samePiece(shown_, shownPieces_[old], held_, pieces[now], last); },
        kMostEdits);
}

Damage Batch::damageSince(const std::vector<Piece>& before, const Pairing& pairing, bool whole) const {
    // A pixel that no piece paints differently in the two frames is painted by the same pieces in the same order in
    // both, and so is the same: only those of the pieces that pair with none need painting anew, old and new.
    const Pass& base = shown_.commands.front().pass;
    // The pieces of keys that the last frame lacks, which pair with none, have been marked already.
    const bool marked = !whole && freshDamage_ && !shownPieces_.empty() && freshPieces_.size() == shownPieces_.size();
    Damage damage = marked ? *freshDamage_ : Damage(int(base.pixels.width), int(base.pixels.height));
    // A box costs a software rasterizer a draw call for each run of triangles of one texture in it, each about as much
    // as painting two thousand of the pixels that merging boxes adds, which mostly come from the layer: of the costs
    // tried, this one runs the fewest instructions on the main screen, the hub and the world map alike, and one of
    // 10,000 pixels many more on the world map.
    constexpr int64_t kBoxCost = 4000;
    damage.setBoxCost(kBoxCost);
    if (whole) {
        damage.add({0, 0, int(base.pixels.width), int(base.pixels.height)});
        return damage;
    }
    for (size_t i = 0; i < before.size(); ++i) {
        if (!pairing.oldPaired[i]) damage.add(before[i].box);
    }
    for (size_t i = 0; i < shownPieces_.size(); ++i) {
        if (!pairing.newPaired[i] && !(marked && freshPieces_[i])) damage.add(shownPieces_[i].box);
    }
    return damage;
}

PixelBox Batch::cellsOf(const PixelBox& box) const {
    return PixelBox{box.left / kCell, box.bottom / kCell, (box.right + kCell - 1) / kCell,
                    (box.top + kCell - 1) / kCell}
        .intersection({0, 0, cellColumns_, cellRows_});
}

void Batch::noteChanges(const std::vector<Piece>& pieces, const Pairing* pairing, bool everywhere) {
    const Pass& base = held_.commands.front().pass;
    const int columns = (int(base.pixels.width) + kCell - 1) / kCell,
              rows = (int(base.pixels.height) + kCell - 1) / kCell;
    // The last frame's pieces whose cells already hold their places in the span under way.
    std::vector<char> noted = std::exchange(notedInSpan_, {});
    if (noted.size() != shownPieces_.size()) noted.assign(shownPieces_.size(), 0);
    if (columns != cellColumns_ || rows != cellRows_) {
        cellColumns_ = columns;
        cellRows_ = rows;
        changedNow_.assign(size_t(columns) * size_t(rows), kNoChange);
        changedBefore_.assign(size_t(columns) * size_t(rows), kNoChange);
        std::ranges::fill(noted, 0);
    }
    ++frameNumber_;
    if (span() != spanUnderWay_) {
        // What changed in the span that ended is kept as the last one's, and what changed before it forgotten.
        std::swap(changedNow_, changedBefore_);
        std::ranges::fill(changedNow_, kNoChange);
        spanUnderWay_ = span();
        std::ranges::fill(noted, 0);
    }
    if (!pairing) return;
    std::vector<char>& notedNow = notedInSpan_;
    notedNow.assign(pieces.size(), 0);
    // Each cell keeps the place in the frame of the lowest piece that changed there of late.
    const auto mark = [&](const PixelBox& box, size_t place) {
        const PixelBox area = cellsOf(box);
        const auto at = uint32_t(place);
        for (int row = area.bottom; row < area.top; ++row) {
            uint32_t* line = &changedNow_[size_t(row) * size_t(columns)];
            for (int column = area.left; column < area.right; ++column) line[column] = std::min(line[column], at);
        }
    };
    if (everywhere) {
        const auto first = size_t(std::ranges::find(pairing->newPaired, 0) - pairing->newPaired.begin());
        std::fill(notedNow.begin() + std::ptrdiff_t(first), notedNow.end(), 1);
        return mark({0, 0, int(base.pixels.width), int(base.pixels.height)}, first);
    }
    // Within each frame places rise, so a piece within the box of the last one marked, as the second triangle of a
    // quad is, lowers no cell's place; nor does one of the last frame that was marked as it came, in this span, at
    // the same place, as what moves was.
    PixelBox last;
    for (size_t i = 0; i < shownPieces_.size(); ++i) {
        const PixelBox& box = shownPieces_[i].box;
        if (pairing->oldPaired[i] || noted[i] || box.intersection(last) == box) continue;
        mark(box, i);
        last = box;
    }
    last = {};
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pairing->newPaired[i]) continue;
        notedNow[i] = 1;
        const PixelBox& box = pieces[i].box;
        if (box.intersection(last) == box) continue;
        mark(box, i);
        last = box;
    }
}

bool Batch::mayLieInLayer(size_t piece) const {
    // The layer begins with the clearing of the whole target, and holds no mask nor anything drawn through one.
    const Command& command = shown_.commands[shownPieces_[piece].command];
    if (piece == 0) return command.kind == Command::Kind::Clear;
    return command.kind == Command::Kind::Draw && !command.pass.requiredBits && !command.pass.writtenBit;
}

namespace {

/// The pixels of a target painted so far, as a mask of 4 by 4 for each cell of 4 pixels, to tell whether a box may
/// paint one of them.
class PaintedCells {
public:
    static constexpr int kCell = 4;

    /// `masks` is kept from one to the next, which leave it clear.
    PaintedCells(int columns, int rows, std::vector<uint16_t>& masks) : columns_(columns), rows_(rows), masks_(masks) {
        if (masks_.size() != size_t(columns) * size_t(rows)) masks_.assign(size_t(columns) * size_t(rows), 0);
    }
    PaintedCells(const PaintedCells&) = delete;
    PaintedCells& operator=(const PaintedCells&) = delete;
    ~PaintedCells() {
        if (reach_.isEmpty()) return;
        const PixelBox cells = PixelBox{reach_.left / kCell, reach_.bottom / kCell, (reach_.right + kCell - 1) / kCell,
                                        (reach_.top + kCell - 1) / kCell}
                                   .intersection({0, 0, columns_, rows_});
        for (int row = cells.bottom; row < cells.top; ++row) {
            uint16_t* line = &masks_[size_t(row) * size_t(columns_)];
            std::fill(line + cells.left, line + cells.right, uint16_t(0));
        }
    }

    /// The box around every pixel marked.
    const PixelBox& reach() const { return reach_; }

    bool touches(const PixelBox& box) const {
        if (box.intersection(reach_).isEmpty()) return false;
        const Cover cover = coverOf(box);
        const PixelBox& cells = cover.cells;
        for (int row = cells.bottom; row < cells.top; ++row) {
            const uint16_t* line = &masks_[size_t(row) * size_t(columns_)];
            const uint16_t mask = cover.rowMask(row);
            if ((line[cells.left] & mask & cover.firstColumn) || (line[cells.right - 1] & mask & cover.lastColumn))
                return true;
            if (std::any_of(line + cells.left + 1, line + cells.right - 1, [&](uint16_t cell) { return cell & mask; }))
                return true;
        }
        return false;
    }

    void mark(const PixelBox& box) {
        reach_ = reach_.unionWith(box);
        const Cover cover = coverOf(box);
        const PixelBox& cells = cover.cells;
        for (int row = cells.bottom; row < cells.top; ++row) {
            uint16_t* line = &masks_[size_t(row) * size_t(columns_)];
            const uint16_t mask = cover.rowMask(row);
            for (int column = cells.left + 1; column < cells.right - 1; ++column) line[column] |= mask;
            line[cells.left] |= mask & cover.firstColumn;
            line[cells.right - 1] |= mask & cover.lastColumn;
        }
    }

private:
    /// Of the cells that a box reaches into, only those of its first and last column and row may be covered in part.
    struct Cover {
        PixelBox cells;
        uint16_t firstColumn, lastColumn, firstRow, lastRow;

        /// Of each cell in that row, the lines that the box covers; bit 4 × line + column of a cell's mask counts from
        /// its bottom left.
        uint16_t rowMask(int row) const {
            return uint16_t((row == cells.bottom ? firstRow : 0xffff) & (row == cells.top - 1 ? lastRow : 0xffff));
        }
    };

    Cover coverOf(const PixelBox& box) const {
        // The columns from..to of each line of a cell, and the lines from..to of it.
        const auto columns = [](int from, int to) {
            return uint16_t((((1u << std::min(to, kCell)) - 1) & ~((1u << std::max(from, 0)) - 1)) * 0x1111u);
        };
        const auto lines = [](int from, int to) {
            return uint16_t(((1u << (kCell * std::min(to, kCell))) - 1) & ~((1u << (kCell * std::max(from, 0))) - 1));
        };
        const PixelBox cells = PixelBox{box.left / kCell, box.bottom / kCell, (box.right + kCell - 1) / kCell,
                                        (box.top + kCell - 1) / kCell}
                                   .intersection({0, 0, columns_, rows_});
        const int left = cells.left * kCell, last = (cells.right - 1) * kCell;
        const int bottom = cells.bottom * kCell, top = (cells.top - 1) * kCell;
        return Cover{cells, columns(box.left - left, box.right - left), columns(box.left - last, box.right - last),
                     lines(box.bottom - bottom, box.top - bottom), lines(box.bottom - top, box.top - top)};
    }

    int columns_, rows_;
    std::vector<uint16_t>& masks_;
    PixelBox reach_;
};

}  // namespace

bool Batch::keepStill(std::vector<char>& chosen, bool steady) const {
    // The pixels that the pieces left out have painted so far: a chosen piece that may paint one of them would be
    // drawn before what lies under it, and is left out in turn.
    static_assert(kCell == PaintedCells::kCell);
    PaintedCells painted(cellColumns_, cellRows_, paintedMasks_);
    // What lies over something that lately changed would soon have to leave the layer again.
    const auto unsettled = [&](const PixelBox& box, size_t place) {
        return steady && !painted.reach().isEmpty() && changedUnder(box, place);
    };
    bool all = true;
    // What lies within the box of the last piece whose pixels were marked adds none.
    PixelBox lastMarked;
    // Past the last piece chosen there is nothing left to judge.
    const size_t end = size_t(std::find(chosen.rbegin(), chosen.rend(), 1).base() - chosen.begin());
    for (size_t i = 0; i < end; ++i) {
        const Piece& piece = shownPieces_[i];
        const Command& command = shown_.commands[piece.command];
        const PixelBox box = paintedBox(i);
        if (chosen[i] && mayLieInLayer(i) && !painted.touches(box) && !unsettled(piece.box, i)) continue;
        all &= !chosen[i];
        chosen[i] = 0;
        // A mask paints no colour, and a clearing of stencil bits none either.
        if (command.kind == Command::Kind::Stencil || command.pass.writtenBit) continue;
        if (box.isEmpty() || box.intersection(lastMarked) == box) continue;
        lastMarked = box;
        painted.mark(box);
    }
    return all;
}

bool Batch::changedUnder(const PixelBox& box, size_t place) const {
    const PixelBox area = cellsOf(box);
    for (int row = area.bottom; row < area.top; ++row) {
        const size_t line = size_t(row) * size_t(cellColumns_);
        for (int column = area.left; column < area.right; ++column) {
            if (lowestChange(line + size_t(column)) < place) return true;
        }
    }
    return false;
}

double Batch::mostStill(const std::vector<char>& chosen) const {
    // Those that `keepStill` may leave: up to the first piece that it marks as painted, every one chosen that may lie
    // in a layer, and past it those under which nothing changed lately.
    double pixels = 0;
    bool marked = false;
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (!chosen[i] || !mayLieInLayer(i)) {
            const Command& command = shown_.commands[shownPieces_[i].command];
            marked |= command.kind != Command::Kind::Stencil && !command.pass.writtenBit && !paintedBox(i).isEmpty();
            continue;
        }
        if (i > 0 && (!marked || !changedUnder(shownPieces_[i].box, i))) pixels += shownPieces_[i].pixels;
    }
    return pixels;
}

bool Batch::mayLieInOverlay(size_t piece) const {
    // Blended in its order over a clear texture and that over the rest, a piece gives what it gives drawn over the
    // rest itself only where it blends as a translucent picture does, within rounding.
    const Command& command = shown_.commands[shownPieces_[piece].command];
    return piece > 0 && !layered(piece) && command.kind == Command::Kind::Draw && command.blend == BlendMode::Normal &&
           !command.pass.requiredBits && !command.pass.writtenBit;
}

bool Batch::addsLight(size_t piece) const {
    const Piece& triangle = shownPieces_[piece];
    const Command& command = shown_.commands[triangle.command];
    if (command.kind != Command::Kind::Draw) return false;
    const uint16_t corner = shown_.indices[command.firstIndex + triangle.firstIndex];
    return shown_.vertices[command.firstVertex + corner].style.slotAndFlags & ProgramCache::kAdditive;
}

bool Batch::keepOnTop(std::vector<char>& chosen) const {
    // The pixels that the pieces left out paint from the last piece down: a chosen piece under one of them would be
    // blended over what lies above it, and is left out in turn.
    PaintedCells painted(cellColumns_, cellRows_, paintedMasks_);
    bool all = true;
    PixelBox lastMarked, lastUntouched = kNoBox;
    const size_t first = size_t(std::ranges::find(chosen, 1) - chosen.begin());
    // Under the lowest piece that may lie in it, what the pieces left out paint leaves none of those chosen there.
    size_t lowest = first;
    while (lowest < chosen.size() && !(chosen[lowest] && mayLieInOverlay(lowest))) ++lowest;
    for (size_t i = first; i < lowest; ++i) {
        all &= !chosen[i];
        chosen[i] = 0;
    }
    // Added light saturates where it meets a bright pixel, and what covers it then covers the saturated pixel: in the
    // overlay the light and the pixel under it would be covered apart, and their sum come out brighter. So light lies
    // in the overlay only where nothing chosen that covers lies over it; light over light, or over nothing chosen,
    // saturates alike there. The pixels that the chosen pieces that cover may paint are marked down to the lowest
    // light chosen.
    PaintedCells covering(cellColumns_, cellRows_, coveringMasks_);
    size_t lowestLight = chosen.size();
    for (size_t i = lowest; i < chosen.size(); ++i) {
        if (chosen[i] && addsLight(i)) {
            lowestLight = i;
            break;
        }
    }
    PixelBox lastCovering = kNoBox;
    for (size_t i = chosen.size(); i-- > lowest;) {
        // Nothing that is not in the layer lies under what is, so a piece of the layer lies over no piece chosen.
        if (layered(i)) {
            all &= !chosen[i];
            chosen[i] = 0;
            continue;
        }
        const Command& command = shown_.commands[shownPieces_[i].command];
        const PixelBox box = paintedBox(i);
        const bool light = i >= lowestLight && chosen[i] && addsLight(i);
        // The two triangles of a quad paint within one box, which nothing marked between them.
        if (chosen[i] && mayLieInOverlay(i) && (box == lastUntouched || !painted.touches(box)) &&
            !(light && covering.touches(box))) {
            lastUntouched = box;
            if (i > lowestLight && !light && box != lastCovering && !box.isEmpty()) {
                lastCovering = box;
                covering.mark(box);
            }
            continue;
        }
        all &= !chosen[i];
        chosen[i] = 0;
        if (command.kind == Command::Kind::Stencil || command.pass.writtenBit) continue;
        if (box.isEmpty() || box.intersection(lastMarked) == box) continue;
        lastMarked = box;
        lastUntouched = kNoBox;
        painted.mark(box);
    }
    return all;
}

void Batch::settleLayer(std::vector<char> carried, bool takesMore) {
    // Copying the layer costs about 0.6 of what drawing as many pixels of pictures does where it is drawn, and under a
    // tenth where it is copied between framebuffers. A layer is taken when what it holds covers more than 0.6 of the
    // target: on the screens measured every frame at rest already comes from one, and a lower share takes nothing
    // more. Painting it anew costs about one frame, which a layer that holds a twentieth of the target more wins back
    // within a few seconds.
    constexpr double kLeastShare = 0.6;
    constexpr double kLeastGain = 0.05;
    if (shownPieces_.empty()) {
        if (layer_) spareLayer_ = layer_->texture;
        layer_.reset();
        return;
    }
    const Pass& base = shown_.commands.front().pass;
    const double target = base.pixels.width * base.pixels.height;
    // The layer still holds what this frame draws first where it lies, when each of its pieces is still here.
    const size_t count = size_t(std::ranges::count(carried, 1));
    const bool kept = layer_ && count == layer_->count && keepStill(carried, false);
    if (layer_ && !kept) {
        spareLayer_ = layer_->texture;
        layer_.reset();
    }
    if (kept) layer_->holds = carried;
    std::vector<char> still(shownPieces_.size());
    const double least = layer_ ? layer_->pixels + kLeastGain * target : kLeastShare * target;
    if (takesMore) {
        for (size_t i = 0; i < still.size(); ++i) still[i] = shownAges_[i] >= kStillAge;
        // Most often, what is still beside the layer lies over what moves, and would not pay.
        if (mostStill(still) < std::max(least, kLeastShare * target)) return;
        keepStill(still, true);
    } else {
        // The frame's still beginning, under which nothing else lies.
        for (size_t i = 0; i < still.size() && shownAges_[i] >= kStillAge && mayLieInLayer(i); ++i) still[i] = 1;
    }
    if (!still[0]) return;
    double pixels = 0;
    size_t stillCount = 0;
    for (size_t i = 1; i < still.size(); ++i) {
        if (!still[i]) continue;
        pixels += shownPieces_[i].pixels;
        ++stillCount;
    }
    if (pixels < kLeastShare * target || pixels < least) return;
    paintLayer(std::move(still), stillCount + 1, pixels);
}

void Batch::paintLayer(std::vector<char> holds, size_t count, double pixels) {
    const Pass& base = shown_.commands.front().pass;
    const int width = int(base.pixels.width), height = int(base.pixels.height);
    // What the layer holds is never masked.
    const TextureLayout layout = copyLayout(base, false);
    Ref<Texture> texture = layer_ ? layer_->texture : std::exchange(spareLayer_, nullptr);
    if (!texture || texture->getWidth() != width || texture->getHeight() != height || texture->getLayout() != layout)
        texture = make<Texture>(width, height, layout);
    layer_ = Layer{texture, std::move(holds), count, pixels};
    const auto held = [&](size_t piece) { return layer_->holds[piece]; };
    for (size_t i = 0; i < shown_.commands.size(); ++i) {
        if (pieceStarts_[i] == pieceStarts_[i + 1]) continue;
        Pass pass = shown_.commands[i].pass;
        pass.target = texture.get();
        submitPieces(i, pass, held);
    }
}

void Batch::settleOverlay(std::vector<char> carried, const std::vector<PixelBox>& lost, bool takesNew,
                          FunctionRef<Damage&()> frameDamage) {
    // A new overlay pays where it spares in this frame's boxes more than a fiftieth of the target beside the cost of
    // its blending there, and a tenth of what painting it costs, which it wins back within ten frames.
    constexpr double kLeastGain = 0.02;
    constexpr double kPaidWithin = 10;
    // Where what it holds changes over more of the target than this, it is painted anew whole if it still pays.
    constexpr double kMostMended = 0.3;
    const auto forget = [&] {
        if (overlay_) spareOverlay_ = overlay_->texture;
        overlay_.reset();
    };
    if (shownPieces_.empty()) return forget();
    if (!overlay_ && !takesNew) return;
    const Pass& base = shown_.commands.front().pass;
    const int width = int(base.pixels.width), height = int(base.pixels.height);
    const double target = double(width) * height;
    std::vector<char> still(shownPieces_.size());
    for (size_t i = 0; i < still.size(); ++i) still[i] = shownAges_[i] >= kStillAge;
    keepOnTop(still);
    const auto count = size_t(std::ranges::count(still, 1));
    if (overlay_ && (overlay_->texture->getWidth() != width || overlay_->texture->getHeight() != height)) forget();
    if (overlay_) {
        // Where a piece has gone from it, left it or joined it, it is painted anew.
        Damage changed(width, height);
        for (const PixelBox& box : lost) changed.add(box);
        for (size_t i = 0; i < still.size(); ++i) {
            if (still[i] != carried[i]) changed.add(shownPieces_[i].box);
        }
        const int64_t area = changed.markedArea();
        if (count > 0 && double(area) < kMostMended * target) {
            overlay_->holds = std::move(still);
            overlay_->count = count;
            if (area == 0) return;
            markOverlayTiles();
            paintOverlay(&changed);
            return;
        }
        forget();
    }
    if (!takesNew || count == 0) return;
    Damage* damage = &frameDamage();
    const std::vector<PixelBox>& boxes = damage->boxes();
    std::vector<uint16_t> reached;
    double spared = 0, painting = 0;
    for (size_t i = 0; i < still.size(); ++i) {
        if (!still[i]) continue;
        const Piece& piece = shownPieces_[i];
        painting += piece.pixels;
        damage->boxesReached(piece.box, reached);
        const double pieceArea = double(piece.box.area());
        for (const uint16_t box : reached) {
            const PixelBox shared = piece.box.intersection(boxes[box]);
            spared += piece.pixels * double(shared.area()) / pieceArea;
        }
    }
    const TextureLayout layout = copyLayout(base, false);
    Ref<Texture> texture = std::exchange(spareOverlay_, nullptr);
    if (!texture || texture->getWidth() != width || texture->getHeight() != height || texture->getLayout() != layout)
        texture = make<Texture>(width, height, layout);
    overlay_ = Overlay{texture, std::move(still), count};
    markOverlayTiles();
    std::vector<PixelBox> within;
    for (const PixelBox& box : boxes) overlayWithin(box, within);
    double blending = 0;
    for (const PixelBox& box : within) blending += kOverlayCost * double(box.area());
    if (spared - blending < std::max(kLeastGain * target, painting / kPaidWithin)) return forget();
    paintOverlay(nullptr);
}

void Batch::paintOverlay(Damage* within) {
    const Pass& base = shown_.commands.front().pass;
    Texture* texture = overlay_->texture.get();
    const std::vector<char>& holds = overlay_->holds;
    Pass into = base;
    into.target = texture;
    if (!within) {
        submit({.kind = Command::Kind::Clear, .pass = into, .clearColor = Color{0, 0, 0, 0}}, nullptr, nullptr);
        for (size_t i = 0; i < shown_.commands.size(); ++i) {
            if (std::none_of(holds.data() + pieceStarts_[i], holds.data() + pieceStarts_[i + 1],
                             [](char piece) { return piece; }))
                continue;
            Pass pass = shown_.commands[i].pass;
            pass.target = texture;
            submitPieces(i, pass, [&](size_t piece) { return holds[piece]; });
        }
        return;
    }
    // Each box is cleared, and each command's pieces that reach into it drawn there under its scissor, the command's
    // boxes in one call.
    const std::vector<PixelBox>& boxes = within->boxes();
    std::vector<Rect> clips;
    for (const PixelBox& box : boxes) {
        clips.push_back(worldOf(base, box));
        Pass pass = into;
        pass.clip = clips.back();
        submit({.kind = Command::Kind::Clear, .pass = pass, .clearColor = Color{0, 0, 0, 0}}, nullptr, nullptr);
    }
    std::vector<std::vector<uint16_t>> inBox(boxes.size());
    std::vector<double> pixelsOfBox(boxes.size());
    std::vector<uint16_t> reached;
    std::vector<Part> parts;
    std::vector<uint16_t>& indices = pickedIndices_;
    for (size_t i = 0; i < shown_.commands.size(); ++i) {
        Command command = shown_.commands[i];
        const uint16_t* commandIndices = shown_.indices.data() + command.firstIndex;
        bool any = false;
        for (size_t p = pieceStarts_[i]; p < pieceStarts_[i + 1]; ++p) {
            if (!holds[p]) continue;
            const Piece& piece = shownPieces_[p];
            within->boxesReached(piece.box, reached);
            for (const uint16_t box : reached) {
                inBox[box].insert(inBox[box].end(), commandIndices + piece.firstIndex,
                                  commandIndices + piece.firstIndex + 3);
                pixelsOfBox[box] += piece.pixels;
                any = true;
            }
        }
        if (!any) continue;
        command.pass.target = texture;
        parts.clear();
        indices.clear();
        for (size_t b = 0; b < boxes.size(); ++b) {
            const Rect clip = command.pass.clip.intersection(clips[b]);
            if (!inBox[b].empty() && !clip.isEmpty()) {
                parts.push_back({clip, indices.size(), inBox[b].size(), pixelsOfBox[b]});
                indices.insert(indices.end(), inBox[b].begin(), inBox[b].end());
            }
            inBox[b].clear();
            pixelsOfBox[b] = 0;
        }
        if (!parts.empty()) submitParts(command, shown_.vertices.data() + command.firstVertex, indices.data(), parts);
    }
}

void Batch::markOverlayTiles() {
    const Pass& base = shown_.commands.front().pass;
    constexpr int kTile = Damage::kTile;
    const int columns = (int(base.pixels.width) + kTile - 1) / kTile,
              rows = (int(base.pixels.height) + kTile - 1) / kTile;
    overlay_->columns = columns;
    overlay_->tiles.assign(size_t(columns) * size_t(rows), 0);
    for (size_t i = 0; i < shownPieces_.size(); ++i) {
        if (!overlay_->holds[i]) continue;
        const PixelBox& box = shownPieces_[i].box;
        for (int row = box.bottom / kTile; row < (box.top + kTile - 1) / kTile; ++row) {
            char* line = &overlay_->tiles[size_t(row) * size_t(columns)];
            std::fill(line + box.left / kTile, line + (box.right + kTile - 1) / kTile, 1);
        }
    }
}

void Batch::overlayWithin(const PixelBox& box, std::vector<PixelBox>& into) const {
    // Runs of tiles along each row; one that runs as one of the row below did goes on from it.
    constexpr int kTile = Damage::kTile;
    const int columns = overlay_->columns;
    std::vector<size_t> below, here;
    for (int row = box.bottom / kTile; row < (box.top + kTile - 1) / kTile; ++row) {
        const char* line = &overlay_->tiles[size_t(row) * size_t(columns)];
        const int bottom = std::max(row * kTile, box.bottom), top = std::min((row + 1) * kTile, box.top);
        here.clear();
        for (int column = box.left / kTile, end = (box.right + kTile - 1) / kTile; column < end; ++column) {
            if (!line[column]) continue;
            const int first = column;
            while (column + 1 < end && line[column + 1]) ++column;
            const int left = std::max(first * kTile, box.left), right = std::min((column + 1) * kTile, box.right);
            const auto same = std::ranges::find_if(
                below, [&](size_t run) { return into[run].left == left && into[run].right == right; });
            if (same != below.end()) {
                into[*same].top = top;
                here.push_back(*same);
            } else {
                here.push_back(into.size());
                into.push_back({left, bottom, right, top});
            }
        }
        std::swap(below, here);
    }
}

void Batch::blendOverlay(const Pass& pass, std::span<const PixelBox> boxes) {
    Texture& texture = *overlay_->texture;
    const Rect& area = pass.area;
    // Drawn, the world's top lands on a texture's first row where the texture keeps its top row first, whichever way
    // the target keeps its own: the projection turns what is drawn to the target's rows.
    const bool flipped = texture.getLayout().topRowFirst;
    std::vector<Vertex> corners;
    std::vector<uint16_t> indices;
    double pixels = 0;
    for (const PixelBox& shown : boxes) {
        if (shown.isEmpty()) continue;
        pixels += double(shown.area());
        const Rect world = worldOf(pass, shown);
        const auto u = [&](double x) { return float((x - area.x) / area.width); };
        const auto v = [&](double y) {
            const double up = (y - area.y) / area.height;
            return float(flipped ? 1 - up : up);
        };
        const auto first = uint16_t(corners.size());
        for (const auto& [x, y] : {std::pair{world.x, world.y},
                                   {world.right(), world.y},
                                   {world.right(), world.top()},
                                   {world.x, world.top()}})
            corners.push_back({float(x), float(y), u(x), v(y), Color(), {}});
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(uint16_t(first + corner));
    }
    if (corners.empty()) return;
    if (log_) {
        log_->push_back({.pixels = pixels, .texture = &texture, .target = pass.target});
    }
    Pass whole = pass;
    whole.clip = pass.area;
    applyTarget(whole);
    if (pass.target) pass.target->touch();
    applyStencil(whole);
    applyBlend(BlendMode::Normal);
    glActiveTexture(GL_TEXTURE0);
    texture.bind();
    // Its texels land each on a pixel, which the nearest texel gives for less than smoothing does.
    texture.setSmooth(false);
    setUniforms(programs_.use({.textures = 1, .tinted = false}, nullptr), whole, TextureRegion{});
    drawTriangles(corners.data(), corners.size(), indices.data(), indices.size());
}

void Batch::reachBoxes(Damage& damage) {
    reachStarts_.assign(shownPieces_.size() + 1, 0);
    reachBoxes_.clear();
    overlayInBoxes_.clear();
    if (overlay_) {
        for (const PixelBox& box : damage.boxes()) overlayWithin(box, overlayInBoxes_);
    }
    std::vector<uint16_t>& reached = reachedBoxes_;
    // The two triangles of a quad share their box, and so the boxes that they reach.
    PixelBox last = kNoBox;
    for (size_t i = 0; i < shownPieces_.size(); ++i) {
        reachStarts_[i] = uint32_t(reachBoxes_.size());
        if (!drawnAlone(i)) continue;
        const PixelBox& box = shownPieces_[i].box;
        if (box != last) {
            damage.boxesReached(box, reached);
            last = box;
        }
        for (const uint16_t reachedBox : reached) reachBoxes_.push_back(reachedBox);
    }
    reachStarts_.back() = uint32_t(reachBoxes_.size());
}

Batch::Costs Batch::costsOfPainting(Damage& damage) {
    const double kCopying = copyCost();
    const Pass& base = shown_.commands.front().pass;
    const double target = base.pixels.width * base.pixels.height;
    if (reachStarts_.empty()) reachBoxes(damage);
    const std::vector<PixelBox>& boxes = damage.boxes();
    Costs costs{.partly = kCopying * target, .whole = layer_ ? kCopying * target : 0};
    for (const PixelBox& box : boxes) costs.partly += (layer_ ? kCopying : 0) * double(box.area());
    for (const PixelBox& box : overlayInBoxes_) costs.partly += kOverlayCost * double(box.area());
    if (overlay_) {
        std::vector<PixelBox> everywhere;
        overlayWithin({0, 0, int(base.pixels.width), int(base.pixels.height)}, everywhere);
        for (const PixelBox& box : everywhere) costs.whole += kOverlayCost * double(box.area());
    }
    // One walk sums both: what a piece costs whole, and its share in each box that it reaches into.
    for (size_t i = 0; i < shownPieces_.size(); ++i) {
        if (!drawnAlone(i)) continue;
        const Piece& piece = shownPieces_[i];
        costs.whole += piece.pixels;
        const double area = double(piece.box.area());
        for (uint32_t k = reachStarts_[i]; k < reachStarts_[i + 1]; ++k)
            costs.partly += piece.pixels * double(piece.box.intersection(boxes[reachBoxes_[k]]).area()) / area;
    }
    return costs;
}

void Batch::tallyRenewal(Damage& damage) {
    const std::vector<PixelBox>& boxes = damage.boxes();
    std::vector<size_t> lowestMoving(boxes.size(), shownPieces_.size());
    for (size_t p = 0; p < shownPieces_.size(); ++p) {
        if (shownAges_[p] >= kStillAge) continue;
        for (uint32_t k = reachStarts_[p]; k < reachStarts_[p + 1]; ++k)
            lowestMoving[reachBoxes_[k]] = std::min(lowestMoving[reachBoxes_[k]], p);
    }
    FrameStats::Renewal& renewal = stats_.renewal;
    for (size_t p = 0; p < shownPieces_.size(); ++p) {
        const Piece& piece = shownPieces_[p];
        const double area = double(piece.box.area());
        for (uint32_t k = reachStarts_[p]; k < reachStarts_[p + 1]; ++k) {
            const uint16_t box = reachBoxes_[k];
            const double pixels = piece.pixels * double(piece.box.intersection(boxes[box]).area()) / area;
            (shownAges_[p] < kStillAge ? renewal.moving
             : p < lowestMoving[box]   ? renewal.below
                                       : renewal.above) += pixels;
        }
    }
}

void Batch::paintOnCanvas(Damage& damage) {
    const Pass& base = shown_.commands.front().pass;
    Texture& canvas = *canvas_;
    const std::vector<PixelBox>& boxes = damage.boxes();
    if (boxes.size() == 1 && boxes.front() == PixelBox{0, 0, canvas.getWidth(), canvas.getHeight()}) {
        // Painted whole, as it would be into its target.
        paintShown(&canvas);
        return;
    }
    if (reachStarts_.empty()) reachBoxes(damage);
    if (log_) tallyRenewal(damage);
    std::vector<Rect> clips;
    for (const PixelBox& box : boxes) clips.push_back(worldOf(base, box));
    if (layer_) {
        for (const Rect& clip : clips) {
            Pass pass = base;
            pass.target = &canvas;
            pass.clip = clip;
            copyTexture(*layer_->texture, pass);
        }
    }
    // Each command goes to GL once, its triangles gathered box by box, each box's under a scissor of its own: the
    // triangles that reach into a box, in their order, but for those of the layer. A box costs GL a call for each
    // command that reaches into it, or for each run where it is drawn in runs. Boxes do not overlap, so those into
    // which a command's triangles all paint within them need no scissor: they go first, under the command's own clip,
    // their triangles in the frame's order. Where every command is drawn in runs, commands one after another that
    // differ in their textures only go to GL as one, so that a run may go on from one into the next.
    const size_t count = boxes.size();
    std::vector<uint32_t> inBox(count), partOfBox(count);
    std::vector<double> pixelsOfBox(count);
    std::vector<char> crossed(count);
    std::vector<Part> parts;
    std::vector<uint16_t>& indices = pickedIndices_;
    std::vector<uint8_t>& owners = pickedOwners_;
    for (size_t i = 0, next; i < shown_.commands.size(); i = next) {
        Command command = shown_.commands[i];
        const Vertex* vertices = shown_.vertices.data() + command.firstVertex;
        next = i + 1;
        if (command.pass.target != base.target) {
            submit(command, vertices, shown_.indices.data() + command.firstIndex);
            continue;
        }
        while (next < shown_.commands.size() && joinsInRuns(i, next)) ++next;
        command.pass.target = &canvas;
        const uint32_t first = pieceStarts_[i], end = pieceStarts_[next];
        std::ranges::fill(inBox, 0);
        std::ranges::fill(pixelsOfBox, 0);
        std::ranges::fill(crossed, command.kind != Command::Kind::Draw);
        for (uint32_t p = first; p < end; ++p) {
            const Piece& piece = shownPieces_[p];
            const double area = double(piece.box.area());
            const uint32_t from = reachStarts_[p], to = reachStarts_[p + 1];
            for (uint32_t k = from; k < to; ++k) {
                const uint16_t box = reachBoxes_[k];
                const PixelBox shared = piece.box.intersection(boxes[box]);
                ++inBox[box];
                pixelsOfBox[box] += piece.pixels * double(shared.area()) / area;
                // What reaches into another box, or may paint outside this one, needs its scissor.
                if (to > from + 1) {
                    crossed[box] = 1;
                } else if (shared != piece.box) {
                    const PixelBox painted = paintedBox(p);
                    if (painted.intersection(boxes[box]) != painted) crossed[box] = 1;
                }
            }
        }
        // The boxes that need no scissor first, their triangles in the order of the frame, then the others, each's
        // triangles in their order: part 0, if any, holds the first.
        parts.clear();
        size_t unscissored = 0;
        for (size_t b = 0; b < count; ++b) {
            if (inBox[b] > 0 && command.pass.clip.intersection(clips[b]).isEmpty()) inBox[b] = 0;
            unscissored += crossed[b] ? 0 : inBox[b];
        }
        if (unscissored > 0) parts.push_back({command.pass.clip, 0, 0, 0});
        for (size_t b = 0; b < count; ++b) {
            if (inBox[b] == 0) continue;
            if (!crossed[b]) {
                partOfBox[b] = 0;
                parts.front().pixels += pixelsOfBox[b];
                continue;
            }
            partOfBox[b] = uint32_t(parts.size());
            parts.push_back({command.pass.clip.intersection(clips[b]), 0, 0, pixelsOfBox[b]});
        }
        if (parts.empty()) continue;
        if (command.kind != Command::Kind::Draw) {
            for (const Part& part : parts) {
                Command clearing = command;
                clearing.pass.clip = part.clip;
                submit(clearing, nullptr, nullptr);
            }
            continue;
        }
        for (size_t b = 0; b < count; ++b) {
            if (inBox[b] > 0) parts[partOfBox[b]].indexCount += size_t(inBox[b]) * 3;
        }
        size_t total = 0;
        for (Part& part : parts) {
            part.firstIndex = total;
            total += part.indexCount;
        }
        // The indices of a command joined to the first count from the first one's vertices.
        indices.resize(total);
        owners.resize(total / 3);
        std::vector<size_t>& filled = partFilled_;
        filled.resize(parts.size());
        std::ranges::transform(parts, filled.begin(), &Part::firstIndex);
        for (size_t c = i; c < next; ++c) {
            const Command& joined = shown_.commands[c];
            const uint16_t* commandIndices = shown_.indices.data() + joined.firstIndex;
            const auto shift = uint16_t(joined.firstVertex - command.firstVertex);
            for (uint32_t p = pieceStarts_[c]; p < pieceStarts_[c + 1]; ++p) {
                const uint16_t* triangle = commandIndices + shownPieces_[p].firstIndex;
                for (uint32_t k = reachStarts_[p]; k < reachStarts_[p + 1]; ++k) {
                    const uint16_t box = reachBoxes_[k];
                    if (!inBox[box]) continue;
                    size_t& at = filled[partOfBox[box]];
                    owners[at / 3] = uint8_t(c - i);
                    for (int corner = 0; corner < 3; ++corner) indices[at++] = uint16_t(triangle[corner] + shift);
                }
            }
        }
        if (next == i + 1) {
            submitParts(command, vertices, indices.data(), parts);
        } else {
            submitJoined(i, next, command.pass, indices.data(), owners.data(), parts);
        }
    }
    if (overlay_) {
        Pass pass = base;
        pass.target = &canvas;
        blendOverlay(pass, overlayInBoxes_);
    }
    copyTexture(canvas, base);
    canvasHolds_ = true;
}

void Batch::copyTexture(Texture& texture, const Pass& pass) {
    static constexpr std::array<uint16_t, 6> kQuad{0, 1, 2, 0, 2, 3};
    const Rect& area = pass.area;
    if (log_) {
        const Rect& clip = pass.clip;
        log_->push_back(
            {.pixels = clip.width * clip.height * pass.pixels.width / area.width * pass.pixels.height / area.height,
             .blended = false,
             .copied = glContext::canBlit(),
             .texture = &texture,
             .target = pass.target});
    }
    if (glContext::canBlit()) {
        // A copy of memory, which is turned over where the texture's rows run the other way from the target's.
        const bool flipped = texture.getLayout().topRowFirst != topRowFirst(pass);
        pass.target ? pass.target->bindAsTarget() : glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (pass.target) pass.target->touch();
        texture.bindAsCopySource();
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const PixelBox to = scissorOf(pass);
        const int height = texture.getHeight();
        const int fromBottom = flipped ? height - to.bottom : to.bottom, fromTop = flipped ? height - to.top : to.top;
        glBlitFramebuffer(to.left, fromBottom, to.right, fromTop, to.left, to.bottom, to.right, to.top,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        return;
    }
    applyTarget(pass);
    if (pass.target) pass.target->touch();
    applyStencil(pass);
    // Whatever was there is replaced.
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    texture.bind();
    // It is copied pixel for pixel, where picking the nearest texel gives what smoothing would, for less.
    texture.setSmooth(false);
    setUniforms(programs_.use({.textures = 1, .tinted = false}, nullptr), pass, TextureRegion{});
    const auto left = float(area.x), bottom = float(area.y), right = float(area.right()), top = float(area.top());
    // Drawn, the projection turns what is drawn to the target's rows, so only the texture's own decide.
    const float low = texture.getLayout().topRowFirst ? 1 : 0, high = 1 - low;
    const std::array<Vertex, 4> corners{{{left, bottom, 0, low, Color(), {}},
                                         {right, bottom, 1, low, Color(), {}},
                                         {right, top, 1, high, Color(), {}},
                                         {left, top, 0, high, Color(), {}}}};
    drawTriangles(corners.data(), corners.size(), kQuad.data(), kQuad.size());
}

bool Batch::Frame::sameAs(const Frame& other) const {
    const auto bytesEqual = [](const auto& a, const auto& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    return commands == other.commands && bytesEqual(vertices, other.vertices) && bytesEqual(indices, other.indices);
}

void Batch::Frame::clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
}

void Batch::submit(const Command& command, const Vertex* vertices, const uint16_t* indices) {
    const Part whole{command.pass.clip, 0, command.indexCount, command.pixels};
    submitParts(command, vertices, indices, {&whole, 1});
}

void Batch::submitParts(const Command& command, const Vertex* vertices, const uint16_t* indices,
                        std::span<const Part> parts) {
    applyTarget(command.pass);
    if (command.pass.target) command.pass.target->touch();
    switch (command.kind) {
        case Command::Kind::Clear: {
            const Color color = command.clearColor;
            const float scale = color.a / 255.f / 255.f;
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(color.r * scale, color.g * scale, color.b * scale, color.a / 255.f);
            return glClear(GL_COLOR_BUFFER_BIT);
        }
        case Command::Kind::Stencil:
            glStencilMask(command.stencilBit);
            glClearStencil(command.stencilSet ? command.stencilBit : 0);
            return glClear(GL_STENCIL_BUFFER_BIT);
        case Command::Kind::Draw: break;
    }
    applyStencil(command.pass);
    applyBlend(command.blend);
    const bool tinted = command.hasEffects || command.program || isTinted(command, vertices);
    const bool inRuns = drawsInRuns(command);
    if (!inRuns) applyProgram(command, tinted);
    uint32_t bound = kNoRun;
    const Part& last = parts.back();
    uploadTriangles(vertices, command.vertexCount, indices, last.firstIndex + last.indexCount);
    // The target was bound under the command's own clip.
    Rect scissor = command.pass.clip;
    for (const Part& part : parts) {
        if (!(part.clip == scissor)) {
            Pass pass = command.pass;
            pass.clip = scissor = part.clip;
            applyClip(pass);
        }
        if (inRuns) {
            drawInRuns(command, tinted, vertices, indices, part, bound);
            continue;
        }
        if (log_) {
            log_->push_back({.pixels = part.pixels,
                             .units = int(std::bit_ceil(unsigned(command.textureCount))),
                             .tinted = tinted,
                             .effects = command.hasEffects,
                             .custom = command.program != nullptr,
                             .texture = command.textures[0],
                             .target = command.pass.target});
        }
        glDrawElements(GL_TRIANGLES, GLsizei(part.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(part.firstIndex * sizeof(uint16_t)));
    }
}

bool Batch::drawsInRuns(const Command& command) {
    const bool mixed = command.textureCount > 1 || (command.hasEffects && !command.program);
    return mixed && glContext::drawsInSoftware();
}

uint32_t Batch::runKey(const Vertex& vertex) {
    const Style& style = vertex.style;
    const bool effects = (style.slotAndFlags & ProgramCache::kGray) || style.hue || style.brightness || style.flash;
    return uint32_t(style.slotAndFlags % kMaxTextures + (effects ? kMaxTextures : 0));
}

void Batch::drawInRuns(const Command& command, bool tinted, const Vertex* vertices, const uint16_t* indices,
                       const Part& part, uint32_t& bound) {
    const size_t partEnd = part.firstIndex + part.indexCount;
    for (size_t first = part.firstIndex, end; first < partEnd; first = end) {
        const uint32_t key = runKey(vertices[indices[first]]);
        end = first + 3;
        while (end < partEnd && runKey(vertices[indices[end]]) == key) end += 3;
        const int slot = int(key % kMaxTextures);
        const bool effects = key >= kMaxTextures || command.program;
        if (std::exchange(bound, key) != key) {
            glActiveTexture(GL_TEXTURE0);
            command.textures[slot]->bind();
            const ProgramNeeds needs{1, effects, command.pass.alphaThreshold.has_value(), tinted};
            setUniforms(programs_.use(needs, command.program), command.pass, command.region);
        }
        if (log_) {
            // What the run covers, as a share of the part's triangles.
            log_->push_back({.pixels = part.pixels * double(end - first) / double(part.indexCount),
                             .tinted = tinted,
                             .effects = effects,
                             .custom = command.program != nullptr,
                             .texture = command.textures[slot],
                             .target = command.pass.target});
        }
        glDrawElements(GL_TRIANGLES, GLsizei(end - first), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(first * sizeof(uint16_t)));
    }
}

bool Batch::joinsInRuns(size_t first, size_t later) const {
    // Their triangles' owners are kept in a byte, and their indices in 16 bits.
    constexpr size_t kMostJoined = 256;
    const Command& one = shown_.commands[first];
    const Command& other = shown_.commands[later];
    return glContext::drawsInSoftware() && later - first < kMostJoined && one.kind == Command::Kind::Draw &&
           other.kind == Command::Kind::Draw && one.pass == other.pass && one.blend == other.blend &&
           one.program == other.program && (!one.program || one.region == other.region) &&
           other.firstVertex >= one.firstVertex &&
           other.firstVertex + other.vertexCount - one.firstVertex <= kMaxVertices;
}

void Batch::submitJoined(size_t first, size_t end, const Pass& pass, const uint16_t* indices, const uint8_t* owners,
                         std::span<const Part> parts) {
    const Command& head = shown_.commands[first];
    const Command& tail = shown_.commands[end - 1];
    const Vertex* vertices = shown_.vertices.data() + head.firstVertex;
    applyTarget(pass);
    if (pass.target) pass.target->touch();
    applyStencil(pass);
    applyBlend(head.blend);
    std::array<char, 256> tinted{};
    for (size_t c = first; c < end; ++c) {
        const Command& command = shown_.commands[c];
        tinted[c - first] =
            command.hasEffects || command.program || isTinted(command, shown_.vertices.data() + command.firstVertex);
    }
    const Part& last = parts.back();
    uploadTriangles(vertices, tail.firstVertex + tail.vertexCount - head.firstVertex, indices,
                    last.firstIndex + last.indexCount);
    // What is bound: the texture, and the program's effects and tint.
    struct Bound {
        Texture* texture;
        bool effects, tinted;
        bool operator==(const Bound&) const = default;
    };
    const auto boundFor = [&](size_t triangle) {
        const Command& command = shown_.commands[first + owners[triangle]];
        const uint32_t key = runKey(vertices[indices[triangle * 3]]);
        return Bound{command.textures[key % kMaxTextures], key >= kMaxTextures || command.program != nullptr,
                     bool(tinted[owners[triangle]])};
    };
    std::optional<Bound> bound;
    Rect scissor = pass.clip;
    for (const Part& part : parts) {
        if (!(part.clip == scissor)) {
            Pass clipped = pass;
            clipped.clip = scissor = part.clip;
            applyClip(clipped);
        }
        const size_t partEnd = (part.firstIndex + part.indexCount) / 3;
        for (size_t from = part.firstIndex / 3, to; from < partEnd; from = to) {
            const Bound wanted = boundFor(from);
            for (to = from + 1; to < partEnd && boundFor(to) == wanted;) ++to;
            const Command& command = shown_.commands[first + owners[from]];
            if (bound != wanted) {
                bound = wanted;
                glActiveTexture(GL_TEXTURE0);
                wanted.texture->bind();
                const ProgramNeeds needs{1, wanted.effects, pass.alphaThreshold.has_value(), wanted.tinted};
                setUniforms(programs_.use(needs, command.program), pass, command.region);
            }
            if (log_) {
                log_->push_back({.pixels = part.pixels * double(to - from) * 3 / double(part.indexCount),
                                 .tinted = wanted.tinted,
                                 .effects = wanted.effects,
                                 .custom = command.program != nullptr,
                                 .texture = wanted.texture,
                                 .target = pass.target});
            }
            glDrawElements(GL_TRIANGLES, GLsizei((to - from) * 3), GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(from * 3 * sizeof(uint16_t)));
        }
    }
}

void Batch::drawTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount) {
    uploadTriangles(vertices, vertexCount, indices, indexCount);
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_SHORT, nullptr);
}

void Batch::uploadTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount) {
    if (!buffers_[0]) glGenBuffers(2, buffers_.data());
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount * sizeof(Vertex)), vertices, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(uint16_t)), indices, GL_STREAM_DRAW);
    describeAttribute(ProgramCache::kPlace, GL_FLOAT, false, offsetof(Vertex, x));
    describeAttribute(ProgramCache::kColor, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color));
    describeAttribute(ProgramCache::kStyle, GL_UNSIGNED_BYTE, false, offsetof(Vertex, style));
}

bool Batch::isTinted(const Command& command, const Vertex* vertices) {
    return std::any_of(vertices, vertices + command.vertexCount, [](const Vertex& vertex) {
        return vertex.color != Color() || (vertex.style.slotAndFlags & ProgramCache::kAdditive);
    });
}

void Batch::applyProgram(const Command& command, bool tinted) {
    const Pass& pass = command.pass;
    const int count = command.textureCount;
    const int units = int(std::bit_ceil(unsigned(count)));
    for (int unit = units - 1; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        command.textures[std::min(unit, count - 1)]->bind();
    }
    const auto& program = programs_.use(
        {units, command.hasEffects || command.program, pass.alphaThreshold.has_value(), tinted}, command.program);
    setUniforms(program, pass, command.region);
}

void Batch::setUniforms(const ProgramCache::Program& program, const Pass& pass, const TextureRegion& region) {
    const double scaleX = 2 / pass.area.width;
    const double scaleY = 2 / pass.area.height;
    // A target that keeps its top row first has the world's top at the bottom of GL's view.
    const double upward = topRowFirst(pass) ? -1 : 1;
    glUniform4f(program.projection, scaleX, upward * scaleY, -1 - pass.area.x * scaleX,
                upward * (-1 - pass.area.y * scaleY));
    glUniform4f(program.region, region.left, region.bottom, region.width, region.height);
    glUniform1f(program.threshold, pass.alphaThreshold.value_or(0));
}

void Batch::clearColor(Color color) {
    flush();
    shade_.reset();
    if (!rehearsal_) issue({.kind = Command::Kind::Clear, .pass = pass_, .clearColor = color});
}

void Batch::fillStencilBit(uint8_t bit, bool set) {
    flush();
    if (!rehearsal_) issue({.kind = Command::Kind::Stencil, .pass = pass_, .stencilBit = bit, .stencilSet = set});
}
