#pragma once

#include "lib/BaseCom.h"
#include "protocol/home.h"
#include "types/SlgActType.h"

/// The world's parameters and state, and the requests that change them.
class SlgBaseCom : public BaseCom {
public:
    /// Acts on the treasure map's event; 1 fights its guardian (31161).
    void reqTreasureMapEvent(int op);

    SlgBaseCom();

    const SlgParams& getParams() const { return params_; }
    void clear() override {
        params_ = {};
        specialInfo_ = {};
        actData_ = {};
    }

    /// Troops 1 to 4 attack; troop 5 defends the castle.
    static constexpr int getMaxTeamNum() { return 5; }
    static constexpr int getDefTeamId() { return 5; }

    void updateDeployRedStatus();
    /// Whether any of the player's troops holds the attendant.
    bool checkAttendentInTeam(int attendantId) const;
    /// Absent until the world's data has come.
    std::optional<SlgTeamInfo> getDefTeamInfo() const;
    /// Empty for a team that does not exist.
    SlgTeamInfo getTeamInfo(int team) const;
    /// A troop's soldiers after it was filled.
    void setTeamSoldierNum(int troopId, int64_t soldiers);
    void openContestMainUi(std::optional<int> landId = {});
    void openSpyReportUI(int64_t reportId, std::optional<int64_t> mailId = {});
    void opeSlgWarReportUI(int64_t reportId, std::optional<int64_t> mailId = {}, bool shared = false);
    void reqParams();
    void reqWorldPosState(int op = 0, Task done = {});
    void reqMyMapInfo(Task done = {});
    void reqMonKillInfo(Task done = {});
    void reqTreasureBoxInfo();
    void reqGetFavoriteList(Task done = {});
    void reqCaveOpenList();
    void reqCaveMyInfo();
    void reqTreasureMapOp(int op, Task done = {});
    void reqSlgActiveInfo();
    void reqMonInvadeInfo(Task done = {});
    void reqWorldSpecNum();
    void reqLuoPanInfo();
    void reqCaveConqueryShow();
    void openCaveConqueryShowUi();
    bool isInfindTreasure() const;
    int getCanMoveMaxAreaId() const;
    void reqUseTreasureMapId(int op);
    void reqInitWorlCastle(Task done);

    // ---- The world's timed activities and precious things
    const SlgSpecialInfo& getSpecialInfo() const { return specialInfo_; }
    /// The combat-entry screen writes its state when its own countdown ends.
    SlgActData& getSlgActData() { return actData_; }
    bool checkSlgActIsInState(SLG_ACT_TYPE type, SLG_ACT_STATE state) const;
    /// Today's ready, open and end times of the activity.
    std::array<double, 3> getSlgActTime(SLG_ACT_TYPE type) const;
    void openMonInvadeUi();
    void openPreciousMineTips(int mineId);

private:
    SlgParams params_;
    SlgSpecialInfo specialInfo_;
    SlgActData actData_;
};
