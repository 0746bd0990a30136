// The guild's member features by taps from the main view: donating and the skills, the job buffs, the gift boxes,
// the leader's contact, the theme-day tasks with their ranking and tokens; other members act over the protocol.
#include <gmock/gmock.h>

#include "Game.h"
#include "config/LeagueConfig.h"
#include "config/StringTable.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/RichText.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "support/Bot.h"
#include "support/GameTest.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/league/LeagueBuffUI.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueCreateUI.h"
#include "ui/league/LeagueDB.h"
#include "ui/league/LeagueDonateUI.h"
#include "ui/league/LeagueGiftUI.h"
#include "ui/league/LeagueInfoUI.h"
#include "ui/league/LeagueListUI.h"
#include "ui/league/LeagueMainUI.h"
#include "ui/league/LeagueTaskUI.h"
#include "ui/league/LeagueUI.h"
#include "ui/league/LeagueWxAward.h"
#include "ui/role/PlayerDB.h"

namespace {

using testing::Contains;

// The rows of the guild list are found by this text, so it must equal the seeded guild's name.
constexpr const char* kFirstGuild = "青云门";

// Starts from the main view with a player who is in no guild. Cases about members call
// joinAndShowButtons() first, and other members act through Bot, so that their effect on the
// player's client can be seen.
class LeagueFeatures : public Journey {
protected:
    // Waits until the manager reports the view open and then takes its layer, so the pointer is
    // there to be read. The reference is good for as long as that view stays open.
    template <class View>
    View& waitForView() {
        player.waitUntil([] { return Game.uiManager->isOpen<View>(); });
        return *Game.uiManager->getLayer<View>();
    }
    /// The player joins the seeded guild by its invitation and opens the guild's buttons.
    LeagueMainUI& joinAndShowButtons() {
        Game.leagueCom->openLeague();
        waitForView<LeagueUI>();
        player.tap("btnInvite");
        waitForView<LeagueListUI>();
        player.tapBeside(kFirstGuild, "btnAccept");
        LeagueMainUI& main = waitForView<LeagueMainUI>();
        // btnMore is tapped just while the buttons are hidden, so callers find them shown
        // whichever way the view opened.
        if (!main.at("panBtn").isVisible()) player.tap("btnMore");
        return main;
    }
    // Reads the client's store, not the server, so a change here means that the client was told of
    // it.
    int64_t guildExp() { return Game.leagueDB->getLeagueData().exp; }
    // Gives plain pointers to the items the list holds at this moment. After a change that may
    // rebuild the list, call it again, as the skill case does after an upgrade.
    std::vector<Node*> rows(Node& list) {
        std::vector<Node*> items;
        for (const Ref<Widget>& item : list.as<ListView>().getItems()) items.push_back(item.get());
        return items;
    }
};

TEST_F(LeagueFeatures, ADonationMarksEveryTierDoneAndAnotherMembersReachesTheGuild) {
    joinAndShowButtons();
    ASSERT_TRUE(Game.leagueDB->isCanDonate());
    player.tap("btnContribution");
    auto& donate = waitForView<LeagueDonateUI>();
    std::vector<Node*> tiers = rows(donate.at("lvTier"));
    ASSERT_EQ(tiers.size(), 5u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(tiers[i]->at("imgCost").isVisible()) << "tiers without a condition show their cost";
        EXPECT_FALSE(tiers[i]->at("labCondition").isVisible());
    }
    // This part depends on the account: from VIP 8 on, the last tier's condition is met and there
    // is nothing refused to look at.
    if (Game.playerDB->getVip() < 8) {
        EXPECT_TRUE(tiers[4]->at("labCondition").isVisible()) << "an unmet condition shows in place of the cost";
        EXPECT_FALSE(tiers[4]->at("imgCost").isVisible());
        // Counted before the tap, so that a donation sent in spite of the condition would show.
        const size_t sent = server.received(cmd::LeagueDonate).size();
        player.tap(tiers[4]->at("btnGet"));
        EXPECT_EQ(server.received(cmd::LeagueDonate).size(), sent) << "an unmet condition sends nothing";
        player.back();
    }
    player.shot("league-donate");

    const int64_t before = guildExp();
    player.tap(rows(donate.at("lvTier")).front()->at("btnGet"));
    // The flag in the store turns first, with the server's answer; the half second after it lets
    // the view redraw its tiers.
    player.waitUntil([] { return !Game.leagueDB->isCanDonate(); });
    player.wait(0.5);
    // One donation uses up the chance for all tiers, so each must change from its button and cost
    // to the done mark, not just the one that was tapped.
    for (Node* tier : rows(donate.at("lvTier"))) {
        EXPECT_TRUE(tier->at("imgDone").isVisible());
        EXPECT_FALSE(tier->at("btnGet").isVisible());
        EXPECT_FALSE(tier->at("imgCost").isVisible());
        EXPECT_FALSE(tier->at("labCondition").isVisible());
    }
    EXPECT_EQ(donate.at<Text>("labCount").getString(), "100/100");
    // The first tier is worth 100 to the guild. The elder's donation of the same tier then makes
    // it 200 above the start.
    EXPECT_EQ(guildExp(), before + 100);
    player.shot("league-donated");

    Bot elder(server, "rival2");
    elder.ask(cmd::LeagueDonate, {1});
    ASSERT_EQ(elder.lastCode(), 0);
    player.wait(1);
    EXPECT_EQ(guildExp(), before + 200) << "another member's donation reaches the guild without asking";
    // A different tier is asked for this time, so the refusal must depend on the member having
    // donated and not on the tier.
    elder.ask(cmd::LeagueDonate, {2});
    EXPECT_EQ(elder.lastCode(), LeagueCode::AlreadyDonated);
}

TEST_F(LeagueFeatures, SkillsRiseToTheGuildLevelsCapAndShowTheirCosts) {
    joinAndShowButtons();
    player.tap("btnContribution");
    auto& donate = waitForView<LeagueDonateUI>();
    // The donation earns the contribution that the upgrade needs: 100 now, of which the first
    // level takes 50 further down.
    player.tap(rows(donate.at("lvTier")).front()->at("btnGet"));
    player.waitUntil([] { return !Game.leagueDB->isCanDonate(); });
    player.tapOutside();

    player.tap("btnSkill");
    auto& skills = waitForView<LeagueSkillUI>();
    std::vector<Node*> list = rows(skills.at("lvSkill"));
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0]->at<Text>("labName").getString(), "强攻");
    EXPECT_EQ(list[0]->at<Text>("labLv").getString(), "0" + stringCfgCom.content("common_lv"));
    EXPECT_EQ(list[0]->at<Text>("labDesc").getString(), "升级后主角攻击+25");
    EXPECT_TRUE(list[0]->at("panCost1").isVisible());
    EXPECT_FALSE(list[0]->at("panCost2").isVisible()) << "below level 4 only contribution is asked";
    EXPECT_EQ(skills.at<Text>("panRes/cell1/labNum").getString(), "100");
    player.shot("league-skills");

    player.tap(list[0]->at("btnUp"));
    // The toast comes with the accepted upgrade, and the list is read afresh after it, as the rows
    // may have been rebuilt.
    player.waitFor(stringCfgCom.content("league_tips_6"));
    player.wait(0.5);
    list = rows(skills.at("lvSkill"));
    EXPECT_EQ(list[0]->at<Text>("labLv").getString(), "1" + stringCfgCom.content("common_lv"));
    // A skill id is its type times 10000 plus its level, so type 1 at level 1 is 10001.
    EXPECT_EQ(Game.leagueDB->getLeagueSkillLevelByType(1), 10001);
    EXPECT_EQ(skills.at<Text>("panRes/cell1/labNum").getString(), "50");

    // A member who has not donated has nothing to pay with. The request goes straight to the
    // server, so the rule is tested there and not in the view's button.
    Bot me2(server, "rival4");
    me2.ask(cmd::LeagueSkillUp, {int(E_L_SKILL_TYPE::ATK)});
    EXPECT_NE(me2.lastCode(), 0) << "without contribution the server refuses";
}

TEST_F(LeagueFeatures, TheSkillsRedrawTheBooksHeldWhenGoodsArrive) {
    joinAndShowButtons();
    player.tap("btnSkill");
    auto& skills = waitForView<LeagueSkillUI>();
    // The label is read as a number, so that the check works whatever amount the account starts
    // with.
    const int before = std::stoi(skills.at<Text>("panRes/cell2/labNum").getString());
    // Goods from play, which tell the client what arrived.
    arrange([&] { me().grant({AttrTriple::item(10143, 2)}, E_SOURCE::USE_IETM); });
    player.wait(0.5);
    // The view was not reopened, so the new number shows that it listens for arriving goods.
    EXPECT_EQ(skills.at<Text>("panRes/cell2/labNum").getString(), std::to_string(before + 2));
}

TEST_F(LeagueFeatures, AMemberSeesTheLeadersContactAndCopiesIt) {
    Bot leader(server, "rival1");
    // The leader saves the contact before the player joins, so the player must receive it with the
    // guild's data.
    leader.ask(cmd::LeagueSendWx, {std::string("qingyun-01")});
    ASSERT_EQ(leader.lastCode(), 0);
    LeagueMainUI& main = joinAndShowButtons();
    // The label may carry other words around the contact, so it is searched for and not compared
    // as a whole; the clipboard below must hold the bare contact.
    EXPECT_NE(main.at<Text>("labWx").getString().find("qingyun-01"), std::string::npos);
    EXPECT_FALSE(main.at("btnEdit").isVisible()) << "only the leader edits it";
    player.tap("btnCopy");
    EXPECT_EQ(inputDispatcher().getClipboardText(), "qingyun-01");
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_wx_tips2")));
    leader.ask(cmd::LeagueSendWx, {std::string("bad id")});
    EXPECT_NE(leader.lastCode(), 0) << "the server holds the contact to the same rule";
}

TEST_F(LeagueFeatures, JobBuffsListEveryLevelOfTheJobMeasuredByTheOwnActivity) {
    joinAndShowButtons();
    // The tap on the job icon has to end in a toast, and the check after it makes sure no empty
    // buff view opened.
    player.tap("btnxy").tap("imgJob");
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_buff_no_buff_tips"))) << "a follower has no buff";
    EXPECT_FALSE(Game.uiManager->isOpen<CCLeagueCurrBuffDescUI>());

    player.tap("btnMore").tap("btnInfo");
    auto& info = waitForView<LeagueInfoUI>();
    player.wait(0.5).shot("league-members-seeded");
    // Finds a member's row by the name shown in it. When there is none it records a failure and
    // returns the list, because the function must still return a node.
    const auto jobIconOf = [&](const std::string& name) -> Node& {
        for (Node* row : rows(info.at("lvMember")))
            if (row->at<Text>("labName").getString() == name) return row->at("imgJob");
        ADD_FAILURE() << name;
        return info.at("lvMember");
    };
    // The name is taken from the server, so the test does not depend on how the seeded member is
    // called.
    const std::string elder = server::nameOf(server.player("rival2"));
    player.tap(jobIconOf(elder));
    auto& buffs = waitForView<CCLeagueCurrBuffDescUI>();
    player.wait(0.2);
    // The id joins the job and the level: 20003 is the third level of job 2, which is why the line
    // at index 2 is the enabled one.
    EXPECT_EQ(buffs.getData().buff_id, 20003);
    std::vector<Node*> lines;
    // The list also has items without a description, and those are not counted as effect lines.
    for (Node* item : rows(buffs.at("lvBuff")))
        if (item->find("rtDesc")) lines.push_back(item);
    ASSERT_EQ(lines.size(), 5u) << "a manager's five levels have one effect each";
    for (size_t i = 0; i < lines.size(); ++i) {
        // The name of the item tells its state: one line is enabled, the level held, and the four
        // others are not.
        EXPECT_EQ(lines[i]->getName(), i == 2 ? "panEnabled" : "panDisabled") << i;
        EXPECT_TRUE(lines[i]->at("labLv").isVisible());
    }
    EXPECT_EQ(lines[0]->at<RichText>("rtDesc").getVisibleText().find("活跃"), std::string::npos)
        << "the first level asks for no activity";
    // The buff belongs to the elder, but the progress in the text is the viewing player's, who has
    // just joined and stands at 0 of 5.
    EXPECT_NE(lines[1]->at<RichText>("rtDesc").getVisibleText().find("活跃0/5"), std::string::npos)
        << "the activity is the player's own";
    EXPECT_GT(buffs.at("panel").getContentHeight(), buffs.at("lvBuff").getContentHeight());
    player.shot("league-buff-list");
    player.tap("panel");
    EXPECT_FALSE(Game.uiManager->isOpen<CCLeagueCurrBuffDescUI>());

    // A buff id of 0 means that no level is held, so all the lines must come out disabled.
    Game.leagueCom->openCurrBuffListUI({.job_id = int(E_LEAGUE_JOB::LEADER), .buff_id = 0});
    auto& leader = waitForView<CCLeagueCurrBuffDescUI>();
    std::vector<Node*> leaderLines;
    for (Node* item : rows(leader.at("lvBuff")))
        if (item->find("rtDesc")) leaderLines.push_back(item);
    ASSERT_EQ(leaderLines.size(), 10u) << "five levels of two effects";
    for (size_t i = 0; i < leaderLines.size(); ++i) {
        EXPECT_EQ(leaderLines[i]->getName(), "panDisabled");
        // Lines come in pairs, two effects to a level, so the label belongs on indexes 0, 2, 4, 6
        // and 8.
        EXPECT_EQ(leaderLines[i]->at("labLv").isVisible(), i % 2 == 0) << "the level shows once per level";
    }
}

TEST_F(LeagueFeatures, TheCreationViewShowsTheLeadersTopBuffWhoseIconsExplainThemselves) {
    Game.leagueCom->openLeague();
    waitForView<LeagueUI>();
    player.tap("btnCreate");
    auto& create = waitForView<LeagueCreateUI>();
    ASSERT_EQ(create.at("panBuff").getChildren().size(), 2u) << "the leader's top level has two effects";
    player.shot("league-create-buffs");
    // The second icon is tapped, so that a view which opened with the first effect by mistake
    // would be noticed.
    player.tap(*create.at("panBuff").getChildren()[1]);
    auto& effect = waitForView<CCLeagueBuffView>();
    EXPECT_EQ(effect.at<Text>("labName").getString(), stringCfgCom.content("league_buff_name4"));
    // The text must have its number filled in with 15, not just name the right effect.
    EXPECT_EQ(effect.at<Text>("labDes").getString(), stringCfgCom.contentfmt("league_buff_desc4", 15));
    player.shot("league-buff-effect");
    player.tap("panMain");
    EXPECT_FALSE(Game.uiManager->isOpen<CCLeagueBuffView>());
}

TEST_F(LeagueFeatures, GiftBoxesCountDownOpenOneByOneOrAllAndKeepTheirLog) {
    joinAndShowButtons();
    player.wait(0.5);
    ASSERT_EQ(Game.leagueDB->getGiftList().size(), 3u) << "the seeded boxes reach the new member";
    player.tap("btnliwu");
    auto& gifts = waitForView<CCLeagueAwardBox>();
    // The view's own order is checked here, which need not be the order of the store.
    const std::vector<LeagueGiftData>& shown = gifts.getShownList();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(shown, std::greater{}, &LeagueGiftData::time)) << "newest first";
    EXPECT_FALSE(gifts.at("panTips").isVisible());
    EXPECT_EQ(gifts.at<Button>("btnConfirm").getTitleString(), stringCfgCom.content("league_gift_tips7"));
    EXPECT_EQ(gifts.at<Text>("labLv").getString(), stringCfgCom.contentfmt("common_lv3", 2));
    // The score is shown against the top of its level: 1200 is past 1000, so the guild is at level
    // 2, which runs to 3000.
    EXPECT_EQ(gifts.at<Text>("labScore").getString(), "1200/3000");
    EXPECT_EQ(gifts.at<Text>("labProgress").getString(), "21000/30000");
    player.wait(0.5);
    player.shot("league-gifts");

    const std::string big = stringCfgCom.content("league_gift_tips9");
    EXPECT_TRUE(player.sees(big)) << "a big gift names the whole guild as its sender";
    Bot elder(server, "rival2");
    arrange([&] { server::giveLeagueGift(server.player("rival2"), 5, {}); });
    elder.ask(cmd::LeagueGiftInfo, {0});
    // The rival's box ids are asked from the server, as ids are given out there and cannot be
    // written into the test.
    const std::vector<int64_t> elderBoxes = [&] {
        std::vector<int64_t> ids;
        for (const LeagueGiftData& box : elder.ask(cmd::LeagueGiftInfo, {0}).gift_list) ids.push_back(box.id);
        return ids;
    }();
    ASSERT_FALSE(elderBoxes.empty());
    elder.ask(cmd::LeagueOpenGift, {elderBoxes.back()});
    ASSERT_EQ(elder.lastCode(), 0);
    player.wait(0.5);
    // The opened gift adds 2000: 1200 becomes 3200, which passes 3000, so the label moves on to
    // the next top, 6000.
    EXPECT_EQ(gifts.at<Text>("labScore").getString(), "3200/6000") << "another member's opened gift raises the score";

    player.tapBeside(big, "btnOpen");
    player.wait(0.5);
    // The box given to the rival is not in this player's list, so three less the opened one leaves
    // two.
    EXPECT_EQ(gifts.getShownList().size(), 2u);
    player.back();
    player.tap("btnRecord");
    waitForView<CCLeagueAwardRecord>();
    EXPECT_TRUE(player.sees("初级门派礼"));
    player.shot("league-gift-log");
    player.tapOutside();

    player.tap("btnConfirm");
    // Below VIP 3 the button answers with a toast, so the test asks for all boxes itself with id
    // 0. Both ways then meet at the empty list below.
    if (Game.playerDB->getVip() < 3) {
        EXPECT_THAT(toasts(), Contains(stringCfgCom.contentfmt("league_gift_tips8", 3, 10)));
        arrange([&] { server::giveLeagueGift(me(), 1, {}); });
        Game.leagueCom->reqOpenLeagueGift(0);
    }
    player.waitUntil([] { return Game.leagueDB->getGiftList().empty(); });
    player.wait(0.3);
    player.back();
    EXPECT_TRUE(gifts.at("panTips").isVisible());
    // The same button has two titles, one while there are boxes (league_gift_tips7 above) and this
    // one for an empty list.
    EXPECT_EQ(gifts.at<Button>("btnConfirm").getTitleString(), stringCfgCom.content("league_gift_tips6"));
}

TEST_F(LeagueFeatures, WithinADayOfAQuitNoClaimIsSentAndNothingGlows) {
    joinAndShowButtons();
    Game.leagueCom->reqToQuitLeague();
    // The quit must have reached the store before the new invitation, or the client would still
    // take the player for a member.
    player.waitUntil([] { return !Game.playerDB->isInLeague(); });
    Bot leader(server, "rival1");
    // Joining goes by invitation, and joinAndShowButtons() looks for the guild's row again, so the
    // leader has to invite once more.
    leader.ask(cmd::LeagueInvite, {counted(std::vector{me().uid()})});
    joinAndShowButtons();
    player.waitUntil([] { return !Game.leagueDB->getAllLeagueTask().empty(); });
    Game.leagueCom->reqLeagueGiftInfo();
    player.wait(0.5);
    // False means that the wait after leaving is still on. Without it the claims below would be
    // allowed and the case would test nothing.
    ASSERT_FALSE(Game.leagueDB->getLeaveLeagueTimeFlag());

    player.tap("btnTask");
    auto& tasks = waitForView<CCLeagueTaskMain>();
    player.wait(0.3);
    // A member who did not quit sees this dot with the seeded tokens, as the theme task case
    // shows, so here it is the wait that puts it out.
    EXPECT_FALSE(tasks.at("btnToken/imgRed_token").isVisible());
    Node* signIn = nullptr;
    // The rows are told apart by their titles, which are read from the table, so the test does not
    // depend on their order.
    for (Node* row : player.matches("panItem"))
        if (row->at<Text>("labTitle").getString() == LeagueThemeDayTaskConfig.at(1010100).name) signIn = row;
    ASSERT_TRUE(signIn);
    EXPECT_FALSE(signIn->at("btnGet/btn_flow_light").isVisible());
    player.tap(signIn->at("btnGet"));
    EXPECT_NE(toasts().back().find("24"), std::string::npos) << "the wait is told";
    // The claim must be stopped on the client: the player reads the toast and the server hears
    // nothing.
    EXPECT_TRUE(server.received(cmd::LeagueTaskSignIn).empty());
    player.tap("btnToken");
    waitForView<CCLeagueTaskToken>();
    player.wait(0.3);
    Node* first = nullptr;
    for (Node* row : player.matches("panAwardItem"))
        if (row->at<Text>("labNeed").getString() == "100") first = row;
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->at("btnGet/btn_flow_light").isVisible());
    player.tap(first->at("btnGet"));
    EXPECT_TRUE(server.received(cmd::LeagueTokenAward).empty());
}

TEST_F(LeagueFeatures, RefusedClaimsAndDonationsLeaveTheStoresAndTheViewsAsTheyWere) {
    joinAndShowButtons();
    player.waitUntil([] { return !Game.leagueDB->getAllLeagueTask().empty(); });
    // The server will refuse this command, so the client must not mark the donation as done before
    // it has the answer.
    refuse(cmd::LeagueDonate);
    player.tap("btnContribution");
    auto& donate = waitForView<LeagueDonateUI>();
    player.tap(rows(donate.at("lvTier")).front()->at("btnGet"));
    player.wait(0.5);
    EXPECT_TRUE(Game.leagueDB->isCanDonate()) << "a refused donation keeps the flag";
    EXPECT_TRUE(rows(donate.at("lvTier")).front()->at("btnGet").isVisible());
    player.tapOutside();

    refuse(cmd::LeagueTaskRank);
    // Takes the last entry of the task map. The wait at the start of the case matters here, since
    // stepping back from the end of an empty map is undefined.
    const int ranked = std::prev(Game.leagueDB->getAllLeagueTask().end())->first;
    Game.leagueCom->openLeagueTaskRank(ranked);
    auto& rank = waitForView<CCLeagueTaskRank>();
    // The view still opens after a refusal and must cope with no entries at all, showing its empty
    // panel and a text.
    EXPECT_TRUE(rank.getTopList().empty());
    EXPECT_TRUE(rank.at("panEmpty").isVisible()) << "a refused ranking opens empty";
    EXPECT_TRUE(player.sees(stringCfgCom.content("slg_cave_wait")));
    player.shot("league-task-rank-empty");
    player.tapOutside();

    refuse(cmd::LeagueTokenAward);
    Game.leagueCom->openLeagueTaskToken();
    waitForView<CCLeagueTaskToken>();
    // Asks without going through the button, so that the refusal itself is tested whatever state
    // the button is in.
    Game.leagueCom->reqLeagueTaskTokenGetAward(1);
    player.wait(0.5);
    EXPECT_FALSE(Game.leagueDB->checkTokenAwardIsGot(1));
    EXPECT_TRUE(Game.uiManager->isOpen<CCLeagueTaskToken>());
}

// Tests views on data put straight into the stores, without a guild or a server's answer. That
// gives exact control over ids, times and levels that play would hardly produce.
class LeagueViewRows : public GameTest {
protected:
    // Hands the store a whole gift reply through the same handler that takes the server's
    // messages. Views that are already open need refreshView() after it.
    void hold(std::vector<LeagueGiftData> boxes) {
        Game.leagueDB->onProtocol(cmd::LeagueGiftInfo, s2c_league_gift_info{.gift_list = std::move(boxes)});
    }
};

TEST_F(LeagueViewRows, AReusedRowForgetsTheBoxItShowedBefore) {
    const auto now = int64_t(TimeEx::getCurTimeStamp());
    hold({{.id = 1, .tid = 1, .time = now, .player_name = "甲"}});
    Game.leagueCom->openLeagueGiftUI();
    player.waitUntil([] { return Game.uiManager->isOpen<CCLeagueAwardBox>(); });
    auto& gifts = *Game.uiManager->getLayer<CCLeagueAwardBox>();
    ASSERT_TRUE(player.finds("btnOpen"));
    EXPECT_TRUE(player.sees("初级门派礼"));

    // Both arrival times are tried with an unknown kind: a fresh one, and 0, which is no real
    // time. Neither may bring back the button, the title or the sender of the earlier box.
    for (const int64_t arrival : {now, int64_t(0)}) {
        hold({{.id = 2, .tid = 999, .time = arrival}});
        gifts.refreshView();
        player.wait(0.3);
        EXPECT_FALSE(player.finds("btnOpen")) << "a box of no known kind cannot be opened, " << arrival;
        EXPECT_FALSE(player.sees("初级门派礼"));
        // The sender's name belonged to box 1. It would still be there if the row changed just the
        // parts the new box has values for.
        EXPECT_FALSE(player.sees("甲"));
    }
    // The box has one second of its day left, so it can be opened now and must be gone after the
    // wait of 1.5 s, without a message from the server.
    hold({{.id = 3, .tid = 2, .time = now - LeagueRule::kQuitWait + 1}});
    gifts.refreshView();
    EXPECT_TRUE(player.finds("btnOpen"));
    player.wait(1.5);
    EXPECT_TRUE(Game.leagueDB->getGiftList().empty()) << "gone within a second of its day";
    EXPECT_TRUE(gifts.at("panTips").isVisible());
    EXPECT_EQ(gifts.at<Button>("btnConfirm").getTitleString(), stringCfgCom.content("league_gift_tips6"));
}

TEST_F(LeagueViewRows, ASkillAtTheGuildLevelsCapHidesItsCostsAndNamesTheNextLevel) {
    // With no experience the guild is at level 1, the level that sets the cap for the skills
    // below.
    Game.leagueDB->onProtocol(cmd::LeagueData, s2c_league_info{.id = 7, .exp = 0});
    // By type and level these are skill 1 at level 6, skill 2 at level 5 and skill 3 at level 4.
    // Skills 4 and 5 are absent and must show as level 0.
    Game.leagueDB->onProtocol(cmd::LeagueSkills, s2c_league_skills{.skills = {10006, 20005, 30004}});
    const Ref<LeagueSkillUI> view = make<LeagueSkillUI>(Game.leagueCom.get());
    view->addToScene();
    std::vector<Node*> list;
    for (const Ref<Widget>& item : view->at<ListView>("lvSkill").getItems()) list.push_back(item.get());
    ASSERT_EQ(list.size(), 5u);
    EXPECT_FALSE(list[0]->at("panCost1").isVisible()) << "level 6 in a guild of level 1 is at the cap";
    EXPECT_FALSE(list[0]->at("panCost2").isVisible());
    EXPECT_FALSE(list[0]->at<Button>("btnUp").isEnabled());
    // The text names the guild level that lifts the cap, which is the next one, 2.
    EXPECT_EQ(list[0]->at<Text>("labCondition").getString(), stringCfgCom.contentfmt("shop_condition_league_level", 2));
    EXPECT_TRUE(list[1]->at<Button>("btnUp").isEnabled()) << "level 5 may still rise";
    EXPECT_TRUE(list[1]->at("panCost2").isVisible()) << "from level 4 a skill book is asked as well";
    EXPECT_FALSE(list[1]->at("labCondition").isVisible());
    // Level 4 is the first that asks for a book too, so this row guards the edge from above.
    EXPECT_TRUE(list[2]->at("panCost2").isVisible());
    EXPECT_FALSE(list[3]->at("panCost2").isVisible()) << "a skill never learnt asks contribution alone";
    EXPECT_EQ(list[3]->at<Text>("labLv").getString(), "0" + stringCfgCom.content("common_lv"));
    // The test made the view and put it in the scene itself, so it also takes it down.
    view->destroy();
}

// The pair is the level and the score at which it ends. That score already belongs to the next
// level: 1000 gives level 2 with its end at 3000.
TEST(LeagueGiftLevels, AScoreAtALevelsTopShowsTheNext) {
    EXPECT_EQ(leagueGiftLevelOf(0), std::pair(1, int64_t(1000)));
    EXPECT_EQ(leagueGiftLevelOf(1000), std::pair(2, int64_t(3000)));
    // Level 10 is the last. It keeps 50001 as its end, so a score of 900000 still gives the same
    // pair.
    EXPECT_EQ(leagueGiftLevelOf(50000), std::pair(10, int64_t(50001)));
    EXPECT_EQ(leagueGiftLevelOf(900000), std::pair(10, int64_t(50001)));
}

TEST_F(LeagueFeatures, TheLeadersContactIsCheckedSavedAnnouncedAndCopiedByAMember) {
    Game.leagueCom->openLeague();
    waitForView<LeagueUI>();
    // Founding a guild makes the player its leader, who may edit the contact.
    player.tap("btnCreate").type("tfName", "云路客栈").tap("btnConfirm");
    LeagueMainUI& main = waitForView<LeagueMainUI>();
    if (!main.at("panNotice").isVisible()) player.tap("btnxy");
    player.tap("imgJob");
    auto& buffs = waitForView<CCLeagueCurrBuffDescUI>();
    // By the same pattern as the elder's 20003, 10001 is job 1 at level 1.
    EXPECT_EQ(buffs.getData().buff_id, 10001) << "a new leader holds the first level, which asks no activity";
    player.tap("panel");
    EXPECT_TRUE(main.at("panLeague/imgIcon/imgRed").isVisible()) << "red while no contact is saved";
    player.tap("panLeague");
    auto& award = waitForView<LeagueWxAward>();
    EXPECT_EQ(award.at<ListView>("lvAward").getItemCount(), 2) << "one cell per award of the setting";
    // The announce button is open while the field equals the saved contact. Nothing is saved and
    // nothing typed, so they match, and the tap is then answered with a toast.
    EXPECT_TRUE(award.at<Button>("btnHorn").isEnabled()) << "an empty field equals no saved contact";
    player.tap("btnHorn");
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_wx_tips8")));
    player.shot("league-contact");

    auto& field = award.at<TextField>("tfWx");
    // One case for each rule: an empty field, 21 characters where 20 are allowed, a space, a dot,
    // and letters outside the Latin ones. The last three share one refusal.
    for (const auto& [typed, refusal] : std::vector<std::pair<std::string, std::string>>{
             {"", stringCfgCom.content("league_wx_tips8")},
             {std::string(21, 'a'), stringCfgCom.contentfmt("league_wx_tips5", 20)},
             {"yun lu", stringCfgCom.content("league_wx_tips3")},
             {"yun.lu", stringCfgCom.content("league_wx_tips3")},
             {"云路", stringCfgCom.content("league_wx_tips3")}}) {
        field.setString(typed);
        player.tap("btnGet");
        EXPECT_EQ(toasts().back(), refusal) << typed;
    }
    // All five were turned down on the client, so the server has seen no contact yet.
    EXPECT_TRUE(server.received(cmd::LeagueSendWx).empty());

    // Despite the variable's name, this is the amount of SILVER, which the award of the first
    // contact must raise.
    const int64_t gold = holds(E_CURRENCY_ATTR::SILVER);
    field.setString(std::string(20, 'y'));
    // The button follows the field a moment later and not at once, so the check waits.
    player.wait(0.6);
    EXPECT_FALSE(award.at<Button>("btnHorn").isEnabled()) << "only the saved contact can be announced";
    // Digits, an underscore and a hyphen are accepted, unlike the dot and the space above.
    field.setString("yunlu_2026-a");
    player.tap("btnGet");
    player.waitUntil([] { return !Game.uiManager->isOpen<LeagueWxAward>(); });
    EXPECT_EQ(Game.leagueDB->getLeaderWx(), "yunlu_2026-a");
    EXPECT_GT(holds(E_CURRENCY_ATTR::SILVER), gold) << "the first contact brings its award";
    EXPECT_EQ(main.at<Text>("labWx").getString().find("yunlu_2026-a") != std::string::npos, true);

    player.tap("btnEdit");
    auto& again = waitForView<LeagueWxAward>();
    // The button has to catch up with the field, which now opens with the saved contact in it.
    player.wait(0.6);
    EXPECT_TRUE(again.at<Button>("btnHorn").isEnabled());
    player.tap("btnGet");
    EXPECT_EQ(toasts().back(), stringCfgCom.content("league_wx_tips4")) << "an unchanged contact sends nothing";
    // A second tap shortly after the first gets the busy toast, which takes the place of the
    // message about the unchanged contact.
    player.tap("btnGet");
    EXPECT_EQ(toasts().back(), stringCfgCom.content("common_busy"));
    player.tap("btnHorn");
    player.waitFor(stringCfgCom.content("league_wx_tips9"));
    // Makes the field differ from the saved contact without sending it, which is the state the
    // close button has to ask about.
    again.at<TextField>("tfWx").setString("changed");
    player.tap("btnClose");
    EXPECT_TRUE(player.sees(stringCfgCom.content("league_wx_tips1"))) << "an edited field asks before closing";
    player.shot("league-contact-unsaved");
}

TEST_F(LeagueFeatures, ThemeTasksSignInClaimStagesRankTheMembersAndClaimTokens) {
    joinAndShowButtons();
    player.waitUntil([] { return !Game.leagueDB->getAllLeagueTask().empty(); });
    player.tap("btnTask");
    auto& tasks = waitForView<CCLeagueTaskMain>();
    player.wait(0.3);
    EXPECT_EQ(tasks.at<Text>("labToken").getString(), "650/1500");
    // The dot stands for awards that can be claimed: 650 tokens cover three of the five
    // thresholds.
    EXPECT_TRUE(tasks.at("btnToken/imgRed_token").isVisible()) << "650 tokens reach three awards";
    // Looks the row up by its title at each call, as rows may be rebuilt after a claim. A missing
    // row is recorded as a failure, and the page's node is returned in its place.
    const auto rowOf = [&](int taskId) -> Node& {
        const std::string title = LeagueThemeDayTaskConfig.at(taskId).name;
        for (Node* row : player.matches("panItem"))
            if (row->at<Text>("labTitle").getString() == title) return *row;
        ADD_FAILURE() << taskId;
        return tasks.at("scvTask");
    };
    constexpr int kSignIn = 1010100;
    Node& signIn = rowOf(kSignIn);
    EXPECT_FALSE(signIn.at("labRank").isVisible()) << "signing in has no ranking";
    EXPECT_TRUE(signIn.at("btnGet").isVisible());
    EXPECT_FALSE(signIn.at("btnGo").isVisible());
    EXPECT_EQ(signIn.at<Button>("btnGet").getTitleString(), stringCfgCom.content("league_task_tips4"));
    EXPECT_TRUE(Game.leagueDB->isLeagueSelfTaskRed()) << "not signed in yet";
    player.shot("league-tasks");

    const size_t claims = server.received(cmd::LeagueTaskAward).size();
    player.tap(signIn.at("btnGet"));
    // One tap leads to two requests, the sign-in and then its award. The picked level appears in
    // the store after the second, so waiting for it covers both.
    player.waitUntil(
        [] { return Game.leagueDB->getLeagueSelfTask(LEAGUE_SIGN_IN_TASK_ID)->picked_lv_list.size() == 1; });
    ASSERT_EQ(server.received(cmd::LeagueTaskSignIn).size(), 1u);
    // Compared with the count before the tap, so exactly one award request may follow the sign-in.
    ASSERT_EQ(server.received(cmd::LeagueTaskAward).size(), claims + 1) << "the sign-in's award follows it";
    player.wait(0.3);
    EXPECT_TRUE(rowOf(kSignIn).at("imgGot").isVisible());
    EXPECT_FALSE(Game.leagueDB->isLeagueSelfTaskRed());

    // The member's sign-in also completes the first stage for the guild, which has a box of its
    // own to claim.
    ASSERT_EQ(Game.leagueDB->getLeagueTaskState(kSignIn, 1), LEAGUE_TASK_STATE::eComplete);
    player.tap(rowOf(kSignIn).at("panAward/box1"));
    player.tap("btnGet");
    player.waitUntil([] { return Game.leagueDB->getLeagueTaskState(kSignIn, 1) == LEAGUE_TASK_STATE::eGetAward; });
    // The box keeps its state as a number in its tag, so the tag must change with the store.
    EXPECT_EQ(rowOf(kSignIn).at("panAward/box1").getTag(), int(LEAGUE_TASK_STATE::eGetAward));
    player.shot("league-tasks-claimed");

    // Takes the first task other than signing in, because that one has no ranking to open. A
    // result of 0 means none was found, and the test stops.
    const int ranked = [] {
        for (const auto& [id, task] : Game.leagueDB->getAllLeagueTask())
            if (id != kSignIn) return id;
        return 0;
    }();
    ASSERT_NE(ranked, 0);
    player.tap(rowOf(ranked).at("labRank"));
    auto& rank = waitForView<CCLeagueTaskRank>();
    EXPECT_EQ(rank.getTopList().size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(rank.getTopList(), std::greater{},
                                       [](const CCLeagueTaskRank::Entry& e) { return e.data.value; }));
    EXPECT_EQ(rank.at<Text>("labMyRank").getString(), stringCfgCom.content("bow_ss_tips_2")) << "not in the ranking";
    player.shot("league-task-rank");
    player.tapOutside();

    player.tap("btnToken");
    auto& token = waitForView<CCLeagueTaskToken>();
    player.wait(0.3);
    // The matches do not come in the order seen on screen, so the rows are sorted by the number of
    // tokens they ask for.
    const auto byThreshold = [&] {
        std::vector<Node*> found = player.matches("panAwardItem");
        std::ranges::sort(found, {}, [](Node* row) { return std::stoll(row->at<Text>("labNeed").getString()); });
        return found;
    };
    const std::vector<Node*> awardRows = byThreshold();
    ASSERT_EQ(awardRows.size(), 5u);
    // The first three awards lie within the 650 tokens and can be claimed; the fourth and fifth
    // cannot.
    for (size_t i = 0; i < awardRows.size(); ++i)
        EXPECT_EQ(awardRows[i]->at<Button>("btnGet").isEnabled(), i < 3) << "award " << i + 1;
    player.shot("league-token");
    player.tap(awardRows[0]->at("btnGet"));
    player.waitUntil([] { return Game.leagueDB->checkTokenAwardIsGot(1); });
    player.wait(0.3);
    // The rows are fetched again after the claim, as the earlier pointers may belong to rows that
    // were replaced.
    EXPECT_TRUE(byThreshold()[0]->at("imgGot").isVisible());
    Bot elder(server, "rival2");
    // Sent without the view, whose button would be disabled, so that the server's own check is
    // tested.
    elder.ask(cmd::LeagueTokenAward, {4});
    EXPECT_NE(elder.lastCode(), 0) << "an award beyond the tokens is refused";

    player.tap("tabRank");
    EXPECT_EQ(token.getTab(), CCLeagueTaskToken::RANK);
    player.wait(0.5);
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("bow_tips_3", 1))) << "the bands of the guild token rank";
    EXPECT_TRUE(player.sees("问鼎奖"));
    player.shot("league-token-rank");
}

TEST(LeagueSkillRows, TheViewsCapAndCostsFollowTheTable) {
    const std::optional<LeagueSkillData> six = LeagueDB::getLeagueSkillDataById(10006);
    ASSERT_TRUE(six);
    // league_lv is the guild level the skill was held to, and the view's text names the one after
    // it.
    EXPECT_EQ(six->league_lv + 1, 2) << "at the first guild level's cap the text names level 2";
    EXPECT_EQ(six->cost.size(), 2u);
    // At level 3 contribution is the one cost, while level 6 has two, so the table agrees with the
    // rows the view shows.
    EXPECT_EQ(LeagueDB::getLeagueSkillDataById(10003)->cost.size(), 1u);
    for (int type = 1; type <= 5; ++type) {
        // Covers levels 0 to 60 of all five types without a gap, 305 rows, for example 30007 for
        // type 3 at level 7.
        for (int lv = 0; lv <= 60; ++lv) EXPECT_TRUE(LeagueSkillConfig.contains(type * 10000 + lv)) << type << lv;
    }
    // Level 61 lies past the end of the table, and the lookup gives an empty result that callers
    // have to test for.
    EXPECT_FALSE(LeagueDB::getLeagueSkillDataById(10061));
}

}  // namespace
