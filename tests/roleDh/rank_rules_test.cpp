/*
 * Plays the rank system against the test server through the real client: state is arranged on the
 * server or granted, a request goes out by a tap or a direct call, and after a wait the client's
 * records and nodes are checked. The waits are part of the flow, since answers, popups and
 * animations need game time to run before a check means anything. RankRules begins with the
 * "novice" account at rank 200, RankMidGame with Journey's own default start. Two plain tests need
 * no journey and read offsets and configuration rows directly. Where a refusal matters, requests
 * are counted on the server, or a Bot asks it without the view in between.
 */
#include "config/DhConfig.h"
#include "config/DhTaskConfig.h"
#include "config/StringTable.h"
#include "engine/render/Sprite.h"
#include "engine/widget/Button.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/player.h"
#include "protocol/rank.h"
#include "server/features/player.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/roleDh/CCRoleDhPreview.h"
#include "ui/roleDh/CCRoleDhSysOpenPreview.h"
#include "ui/roleDh/DhAddExpEffectCtrl.h"
#include "ui/roleDh/RoleDhCom.h"
#include "ui/roleDh/RoleDhView.h"
#include "ui/roleDh/prayUI.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// The novice can claim the chapter task from the start, while the daily one becomes claimable
// after one item is used. Tests that need a refusal take the daily task untouched; those that need
// a second claim call useAnItem() first.
constexpr int kTreeTask = 100201, kUseItemsDaily = 200001;
constexpr int kSilverBag = 10010;

struct RankRules : Journey {
    RankRules() : Journey("novice") {}

    // Dereferences the layer without a check, so the view must be open: call openTasks() or
    // openRoleDhView() first.
    RoleDhView& view() { return *Game.uiManager->getLayer<RoleDhView>(); }
    // The request wants the sid of the stack held, not the tid of the constant, so the bag must
    // hold a kSilverBag when this is called; value() is taken unchecked.
    void useAnItem() {
        Game.toolCom->reqToUseItemByID(Game.toolDB->getToolSidByTid(kSilverBag).value(), 1);
        player.wait(0.5);
    }
    void openTasks() {
        Game.dhCom->openRoleDhView(RoleDhView::nextDh);
        player.wait(1);
    }
    // Scrolls to the task before searching, then matches by the row's tag, which carries the task
    // id. It returns a reference and so has no null to give: a missing row throws and ends the
    // test. Callers fetch the row afresh for each tap instead of keeping it while the list
    // changes.
    Node& rowOf(int taskId) {
        view().jumpToItem({taskId});
        player.wait(0.3);
        for (Node* row : player.matches("panTaskItem")) {
            if (row->getTag() == taskId) return *row;
        }
        throw std::runtime_error("no row");
    }
};

// Adds nothing to Journey; it gives the mid-game tests a suite of their own that does not start
// from "novice".
struct RankMidGame : Journey {};

}  // namespace

// The task is not claimed here at all: the new day alone takes the record from CanSubmit to Got.
// The record must also stay in the daily group, or the lookup after passDay() would return null.
TEST_F(RankRules, ATaskThatTurnedClaimableStaysFinishedAfterTheDailiesRenew) {
    EXPECT_FALSE(Game.dhCom->isTaskFinished(kUseItemsDaily));
    useAnItem();
    const DhTaskRecord* daily = Game.dhCom->getTaskByTypAndId(DhTaskGroup::Daily, kUseItemsDaily);
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->state, TaskState::CanSubmit);
    EXPECT_EQ(daily->total, 1);
    EXPECT_TRUE(Game.dhCom->checkDhTaskAwardRed());

    passDay();
    player.wait(0.5);
    ASSERT_TRUE(Game.dhCom->getTaskByTypAndId(DhTaskGroup::Daily, kUseItemsDaily));
    EXPECT_EQ(Game.dhCom->getTaskByTypAndId(DhTaskGroup::Daily, kUseItemsDaily)->state, TaskState::Got);
    EXPECT_TRUE(Game.dhCom->isTaskFinished(kUseItemsDaily));
}

// Claimed tasks count in a group's progress only while they belong to a rank above the player's.
TEST_F(RankRules, FinishedListsKeepTheTasksOfHigherRanks) {
    // Claiming moves the task out of its group's records and into the client's finished list at
    // once, before that list is asked for again.
    Game.dhCom->reqSubmitDhTask(kTreeTask);
    player.wait(0.5);
    EXPECT_TRUE(Game.dhCom->isTaskFinished(kTreeTask));
    EXPECT_FALSE(Game.dhCom->getTaskByTypAndId(DhTaskGroup::Chapter, kTreeTask));
    EXPECT_THAT(Game.dhCom->getFinishedList(DhTaskGroup::Chapter), ElementsAre(kTreeTask));

    // The server's list replaces the client's. At rank 200 the task no longer belongs to a higher
    // rank, so the list comes back empty, yet isTaskFinished() still answers true: it must not
    // rest on this list alone.
    Game.dhCom->reqFinishedList();
    player.wait(0.3);
    EXPECT_THAT(Game.dhCom->getFinishedList(DhTaskGroup::Chapter), IsEmpty());
    EXPECT_TRUE(Game.dhCom->isTaskFinished(kTreeTask));

    // Lowering the player from 200 to 100 puts the same claimed task above the player's rank, and
    // so the next answer lists it again.
    arrange([&] { server::setValue(me(), {E_BASE_ATTR::DH_ID, 100}, E_SOURCE::GM); });
    player.wait(0.3);
    ASSERT_EQ(Game.playerDB->getCurDHId(), 100);
    Game.dhCom->reqFinishedList();
    player.wait(0.3);
    EXPECT_THAT(Game.dhCom->getFinishedList(DhTaskGroup::Chapter), ElementsAre(kTreeTask));
}

// The three states are reached in another order than their priority. First the worship award of
// rank 200 hides everything else; once it is taken, a task that can be claimed shows through as
// canAward. The 600 experience then makes a rise due while that task is still unclaimed, and the
// rise's title wins.
TEST_F(RankRules, TheHudHintGoesWorshipThenRiseThenClaimableTasks) {
    EXPECT_EQ(Game.dhCom->getCurTaskInfo().title, stringCfgCom.content("dh_task_core_title1"));
    Game.playerCom->reqToGetDHWorship(200);
    player.wait(0.5);
    DhTaskHint hint = Game.dhCom->getCurTaskInfo();
    EXPECT_EQ(hint.title, DhConfig.at(200).chapters_name);
    EXPECT_TRUE(hint.canAward);

    grant({{E_BASE_ATTR::DH_EXP, 600}});
    EXPECT_EQ(Game.dhCom->getCurTaskInfo().title, stringCfgCom.content("dh_task_core_title2"));
    EXPECT_TRUE(Game.dhCom->checkNextDhRed());
    EXPECT_FALSE(Game.dhCom->checkDhBoxAwardRed());
}

// The novice stands at rank 200, index 1 of the list. The seven ranks ahead are indexes 2 to 8,
// marked and with their ids; from index 9 on the id is 0 and the mark is off. Ranks already
// reached keep their id without a mark.
TEST_F(RankRules, ThePreviewRevealsSevenRanksAheadAndBlanksBeyond) {
    const std::vector<DhPreviewEntry> entries = Game.dhCom->getDhPreviewList();
    ASSERT_EQ(entries.size(), DhConfig.getIds().size());
    EXPECT_EQ(entries[0], (DhPreviewEntry{100, false}));
    EXPECT_EQ(entries[1], (DhPreviewEntry{200, false}));
    EXPECT_EQ(entries[2], (DhPreviewEntry{300, true}));
    for (size_t ahead = 3; ahead < 9; ++ahead) EXPECT_TRUE(entries[ahead].mark && entries[ahead].id != 0) << ahead;
    for (size_t rest = 9; rest < entries.size(); ++rest) EXPECT_EQ(entries[rest], (DhPreviewEntry{0, false}));

    // From 1100 on, the samples give the hundreds digit: 2300 has star 3 and 10500 star 5. The
    // first ranks run one behind, since 100 and 200 both give 1 and 300 gives 2.
    for (const auto& [rank, star] : {std::pair{100, 1}, {200, 1}, {300, 2}, {1100, 1}, {2300, 3}, {10500, 5}}) {
        EXPECT_EQ(RoleDhCom::getDhStar(rank), star) << rank;
    }
    // Rank 100 counts as star 1 in getDhStar() but draws none: updateDhStar() leaves the holder
    // empty, and updateDhStarSpine() hides the holder itself. Rank 200 is the first to add a
    // sprite.
    Node holder;
    holder.setContentSize({100, 40});
    RoleDhCom::updateDhStar(holder, 100);
    EXPECT_TRUE(holder.getChildren().empty());
    RoleDhCom::updateDhStar(holder, 200);
    ASSERT_EQ(holder.getChildren().size(), 1u);
    EXPECT_EQ(holder.getChildren().front()->as<Sprite>().getPicture()->getPath(), "uires/role/icon_zjm20.png");
    RoleDhCom::updateDhStarSpine(holder, 100);
    EXPECT_FALSE(holder.isVisible());
}

// The Bot speaks for the same account without the view, so the answers are the server's own and
// not the client's checks. The codes tell apart a known task that is not done and an unknown one
// (999), and a box not yet reached (2), one already claimed (1) and one outside the 53 configured
// (77).
TEST_F(RankRules, TheServerRefusesWhatIsNotDue) {
    Bot novice(server, "novice");
    EXPECT_EQ(novice.ask(cmd::DhSubmitTask, {kUseItemsDaily}).code, RankCode::TaskNotDone);
    EXPECT_EQ(novice.ask(cmd::DhSubmitTask, {999}).code, RankCode::NoSuchTask);
    EXPECT_EQ(novice.ask(cmd::DhScoreAward, {2}).code, RankCode::BoxNotReached);
    EXPECT_EQ(novice.ask(cmd::DhScoreAward, {1}).code, RankCode::BoxClaimed);
    EXPECT_EQ(novice.ask(cmd::DhScoreAward, {77}).code, RankCode::NoSuchBox);
    // Praying is opened first so that the refusal of the fifth choice comes from the VIP level, 3
    // where 4 is wanted, and not from a closed system.
    arrange([&] {
        raiseToOpen(me(), {E_SYSTEM_TYPE::PRAY});
        server::setValue(me(), {E_ROLE_ATTR::VIP, 3});
    });
    EXPECT_EQ(novice.ask(cmd::Pray, {5}).code, RankCode::VipTooLow);

    // A rise to a rank with a worship award tells of it at once.
    arrange([&] { server::setValue(me(), {E_BASE_ATTR::DH_EXP, 600}); });
    // Counted after the experience is set and just before the rise, so a push from the arranging
    // above cannot pass for the one the rise must send.
    const size_t pushes = novice.pushes(cmd::DhWorship).size();
    EXPECT_EQ(novice.ask(cmd::UpDh, {0}).code, 0);
    EXPECT_GT(novice.pushes(cmd::DhWorship).size(), pushes);
}

// A refused claim ends the claim, so the next tap asks again.
TEST_F(RankRules, ARefusedClaimLeavesTheListUsable) {
    openTasks();
    // The refusal meets the first claim; the second goes through, which is why the task is gone at
    // the end. Two requests counted on the server prove that the first refusal did not leave the
    // row blocked.
    refuse(cmd::DhSubmitTask, RankCode::TaskNotDone);
    const size_t sent = server.received(cmd::DhSubmitTask).size();
    player.tap(rowOf(kTreeTask).at("btnSubmit")).wait(0.5);
    player.tap(rowOf(kTreeTask).at("btnSubmit")).wait(0.5);
    EXPECT_EQ(server.received(cmd::DhSubmitTask).size(), sent + 2);
    player.wait(0.6).tapOutside().wait(2);
    EXPECT_FALSE(Game.dhCom->getTaskByTypAndId(DhTaskGroup::Chapter, kTreeTask));
}

// A refused rise claims no box and plays nothing.
TEST_F(RankRules, ARefusedRiseStopsTheFlow) {
    // The experience is granted before the view opens, so that the rise button is there to tap.
    // The box claim must wait for the server's yes to the rise: with a refusal its request count
    // stays the same, no popup or scroll appears and the rank stays 200.
    grant({{E_BASE_ATTR::DH_EXP, 600}});
    openTasks();
    refuse(cmd::UpDh, PlayerCode::RankConditionsUnmet);
    const size_t boxes = server.received(cmd::DhScoreAward).size();
    player.tap("btnUpgrade").wait(1);
    EXPECT_EQ(server.received(cmd::DhScoreAward).size(), boxes);
    EXPECT_FALSE(Game.uiManager->isShow("CCRoleGetDhWorship"));
    EXPECT_FALSE(player.finds("panJuanzhou"));
    EXPECT_EQ(Game.playerDB->getCurDHId(), 200);
}

TEST_F(RankRules, TheBoxPopupRefusesToCloseAtFirstAndLaysOutItsGrid) {
    int handedBack = 0;
    // Opened directly with a callback, in place of the rise flow that normally follows the popup.
    // A close after 0.1 seconds must be ignored; about half a second later the popup may close.
    // The tap and the back together must run the callback once, since a second run would start the
    // following step twice.
    Game.dhCom->openGethWorshipView(1, {&Game, [&] { ++handedBack; }});
    player.wait(0.1);
    Game.uiManager->closeView("CCRoleGetDhWorship");
    player.wait(0.1);
    EXPECT_TRUE(Game.uiManager->isShow("CCRoleGetDhWorship"));
    player.wait(0.5).shot("rank-box-popup");
    const auto& cells = player.node("panAward").getChildren();
    ASSERT_EQ(cells.size(), 5u);
    std::vector<double> lefts;
    for (const Ref<Node>& cell : cells) lefts.push_back(cell->getPositionX());
    EXPECT_THAT(lefts, Contains(70.0));
    player.tap("panMain");
    player.back();
    EXPECT_EQ(handedBack, 1);
    EXPECT_FALSE(Game.uiManager->isShow("CCRoleGetDhWorship"));
}

// The view's five pearls take the offsets numbered by their remainder over five, counted from 1.
TEST(RankPearls, TheViewsPearlsRiseToTheOffsetsInTheirOrder) {
    // Pearls 1, 5 and 6 share {26, 35}: 6 leaves remainder 1 just as 1 does, and 5 leaves 0, which
    // gets the same offset as remainder 1.
    const std::vector<Vec2> expected{{26, 35}, {-10, 10}, {35, 20}, {15, 5}, {26, 35}, {26, 35}};
    for (const int pearl : {1, 2, 3, 4, 5, 6}) {
        EXPECT_EQ(RoleDhView::pearlOffset(pearl), expected[pearl - 1]) << "pearl " << pearl;
    }
}

// The boxes of cultivation experience: one for each threshold from 100 up to the last, past the top rank.
TEST(RankBoxes, TheBoxesRunFromTheFirstThresholdToTheLastOne) {
    // The thresholds must rise strictly in the order getIds() gives: two equal ones would fail,
    // and starting from 0 makes the first one positive.
    const std::vector<int> ids = DhTaskAwardConfig.getIds();
    ASSERT_EQ(ids.size(), 53u);
    EXPECT_EQ(DhTaskAwardConfig.at(1).need_dh, 100);
    int64_t before = 0;
    for (const int id : ids) {
        EXPECT_GT(DhTaskAwardConfig.at(id).need_dh, before) << "box " << id;
        before = DhTaskAwardConfig.at(id).need_dh;
    }
    const DhTaskAwardRow& last = DhTaskAwardConfig.at(53);
    EXPECT_EQ(last.need_dh, 6103100);
    ASSERT_EQ(last.award.size(), 3u);
    EXPECT_EQ(last.award[0], AttrTriple(E_ROLE_ATTR_TYPE(17), 181054, 1));
    EXPECT_EQ(last.award[1], AttrTriple(E_ROLE_ATTR_TYPE(1), 1, 80000));
    EXPECT_EQ(last.award[2], AttrTriple(E_ROLE_ATTR_TYPE(1), 2, 80000));
}

TEST_F(RankRules, PearlsTakeTheirOffsetsInTurnsOfTenAndComeBackToThePool) {
    // The turn is ten long and remainder 0 takes the first offset, so 10, 11 and 1 are alike,
    // while 12 leaves 2 and matches pearl 2.
    EXPECT_EQ(DhAddExpEffectCtrl::offsetOf(10), DhAddExpEffectCtrl::offsetOf(1));
    EXPECT_EQ(DhAddExpEffectCtrl::offsetOf(11), DhAddExpEffectCtrl::offsetOf(1));
    EXPECT_EQ(DhAddExpEffectCtrl::offsetOf(12), DhAddExpEffectCtrl::offsetOf(2));
    EXPECT_NE(DhAddExpEffectCtrl::offsetOf(2), DhAddExpEffectCtrl::offsetOf(1));

    Node& host = player.node("panTaskCore");
    auto& bar = host.add(make<LoadingBar>());
    bar.setContentSize({300, 20});
    auto& strip = host.add(make<Node>());
    DhAddExpEffectCtrl effect(host, bar, strip, "dh_task");
    EXPECT_EQ(effect.getPoolSize(), 10u);

    // Collects the percentage and the done flag of each progress callback. The callback holds a
    // reference to this local, so every run is followed by a wait long enough for its flight to
    // end.
    std::vector<std::pair<double, bool>> reports;
    const auto run = [&](bool force) {
        effect.showGetDhExpAnim({.beWorldPos = {320, 600},
                                 .count = 12,
                                 .fFlyTime = 0.4,
                                 .bNotCheckLastDh = force,
                                 .fProgress = 0.8,
                                 .fProCallBack = {&Game, [&](double pct, int64_t, int64_t, bool done) {
                                                      reports.emplace_back(pct, done);
                                                  }}});
    };
    run(false);
    player.wait(3);
    EXPECT_TRUE(reports.empty()) << "nothing gained, nothing shown";

    // Now there is a gain to show. The pool holds 10 pearls and 12 are asked for, so it drops to 0
    // at once and two more are made; all 12 go back afterwards, leaving the pool larger than it
    // began. The last report must carry the done flag, and the bar must end at gained / span of
    // the current rank.
    grant({{E_BASE_ATTR::DH_EXP, 100}});
    run(false);
    EXPECT_EQ(effect.getPoolSize(), 0u);
    player.wait(3);
    EXPECT_EQ(effect.getPoolSize(), 12u);
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(reports.back().second);
    EXPECT_EQ(effect.getLastShownDhExp(), Game.playerDB->getDHExp());
    const DhExpProgress progress = Game.playerDB->getCurDhExpProgress();
    EXPECT_NEAR(bar.getPercent(), 100.0 * double(progress.gained) / double(progress.span), 1e-6);
}

TEST_F(RankMidGame, PrayingGrantsItsIncenseOnceAndTheFifthWantsVip4) {
    arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, 3}); });
    Game.playerCom->openPrayUI();
    player.wait(0.5).shot("rank-pray");
    ASSERT_TRUE(Game.uiManager->isShow("prayUI"));
    // Fetched anew at each call, because the view is closed and opened again below. The matches
    // are sorted from the top of the screen down, so index 2 is the third choice and back() the
    // fifth, whatever order the tree holds them in.
    const auto rows = [&] {
        std::vector<Node*> found = player.matches("panItem");
        std::ranges::sort(found, [](Node* a, Node* b) { return a->getWorldPosition().y > b->getWorldPosition().y; });
        return found;
    };
    ASSERT_EQ(rows().size(), 5u);
    EXPECT_TRUE(rows().back()->at("labTips").isVisible());
    EXPECT_FALSE(rows().back()->at("imgCost").isVisible());
    EXPECT_TRUE(rows()[2]->at("imgCost").isVisible());
    // With VIP 3 the fifth choice shows its tip instead of a cost, and a tap on its button ends in
    // a toast.
    player.tap(rows().back()->at("btnGet"));
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("wards_tips")));

    const int64_t exp = Game.playerDB->getDHExp();
    // The third choice asks for confirmation, and then closes the view and adds 600 experience.
    player.tap(rows()[2]->at("btnGet")).shot("rank-pray-confirm").tapText("确定").wait(1);
    EXPECT_FALSE(Game.uiManager->isShow("prayUI"));
    EXPECT_EQ(Game.playerDB->getDHExp(), exp + 600);
    EXPECT_FALSE(Game.dhCom->isCanPray());
    player.wait(1).tapOutside().wait(1);

    Game.playerCom->openPrayUI();
    player.wait(0.5).shot("rank-prayed");
    // One prayer uses up the whole page: all five rows show the prayed mark and lose button, tip
    // and cost, not just the third.
    for (Node* row : rows()) {
        EXPECT_TRUE(row->at("imgPray").isVisible());
        EXPECT_FALSE(row->at("btnGet").isVisible() || row->at("labTips").isVisible() || row->at("imgCost").isVisible());
    }
}

TEST_F(RankMidGame, ThePreviewsListTheLadderAndTheFeaturesClosedFirst) {
    Game.dhCom->openRoleDhView(RoleDhView::curDh);
    player.wait(1).shot("rank-current-midgame").tap("panDhPreview").wait(1).shot("rank-preview");
    EXPECT_TRUE(Game.uiManager->isShow("CCRoleDhPreview"));
    player.tapText("返回").wait(0.5);
    EXPECT_FALSE(Game.uiManager->isShow("CCRoleDhPreview"));
    EXPECT_TRUE(player.finds("panCurDh"));

    const std::vector<int> rows = CCRoleDhSysOpenPreview::sortedRows();
    ASSERT_EQ(rows.size(), 22u);
    // Once an open feature has been seen, no closed one may follow. Closed, closed, open passes;
    // closed, open, closed fails at the third row.
    bool seenOpen = false;
    for (const int id : rows) {
        const bool open = Game.gameSystemCom->isOpenBySystemId(DhSysOpenPreviewConfig.at(id).func_id);
        EXPECT_FALSE(seenOpen && !open) << id;
        seenOpen = seenOpen || open;
    }
}

TEST_F(RankRules, TheNextFeatureLeadsToTheFeaturePreviewAndItsTips) {
    openTasks();
    EXPECT_EQ(player.textOf("labCondition"), stringCfgCom.contentfmt("dh_task_desc6", 1));
    player.tap("btnLookUp").wait(0.5).shot("rank-feature-preview");
    ASSERT_TRUE(Game.uiManager->isShow("CCRoleDhSysOpenPreview"));
    // One row with its background shown is enough, and the loop stops there because the tap opens
    // a window over the list. If no row qualifies, nothing is tapped and the last check fails.
    for (Node* row : player.matches("panItem")) {
        if (row->at("imgBg").isVisible()) {
            player.tap(row->at("panShow")).wait(0.3);
            break;
        }
    }
    EXPECT_TRUE(Game.uiManager->isShow("ComContentUI"));
}

TEST_F(RankRules, GiftBagsShowTheirPriceStateAndCountdown) {
    // The bags are written straight into the client's activity records, with an end one hour ahead
    // of the current time.
    const int64_t dailyEnd = int64_t(TimeUtil.getCurTimeStamp()) + 3600;
    Game.actCom->getDB().updateActLst(
        {{.id = 9201, .content_id = 21301, .state = ActState::Got},
         {.id = 9201, .content_id = 21401, .state = ActState::Finish, .progress = 1},
         {.id = 9201, .content_id = 21501, .state = ActState::CanSubmit, .expire_time = dailyEnd, .left_time = 2}});
    EXPECT_EQ(Game.dhCom->getDhGiftBagData().size(), 2u) << "a claimed bag leaves the list";
    // This update names one bag, and the daily bag of the first update is still listed below:
    // updates merge into the records and do not replace them.
    Game.actCom->getDB().updateActLst({{.id = 9201, .content_id = 21401, .state = ActState::Got}});
    openTasks();
    player.shot("rank-gift-bags").drag("taskLv", {0, -400}).wait(1).shot("rank-gift-bags-top");
    std::map<std::string, Node*> rows;
    for (Node* row : player.matches("giftBagItem")) rows[row->at<Text>("txtTitle").getString()] = row;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(player.sees(stringCfgCom.content("dh_task_title5")));
    Node& money = *rows.at("境界礼包·修行");
    EXPECT_EQ(money.at<Button>("btnGo").getTitleText(), "￥30");
    Node& priced = *rows.at("境界礼包·精进");
    EXPECT_TRUE(priced.at("img").isVisible());
    EXPECT_FALSE(priced.at("sellOut").isVisible());
    Node& daily = *rows.at("每日道行补给");
    EXPECT_TRUE(daily.at("btnGet").isVisible());
    EXPECT_EQ(daily.at<Text>("txtRemain").getString(), "今日剩余(2/3)");
    // The daily bag counts down to its end; the bags that never end show no time.
    EXPECT_TRUE(daily.at("txtTime").isVisible());
    // The expected text is worked out from the clock at this moment, since the waits above have
    // already used up part of the hour.
    EXPECT_EQ(daily.at<Text>("txtTime").getString(),
              stringCfgCom.contentfmt("dh_task_desc4",
                                      TimeUtil.Get24FormatStr(double(dailyEnd) - TimeUtil.getCurTimeStamp())));
    EXPECT_FALSE(money.at("txtTime").isVisible());
    EXPECT_FALSE(priced.at("txtTime").isVisible());
}

// The page pressed last is the next opening's, unless the opener names one or something waits to be claimed.
TEST_F(RankMidGame, TheCardAndThePreviewReachFromTheHeaderToTheButtonsOnATallPhoneAsOnThePhone) {
    // Above the current rank's buttons, and below the header.
    const auto gaps = [&] {
        // Measures two gaps on the open view: from the buttons' top edge up to the card's lower
        // edge, and from the preview's top edge up to the header's lower edge. The preview is
        // opened for its measure and closed again, so the next call starts from the same page.
        const RoleDhView& view = *Game.uiManager->getLayer<RoleDhView>();
        const Rect header = view.at("panHead").getGlobalFixedBoundingBox();
        const Rect card = view.at("panCurDh/pan_bg").getGlobalFixedBoundingBox();
        const Rect buttons = view.at("panCurDh/panBottom").getGlobalFixedBoundingBox();
        player.tap("panDhPreview").wait(1);
        const Rect preview = Game.uiManager->getLayer<CCRoleDhPreview>()->at("bg").getGlobalFixedBoundingBox();
        player.tapText("返回").wait(0.5);
        return std::pair{card.y - buttons.top(), header.y - preview.top()};
    };
    director().setFrameSize({640, 1136});
    Game.dhCom->openRoleDhView(RoleDhView::curDh);
    player.wait(1);  // the card has rolled out
    const auto onThePhone = gaps();
    // The view stays open while the frame changes from a height of about 1.78 widths to about
    // 2.17, so the layout has to follow the new size live. Both gaps may differ by at most 1.
    director().setFrameSize({540, 1170});
    player.wait(0.1);
    const auto onATallPhone = gaps();
    EXPECT_NEAR(onATallPhone.first, onThePhone.first, 1);
    EXPECT_NEAR(onATallPhone.second, onThePhone.second, 1);
}

TEST_F(RankMidGame, TheViewOpensOnThePageLastPressed) {
    // Opens with the given page, 0 meaning that the opener names none, reads the page shown and
    // closes the view again, ready for the next opening.
    const auto openedOn = [&](int state) {
        Game.dhCom->openRoleDhView(state);
        player.wait(0.5);
        const int shown = Game.uiManager->getLayer<RoleDhView>()->getCurState();
        player.back().wait(0.3);
        return shown;
    };
    // Everything that could claim the opening page is cleared first: the worship award, the
    // prayer's notice and each task that can be submitted. The claims bring reward popups, which
    // are backed out of until none is left; the assertion below makes sure nothing still waits.
    Game.playerCom->reqToGetDHWorship(3100);
    player.wait(0.5).tapOutside().wait(0.5);
    ASSERT_TRUE(Game.playerDB->getWorshipList().empty());
    Game.playerDB->cancelNotify(E_PLAYER_RED_TYPE::PRAY);
    for (const DhTaskGroup group : kDhTaskGroups) {
        for (const DhTaskRecord& task : Game.dhCom->getSortedTasks(group)) {
            if (task.state == TaskState::CanSubmit) Game.dhCom->reqSubmitDhTask(task.id);
        }
    }
    player.wait(0.5);
    while (Game.uiManager->isHasPopUi()) player.back().wait(0.3);
    ASSERT_FALSE(Game.dhCom->checkDhTaskAwardRed() || Game.dhCom->isCanPray());

    // Pressing the button is what stores the page. After that an opening without a page gives
    // nextDh, then curDh once that was pressed; asking for nextDh outright shows it for that
    // opening alone.
    Game.dhCom->openRoleDhView();
    player.wait(0.5).tap("btnBack").wait(0.3);
    EXPECT_EQ(Game.uiManager->getLayer<RoleDhView>()->getCurState(), RoleDhView::nextDh);
    player.tap("btnClose").wait(0.3);
    EXPECT_EQ(openedOn(0), RoleDhView::nextDh);
    Game.dhCom->openRoleDhView();
    player.wait(0.5).tap("panNextDh/panBottom/panCurDh").wait(0.3).back().wait(0.3);
    EXPECT_EQ(openedOn(0), RoleDhView::curDh);
    EXPECT_EQ(openedOn(RoleDhView::nextDh), RoleDhView::nextDh);
    EXPECT_EQ(openedOn(0), RoleDhView::curDh) << "an opener's page is not kept";
}

TEST_F(RankMidGame, RisingToANewStageShowsTheScrollUntilTapped) {
    // The rise from 1500 to 2100 crosses into a new stage. The experience lies beyond even the
    // last box threshold, 6103100, so it cannot be what holds the rise back.
    arrange([&] {
        server::setValue(me(), {E_BASE_ATTR::DH_ID, 1500}, E_SOURCE::GM);
        server::setValue(me(), {E_BASE_ATTR::DH_EXP, 10'000'000}, E_SOURCE::GM);
    });
    Game.dhCom->openRoleDhView(RoleDhView::nextDh);
    player.wait(1).tap("btnUpgrade").wait(0.6).tapOutside(0.5).shot("rank-stage-scroll");
    EXPECT_EQ(Game.playerDB->getCurDHId(), 2100);
    EXPECT_TRUE(player.finds("panJuanzhou"));
    // The novice's rise from 200 to 300 is back on the current rank's page after three seconds
    // without a tap; five seconds here show that this scroll does not leave by itself.
    player.wait(5);
    EXPECT_TRUE(player.finds("panJuanzhou")) << "the scroll waits for a tap";
    player.tap("panClick").wait(3.2).shot("rank-stage-risen");
    EXPECT_FALSE(player.finds("panJuanzhou"));
    EXPECT_EQ(Game.uiManager->getLayer<RoleDhView>()->getCurState(), RoleDhView::curDh);
}

// With every task done, a rank above 1300 lists the ways to more cultivation experience instead.
TEST_F(RankMidGame, WithNoTaskLeftTheWaysToExperienceShow) {
    // Emptying the client's task records stands for having finished them all, without playing
    // through each one.
    Game.dhCom->clear();
    Game.playerDB->cancelNotify(E_PLAYER_RED_TYPE::PRAY);
    Game.dhCom->openRoleDhView(RoleDhView::nextDh);
    player.wait(1).shot("rank-gain-ways");
    EXPECT_TRUE(player.sees(stringCfgCom.content("dh_task_title4")));
    const std::vector<Node*> ways = player.matches("gainItem");
    ASSERT_FALSE(ways.empty());
    for (Node* way : ways) {
        // The button and the condition exclude each other: a way can be followed exactly when it
        // shows no condition.
        EXPECT_EQ(way->at<Button>("btnGo").isEnabled(), !way->at("labCondition").isVisible());
    }
}

// The gain of a claim waits for its reward popup to close, and then flies to the ring.
TEST_F(RankRules, TheGainFliesOnlyOnceTheRewardPopupHasClosed) {
    openTasks();
    // Counts the pearls in flight by their animation file among the view's direct children; other
    // spines there are passed over.
    const auto pearls = [&] {
        int count = 0;
        for (const Ref<Node>& child : view().getChildren()) {
            if (auto* spine = dynamic_cast<Spine*>(child.get());
                spine && spine->getFile().find("dh_collet") != std::string::npos) {
                ++count;
            }
        }
        return count;
    };
    player.tap(rowOf(kTreeTask).at("btnSubmit"), 0.05);
    player.wait(0.75).shot("rank-claim-reward");
    EXPECT_TRUE(Game.uiManager->isHasPopUi());
    EXPECT_EQ(pearls(), 0);
    // The popup closes about 0.4 seconds before the first count, still under the half second of
    // delay, and about 0.7 before the second, when all five pearls are out. Longer waits here
    // would blur that border.
    player.tapOutside(0.1).wait(0.3);
    EXPECT_EQ(pearls(), 0) << "not before half a second";
    player.wait(0.3);
    EXPECT_EQ(pearls(), 5);
    player.wait(3).shot("rank-claimed-flown");
    EXPECT_EQ(pearls(), 0);
    EXPECT_FALSE(Game.dhCom->getTaskByTypAndId(DhTaskGroup::Chapter, kTreeTask));
}

TEST_F(RankRules, AnotherAccountFindsNothingOfTheLastOnesTasksOrBoxes) {
    useAnItem();
    // These two checks make sure the novice has left something behind; without them the checks
    // after the login could pass with nothing to forget.
    ASSERT_TRUE(Game.dhCom->getTaskByTypAndId(DhTaskGroup::Chapter, kTreeTask));
    ASSERT_THAT(Game.dhCom->getClaimedBoxes(), ElementsAre(1));
    relogin(server::World::kDemoAccount);
    EXPECT_FALSE(Game.dhCom->getTaskByTypAndId(DhTaskGroup::Chapter, kTreeTask));
    EXPECT_FALSE(Game.dhCom->isTaskFinished(kUseItemsDaily));
    EXPECT_GT(Game.dhCom->getClaimedBoxes().size(), 1u);
    EXPECT_EQ(Game.playerDB->getCurDHId(), 3100);
}

// The gain's words float up from the ring and fade, below the header, on the tall phone too.
TEST_F(RankRules, TheGainsWordsFloatBelowTheHeader) {
    // Makes the daily task claimable for the second round, because the first round's claim uses up
    // the chapter task. Each screen size thus has a gain of its own to show.
    useAnItem();
    for (const auto& [frame, task] :
         {std::pair{Size{640, 1136}, kTreeTask}, std::pair{Size{540, 1170}, kUseItemsDaily}}) {
        director().setFrameSize(frame);
        openTasks();
        player.tap(rowOf(task).at("btnSubmit"), 0.05);
        player.wait(0.75).tapOutside(0.1);
        const double headerBottom = view().at("panHead").getGlobalFixedBoundingBox().y;
        // Starts below any position on screen, so the first words seen replace it. If none were
        // seen it would pass the header check unnoticed, which is why the number of sightings is
        // checked as well.
        double highest = -1e9;
        int seen = 0;
        // Follows the words for 40 steps of 0.1 seconds, four seconds in all, and keeps the
        // highest top edge, since a single look could miss the peak of the float.
        for (int tick = 0; tick < 40; ++tick) {
            player.wait(0.1);
            if (seen == 4) player.shot(formatText("rank-gain-words-%dx%d", int(frame.width), int(frame.height)));
            for (Node* words : player.matches("labAddExp")) {
                if (!words->canSeen()) continue;
                ++seen;
                highest = std::max(highest, words->getGlobalFixedBoundingBox().top());
            }
        }
        EXPECT_GT(seen, 0) << frame.width << "x" << frame.height;
        EXPECT_LE(highest, headerBottom) << frame.width << "x" << frame.height;
        player.tap("btnClose").wait(0.5);
    }
}
