#pragma once

#include "engine/render/ProgramState.h"
#include "engine/scene/Node.h"

/// Shifts the hue, saturation and lightness of a node's own picture. The node's colour and opacity no longer apply.
class ColorHSLComp : public Component {
public:
    /// The node's `ColorHSLComp`, added when it has none.
    static ColorHSLComp& decorate(Node& node) { return node.component<ColorHSLComp>(); }
    explicit ColorHSLComp(Node& node);

    /// The hue in degrees, at most 360; the others at most 1. All may be negative.
    void setHSL(double dH, double dS, double dL);

private:
    Ref<ProgramState> programState_;
};
