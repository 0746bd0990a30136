#include "config/GameSystemConfig.h"
#include "config/VipConfig.h"
#include "data/LocalDB.h"
#include "protocol/battle.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleDeployData.h"
#include "ui/deploy/delegateDeploy.h"

namespace {

/// The rules that the battle screen asks before it speeds up or skips, for the mid-game player.
class BattleRules : public Journey {
protected:
    /// VIP levels up to 15, which the shipped table does not reach yet.
    BattleRules() {
        std::string levels;
        for (int level = 0; level <= 15; ++level) levels += formatText(R"({"id": %s, "exp": %s})", level, 100 * (level + 1)) + "\n";
        VipConfig.substitute(levels);
    }

    BattleCom& battle() { return *Game.battleCom; }

    void setVip(int level) {
        arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, level}); });
    }

    /// A fight of that kind in that scene, as the fight entry hands it over.
    void takeFight(std::optional<E_BATTLE_TYPE> type, int scene) {
        BattleReport record;
        record.scene_id = scene;
        record.a_bat_info = {.type = 1, .hp = 100, .max_hp = 100};
        record.b_bat_info = {.type = 2, .attend_id = 10001, .hp = 100, .max_hp = 100};
        if (type) {
            const auto params = std::make_shared<deployParams>(deployParams{.battle_type = *type, .dup_id = scene});
            record.deployData = std::make_shared<BattleDeployData>(
                BattleDeployData{.deployParams = params, .deployDelegate = std::make_shared<delegateDeploy>(params)});
        }
        Game.battleDB->setReport(record);
        battle().setAlwaysSkipBat(false);
        battle().setAlwaysSpeedUp(false);
    }

    /// Whether the skip is allowed, and what it toasted.
    std::pair<bool, std::vector<std::string>> skip(bool showTip = true) {
        const size_t before = toasts().size();
        const bool allowed = battle().checkCanTiaoguo(showTip);
        const std::vector<std::string> all = toasts();
        return {allowed, {all.begin() + long(before), all.end()}};
    }
};

TEST_F(BattleRules, VipOrProgressUnlocksEachSpeedAndTheThirdSaysWhyEveryOtherTime) {
    GameSystemConfig.substitute(R"({"id": 41, "name": "二倍速战斗", "condition": [[6, 2, 60]]}
{"id": 42, "name": "三倍速战斗", "condition": [[6, 2, 60]]})");
    setVip(0);
    EXPECT_FALSE(battle().checkCanSpeedUp(BatSpeed::SpeedUp, false));
    EXPECT_TRUE(toasts().empty());
    std::vector<bool> tipShown;
    for (int press = 0; press < 4; ++press) {
        const size_t before = toasts().size();
        EXPECT_FALSE(battle().checkCanSpeedUp(BatSpeed::SpeedThree, true));
        tipShown.push_back(toasts().size() > before);
        EXPECT_EQ(battle().getSpeedThreeTipShowed(), tipShown.back());
    }
    EXPECT_EQ(tipShown, (std::vector<bool>{true, false, true, false}));
    EXPECT_THAT(toasts().front(), testing::HasSubstr("三倍速"));

    setVip(1);
    EXPECT_TRUE(battle().checkCanSpeedUp(BatSpeed::SpeedUp, false));
    EXPECT_FALSE(battle().checkCanSpeedUp(BatSpeed::SpeedThree, false));
    setVip(5);
    EXPECT_TRUE(battle().checkCanSpeedUp(BatSpeed::SpeedThree, false));
    EXPECT_FALSE(battle().checkCanSpeedUp(1.5, false));
    setVip(0);
    battle().setAlwaysSpeedUp(true);
    EXPECT_TRUE(battle().checkCanSpeedUp(BatSpeed::SpeedThree, false));
}

TEST_F(BattleRules, WithoutConditionsEverySpeedIsOpen) {
    GameSystemConfig.substitute(R"({"id": 41, "name": "二倍速战斗", "condition": []}
{"id": 42, "name": "三倍速战斗", "condition": []})");
    setVip(0);
    EXPECT_TRUE(battle().checkCanSpeedUp(BatSpeed::SpeedUp, false));
    EXPECT_TRUE(battle().checkCanSpeedUp(BatSpeed::SpeedThree, false));
}

TEST_F(BattleRules, TheSpeedAndTheBarrageAreKeptForEachPlayer) {
    battle().saveSpeed(3);
    battle().setOpenBarrageValue(false);
    EXPECT_EQ(battle().getSavedSpeed(), 3);
    relogin("novice");
    EXPECT_EQ(battle().getSavedSpeed(), std::nullopt);
    EXPECT_EQ(battle().getIsOpenBarrage(), std::nullopt);
    relogin(server::World::kDemoAccount);
    EXPECT_EQ(battle().getSavedSpeed(), 3);
    EXPECT_EQ(battle().getIsOpenBarrage(), false);
}

}  // namespace
