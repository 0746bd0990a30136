#pragma once

#include "engine/scene/Node.h"

/// What a level rise of a building (kind 1) or a tech (kind 2) brought: the old and new level and a row for each
/// value that changed; the content of the celebration frame.
class CCBuildingUpTips : public Node {
public:
    CCBuildingUpTips(int kind, int id);

    /// The rows as (title, before, after), for whoever reads the notice.
    const std::vector<std::array<std::string, 3>>& getRows() const { return rows_; }

private:
    void initBuilding(int buildingId);
    void initTech(int tech);
    void showHeader(const std::string& name, int level);
    void addRow(std::string title, std::string before, std::string after);
    void showFigure(int buildingId);
    void layOut(double extra);

    Ref<Node> root_;
    std::vector<std::array<std::string, 3>> rows_;
};
