#pragma once

#include <map>
#include <optional>
#include <vector>

#include "config/SlgTechLvConfig.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// One of the home city's two technology trees, tier under tier; a node opens its tech's upgrade view.
class CCBuildingTechTree : public UIer {
public:
    using Tier = std::vector<TechNode>;

    /// `tech` and `level` take effect only together; level 0 is a level like any other.
    CCBuildingTechTree(BaseCom* ctrler, int tree, std::optional<int> tech = {}, std::optional<int> level = {});

    int getTree() const { return tree_; }
    int getSelected() const { return selected_; }
    /// The tier shown in the middle at opening, counted from 0.
    std::optional<int> getCentredTier() const { return centred_; }
    /// The day-and-hour form from a hundred hours on.
    static std::string leftTimeText(int64_t seconds);
    /// The tiers of a tree, from the first.
    static const std::vector<Tier>& tiersOf(int tree);

private:
    struct ShownNode {
        Node* node = nullptr;
        TechNode tech;
        int tier = 0;
        bool current = false;
    };

    void chooseSelected(std::optional<int> tech, std::optional<int> level);
    void fillTier(Node& slot, const Tier& tier, int index);
    void fillNode(Node& node, const TechNode& tech, int tier, std::vector<ShownNode>& shown);
    void showState(const ShownNode& shown);
    void updateCountdown(const ShownNode& shown);
    void tapNode(const TechNode& tech);
    void showQueue();
    void tick();

    int tree_ = 1;
    int selected_ = 0;
    bool figureOn_ = false;
    std::optional<int> centred_;
    ScrollViewListControlorV<Tier> tiers_;
    /// What each bound slot shows, for the countdowns.
    std::map<Node*, std::vector<ShownNode>> shown_;
};
