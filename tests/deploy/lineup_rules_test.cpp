/*
 * Drives delegateDeploy, the rules behind the line-up editor, by direct calls instead of taps. A
 * test describes a fight with deployParams, rulesFor turns that into a rules object, and the test
 * edits it and reads back positions, pages, power, halo, hints and skip choices. An edit shows in
 * DeployDB before anything is saved, while a request through DeployCom followed by a wait brings
 * in the server's answer. Positions and talisman slots count from 1 in the calls, but the lists
 * returned are indexed from 0, and 0 marks a free place.
 */
#include <limits>

#include "config/DungeonConfig.h"
#include "protocol/home.h"
#include "support/Journey.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/DeployDB.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/league/LeagueDB.h"
#include "ui/talisman/TalismanDB.h"

namespace {

// The mid-game account's main line-up is 2103, 2104, 2107, 2105, 2101; it also has 2205, 2207, 2112, 2303, 2402, 2108
// and 2102, and 2107, 2108 and 2207 are its ghosts.
class LineUpRules : public Journey {
protected:
    // A test names the fight and this works out the line-up kind from it: daily group 1001 at
    // difficulty 1 becomes 100101, default parameters give the main line-up. deploy_type has to be
    // set before initDeployDelegate receives the parameters. The shared pointer returned keeps one
    // rules object usable after a later call makes another.
    static std::shared_ptr<delegateDeploy> rulesFor(deployParams params) {
        auto shared = std::make_shared<deployParams>(std::move(params));
        shared->deploy_type = DeployCom::getDeployTypeByBattleType(shared->battleType(), *shared);
        return Game.deployCom->initDeployDelegate(shared);
    }
    // Order and repeats are kept, so a count over the result also reveals an attendant listed
    // twice.
    static std::vector<int> tidsOf(const LeagueHelpAttList& list) {
        std::vector<int> tids;
        for (const LeagueHelpAttData& record : list) tids.push_back(record.tid);
        return tids;
    }
};

TEST_F(LineUpRules, EditsChangeTheStoredLineUpUntilTheServerReplacesIt) {
    const auto rules = rulesFor({});
    // Position 5 held 2101, which 2205 replaces. Taking out 2104 then moves the three behind it
    // forward and leaves a 0 at the end.
    rules->setAttendantDeploy(2205, 5);
    EXPECT_TRUE(Game.deployDB->checkIsInDeploy(2205));

    // Removing closes the gap.
    rules->onCancelSelectDeploy(2104);
    EXPECT_EQ(rules->getDeployAttendantList(), (std::vector<int>{2103, 2107, 2105, 2205, 0}));
    // The store holds the edit although nothing was saved: index 1 is position 2, where 2107 moved
    // up.
    EXPECT_EQ(Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::ATTENDANT).pos.at(1), 2107);

    Game.deployCom->reqDeployTroopsData(0);
    player.wait(1);
    EXPECT_EQ(Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::ATTENDANT).pos,
              (std::vector<int>{2103, 2104, 2107, 2105, 2101}));
    // The answer replaced the stored record, but the rules object made earlier still has its
    // edited list. Index 3 is 2205 here and 2105 in the store.
    EXPECT_EQ(rules->getDeployAttendantList().at(3), 2205);
}

TEST_F(LineUpRules, OwnAndLentCopiesOfOneAttendantAreToldApart) {
    const auto rules = rulesFor({});
    LeagueHelpAttData own;
    own.tid = 2103;
    LeagueHelpAttData lent = own;
    lent.player_id = 77;
    // The pair tells whether this copy stands in the line-up and at which position, 0 for none.
    // 2103 stands first as the player's own, so the copy of player 77 is not selected although the
    // tid is the same.
    EXPECT_EQ(rules->checkIsSelect(own), std::pair(true, 1));
    EXPECT_EQ(rules->checkIsSelect(lent), std::pair(false, 0));

    // A lent placement takes two calls: the first puts the tid at position 2, over 2104, and the
    // second marks it as lent by player 77.
    rules->setAttendantDeploy(2303, 2);
    rules->setHelpAttendant(2303, 77);
    own.tid = lent.tid = 2303;
    EXPECT_EQ(rules->checkIsSelect(own), std::pair(false, 0));
    EXPECT_EQ(rules->checkIsSelect(lent), std::pair(true, 2));
    LeagueHelpAttData otherLender = lent;
    otherLender.player_id = 78;
    EXPECT_EQ(rules->checkIsSelect(otherLender), std::pair(false, 0));

    ASSERT_EQ(rules->getHelpDeployList().size(), 1u);
    EXPECT_EQ(rules->getHelpDeployList().at(0).pos, 2);
    // The player's own list leaves out the lent attendant and closes up to four entries. Its
    // position survives in getHelpDeployList, which is where a fight has to take it from.
    EXPECT_EQ(rules->getMyDeployList(), (std::vector<int>{2103, 2107, 2105, 2101}));
    // Removal must also clear the lent mark, or the player's own 2303 would count as borrowed when
    // placed later.
    rules->onCancelSelectDeploy(2303);
    EXPECT_FALSE(rules->checkDeloyAttIsHelp(2303));
}

TEST_F(LineUpRules, PagesSplitThePoolByTypeAndTalismanKind) {
    // Granted first, so that the rules object is made with 2209 already in the account.
    grant({{E_ROLE_ATTR_TYPE::ATTENDANT, 2209, 1}});  // dual attack
    const auto rules = rulesFor({});
    const auto atk = tidsOf(rules->getAttendantListByType(DEPLOY_ATT_FILTER::ATK));
    const auto matk = tidsOf(rules->getAttendantListByType(DEPLOY_ATT_FILTER::MATK));
    EXPECT_EQ(std::ranges::count(atk, 2209), 1);
    EXPECT_EQ(std::ranges::count(matk, 2209), 1);
    EXPECT_EQ(std::ranges::count(atk, 2103), 0);
    EXPECT_EQ(rules->getAttendantListByType(DEPLOY_ATT_FILTER::ALL).size(), rules->getTotalAttendantList().size());

    rules->initList();
    // A second initList has to rebuild the lists, not add to them, or the 5 talismans of the first
    // slot and the 9 in all would come out doubled.
    rules->initList();
    const std::vector<TalismanData> first = rules->getTalismanByType(DEPLOY_TALISMAN_FILTER::TALISMAN_1);
    EXPECT_EQ(first.size(), 5u);
    EXPECT_TRUE(std::ranges::all_of(first, [](const TalismanData& t) { return t.pos == 1; }));
    EXPECT_EQ(rules->getTalismanByType(DEPLOY_TALISMAN_FILTER::ALL).size(), 9u);
}

TEST_F(LineUpRules, ARestrictedDailyDifficultyTakesOnlyItsAttendantsFirst) {
    const auto hard = rulesFor({.battle_type = E_BATTLE_TYPE::DAILY_DUP, .dup_id = 1001, .hard_idx = 2});
    const auto pool = hard->getTotalAttendantList();
    // Guards the three index reads that follow.
    ASSERT_GE(pool.size(), 3u);
    EXPECT_EQ((std::vector<int>{pool[0].tid, pool[1].tid, pool[2].tid}), (std::vector<int>{2103, 2104, 2303}));
    EXPECT_TRUE(hard->checkIsCanSelected(2103));
    // 2107 stands in the main line-up, yet this difficulty does not admit it.
    EXPECT_FALSE(hard->checkIsCanSelected(2107));
    EXPECT_EQ(hard->getCanDeployAttLen(), 5);
    EXPECT_EQ(hard->getCurDupId(), 301002);
    // The automatic choice keeps to the restriction: 2107, 2105 and 2101 of the main line-up are
    // passed over, and 2303, 2402 and 2102 take the places after 2103 and 2104.
    hard->onBtnDailyAutoSetClicked();
    EXPECT_EQ(hard->getDeployAttendantList(), (std::vector<int>{2103, 2104, 2303, 2402, 2102}));

    const auto first = rulesFor({.battle_type = E_BATTLE_TYPE::DAILY_DUP, .dup_id = 1001, .hard_idx = 1});
    EXPECT_TRUE(first->checkIsCanSelected(2107));
    EXPECT_EQ(first->getTotalAttendantList().front().tid, Game.attendantDB->getAttendantsList().front().tid);
    // The two difficulties keep line-ups of their own.
    EXPECT_EQ(first->getDeployType(), 100101);
    // Read after the automatic fill of difficulty 2, so five zeros show that the fill did not
    // reach this line-up.
    EXPECT_EQ(first->getDeployAttendantList(), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(LineUpRules, SoldiersCountOnlyWhereTheSectionsKindLosesThem) {
    // Every kind of section in the content keeps its soldiers, so the rule is seen on a table of its own.
    const auto free = rulesFor({.dup_id = 1});
    EXPECT_FALSE(free->checUseSoldier());
    // The pair holds the attributes that soldiers add and a factor for their state. Where the
    // section loses no soldiers the factor stays 1.
    const auto [flat, factor] = free->getSoldierAttrList();
    EXPECT_EQ(factor, 1);
    EXPECT_GT(flat.at(E_FIGHT_ATTR::HP), 0);
    EXPECT_GT(free->getDeployPower(), 0);

    // With this row in place section 1 counts soldiers and section 2 does not. An arena attack
    // ignores them even with dup_id 1, so the kind of fight and the section both decide.
    DupTypeConfig.substitute(R"({"type": 4, "lost_soldier": 1})");
    arrange([&] { me().push(cmd::HomeSoldiers, {.soldier_num = 0, .soldier_lv = 1}); });
    const auto losing = rulesFor({.dup_id = 1});
    EXPECT_TRUE(losing->checUseSoldier());
    EXPECT_FALSE(rulesFor({.battle_type = E_BATTLE_TYPE::BOW_ATK, .dup_id = 1})->checUseSoldier());
    EXPECT_FALSE(rulesFor({.dup_id = 2})->checUseSoldier());
    // With no soldiers left in the city the line-up fights at no strength.
    EXPECT_EQ(losing->getSoldierAttrList().second, 0);
    EXPECT_FALSE(losing->isSoldierEnough());
    // The same main line-up had a power above 0 while its factor was 1; a factor of 0 brings the
    // whole power to 0.
    EXPECT_EQ(losing->getDeployPower(), 0);
}

TEST_F(LineUpRules, FiveOfARaceAddTheirLifeBonusInEveryFightKind) {
    const std::vector<int> ghosts = {2107, 2108, 2109, 2206, 2207};
    // The id is ten times the race plus the count: five ghosts, race 3, give 35, and four give 34.
    // In the third list no race reaches three, so the id is 0.
    EXPECT_EQ(delegateDeploy::getHaloId(ghosts), 35);
    EXPECT_EQ(delegateDeploy::getHaloId({2107, 2108, 2109, 2206, 2103}), 34);
    EXPECT_EQ(delegateDeploy::getHaloId({2107, 2108, 2103, 2104, 2101}), 0);
    for (const E_BATTLE_TYPE type : {E_BATTLE_TYPE::NORMAL_DUP, E_BATTLE_TYPE::MONSTER_DUP}) {
        const auto rules = rulesFor({.battle_type = type});
        for (int position = 1; position <= 5; ++position)
            rules->setAttendantDeploy(ghosts[size_t(position - 1)], position);
        EXPECT_EQ(rules->getHaloAttrFacList(), (FightAttrs{{E_FIGHT_ATTR::HP, 1500}})) << int(type);
        // 2103 is a sprite, which leaves four ghosts. That still makes a halo, but one without
        // attributes, so the list is empty and holds no zero entry.
        rules->setAttendantDeploy(2103, 5);
        EXPECT_TRUE(rules->getHaloAttrFacList().empty());
        // The halo shown counts a lent attendant, the bonus does not.
        rules->setAttendantDeploy(2206, 5);
        rules->setHelpAttendant(2206, 77);
        EXPECT_EQ(rules->getHaloList().at(3), 5);
        EXPECT_TRUE(rules->getHaloAttrFacList().empty());
    }
}

TEST_F(LineUpRules, TheAttributeChangesShownStayInRangeWhateverTheSums) {
    using enum E_FIGHT_ATTR;
    const double kMost = std::numeric_limits<double>::max(), kLeast = std::numeric_limits<double>::lowest();
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Differences are rounded, 250.6 - 100 = 150.6 to 151, and held within int64_t. kMost - kLeast
    // overflows to infinity and 1e19 is past the largest int64_t, about 9.22e18. Converting such a
    // double or a NaN directly is undefined behaviour in C++, hence the ends of the range and 0.
    const struct {
        double last, now;
        int64_t shown;
    } cases[] = {{100, 250.6, 151}, {250, 100, -150}, {kLeast, kMost, INT64_MAX}, {kMost, kLeast, INT64_MIN},
                 {0, 1e19, INT64_MAX}, {0, kNaN, 0}};
    for (const auto& each : cases) {
        const std::vector<AttrTip> tips = delegateDeploy::attrChanges({{HP, each.last}}, {{HP, each.now}, {ATK, 7}});
        // Four tips come back although the maps name just HP and ATK. ATK is absent from the
        // earlier map and counts as 0 there, so its change is the full 7.
        ASSERT_EQ(tips.size(), 4u);
        EXPECT_EQ(tips[0].val, each.shown) << each.last << " to " << each.now;
        EXPECT_EQ(tips[1].val, 7);
    }
}

TEST_F(LineUpRules, PowerGrowsWithTheLineUpAndTheHalo) {
    const auto rules = rulesFor({});
    const int64_t five = rules->getDeployPower();
    rules->onCancelSelectDeploy(2101);
    EXPECT_LT(rules->getDeployPower(), five);
    EXPECT_GE(rules->getUpperhandValue(), 0);

    // Without a race of three there is no halo; the ghosts 2107, 2207 and 2108 light theirs, which adds no
    // attributes below five.
    EXPECT_EQ(rules->getHaloList().at(0), 3);
    // After the removal the positions are 2103, 2104, 2107, 2105 and a free fifth. These two calls
    // make them 2103, 2104, 2107, 2207, 2108, so entry 3 counts three ghosts and entry 0, which
    // stands for no halo, falls from 3 to 0.
    rules->setAttendantDeploy(2207, 4);
    rules->setAttendantDeploy(2108, 5);
    EXPECT_EQ(rules->getHaloList().at(3), 3);
    EXPECT_EQ(rules->getHaloList().at(0), 0);
    EXPECT_TRUE(rules->getHaloAttrFacList().empty());
}

TEST_F(LineUpRules, TheMaximumFillsOnlyTheOpenPositionsAndTheBestTalismans) {
    const auto tower = rulesFor({.battle_type = E_BATTLE_TYPE::GHOST_DUP, .ghost_dup_id = 1});
    // Floor 1 opens positions 1 to 3. The maximum fills those, leaves 2102 where it was put in the
    // fourth and keeps the fifth at 0.
    tower->setAttendantDeploy(2102, 4);
    tower->onBtnMaxClicked();
    EXPECT_EQ(tower->getDeployAttendantList(), (std::vector<int>{2103, 2104, 2107, 2102, 0}));

    const auto main = rulesFor({});
    // std::nullopt empties a slot, and the empty slots raise the hint checked next.
    for (int slot = 1; slot <= 3; ++slot) main->setTalismanDeploy(std::nullopt, slot);
    EXPECT_TRUE(main->checkDeployTalismanRed());
    main->onBtnMaxClicked();
    for (int slot = 1; slot <= 3; ++slot) {
        const TalismanData* best = Game.talismanDB->calaMaxPowerTalisman(slot);
        ASSERT_TRUE(best);
        EXPECT_EQ(main->getDeployTalismanList().at(size_t(slot - 1)), best->id);
    }
    EXPECT_FALSE(main->checkDeployTalismanRed());
    EXPECT_FALSE(main->checkDeployAttendantRed());
    main->onCancelSelectDeploy(2101);
    // One free position is enough for the hint while attendants outside the line-up could fill it.
    EXPECT_TRUE(main->checkDeployAttendantRed());

    // An emptied defence line-up fills from nothing.
    const auto defence = rulesFor({.battle_type = E_BATTLE_TYPE::BOW_SS_DEF});
    for (const int tid : defence->getMyDeployList()) {
        // A 0 is a free position and no attendant to remove.
        if (tid != 0) defence->onCancelSelectDeploy(tid);
    }
    EXPECT_EQ(defence->getDeployedAttLen(), 0);
    defence->onBtnMaxClicked();
    EXPECT_EQ(defence->getDeployAttendantList(), (std::vector<int>{2103, 2104, 2107, 2105, 2101}));
}

TEST_F(LineUpRules, ATroopTakesNoAttendantOrTalismanOfAnother) {
    const DeployRecord first = Game.deployDB->getDeploySLGList(1);
    // With an empty troop 1 the checks below would pass without proving anything.
    ASSERT_NE(first.pos.at(0), 0);
    const auto second = rulesFor({.battle_type = E_BATTLE_TYPE::SLG_TROOP, .troop_id = 2});
    for (const AttendantData& attendant : second->getTotalAttendantList())
        EXPECT_EQ(std::ranges::count(first.pos, attendant.tid), 0) << attendant.tid;
    EXPECT_EQ(second->getTotalAttendantList().size(), Game.attendantDB->getAttendantsList().size() - 2);

    second->onBtnMaxClicked();
    const std::vector<int> filled = second->getDeployAttendantList();
    // 2103 also leads the main line-up, so a troop is kept from sharing with another troop but not
    // with the main line-up.
    EXPECT_EQ(filled.at(0), 2103);
    Game.deployCom->reqToDeploySLGTroops(2, filled, second->getDeployTalismanList());
    player.wait(1);
    EXPECT_EQ(Game.deployDB->getDeploySLGList(2).pos, filled);

    // The server refuses a troop that would share an attendant with another.
    std::vector<int> shared = filled;
    // Position 5 now repeats the first attendant of troop 1, the one fault in an otherwise
    // accepted list.
    shared.at(4) = first.pos.at(0);
    Game.deployCom->reqToDeploySLGTroops(2, shared, {});
    player.wait(1);
    EXPECT_EQ(Game.deployDB->getDeploySLGList(2).pos, filled);
}

TEST_F(LineUpRules, OnlySomeKindsMaySkipAndTheyRememberTheChoice) {
    const auto main = rulesFor({});
    // shown tells whether this kind of fight offers the skip, allowed whether the player meets its
    // condition.
    const DeploySkipAnswer answer = main->isVipOrDonfuSkip(1);
    EXPECT_TRUE(answer.shown);
    EXPECT_TRUE(answer.allowed);  // VIP 2 meets the VIP 1 of the main dungeon's rule
    EXPECT_FALSE(rulesFor({.battle_type = E_BATTLE_TYPE::BOW_ATK})->isVipOrDonfuSkip().shown);
    EXPECT_FALSE(main->getVipSkip());
    main->setVipSkip(true);
    // A new rules object reads the choice back, so it is kept outside the object that set it.
    // std::nullopt withdraws it.
    EXPECT_TRUE(rulesFor({})->getVipSkip());
    main->setVipSkip(std::nullopt);
    EXPECT_FALSE(main->getVipSkip());

    EXPECT_FALSE(main->isDefaultSkip());
    const auto tower = rulesFor({.battle_type = E_BATTLE_TYPE::GHOST_DUP, .ghost_dup_id = 1});
    EXPECT_TRUE(tower->isDefaultSkip());
    tower->setSkip(false);
    // isDefaultSkip is the starting value of the kind and isLastSkip the player's choice: the
    // tower starts with skipping on, and setSkip(false) overrides that.
    EXPECT_FALSE(tower->isLastSkip());
    main->setSkip(true);
    EXPECT_TRUE(main->isLastSkip());
}

}  // namespace
