#pragma once

#include "ui/attendant/AttendantData.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewGridControlorV.h"

struct CombiAtlasData;

/// The list screen: either the player's attendants with the two atlases, or the recommended line-ups.
class attendantUI : public UIer {
public:
    enum class AttendantUIState { ATTENDANT = 1, LIST = 2, RECOMMEND = 3 };

    attendantUI(BaseCom* ctrler, AttendantUIState state);
    void refresh() override;
    void notify(Topic topic, const EventData& data) override;
    void destroy(Task closed = {}) override;

private:
    enum class AtlasListOpType { List = 2, SINGLE = 3, COMBI = 4 };
    /// What a cell is for, which decides its marks and what a tap does.
    enum class CellUse { Owned, Atlas, Member, LineUp };
    /// What a card showed when it was drawn, which its tap follows.
    struct DrawnCard {
        bool owned = false;
        /// Not owned, with the chips of a composition.
        bool composable = false;
    };

    void bindAtlas();
    void showAtlas();
    void sortSingles();
    void showCombination();
    void showCombinationRewards(const CombiAtlasData& shown);
    void claimCombination();
    void playGainAnim(const AttendantData& attendant);
    void bindLineUps();
    void showLineUp();

    void fillCell(Node& cell, const AttendantData& attendant, CellUse use);
    void fillGrid(Node& grid, const std::vector<int>& tids, CellUse use);
    void onCard(int tid, CellUse use, DrawnCard drawn);
    /// The list's title of that id, made on first use.
    Widget& titleOf(Node& list, int id, const std::string& name);

    const AttendantUIState state_;
    AtlasListOpType subTab_ = AtlasListOpType::SINGLE;
    int gradation_ = 1;
    int combination_ = 1;
    LineupType lineUpType_ = LineupType::ROOKIE;
    int lineUp_ = 1;
    ScrollViewGridControlorV<AttendantData> owned_, singles_;
};
