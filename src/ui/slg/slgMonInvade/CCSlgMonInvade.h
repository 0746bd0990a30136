#pragma once

#include <optional>

#include "protocol/slg.h"
#include "ui/common/UIer.h"
#include "ui/rank/RankBoard.h"
#include "util/component/ScrollViewListControlorV.h"

/// The guild member's view of the devil invasion: the members' states while it runs (with the running state's lines
/// or the tips of the other states), the guilds' board, the members' ranks and the log, one tab each.
class CCSlgMonInvade : public UIer {
public:
    enum Tab { DONGFU_STATE = 1, LEAGUE_RANK = 2, PLAYER_RANK = 3, LOG_RECORD = 4 };
    static constexpr int kRounds = 10;

    CCSlgMonInvade();

    Tab currentTab() const { return curTab_; }
    SLG_ACT_STATE derivedState() const { return actState_; }
    /// The activity's state as the state tab shows it: the world activity's, finished once its day is over.
    static SLG_ACT_STATE deriveState(double now);
    /// Higher state weight, then the stronger attacking devil, then more defences first.
    static std::vector<SlgInvadeMember> sortMembers(std::vector<SlgInvadeMember> members);
    /// The dungeon monster of the devil that attacks a member, and its dungeon; absent without a devil.
    static std::optional<std::pair<int, int>> devilOf(const SlgInvadeMember& member);

    void onSecondEvent(double dt) override;

private:
    void selectTab(int tab);
    void fillState();
    void refreshRunningLines();
    void fillLeague();
    void fillPlayers(const std::vector<SlgInvadeRankEntry>* received);
    void fillLog();
    void addLogs(const std::vector<SlgInvadeLogEntry>& logs);
    Ref<Node> makeLogRow(const SlgInvadeLogEntry& entry);
    void fillMemberRow(Node& row, const SlgInvadeMember& member);
    void fillLeagueRow(Node& row, const RankEntry& entry);
    void fillPlayerRow(Node& row, const SlgInvadeRankEntry& entry);

    Tab curTab_ = DONGFU_STATE;
    SLG_ACT_STATE actState_ = SLG_ACT_STATE::NOT_OPEN;
    std::vector<SlgInvadeRankEntry> playerRanks_;
    /// 0 before the log is first asked, 1 once asked, 2 once filled.
    int logFlag_ = 0;
    ScrollViewListControlorV<SlgInvadeMember> members_;
    ScrollViewListControlorV<RankEntry> leagues_;
    ScrollViewListControlorV<SlgInvadeRankEntry> players_;
};
