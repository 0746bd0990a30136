#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

/// Keeps lines and filled shapes, in its own space, until it is cleared.
class DrawNode : public Node {
public:
    void clear();

    void drawLine(Vec2 from, Vec2 to, Color color, double width = 1);
    /// A line with round ends.
    void drawSegment(Vec2 from, Vec2 to, double radius, Color color);
    void drawPolyline(const std::vector<Vec2>& points, bool closed, Color color, double width = 1);
    void drawRect(const Rect& box, Color color, double width = 1);
    void drawCircle(Vec2 center, double radius, Color color, double width = 1);

    void drawSolidRect(const Rect& box, Color color);
    void drawSolidCircle(Vec2 center, double radius, Color color);
    /// The outline may be concave, but must not cross itself.
    void drawPolygon(const std::vector<Vec2>& points, Color fill, double borderWidth = 0, Color border = {});

protected:
    void draw(Renderer& renderer, const DrawState& state) override;
    Ref<Node> cloneSelf() const override;

private:
    /// An edge of a strip: how far to the left of the line it runs, and its colour.
    struct Rail {
        double offset;
        Color color;
    };

    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    void addFan(const std::vector<Vec2>& convexOutline, Color color);
    void addStrip(const std::vector<Vec2>& points, bool closed, Rail left, Rail right);
    void addRoundShape(const std::vector<Vec2>& anticlockwiseOutline, Color color);

    /// Three to a triangle.
    std::vector<MeshVertex> vertices_;
};
