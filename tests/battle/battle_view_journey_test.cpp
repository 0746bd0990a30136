/*
 * Drives the battle screen through a client joined to a local server, by tapping widgets and
 * reading back what is shown. A fight reaches the screen in two ways: the push helpers simulate a
 * record on the server and send it, while openFightEntry opens the ready panel, where Fight first
 * saves the line-up and then challenges. From there the tests wait on state flags (scene, loading,
 * running, finished) before they touch anything, since the view exists only while a battle is
 * open. battleId carries the pushed fight over to the replay checks.
 */
#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/StringTable.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Widget.h"
#include "protocol/deploy.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "support/Journey.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleDeployData.h"
#include "ui/battle/BattleResultUI.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/CCBatAttDesc.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/deploy/CCDeployUI.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/deploy/deployParams.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/dungeon/DungeonDB.h"
#include "util/common_util.h"

namespace {

/// Fights pushed by the local server, watched on the battle screen from the cloud to the result.
class BattleViewJourney : public Journey {
protected:
    // The section serves twice, as the scene of the fight and as the key of the row that names the
    // enemy. A seed of 0 counts as not set and becomes 7, so fights pushed without a seed are
    // simulated from the same one. The id is kept for tests that ask for the same fight again.
    void pushFight(int section = 2, server::FightSetup setup = {}) {
        arrange([&] {
            const server::FightSide mine = server::playerSide(me(), {2101, 2102, 2103, 2108}, {});
            const server::FightSide enemy = server::monsterSide(DungeonConfig.at(section).monster_id);
            setup.scene = section;
            if (setup.seed == 0) setup.seed = 7;
            if (!setup.useQuickItem) setup.useQuickItem = 1;
            battleId = server::pushFight(me(), server::simulateFight(mine, enemy, setup));
        });
    }

    /// The fight entry of a main-dungeon section, as the chapter view's challenge button calls it.
    void openFightEntry(int section) {
        // Only the fight type and the section are filled in. The line-up is left to what the
        // player already has, which is why the ready panel can report open positions.
        auto params = std::make_shared<deployParams>();
        params->battle_type = E_BATTLE_TYPE::NORMAL_DUP;
        params->dup_id = section;
        Game.deployCom->openBattleFightDelayDeploy(params);
    }

    /// A fight whose record the test changes before it is pushed, played as it comes.
    void pushResultless(FunctionRef<void(BattleReport&)> change) {
        arrange([&] {
            const server::FightSide mine = server::playerSide(me(), {2101, 2102, 2103, 2108}, {});
            const server::FightSide enemy = server::monsterSide(10002);
            BattleReport record = server::simulateFight(mine, enemy, {.scene = 2, .seed = 7, .useQuickItem = 1});
            // The change comes after the simulation and before the push, so the client plays the
            // edited record while the simulation itself ran untouched. The edit may therefore
            // contradict the rest of the record.
            change(record);
            battleId = server::pushFight(me(), record);
        });
    }

    /// A fight whose record the test changes before it is pushed, skipped straight to its result.
    void pushResult(int section, FunctionRef<void(BattleReport&)> change) {
        arrange([&] {
            const server::FightSide mine = server::playerSide(me(), {2101, 2102, 2103, 2108}, {});
            // The enemies of six monster ids are used in turn: section 2 gives 10001 + 1 = 10002,
            // section 6 gives 10006 and section 7 starts again at 10001.
            const server::FightSide enemy = server::monsterSide(10001 + (section - 1) % 6);
            BattleReport record = server::simulateFight(mine, enemy, {.scene = section, .seed = 7, .useQuickItem = 1});
            change(record);
            battleId = server::pushFight(me(), record);
        });
        // The fight is ended only after the loading has finished, and the helper returns only once
        // the result screen is open, so callers can check the result at once.
        player.waitUntil([] { return inBattle() && view() && view()->isLoadingFinish(); }, 20);
        battle().battleEnd(0);
        player.waitUntil([] { return player_sees_result(); }, 20);
    }

    static bool inBattle() { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }
    static BattleCom& battle() { return *Game.battleCom; }
    // Null until a battle view exists, so the waits test view() before they call anything on it.
    static BattleView* view() { return battle().getBattleView(); }
    static bool player_sees_result() { return Game.uiManager->isOpen<BattleResultUI>(); }
    /// Several frames a few tenths of a second apart.
    void strip(const std::string& name, int frames = 4, double gap = 0.15) {
        // Shots are numbered from 1, and the gap comes before each of them: "bv-start" with 6
        // frames gives bv-start-1 to bv-start-6, the first one a gap after the call.
        for (int i = 1; i <= frames; ++i) player.wait(gap).shot(name + "-" + std::to_string(i));
    }

    // Set by the push helpers; it stays 0 in tests that go through the fight entry, as nothing is
    // pushed there.
    int64_t battleId = 0;
};

TEST_F(BattleViewJourney, AFightComesToLifeAndPlaysToItsResult) {
    pushFight();
    // The change of scene passes through black first; the cloud covers the screen once it has.
    player.waitUntil([] { return inBattle() && view(); }).wait(0.3).shot("bv-cloud");
    player.waitUntil([] { return view()->isLoadingFinish(); }, 20);
    strip("bv-start", 6, 0.25);
    player.waitUntil([] { return battle().getBatIsRunning(); }, 20).shot("bv-running");
    // This fight is played out in full instead of being cut short with battleEnd, hence the far
    // longer limit than for the loading.
    player.waitUntil([] { return battle().getIsGameFinish(); }, 300);
    strip("bv-result", 6, 0.3);
}

TEST_F(BattleViewJourney, InAReplayTheSpeedButtonCyclesAndOnlyNormalSpeedIsKept) {
    pushFight();
    player.waitUntil([] { return inBattle() && view() && view()->isLoadingFinish(); }, 20);
    // The first viewing is cut short to reach the result; the replay is then pushed with the id of
    // that same fight. The wait after it asks for getAlwaysSpeedUp too, so a running battle
    // without that flag does not satisfy it.
    battle().battleEnd(0);
    player.waitUntil([] { return player_sees_result(); }, 20);
    arrange([&] { server::pushReplay(me(), battleId); });
    player.waitUntil([] { return battle().getBatIsRunning() && battle().getAlwaysSpeedUp(); }, 30);
    // A player who never chose gets the fast speed, and keeps it.
    EXPECT_DOUBLE_EQ(battle().getCurrentSpeed(), BatSpeed::SpeedUp);
    EXPECT_EQ(battle().getSavedSpeed(), BatSpeed::SpeedUp);
    // Each pair is the speed after a press and the speed saved by then. From SpeedUp the presses
    // go to SpeedThree, SpeedOri, SpeedUp and SpeedThree. The saved value turns to SpeedOri at the
    // second press and stays there through the two faster speeds that follow.
    const std::vector<std::pair<double, double>> presses = {{BatSpeed::SpeedThree, BatSpeed::SpeedUp},
                                                            {BatSpeed::SpeedOri, BatSpeed::SpeedOri},
                                                            {BatSpeed::SpeedUp, BatSpeed::SpeedOri},
                                                            {BatSpeed::SpeedThree, BatSpeed::SpeedOri}};
    for (const auto& [speed, saved] : presses) {
        player.tap("btn_01");
        EXPECT_DOUBLE_EQ(battle().getCurrentSpeed(), speed);
        EXPECT_EQ(battle().getSavedSpeed(), saved);
    }
    player.shot("bv-speed-three");
    // After the fourth press the speed is SpeedThree, so its image and the highlight are shown and
    // the image of the normal speed is hidden.
    EXPECT_TRUE(view()->widget("imgSpeed_3").isVisible());
    EXPECT_TRUE(view()->widget("speedHLImg").isVisible());
    EXPECT_FALSE(view()->widget("imgSpeed_1").isVisible());
}

TEST_F(BattleViewJourney, TheReadyPanelShowsBothPowersAndFightSavesTheLineUpThenChallenges) {
    openFightEntry(2);
    player.waitUntil([] { return inBattle() && view(); }, 20).wait(0.3).shot("bv-ready-cloud");
    player.wait(2.7).shot("bv-ready");
    EXPECT_FALSE(view()->isQuickStartMode());
    // On the ready panel the loading does not count as finished. Other tests rely on this: the
    // flag turning true after Fight means that a fight has begun.
    EXPECT_FALSE(view()->isLoadingFinish());
    const BattleDB& model = *Game.battleDB;
    // The B side of the model is the enemy and the A side is the player. Both labels are compared
    // with the same shortened number format that the screen uses.
    EXPECT_EQ(player.textOf("Panel_enemy/panPower/labPower"),
              common_util::checkMillion(double(model.getBBatInfo().force), true));
    EXPECT_EQ(player.textOf("Panel_me/panPower/labPower"),
              common_util::checkMillion(double(model.getABatInfo().force), true));
    EXPECT_TRUE(player.finds("btnDetail"));
    // The demo line-up has an open position, so Fight asks first.
    player.tap("btnBattle").shot("bv-ready-gap");
    EXPECT_TRUE(player.sees(stringCfgCom.content("deploy_tips_7")));
    player.tapText("确定");
    // Confirming locks the button, so a second tap cannot send the line-up twice; one DeployQueue
    // has gone out by now. The button is usable again by 2.1 later, without the player leaving the
    // panel.
    EXPECT_FALSE(player.node<Widget>("btnBattle").isEnabled());
    EXPECT_EQ(server.received(cmd::DeployQueue).size(), 1u);
    player.wait(2.1);
    EXPECT_TRUE(player.node<Widget>("btnBattle").isEnabled());
    EXPECT_TRUE(player.node<Widget>("btnQuit").isEnabled());
    player.tap("btnQuit").wait(1);
    EXPECT_FALSE(inBattle());
    EXPECT_EQ(server.received(cmd::BattleLeave).size(), 1u);
}

TEST_F(BattleViewJourney, ADefeatOnTheMainLineOffersThePowerManualAndTheStrategy) {
    // Only the outcome is rewritten: result 2 is the defeat, with no HP left and all 100 lost. The
    // rounds stay as simulated, which does not matter because the helper skips to the result.
    pushResult(2, [](BattleReport& record) {
        record.result = 2;
        record.a_left_hp = 0;
        record.a_lose_hp = 100;
    });
    player.wait(2).shot("bv-defeat");
    EXPECT_TRUE(player.sees(stringCfgCom.content("bat_result_wybq")));
    EXPECT_TRUE(player.sees(stringCfgCom.content("bat_result_gl")));
    // A defeat has no stars to show, so the star panel must be missing altogether, not merely
    // empty.
    EXPECT_FALSE(player.finds("Panel_Star"));
    EXPECT_FALSE(player.finds("Pan_mainDupTip"));
    player.tapText(stringCfgCom.content("bat_result_wybq")).wait(1);
    EXPECT_FALSE(inBattle());
    // Going to the power manual leaves the battle on the way, and the server must be told of that
    // exactly once.
    EXPECT_EQ(server.received(cmd::BattleLeave).size(), 1u);
}

TEST_F(BattleViewJourney, ReplayFromTheResultPlaysTheSameFightAgain) {
    pushResult(2, [](BattleReport& record) { record.result = 1; });
    player.wait(2).tap("btn_replay");
    // The replay loads the battle screen anew, so loading and running are waited for again before
    // the flags are read.
    player.waitUntil([] { return inBattle() && view() && view()->isLoadingFinish(); }, 20);
    player.waitUntil([] { return battle().getBatIsRunning(); }, 20).shot("bv-replay");
    EXPECT_TRUE(battle().getAlwaysSkipBat());
    // The same id proves that the replay took the stored fight and did not start another.
    EXPECT_EQ(battle().getBattleDB().getBattleId(), battleId);
}

TEST_F(BattleViewJourney, TheSkipChoiceIsKeptForTheNextFightOfItsKind) {
    openFightEntry(2);
    player.waitUntil([] { return inBattle() && view(); }, 20).wait(3);
    EXPECT_TRUE(player.finds("panVipSkip"));
    // The label beside the skip box shows how many skip items the player holds, taken from the
    // live count so that the starting stock may change.
    EXPECT_EQ(player.textOf("panVipSkip/panSkipDesc/labNum"), std::to_string(holds(BattleView::kSkipItem)));
    player.tap("vipSkip");
    EXPECT_TRUE(view()->isVipSkipChosen());
    // The panel is left without a fight, so the choice has to be kept by the tap itself and not by
    // a challenge.
    player.tap("btnQuit").wait(1);

    openFightEntry(2);
    player.waitUntil([] { return inBattle() && view(); }, 20).wait(3).shot("bv-ready-skip");
    // The box and the view's own flag are checked separately, because a box drawn as ticked would
    // not prove that the next challenge skips.
    EXPECT_TRUE(player.node<CheckBox>("vipSkip").isSelected());
    EXPECT_TRUE(view()->isVipSkipChosen());
    player.tap("vipSkip");
    EXPECT_FALSE(view()->isVipSkipChosen());
}

TEST_F(BattleViewJourney, ARefusedSaveSendsNoChallengeAndTheButtonsComeBack) {
    openFightEntry(2);
    player.waitUntil([] { return inBattle() && view(); }, 20).wait(3);
    // The refusal must be set before Fight is tapped, as the save is the first thing the tap
    // sends.
    refuse(cmd::DeployQueue.id);
    player.tap("btnBattle").tapText("确定").wait(0.5);
    EXPECT_EQ(server.received(cmd::DeployQueue).size(), 1u);
    EXPECT_TRUE(inBattle());
    // With the save refused no fight may start: the scene is still the battle, and the loading
    // flag is still false as on any ready panel.
    EXPECT_FALSE(view()->isLoadingFinish());
    // Together with the 0.5 above this makes 2.5, past the 2.1 after which an accepted save is
    // seen to free the button as well.
    player.wait(2);
    EXPECT_TRUE(player.node<Widget>("btnBattle").isEnabled());
}

TEST_F(BattleViewJourney, TheScreenHoldsOnATallPhoneAndATablet) {
    for (const auto& [name, pixels] : {std::pair{"tall", Size{540, 1170}}, {"tablet", Size{768, 1024}}}) {
        // The frame size is set before the screen is opened, so the layout is built for it from
        // the start.
        director().setFrameSize(pixels);
        openFightEntry(2);
        player.waitUntil([] { return inBattle() && view(); }, 20).wait(3).shot(std::string("bv-ready-") + name);
        const double d = (display::height() - 1136) / 2;
        // Half of the height beyond 1136 becomes the offset: a display height of 1336 would give
        // 100. At 1136 or less the difference is zero or negative, and the offset stays 0.
        EXPECT_DOUBLE_EQ(view()->tallScreenOffset(), std::max(0.0, d));
        player.tap("btnQuit").wait(1);
        pushFight();
        player.waitUntil([] { return battle().getBatIsRunning(); }, 30).wait(1).shot(std::string("bv-fight-") + name);
        battle().battleEnd(0);
        player.waitUntil([] { return player_sees_result(); }, 20).wait(4).shot(std::string("bv-result-") + name);
        // The result is closed so that the next size starts from outside the battle.
        player.tap("btn_close2").wait(1);
    }
}

TEST_F(BattleViewJourney, ABossFightsAsOneSkillCardPerSkillAndEqualFirstStrikesMarkTheOwnSide) {
    openFightEntry(1);
    player.waitUntil([] { return inBattle() && view(); }, 20).wait(3).shot("bv-ready-boss");
    std::vector<int> tags;
    for (const BattleView::CardEntry& card : view()->cards(EBatSide::ENEMY)) tags.push_back(card.tagId);
    // A boss has a card for each skill, tagged with the skill's id: the first card carries 311210
    // both as tagId and as skillID. The own side's cards are tagged with attendant ids instead, in
    // the order of the model's list.
    EXPECT_EQ(tags, (std::vector<int>{311210, 340510, 311010}));
    EXPECT_EQ(view()->cards(EBatSide::ENEMY).front().skillID, 311210);
    std::vector<int> own;
    for (const BattleView::CardEntry& card : view()->cards(EBatSide::ME)) own.push_back(card.tagId);
    std::vector<int> recorded;
    for (const BatAttendantData& card : Game.battleDB->getAtdList(EBatSide::ME)) recorded.push_back(card.atd_tid());
    EXPECT_EQ(own, recorded);

    // At 50 against 50 the mark goes to the own side; at 50 against 51 it moves to the enemy. One
    // mark at most is visible, so both sides are checked each time.
    view()->setAtkSpeed(EBatSide::ME, 50);
    view()->setAtkSpeed(EBatSide::ENEMY, 50);
    EXPECT_TRUE(view()->sideWidget(EBatSide::ME, "_firstAtkNumAnim").isVisible());
    EXPECT_FALSE(view()->sideWidget(EBatSide::ENEMY, "_firstAtkNumAnim").isVisible());
    view()->setAtkSpeed(EBatSide::ENEMY, 51);
    EXPECT_FALSE(view()->sideWidget(EBatSide::ME, "_firstAtkNumAnim").isVisible());
    EXPECT_TRUE(view()->sideWidget(EBatSide::ENEMY, "_firstAtkNumAnim").isVisible());
}

TEST_F(BattleViewJourney, ASkippedFightGoesStraightToTheResult) {
    openFightEntry(Game.dungeonCom->getDB().getSectionId());
    player.waitUntil([] { return inBattle() && view(); }, 20).wait(3);
    const int tokens = holds(BattleView::kSkipItem);
    // Without an item the skip could not be paid for, and the count at the end would prove
    // nothing.
    ASSERT_GT(tokens, 0);
    player.tap("vipSkip").tap("btnBattle").tapText("确定");
    player.waitUntil([] { return player_sees_result(); }, 20).wait(3).shot("bv-skipped-result");
    EXPECT_EQ(server.received(cmd::DungeonChallenge).size(), 1u);
    // Either flag will do, since the result may be open while the fight counts as fast or already
    // as finished.
    EXPECT_TRUE(battle().getIsFastBat() || battle().getIsGameFinish());
    // VIP skip spends its item.
    EXPECT_EQ(holds(BattleView::kSkipItem), tokens - 1);
}

TEST_F(BattleViewJourney, TheChallengeFromTheReadyPanelPlaysTheServersFight) {
    openFightEntry(Game.dungeonCom->getDB().getSectionId());
    player.waitUntil([] { return inBattle() && view(); }, 20).wait(3);
    player.tap("btnBattle").tapText("确定");
    // The flag was false on the ready panel, so its turning true shows that the challenge was
    // answered with a fight.
    player.waitUntil([] { return view() && view()->isLoadingFinish(); }, 20);
    strip("bv-ready-fight", 4, 0.3);
    EXPECT_FALSE(player.finds("btnBattle"));
    player.waitUntil([] { return battle().getIsGameFinish() && player_sees_result(); }, 300);
    player.wait(3).shot("bv-ready-result");
}

TEST_F(BattleViewJourney, TheFightEntryOpensTheReadyPanelAndALineUpChangeRedrawsTheOwnSide) {
    auto params = std::make_shared<deployParams>();
    params->battle_type = E_BATTLE_TYPE::NORMAL_DUP;
    params->dup_id = Game.dungeonCom->getDB().getSectionId();
    Game.deployCom->openBattleFightDelayDeploy(params);
    player.waitUntil([] { return inBattle() && view(); }, 20).wait(3).shot("bv-entry-ready");
    EXPECT_FALSE(view()->isQuickStartMode());
    // Copies the tags out of the cards, so that the lists taken before the edit stay as they were
    // when the view redraws.
    const auto tags = [](EBatSide side) {
        std::vector<int> found;
        for (const BattleView::CardEntry& card : view()->cards(side)) found.push_back(card.tagId);
        return found;
    };
    const std::vector<int> enemy = tags(EBatSide::ENEMY);
    const std::vector<int> own = tags(EBatSide::ME);
    // With a single card, taking it out would leave an empty side, and the moving up of the others
    // could not be seen.
    ASSERT_GE(own.size(), 2u);

    // In the editor the first placed attendant is taken out and the rest move up; saving redraws the own side.
    player.tap("btnDeploy").wait(1).shot("bv-entry-editor");
    player.tap("itemDeployAtt1/nodeAtt").tap("btnSave").wait(1).shot("bv-entry-changed");
    EXPECT_FALSE(player.finds("btnSave"));
    // Own cards {a, b, c} must become {b, c}: the order is kept and no gap remains, while the
    // enemy's side is untouched.
    EXPECT_EQ(tags(EBatSide::ME), std::vector<int>(own.begin() + 1, own.end()));
    EXPECT_EQ(tags(EBatSide::ENEMY), enemy);
    EXPECT_EQ(player.textOf("Panel_me/panPower/labPower"),
              common_util::checkMillion(double(Game.battleDB->getABatInfo().force), true));
    EXPECT_TRUE(player.finds("btnBattle"));
}

TEST_F(BattleViewJourney, LevelsGainedBeforeAFightShowInItsReadyPanelsPower) {
    auto params = std::make_shared<deployParams>();
    params->battle_type = E_BATTLE_TYPE::NORMAL_DUP;
    params->dup_id = Game.dungeonCom->getDB().getSectionId();
    // Built before the levels are gained, this delegate has to go on giving the old power when it
    // is asked further down; a fresh one from the same params gives the new power.
    const delegateDeploy before(params);
    const int tid = before.getDeployAttendantList().front();
    arrange([&] {
        server::attendantOf(me(), tid).level += 5;
        // The level is raised in the server's state first and then pushed, so that the client
        // knows of it before the ready panel opens.
        server::pushAttendant(me(), tid);
    });
    Game.deployCom->openBattleFightDelayDeploy(params);
    player.waitUntil([] { return inBattle() && view(); }, 20).wait(3);
    const int64_t shown = Game.battleDB->getABatInfo().force;
    EXPECT_GT(shown, before.getDeployPower());
    EXPECT_EQ(shown, delegateDeploy(params).getDeployPower());
    EXPECT_EQ(player.textOf("Panel_me/panPower/labPower"), common_util::checkMillion(double(shown), true));
}

TEST_F(BattleViewJourney, ANewcomerTakesTheSlotOfTheCardItReplaces) {
    constexpr int kSwap = 3, kNewcomer = 5504;
    int replaced = 0;
    pushResultless([&](BattleReport& record) {
        // Kept outside the callback, because the checks after the popup look for this card by its
        // id.
        replaced = record.a_atd_info.front().atd_tid;
        // Only the first own attack of the first round gets the swap, so the card is replaced
        // once. The parameter names the swap and the card that leaves: "ex_att_id=3," followed by
        // that card's id.
        for (rec_bat_attack& attack : record.round_info.front().dam_settle) {
            if (attack.attend_part != int(EBatSide::ME)) continue;
            attack.param = formatText("ex_att_id=%s,%s", kSwap, replaced);
            break;
        }
    });
    player.waitUntil([] { return Game.uiManager->isOpen<CCBatAttDesc>(); }, 60).shot("bv-swap-popup");
    // The node is remembered while the old card still sits in it. Comparing the pointers later
    // shows that the newcomer took over this very slot and was not added as another one.
    Node* slot = view()->findCardSlot(EBatSide::ME, replaced);
    ASSERT_NE(slot, nullptr);
    // The popup has a closing delay, so the tap outside comes half a second after it has run out.
    player.wait(CCBatAttDesc::kCloseDelay + 0.5).tapOutside().wait(1).shot("bv-swap-done");
    EXPECT_EQ(view()->findCardSlot(EBatSide::ME, kNewcomer), slot);
    EXPECT_EQ(view()->findCardSlot(EBatSide::ME, replaced), nullptr);
    EXPECT_EQ(view()->cards(EBatSide::ME).front().tagId, kNewcomer);
    player.waitUntil([] { return battle().getIsGameFinish(); }, 300);
}

/// The line-up button's dot stands for what could still be placed: an open position while attendants are left, or an
/// open talisman slot while a talisman of its kind is left. Five attendants with the talisman slots empty still leave
/// something to place; a line-up filled to the last open slot leaves nothing, until a position is emptied again.
TEST_F(BattleViewJourney, TheLineUpButtonsDotShowsWhatIsLeftToPlace) {
    openFightEntry(Game.dungeonCom->getDB().getSectionId());
    player.waitUntil([] { return inBattle() && view(); }, 20).wait(3);
    // Fetched anew at each check, so the answer reflects the line-up as last saved.
    const auto rules = [] { return Game.battleDB->getDeployData()->deployDelegate; };
    const auto dotShown = [&] { return player.finds("Panel_me/btnDeploy/imgRed"); };
    // With every open position taken, the attendant rule is quiet and the dot can only come from
    // the talismans.
    ASSERT_EQ(rules()->getDeployedAttLen(), rules()->getOpenPosNum());
    EXPECT_FALSE(rules()->checkDeployAttendantRed());
    EXPECT_TRUE(rules()->checkDeployTalismanRed());
    EXPECT_TRUE(dotShown()) << "the talisman slots are empty";

    player.tap("btnDeploy").wait(1);
    // Fills the line-up through the editor's delegate directly; nothing reaches the battle screen
    // until Save is tapped.
    Game.deployCom->getView<CCDeployUI>()->getDelegate()->onBtnMaxClicked();
    player.tap("btnSave").wait(2).shot("bv-ready-line-up-full");
    EXPECT_FALSE(dotShown()) << "every open position and slot is taken";

    // Now it is the other way round: one attendant is taken out, and the dot must return because
    // of the attendant rule.
    player.tap("btnDeploy").wait(1).tap("itemDeployAtt5/nodeAtt").tap("btnSave").wait(2);
    EXPECT_TRUE(rules()->checkDeployAttendantRed());
    EXPECT_TRUE(dotShown()) << "a position was emptied";
    Game.battleCom->exitBat();
    player.wait(1);
}

}  // namespace
