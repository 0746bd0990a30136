#pragma once

#include <optional>

#include "engine/scene/Node.h"
#include "types/HallBuildingType.h"

/// Covers the screen and takes every tap while jade flies into a building that is being activated.
class CCBuildingActiveMask : public Node {
public:
    CCBuildingActiveMask();
    /// The mask goes clear but still takes the taps.
    void transparent();

private:
    Ref<Node> root_;
};

/// What the notice of a freshly activated building shows: its figure, its name (a producer's with the number of its
/// plot), its level and what it is for; the content of the celebration frame.
class CCBuildingActiveTips : public Node {
public:
    /// The numeral and blanks that follow the name of the n-th plot (1 to 6).
    static std::string plotNumeral(int plot);

    CCBuildingActiveTips(E_BUILDING buildingType, std::optional<int> buildingId = {});

    E_BUILDING getBuildingType() const { return buildingType_; }
    std::string getName() const;
    std::string getLevelText() const;

private:
    void showFigure(const std::string& effect);

    E_BUILDING buildingType_;
    std::optional<int> buildingId_;
    Ref<Node> root_;
};
