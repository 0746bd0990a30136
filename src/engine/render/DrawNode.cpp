/*
 * Works each shape out into coloured triangles when it is asked for, so that drawing only hands
 * the kept vertices to the renderer, in the order of the calls. Outlines end in `drawPolyline`,
 * which lays strips along them; round fills are a fan with a fading strip around it, and polygons
 * are cut up corner by corner. The fading strip of a round fill needs an anticlockwise outline,
 * whose left side is its inside.
 */
#include "engine/render/DrawNode.h"

#include <numbers>
#include <numeric>

namespace {

constexpr double kPi = std::numbers::pi;
/// Lines and round edges fade out over this distance, which hides the pixels' steps.
constexpr double kFeather = 1;

/// Above 0 when the way from `a` through `b` to `c` turns left.
double turn(Vec2 a, Vec2 b, Vec2 c) {
    // Twice the signed area of the triangle, 0 when the three points lie on one line: (0, 0), (1,
    // 0), (0, 1) gives 1.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// Appends points of a circle, anticlockwise from the angle `start` and with both ends.
void appendArc(std::vector<Vec2>& points, Vec2 center, double radius, double start, double sweep) {
    // A full turn at radius 100 takes 6.28 * 10 * 1.5, so 94 steps. The radius may come in below
    // 0, since callers take half a feather off it, and a root of that would be no number.
    const int steps = int(std::clamp(sweep * std::sqrt(std::abs(radius)) * 1.5, 4.0, 128.0));
    for (int i = 0; i <= steps; ++i) {
        const double angle = start + sweep * i / steps;
        points.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
}

std::vector<Vec2> circle(Vec2 center, double radius) {
    std::vector<Vec2> points;
    appendArc(points, center, radius, 0, 2 * kPi);
    // A full turn ends where it began, and closed strips join the last point to the first by
    // themselves.
    points.pop_back();
    return points;
}

std::vector<Vec2> corners(const Rect& box) {
    return {box.origin(), {box.right(), box.y}, {box.right(), box.top()}, {box.x, box.top()}};
}

/// From a point of a line of width 2 to its left edge, mitred; `before` and `after` equal the point at an open end.
Vec2 mitre(Vec2 before, Vec2 point, Vec2 after) {
    constexpr double kLongestMitre = 3;
    const Vec2 in = (point - before).normalized();
    const Vec2 out = (after - point).normalized();
    // At an open start `in` is zero, so the way out gives the side; at an open end `in + out` is
    // `in` alone.
    const Vec2 side = in == Vec2{} ? out : in;
    const Vec2 along = (in + out).length() < 1e-6 ? side : (in + out).normalized();
    // The divisor is the cosine of half the turn: a right angle gives 1 / 0.707, a mitre of 1.41.
    // Its floor of 1/3 keeps a sharp corner from shooting out further than 3.
    return Vec2{-along.y, along.x} / std::max(along.x * side.x + along.y * side.y, 1 / kLongestMitre);
}

/// Whether the corner at `index` of an anticlockwise outline can be cut off without cutting anything else.
bool isEar(const std::vector<Vec2>& outline, size_t index) {
    const size_t count = outline.size();
    const Vec2 a = outline[(index + count - 1) % count], b = outline[index], c = outline[(index + 1) % count];
    const auto isInside = [&](Vec2 p) {
        // Points equal to a corner are passed over by value, the corners themselves among them; a
        // point on an edge counts as inside and prevents the cut.
        return p != a && p != b && p != c && turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
    };
    return turn(a, b, c) >= 0 && std::ranges::none_of(outline, isInside);
}

}  // namespace

void DrawNode::clear() {
    vertices_.clear();
}

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    for (const Vec2 corner : {a, b, c}) vertices_.push_back({corner, {}, color});
}

void DrawNode::addFan(const std::vector<Vec2>& outline, Color color) {
    // Right only for a convex outline, as each triangle starts from the first point; four corners
    // give two triangles.
    for (size_t i = 2; i < outline.size(); ++i) addTriangle(outline[0], outline[i - 1], outline[i], color);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color color, double width) {
    drawPolyline({from, to}, false, color, width);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, double radius, Color color) {
    const double heading = std::atan2(to.y - from.y, to.x - from.x);
    std::vector<Vec2> outline;
    // Half a circle around each end, and the sides follow from joining them. The radius loses half
    // a feather because the fade reaches a whole one outwards, which puts its middle at the radius
    // asked for.
    appendArc(outline, to, radius - kFeather / 2, heading - kPi / 2, kPi);
    appendArc(outline, from, radius - kFeather / 2, heading + kPi / 2, kPi);
    addRoundShape(outline, color);
}

void DrawNode::addStrip(const std::vector<Vec2>& points, bool closed, Rail left, Rail right) {
    const size_t count = points.size();
    const auto on = [&](Rail rail, size_t i) {
        const Vec2 before = i > 0 || closed ? points[(i + count - 1) % count] : points[i];
        const Vec2 after = i + 1 < count || closed ? points[(i + 1) % count] : points[i];
        return MeshVertex{points[i] + mitre(before, points[i], after) * rail.offset, {}, rail.color};
    };
    // Four points make four quads when closed and three when open. An open strip needs at least
    // one point, or `count - 1` wraps round.
    for (size_t i = 0; i < (closed ? count : count - 1); ++i) {
        const size_t next = (i + 1) % count;
        const MeshVertex first = on(left, i), opposite = on(right, next);
        vertices_.insert(vertices_.end(), {first, on(right, i), opposite, first, opposite, on(left, next)});
    }
}

void DrawNode::addRoundShape(const std::vector<Vec2>& outline, Color color) {
    addFan(outline, color);
    // Left is inwards here, so the negative offset lets the fade run outwards from the fan's edge.
    addStrip(outline, true, {0, color}, {-kFeather, color.withAlpha(0)});
}

void DrawNode::drawPolyline(const std::vector<Vec2>& points, bool closed, Color color, double width) {
    if (points.size() < 2 || width <= 0) return;
    // A line thinner than the feather is drawn fainter instead.
    const Color core = color.withAlpha(uint8_t(color.a * std::min(width / kFeather, 1.0)));
    // Half the width of the full-coloured core. A width of 3 gives 1: solid from 1 to -1, fading
    // out to 2 and -2. A width of 0.5 gives 0: no core, only two fades that meet on the line at
    // half the alpha.
    const double reach = std::max(width - kFeather, 0.0) / 2;
    addStrip(points, closed, {reach + kFeather, core.withAlpha(0)}, {reach, core});
    if (reach > 0) addStrip(points, closed, {reach, core}, {-reach, core});
    addStrip(points, closed, {-reach, core}, {-reach - kFeather, core.withAlpha(0)});
}

void DrawNode::drawRect(const Rect& box, Color color, double width) {
    drawPolyline(corners(box), true, color, width);
}

void DrawNode::drawCircle(Vec2 center, double radius, Color color, double width) {
    drawPolyline(circle(center, radius), true, color, width);
}

void DrawNode::drawSolidRect(const Rect& box, Color color) {
    addFan(corners(box), color);
}

void DrawNode::drawSolidCircle(Vec2 center, double radius, Color color) {
    addRoundShape(circle(center, radius - kFeather / 2), color);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, Color fill, double borderWidth, Color border) {
    std::vector<Vec2> rest = points;
    double area = 0;
    for (size_t i = 2; i < rest.size(); ++i) area += turn(rest[0], rest[i - 1], rest[i]);
    // `isEar` takes an anticlockwise outline for granted; the signed areas add up to a negative
    // sum for a clockwise one, concave or not.
    if (area < 0) std::ranges::reverse(rest);
    while (rest.size() >= 3) {
        const size_t count = rest.size();
        // When no corner passes, the last one is cut all the same, so each round removes a point
        // and the loop ends.
        size_t ear = 0;
        while (ear + 1 < count && !isEar(rest, ear)) ++ear;
        addTriangle(rest[(ear + count - 1) % count], rest[ear], rest[(ear + 1) % count], fill);
        rest.erase(rest.begin() + ear);
    }
    if (borderWidth > 0) drawPolyline(points, true, border, borderWidth);
}

void DrawNode::draw(Renderer& renderer, const DrawState& state) {
    // Vertices already lie three to a triangle, so index i is simply vertex i of its piece. The
    // length is a multiple of 3, so no triangle is split: 1800 vertices go out as 768, 768 and
    // 264.
    static constexpr auto kInOrder = [] {
        std::array<uint16_t, 3 * 256> indices{};
        std::iota(indices.begin(), indices.end(), 0);
        return indices;
    }();
    for (size_t first = 0; first < vertices_.size(); first += kInOrder.size()) {
        const size_t count = std::min(kInOrder.size(), vertices_.size() - first);
        renderer.drawMesh(nullptr, std::span(vertices_).subspan(first, count), std::span(kInOrder).first(count), state);
    }
}

Ref<Node> DrawNode::cloneSelf() const {
    const Ref<DrawNode> copy = make<DrawNode>();
    copy->vertices_ = vertices_;
    return copy;
}
