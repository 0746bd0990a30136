#pragma once

#include "engine/action/Actions.h"
#include "engine/render/Picture.h"
#include "engine/scene/Node.h"

/// Shows a share of a picture: a sector that grows clockwise from twelve o'clock, or a bar.
class ProgressTimer : public Node, public Progressing {
public:
    enum class Type { Radial, Bar };

    explicit ProgressTimer(std::string_view path = "", Type type = Type::Radial);

    /// Both take on the picture's size.
    void setTexture(std::string_view path);
    void setPicture(const Ref<Picture>& picture);
    void setType(Type type) { shape_.type = type; }
    /// 0 to 100.
    double getPercent() const override { return percent_; }
    void setPercent(double percent) override;
    /// A sector grows anticlockwise.
    void setReverseDirection(bool reversed) { shape_.reversed = reversed; }
    /// The sector's tip, or the point from which the bar grows, in fractions of the size.
    void setMidpoint(Vec2 midpoint) { shape_.midpoint = midpoint; }
    /// How far each axis of a bar follows the percentage: (1, 0) for a horizontal bar.
    void setBarChangeRate(Vec2 rate) { shape_.changeRate = rate; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;
    Ref<Node> cloneSelf() const override;

private:
    struct Shape {
        Type type = Type::Radial;
        bool reversed = false;
        Vec2 midpoint{0.5, 0.5};
        Vec2 changeRate{1, 0};
    };

    void drawBar(Renderer& renderer, const DrawState& state) const;
    void drawSector(Renderer& renderer, const DrawState& state) const;

    Ref<Picture> picture_;
    Shape shape_;
    double percent_ = 0;
};
