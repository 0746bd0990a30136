#pragma once

#include "protocol/league.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

class Actor;

/// The day's theme tasks of the guild, each with its stage boxes and the member's own task beside it, and the
/// guild's tokens. It shows what the store holds and asks nothing; claims come back as the server's pushes.
class CCLeagueTaskMain : public UIer {
public:
    explicit CCLeagueTaskMain(BaseCom* ctrler);

    void updateView();
    void updateListItem(Node& row, int taskId);
    void onClickTokenBtn();

private:
    void initView();
    void updateRed();
    void updateTaskList();
    void updateDetail();
    void updateThemePart(Node& row, int taskId);
    void updateSelfPart(Node& row, int taskId);
    void onClaimSelf(int taskId, int stage);

    ScrollViewListControlorV<int> m_tasks;
};

/// The guild's members by their part in one ranked theme task: the first three on their panels, the rest listed.
/// A snapshot of one reply.
class CCLeagueTaskRank : public UIer {
public:
    CCLeagueTaskRank(BaseCom* ctrler, int taskId, std::vector<rec_league_task_rank> entries);

    struct Entry {
        rec_league_task_rank data;
        int rank = 0;
    };
    const std::vector<Entry>& getTopList() const { return m_top; }
    const std::vector<Entry>& getList() const { return m_list; }
    int getMyRank() const { return m_myRank; }

private:
    void calcRankDataList(std::vector<rec_league_task_rank> entries);
    void updateView();
    void updateTopItems();
    void initTopItemWithData(Node& item, const Entry* entry);
    void updateRankList();

    int m_taskId = 0;
    std::vector<Entry> m_top;
    std::vector<Entry> m_list;
    int m_myRank = 0;
    int64_t m_myValue = 0;
    ScrollViewListControlorV<Entry> m_rows;
};

/// The guild's tokens against the token awards, claimed one by one, and on a second tab the award bands of the guild
/// token rank with the own guild's place.
class CCLeagueTaskToken : public UIer {
public:
    enum Tab { INFO = 1, RANK = 2 };
    /// The guild token rank's board and the group of its award bands.
    static constexpr int kRankBoard = 501;
    static constexpr int kAwardGroup = 9;

    explicit CCLeagueTaskToken(BaseCom* ctrler);

    void updateView();
    void onChangeTab(int tab);
    Tab getTab() const { return m_tab; }
    int getMyRank() const { return m_myRank; }

private:
    void initView();
    void initLineView();
    void updateInfoView();
    void updataAwardItem(Node& row, int awardId);
    void updataRankView();
    void updateRankData();
    void updateLeagueRankView();
    void updateRankItem(Node& row, int bandId);

    Tab m_tab = INFO;
    std::vector<int> m_bandIds;
    int m_myRank = 9999;
    int64_t m_myValue = 0;
    std::vector<std::pair<std::string, int64_t>> m_board;
    ScrollViewListControlorV<int> m_awards;
    ScrollViewListControlorV<int> m_bands;
};
