/*
 * Draws the part of a picture that a percentage allows, as a bar or as a sector. The setters only
 * store values and the size; each drawing works out the shape anew in a unit square with y
 * upwards, then scales it to the content size.
 */
#include "engine/render/ProgressTimer.h"

#include <numbers>

#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

/// Where a ray from `center`, at that angle clockwise from straight up, leaves the unit square.
Vec2 edgePoint(Vec2 center, double angle) {
    const Vec2 ray{std::sin(angle), std::cos(angle)};
    // The distance to the side the ray heads for. A ray parallel to it never arrives, so the other
    // axis decides: from (0.5, 0.5) at a quarter turn the result is (1, 0.5).
    const auto reach = [](double from, double step) {
        return std::abs(step) < 1e-9 ? INFINITY : ((step > 0 ? 1 : 0) - from) / step;
    };
    return center + ray * std::min(reach(center.x, ray.x), reach(center.y, ray.y));
}

}  // namespace

ProgressTimer::ProgressTimer(std::string_view path, Type type) : shape_{type} {
    setAnchorPoint({0.5, 0.5});
    setTexture(path);
}

void ProgressTimer::setTexture(std::string_view path) {
    setPicture(pictures().get(path));
}

void ProgressTimer::setPicture(const Ref<Picture>& picture) {
    picture_ = picture;
    setContentSize(picture ? picture->getSize() : Size{});
}

void ProgressTimer::setPercent(double percent) {
    // Written so that NaN becomes 0 as well.
    percent_ = percent > 0 ? std::min(percent, 100.0) : 0;
}

void ProgressTimer::draw(Renderer& renderer, const DrawState& state) {
    if (!picture_ || percent_ == 0) return;
    shape_.type == Type::Bar ? drawBar(renderer, state) : drawSector(renderer, state);
}

void ProgressTimer::drawBar(Renderer& renderer, const DrawState& state) const {
    const Size size = getContentSize();
    const double missing = 1 - percent_ / 100;
    // At 25 percent with a change rate of (1, 0), the share is 0.25 by 1. A midpoint x of 0 puts
    // it at the left edge, 1 starts it at 0.75. A rate of 0 keeps that axis whole.
    const Size share{1 - shape_.changeRate.x * missing, 1 - shape_.changeRate.y * missing};
    const Rect part{shape_.midpoint.x * (1 - share.width), shape_.midpoint.y * (1 - share.height), share.width,
                    share.height};
    renderer.drawPicture(*picture_, Affine{size.width, 0, 0, size.height}.bounds(part), part, state);
}

void ProgressTimer::drawSector(Renderer& renderer, const DrawState& state) const {
    static constexpr std::array<uint16_t, 15> kFan{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6};
    static constexpr std::array<Vec2, 4> kCorners{{{1, 1}, {1, 0}, {0, 0}, {0, 1}}};
    const auto mirrored = [&](Vec2 point) { return shape_.reversed ? Vec2{1 - point.x, point.y} : point; };
    const Size size = getContentSize();
    // At most the centre, the top point, four corners and the end point.
    std::array<MeshVertex, 7> vertices;
    size_t count = 0;
    const auto add = [&](Vec2 point) {
        const Vec2 uv = mirrored(point);
        vertices[count++] = {{uv.x * size.width, uv.y * size.height}, uv};
    };

    // When reversed, the centre is mirrored here and each point again in `add`: the sector runs
    // the other way round while the picture itself is not flipped.
    const Vec2 center = mirrored(shape_.midpoint);
    const double angle = kFullTurn * percent_ / 100;
    add(center);
    add({center.x, 1});
    for (const Vec2 corner : kCorners) {
        // Clockwise from straight up; corners on the left come out negative and get a full turn
        // added. At 30 percent the angle is 108 degrees: from the middle, the corner at 45 is
        // passed and the one at 135 is not, which makes 4 points and 2 triangles.
        const double bearing = std::atan2(corner.x - center.x, corner.y - center.y);
        if ((bearing < 0 ? bearing + kFullTurn : bearing) < angle) add(corner);
    }
    add(edgePoint(center, angle));
    renderer.drawMesh(picture_.get(), std::span(vertices).first(count), std::span(kFan).first(3 * (count - 2)), state);
}

Ref<Node> ProgressTimer::cloneSelf() const {
    const Ref<ProgressTimer> copy = make<ProgressTimer>();
    copy->picture_ = picture_;
    copy->shape_ = shape_;
    copy->percent_ = percent_;
    return copy;
}
