#pragma once

#include "config/SlgTechLvConfig.h"
#include "ui/common/UIer.h"

/// Starts, cancels, speeds up or finishes one tech's upgrade within a node of its tree, with what the next level needs.
class CCBuildingTechLevelUp : public UIer {
public:
    /// A node without ceiling reaches to this level.
    static constexpr int kNoCeiling = 9999;
    static constexpr int kSoldierTech = 12;

    CCBuildingTechLevelUp(BaseCom* ctrler, const TechNode& node);
    const TechNode& getNode() const { return node_; }
    /// The tech's level within the node.
    int presentLevel() const;
    bool atCeiling() const { return node_.high <= presentLevel(); }

private:
    void showHeader();
    void showState();
    void countdown();
    void fillConditions();
    Node& addRow();
    void markRow(Node& row, bool met);
    void start();
    void askCancel();
    /// Finishes, speeds up for free, or opens the speed-up view: the speed-up button of that tech.
    static void speedUp(Code tech);

    TechNode node_;
    /// The queue rows and the tech each counts down.
    std::vector<std::pair<Node*, int>> queueRows_;
};
