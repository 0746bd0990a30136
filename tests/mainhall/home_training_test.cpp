#include <gmock/gmock.h>

#include "Game.h"
#include "config/AttendantRules.h"
#include "lib/TimeEx.h"
#include "protocol/home.h"
#include "protocol/slg.h"
#include "server/features/attendant.h"
#include "support/Journey.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCJuLingTaiCom.h"
#include "ui/tool/ToolDB.h"

namespace {

using enum JLT_ITEM_STATE;

/// The mid-game account: a platform at level 5, VIP 2, slots 1 to 3 open with two attendants in them.
class Training : public Journey {
protected:
    CCJuLingTaiCom& platform() { return *Game.ccJuLingTaiCom; }
    int64_t now() const { return int64_t(TimeUtil.getCurTimeStamp()); }
    std::vector<int> owned() {
        std::vector<int> tids;
        for (const AttendantData& each : Game.attendantDB->getAttendantsList()) tids.push_back(each.tid);
        return tids;
    }
};

TEST_F(Training, TheSlotListShowsEachOpenSlotThenTheUnlockableThenOneLockOfEachKind) {
    struct Case {
        int pos;
        JLT_ITEM_STATE state;
        std::string condition;
    };
    const std::vector<Case> expected{{1, TRAINING, ""},
                                     {2, TRAINING, ""},
                                     {3, NEED_TRAIN, ""},
                                     {6, NEED_UNLOCK, "可解锁"},
                                     {4, LOCKED, "聚灵台8级解锁"},
                                     {7, LOCKED, "VIP4解锁"}};
    const std::vector<TrainingSlotEntry> entries = platform().getPosDataList();
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].pos, expected[i].pos) << i;
        EXPECT_EQ(entries[i].state, expected[i].state) << i;
        EXPECT_EQ(entries[i].conditionStr, expected[i].condition) << i;
    }
    EXPECT_EQ(entries[0].endTime, entries[0].startTime + CCJuLingTaiCom::kRunSeconds);
    EXPECT_EQ(entries[3].cost.num, 200);

    // A push that names one slot leaves the others as they were.
    const int tid = entries[0].attId;
    arrange([&] { me().push(cmd::TrainingSlots, {{{.id = 3, .att_tid = 0, .start_time = 0}}}); });
    wait(0.2);
    EXPECT_EQ(platform().getGridInfo().at(1).att_tid, tid);
    EXPECT_EQ(platform().getGridInfo().size(), 3u);
}

TEST_F(Training, ThePlatformsLevelIsThePlaceOfItsAttendantCapInTheList) {
    // The caps run 10, 20, … 195, 200: a level's cap stands at its place, the last beyond the list, and a platform
    // not yet active reads as its first level.
    for (const auto& [level, cap] : {std::pair{0, 10}, {1, 10}, {5, 50}, {6, 60}, {25, 200}, {26, 200}}) {
        EXPECT_EQ(CCBuildingCom::attendantCapAt(level), cap) << level;
    }
    EXPECT_EQ(Game.ccBuildingCom->getBuildingJuLingTai().lv, 5);
    EXPECT_EQ(Game.ccBuildingCom->getAttMaxLv(), 50);
}

TEST_F(Training, TheCountsOfTheBubbleAndTheCandidates) {
    const std::vector<int> tids = owned();
    ASSERT_GE(tids.size(), 4u);
    // Over from exactly twelve hours on, and at once without a start.
    platform().setGridInfo({{1, tids[0], now() - CCJuLingTaiCom::kRunSeconds},
                            {2, tids[1], now() - CCJuLingTaiCom::kRunSeconds + 5},
                            {3, tids[2], 0},
                            {4, 0, 0},
                            {5, 0, 0}});
    EXPECT_EQ(platform().getTrainOverAttNum(), 2);
    EXPECT_EQ(platform().getNeedTrainNum(), 2);
    EXPECT_EQ(platform().getTrainFullExpAttNum(), 0);
    const std::vector<TrainingSlotEntry> entries = platform().getPosDataList();
    EXPECT_EQ(entries[2].state, TRAINING);
    // A start at the end of time ends there too, and has not ended yet.
    platform().setGridInfo({{1, tids[0], INT64_MAX}});
    EXPECT_EQ(platform().getPosDataList().at(0).endTime, INT64_MAX);
    EXPECT_EQ(platform().getTrainOverAttNum(), 0);
    platform().setGridInfo({{1, tids[0], now() - CCJuLingTaiCom::kRunSeconds},
                            {2, tids[1], now() - CCJuLingTaiCom::kRunSeconds + 5},
                            {3, tids[2], 0},
                            {4, 0, 0},
                            {5, 0, 0}});

    // Nobody in a slot is offered; those that can gain come first, then by level and experience.
    const std::vector<AttendantData> candidates = platform().getSortedAttList();
    EXPECT_EQ(candidates.size(), tids.size() - 3);
    for (const AttendantData& each : candidates) {
        EXPECT_NE(each.tid, tids[0]);
        EXPECT_NE(each.tid, tids[2]);
    }
    for (size_t i = 1; i < candidates.size(); ++i) {
        const AttendantData& a = candidates[i - 1];
        const AttendantData& b = candidates[i];
        if (CCJuLingTaiCom::isFull(a) != CCJuLingTaiCom::isFull(b)) {
            EXPECT_FALSE(CCJuLingTaiCom::isFull(a));
        } else {
            EXPECT_TRUE(a.level > b.level || (a.level == b.level && a.exp >= b.exp)) << i;
        }
    }
}

TEST_F(Training, CardsForOneUseReachTheNextLevelAsFarAsTheyAreHeld) {
    const int tid = owned().front();
    const AttendantData attendant = Game.attendantDB->getAttendantDataByTid(tid);
    const int64_t held = Game.toolDB->getToolNum(CCJuLingTaiCom::kExpCard);
    ASSERT_GT(held, 0);
    EXPECT_EQ(CCJuLingTaiCom::getUpgradeToNextLvCostTool(tid).num, 1);
    const double perCard = 120 * CCJuLingTaiCom::getAttAddExpPerMin();
    ASSERT_GT(perCard, 0);
    const int64_t missing = AttendantRules::getAttendantLevelExp(attendant.level) - attendant.exp;
    const auto wanted = int64_t(std::ceil(double(missing) / perCard));
    EXPECT_EQ(CCJuLingTaiCom::getUpgradeToNextLvCostTool(tid, true).num, std::clamp<int64_t>(wanted, 1, held));
    EXPECT_EQ(CCJuLingTaiCom::getExpCardCost(), AttrTriple::item(CCJuLingTaiCom::kExpCard, 1));

    // Before the world's parameters say how fast training goes, one card and no division by nothing.
    arrange([&] { me().push(cmd::WorldParams, s2c_slg_params{}); });
    wait(0.2);
    EXPECT_EQ(CCJuLingTaiCom::getAttAddExpPerMin(), 0);
    EXPECT_EQ(CCJuLingTaiCom::getUpgradeToNextLvCostTool(tid, true).num, 1);
}

TEST_F(Training, ARefusedRequestChangesNoSlotAndLogoutForgetsThem) {
    const auto before = platform().getGridInfo();
    refuse(cmd::TrainingSelect.id);
    platform().reqSelectToTrain(3, owned().back());
    wait(0.3);
    EXPECT_EQ(platform().getGridInfo().at(3).att_tid, before.at(3).att_tid);
    // The server refuses what the client should not offer: a slot that is locked, an attendant twice.
    platform().reqUnlock(7);
    platform().reqSelectToTrain(3, before.at(1).att_tid);
    wait(0.3);
    EXPECT_FALSE(platform().getGridInfo().contains(7));
    EXPECT_EQ(platform().getGridInfo().at(3).att_tid, 0);
    platform().clear();
    EXPECT_TRUE(platform().getGridInfo().empty());
}

}  // namespace
