#pragma once

#include <array>
#include <map>
#include <optional>

#include "ui/activity/ActivityContent.h"
#include "ui/common/UIer.h"
#include "ui/rank/RankBoard.h"
#include "util/component/ScrollViewListControlorV.h"

class CheckBox;

/// The page that the activity hub embeds for a ranked activity (one with a `RankCommonListConfig` row): the
/// activity's own contents with their claims, a personal board fetched twenty places at a time into a copy of its
/// own, and a guild board, each board with its award preview.
class ActivityKillMon : public UIer {
public:
    enum class KillMonTab { eActivity = 1, ePersonRank = 2, eLeagueRank = 3 };
    /// Places asked for at a time on the personal board, and at once on the guild board.
    static constexpr int kPersonPage = 20;
    static constexpr int kLeaguePlaces = 50;
    /// Above this place the own rank reads as unranked.
    static constexpr int kShownPlaces = 100;

    ActivityKillMon(Node& cellTemplate, Node& rewardTemplate, int activityId, Node* bar);
    void onEnter() override;

    void updateView();
    KillMonTab getCurTab() const { return curTab_; }
    /// The own place on the board last drawn; 0 before any.
    int getOwnRank() const { return ownRank_; }
    const std::optional<RankBoard>& getPersonCopy() const { return personCopy_; }
    int getLastRequestedEnd() const { return lastRequestedEnd_; }

private:
    void onClickCheckBtn(CheckBox& tab);
    void updateActivityView();
    void updateActContent(Node& row, const ActivityContent& record);
    void reqPlayerRankList(bool reset);
    void onPersonPage(int start, bool reset);
    void updateRankView();
    void updateRankItem(Node& row, const RankEntry& entry);
    void updateTopItems(const std::vector<RankEntry>& top);
    void initTopItemWithData(Node& slot, const RankEntry& entry);
    void onClickBtnHelp();
    void onClickBtnShowAward();

    Node& cellTemplate_;
    Node& rewardTemplate_;
    int activityId_;
    Weak<Node> bar_;
    int contentKind_ = 0;
    int rankId_ = 0;
    int leagueRankId_ = 0;
    int commonType_ = 0;
    int leagueCommonType_ = 0;

    KillMonTab curTab_ = KillMonTab::eActivity;
    int ownRank_ = 0;
    std::optional<RankBoard> personCopy_;
    int lastDataRank_ = 0;
    int lastRequestedEnd_ = 0;
    bool pagePending_ = false;
    /// The players in the top-three slots, to open their cards.
    std::array<int64_t, 3> topPlayers_{};
    /// Where the top slots' labels and the personal header stand in the layout.
    std::map<const Node*, double> layoutY_;

    ScrollViewListControlorV<ActivityContent> contents_;
    ScrollViewListControlorV<RankEntry> personRows_;
    ScrollViewListControlorV<RankEntry> leagueRows_;
};
