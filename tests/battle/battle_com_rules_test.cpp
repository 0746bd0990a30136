/*
 * Checks when a fight may be skipped or sped up, and which choices survive a change of player. A
 * fixture widens the VIP table, sets the player's VIP on the server and hands BattleDB a report
 * whose line-up parameters name the kind of fight; BattleCom is then asked for its verdict. Toasts
 * are compared as well, since a refusal may have to explain itself. The last test leaves the
 * shipped VIP table in place and checks it against the levels that the parameters name.
 */
#include "battle/battle_tables.h"
#include "config/GameSystemConfig.h"
#include "config/SystemParamConfig.h"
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
#include "ui/role/PlayerDB.h"

namespace {

/// The rules that the battle screen asks before it speeds up or skips, for the mid-game player.
class BattleRules : public Journey {
protected:
    /// VIP levels up to 15, which the shipped table does not reach yet.
    BattleRules() {
        // Level 0 gets exp 100 and level 15 gets 1600, so the thresholds rise with the level.
        std::map<int, std::string> levels;
        for (int level = 0; level <= 15; ++level)
            levels[level] = formatText(R"({"id": %s, "exp": %s})", level, 100 * (level + 1));
        replaceRows(VipConfig, "id", levels);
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
        // Without a type the report carries no deployData, and BattleDB then goes on with the
        // line-up rules of an earlier fight if it had any.
        if (type) {
            const auto params = std::make_shared<deployParams>(deployParams{.battle_type = *type, .dup_id = scene});
            record.deployData = std::make_shared<BattleDeployData>(
                BattleDeployData{.deployParams = params, .deployDelegate = std::make_shared<delegateDeploy>(params)});
        }
        Game.battleDB->setReport(record);
        // Both overrides open what the rules would refuse, so they are cleared for the fight about
        // to be judged. A test that wants one must set it after this call.
        battle().setAlwaysSkipBat(false);
        battle().setAlwaysSpeedUp(false);
    }

    /// Whether the skip is allowed, and what it toasted.
    std::pair<bool, std::vector<std::string>> skip(bool showTip = true) {
        // The toast list keeps growing through a test, so only the entries past this count belong
        // to this question.
        const size_t before = toasts().size();
        const bool allowed = battle().checkCanTiaoguo(showTip);
        const std::vector<std::string> all = toasts();
        return {allowed, {all.begin() + long(before), all.end()}};
    }
};

TEST_F(BattleRules, EachFightKindHasItsOwnSkip) {
    struct Case {
        std::optional<E_BATTLE_TYPE> type;
        int scene;
        bool allowed;
        std::string toast;
    };
    // The order matters: the case without a type has to come first, because the rules handed over
    // by any later case would still be in force for it.
    const Case cases[] = {
        // Before any fight passed the fight entry there are no line-up rules.
        {std::nullopt, 999999, false, ""},
        {E_BATTLE_TYPE::SLG_TREASURE, 2, true, ""},
        {E_BATTLE_TYPE::BOW, 999999, true, ""},
        {E_BATTLE_TYPE::BOW, 2, false, "首次挑战的关卡无法跳过战斗，通关后再来吧"},
        {E_BATTLE_TYPE::BOW, 100203, false, "这场战斗无法跳过"},
        // A main-line section already passed may always be skipped.
        {E_BATTLE_TYPE::NORMAL_DUP, 1, true, ""},
    };
    // With the current section at 2, section 1 counts as passed and section 2 does not.
    battle().setDungeonSectionId(2);
    for (const Case& each : cases) {
        takeFight(each.type, each.scene);
        const auto [allowed, toasted] = skip();
        EXPECT_EQ(allowed, each.allowed) << each.scene;
        // An empty string in the table stands for no toast at all, not for a toast with empty
        // text.
        EXPECT_EQ(toasted, each.toast.empty() ? std::vector<std::string>{} : std::vector{each.toast}) << each.scene;
    }
}

TEST_F(BattleRules, AMysteryFightNeverSkipsAndSaysSoUnasked) {
    takeFight(E_BATTLE_TYPE::MYSTERY_DUP, 999999);
    EXPECT_EQ(skip(false), (std::pair{false, std::vector<std::string>{"秘境中的战斗无法跳过"}}));
    // The override wins even over a kind of fight that refuses every other time here.
    battle().setAlwaysSkipBat(true);
    EXPECT_TRUE(battle().checkCanTiaoguo(true));
}

TEST_F(BattleRules, AMainLineSectionNotYetPassedSkipsByVipAndSaysWhatItNeeds) {
    // A cave level that nobody has, or VIP 15.
    replaceRows(SystemParamConfig, "key", {{206, R"({"key": 206, "value": [99, 15]})"}});
    setVip(0);
    // Section 2 is the current one, so the free skip for passed sections does not apply and the
    // conditions of row 206 decide.
    battle().setDungeonSectionId(2);
    takeFight(E_BATTLE_TYPE::NORMAL_DUP, 2);
    const auto [allowed, toasted] = skip();
    EXPECT_FALSE(allowed);
    ASSERT_EQ(toasted.size(), 1u);
    EXPECT_THAT(toasted[0], testing::StartsWith("未满足条件："));
    setVip(15);
    EXPECT_TRUE(skip().first);
}

TEST_F(BattleRules, VipOrProgressUnlocksEachSpeedAndTheThirdSaysWhyEveryOtherTime) {
    openSpeedsAt(GameSystemConfig, 60, 60);
    setVip(0);
    EXPECT_FALSE(battle().checkCanSpeedUp(BatSpeed::SpeedUp, false));
    EXPECT_TRUE(toasts().empty());
    std::vector<bool> tipShown;
    // The tip alternates: presses one and three toast, two and four stay silent, and the getter
    // tells whether the latest press did.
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
    // A speed that is none of the constants is refused, even at a VIP level that opens the third
    // speed.
    EXPECT_FALSE(battle().checkCanSpeedUp(1.5, false));
    setVip(0);
    battle().setAlwaysSpeedUp(true);
    EXPECT_TRUE(battle().checkCanSpeedUp(BatSpeed::SpeedThree, false));
}

TEST_F(BattleRules, WithoutConditionsEverySpeedIsOpen) {
    openSpeedsAt(GameSystemConfig, 0, 0);
    setVip(0);
    EXPECT_TRUE(battle().checkCanSpeedUp(BatSpeed::SpeedUp, false));
    EXPECT_TRUE(battle().checkCanSpeedUp(BatSpeed::SpeedThree, false));
}

TEST_F(BattleRules, TheSpeedAndTheBarrageAreKeptForEachPlayer) {
    battle().saveSpeed(3);
    battle().setOpenBarrageValue(false);
    battle().setDungeonSectionId(5);
    battle().outerAlwaysSkipBat(true);
    EXPECT_EQ(battle().getSavedSpeed(), 3);
    relogin("novice");
    EXPECT_EQ(battle().getDungeonSectionId(), std::nullopt);
    EXPECT_EQ(battle().getSavedSpeed(), std::nullopt);
    // No value means that this player has not chosen yet, which differs from a stored false.
    EXPECT_EQ(battle().getIsOpenBarrage(), std::nullopt);
    relogin(server::World::kDemoAccount);
    EXPECT_EQ(battle().getSavedSpeed(), 3);
    EXPECT_EQ(battle().getIsOpenBarrage(), false);
}

}  // namespace

namespace {

/// The shipped VIP table, untouched.
struct ShippedVipLevels : Journey {};

// This fixture derives from Journey directly, because the constructor of BattleRules would replace
// the very table under test.
TEST_F(ShippedVipLevels, ReachEveryLevelThatTheSpeedsAndSkipsName) {
    openSpeedsAt(GameSystemConfig, 60, 60);
    std::vector<int> named{1, 5};
    // The VIP level is the second number of these rows but the fourth of row 208. A row that is
    // too short makes at() throw, which fails the test.
    for (const int key : {204, 206, 209}) named.push_back(systemParam<std::vector<int>>(key).at(1));
    named.push_back(systemParam<std::vector<int>>(208).at(3));
    for (const int level : named) {
        arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, level}); });
        EXPECT_EQ(Game.playerDB->getVip(), level);
    }
    // The loop leaves the player at the last level named, so the level for the third speed is set
    // again.
    arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, 5}); });
    Game.battleCom->setAlwaysSpeedUp(false);
    EXPECT_TRUE(Game.battleCom->checkCanSpeedUp(BatSpeed::SpeedThree, false));
}

}  // namespace
