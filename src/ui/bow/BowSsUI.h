#pragma once

#include "ui/bow/BowDB.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

#include <set>

class BowCom;

/// The ladder's screen: the places around the player's own as the last ladder list gave them, each with its holder,
/// power and slogan bubble; the own place, score and fights left; challenges, wipe-outs of lower places, the defence
/// line-up, the slogan, the records, the shop and the award views.
class BowSsUI : public UIer {
public:
    explicit BowSsUI(BowCom* ctrler);

    /// Positions from 1; none when the player's cell is not in the list.
    std::optional<int> ownCellIndex() const { return ownIndex_; }
    int bubbleCount() const { return bubbleCount_; }
    /// The places that have a cell: those of the list as the view opened, no more, and no more than the list holds now.
    int cellCount() const { return int(rows_.getDataList().size()); }
    /// The cell at that position, from 1; out of view, null, and the list scrolls to it for the next frame.
    Node* cellAt(int index);

    /// The slot that a cell other than the own takes: a random one of positions 2 on, else slot 1.
    static int takeBubbleSlot(std::vector<int>& freeSlots, const std::function<int(int, int)>& draw);

protected:
    void onEnter() override;
    void onSecondEvent(double dt) override;

private:
    const BowSsData* entryOf(const Node& cell) const;
    void buildList();
    void fillRow(Node& row, const BowSsData& entry, int index);
    void fillCell(Node& cell, const BowSsData& entry, int index);
    void drawBubble(Node& cell, int index);
    void tickBubbles(double seconds);
    void refill(bool afterFight);
    void scrollToOwn();
    void onCellTapped(Node& cell);
    void challenge(Node& cell);
    void wipeOut(Node& cell);
    void closeSelection();
    void refreshList();
    void returnFromFight();
    void drawTimes();
    void drawOwn();
    void drawReds();

    /// The places are drawn on rows that the list recycles as it scrolls, so that a long ladder costs no more a frame
    /// than a short one.
    ScrollViewListControlorV<BowSsData> rows_;
    std::set<const Node*> bound_;
    /// How many cells the view built when it opened.
    size_t built_ = 0;
    /// A cell's slogan cycle: the leading wait, the trailing wait, and how far into the cycle it is.
    struct Bubble {
        double lead = 0;
        double trail = 0;
        double clock = 0;
        /// This cycle's bubble counts as shown.
        bool shown = false;
    };
    std::vector<Bubble> bubbles_;
    std::optional<int> ownIndex_;
    std::optional<int> challengedIndex_;
    bool refreshOnReturn_ = false;
    int bubbleCount_ = 0;
    std::vector<int> freeSlots_;
    Node* openSelection_ = nullptr;
    int rememberedPlace_ = 0;
};
