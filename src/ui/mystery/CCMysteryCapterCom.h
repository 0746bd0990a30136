#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "lib/BaseCom.h"

class Node;

/// One dungeon's progress as the server reports it.
struct MysteryInfo {
    int id = 0;
    /// Moons won, 0 to 3.
    int score = 0;
    bool thru = false;
    /// The positions (from 1) of the achieved pass conditions.
    std::set<int> score_detail;
    int max_moon = 3;
};

/// A moon box, as the box list shows it.
struct MoonAwardEntry {
    int id = 0;
    std::optional<bool> isGot;
    int needMoon = 0;
};

/// The player's progress through the exploration dungeons: which one runs, each one's moons, conditions and passing,
/// the claimed moon boxes; and the openers of the chapter map and its views.
class CCMysteryCapterCom : public BaseCom {
public:
    CCMysteryCapterCom();
    void clear() override;

    void reqMysteryShortInfo();
    void reqGetMoonBoxAward(int boxId = 0);

    /// The furthest shown dungeon up to the first unpassed one whose requirements are met.
    int getLastUnlockedId() const;
    std::optional<int> getJumpMysteryId() const { return p_jumpMysteryId; }
    void setJumpMysteryId(int dungeonId) { p_jumpMysteryId = dungeonId; }
    void resetJumpMysteryId() { p_jumpMysteryId.reset(); }
    const MysteryInfo* getMysteryInfo(int dungeonId) const;
    /// 0: none.
    int getCurRunningId() const { return p_runningId; }
    std::optional<bool> checkMysteryThru(int dungeonId) const;
    std::vector<MoonAwardEntry> getMoonAwardList() const;
    bool checkBoxAwardRed() const;
    int getAllGainedMoonNum() const;
    bool isBoxGot(int boxId) const { return p_boxGotList.contains(boxId); }
    /// `count` moon icons across `panel`, of which the first `lit` are lit.
    void initBuildingStar(Node& panel, int lit, int count, double scale = 0.26) const;

    void jumpToMysteryChapterView(const Value& parameter = {});
    void checkOpenMystery();
    void openMysteryCapterView();
    void openMysteryDetailView(int dungeonId);
    void openMysteryAwardView();
    void openGetJadeShowView(int64_t jade);

private:
    void registerNetEvent();
    void resetProgress();

    int p_runningId = 0;
    std::map<int, MysteryInfo> p_mysteryInfo;
    std::set<int> p_boxGotList;
    std::optional<int> p_jumpMysteryId;
};
