#pragma once

#include <set>

#include "ui/common/UIer.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "util/component/ScrollViewListControlorV.h"

/// The moon boxes: each row a box with the moons it needs, its rewards, and a claim button, a go button back to the
/// chapter map, or the claimed mark.
class CCMysteryAwardView : public UIer {
public:
    explicit CCMysteryAwardView(BaseCom* ctrler);
    void notify(Topic topic, const EventData& data) override;

    /// Unclaimed before claimed; within each, those within reach of `moons` first, then by the moons needed.
    static std::vector<MoonAwardEntry> sorted(std::vector<MoonAwardEntry> boxes, int64_t moons);

private:
    void bindWidgets();
    void init();
    void initScvList();
    void updateListItem(Node& row, const MoonAwardEntry& box);
    void updateView();
    void updateListView();

    /// The player's jade total at the opening.
    int64_t moon = 0;
    ScrollViewListControlorV<MoonAwardEntry> rows_;
    /// Boxes whose claim was sent since their row was last filled.
    std::set<int> sent_;
};
