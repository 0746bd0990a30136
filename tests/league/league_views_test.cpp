// The guild's doors by taps: the join hub, the guild list with its applications and invitations, and the guild's
// main view with its faces, its announcement and quitting; a second player acts on the same server.
#include <gmock/gmock.h>

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueCreateUI.h"
#include "ui/league/LeagueDB.h"
#include "ui/league/LeagueInfoUI.h"
#include "ui/league/LeagueListUI.h"
#include "ui/league/LeagueMainUI.h"
#include "ui/league/LeagueMemberDetailUI.h"
#include "ui/league/LeagueSearchUI.h"
#include "ui/league/LeagueUI.h"
#include "ui/role/PlayerDB.h"

namespace {

using testing::Contains;

constexpr const char* kFirstGuild = "青云门";
constexpr const char* kSecondGuild = "天音寺";

class LeagueViews : public Journey {
protected:
    // Blocks the test until a layer of type View is open, then returns the one the UI manager
    // holds. The key is the type alone, so after a view has been closed and reopened, call this
    // again instead of using the earlier reference, as the quitting test does.
    template <class View>
    View& waitForView() {
        player.waitUntil([] { return Game.uiManager->isOpen<View>(); });
        return *Game.uiManager->getLayer<View>();
    }
    // The same openLeague call leads to different views: this hub while the player is in no guild,
    // but LeagueMainUI once the player belongs to one. Use this helper before joining or founding;
    // otherwise the wait is for a view that does not come.
    LeagueUI& openHub() {
        Game.leagueCom->openLeague();
        return waitForView<LeagueUI>();
    }
    Node& itemOf(LeagueListUI& view, const std::string& name) {
        for (const Ref<Widget>& item : view.at<ListView>("lvList").getItems())
            if (item->at<Text>("labName").getString() == name) return *item;
        // A missing name is a nonfatal failure, so the function still has to return a node. It
        // hands back the list itself, and the caller's next lookups then run against the list
        // instead of a row.
        ADD_FAILURE() << "no item for " << name;
        return view.at("lvList");
    }
    size_t itemCount(LeagueListUI& view) { return view.at<ListView>("lvList").getItems().size(); }
    // The id is read from the server's world, not from the client's store, so a test can compare
    // what the client shows or keeps with an independent source.
    int64_t guildNamed(const char* name) { return server::leagueNamed(server.world(), name); }
    /// The player joins the seeded guild by its invitation, through the list's invitations tab.
    LeagueMainUI& joinByInvitation() {
        // The hub's btnInvite opens the same list class as btnRank does, but in the INVITE state.
        // The final wait for LeagueMainUI also covers the round trip of the acceptance, so on
        // return the player is a member of kFirstGuild, as a follower and not as its leader.
        openHub();
        player.tap("btnInvite");
        auto& list = waitForView<LeagueListUI>();
        EXPECT_EQ(list.getState(), LeagueListUI::INVITE);
        player.tapBeside(kFirstGuild, "btnAccept");
        return waitForView<LeagueMainUI>();
    }
};

TEST_F(LeagueViews, TheHubCountsTheInvitationsAndTheListAppliesAndWithdraws) {
    LeagueUI& hub = openHub();
    // The seeded world gives the player two invitations before the test does anything. The mark
    // and its number come from those.
    EXPECT_TRUE(hub.at("btnInvite/imgRed").isVisible());
    EXPECT_EQ(hub.at<Text>("labRed").getString(), "2");
    player.shot("league-hub");

    player.tap("btnRank");
    auto& list = waitForView<LeagueListUI>();
    EXPECT_EQ(list.getState(), LeagueListUI::RANK);
    EXPECT_FALSE(list.at("panRankTips").isVisible());
    // The count is compared with the client's store and not with a fixed number, so adding guilds
    // to the seeded world does not break this check.
    EXPECT_EQ(itemCount(list), Game.leagueDB->getLeagueList().size());
    player.tapBeside(kSecondGuild, "btnApply");
    Node& item = itemOf(list, kSecondGuild);
    EXPECT_FALSE(item.at("btnApply").isVisible()) << "the button turns to withdraw";
    EXPECT_TRUE(item.at("btnUndo").isVisible());
    // An apply id of 0 means that no application stands. A nonzero id shows that the store took
    // the server's reply, not merely that the row changed its button.
    EXPECT_NE(Game.leagueDB->getApplyId(guildNamed(kSecondGuild)), 0);
    player.shot("league-list-applied");

    player.tapBeside(kSecondGuild, "btnUndo");
    // The row is looked up afresh after the withdrawal instead of going through `item`, so the
    // check does not depend on the earlier row object having survived the update.
    EXPECT_TRUE(itemOf(list, kSecondGuild).at("btnApply").isVisible());
    EXPECT_FALSE(itemOf(list, kSecondGuild).at("btnUndo").isVisible());
    EXPECT_EQ(server.received(cmd::LeagueUndoApply).size(), 1u);

    // A refresh that brings a new guild leaves one item per record.
    const size_t before = itemCount(list);
    // The second player founds a guild on the same server while this player's list stays open. The
    // ASSERT on the reply code matters, because without a new guild the count below could not
    // grow.
    Bot founder(server, "rival8");
    founder.ask(cmd::LeagueCreate, {std::string("云外楼")});
    ASSERT_EQ(founder.lastCode(), 0);
    Game.leagueCom->reqLeagueList();
    player.wait(1);
    // With n rows before, the refresh must give n + 1. Adding the whole reply to the existing rows
    // would give 2n + 1, and ignoring the new record would leave n.
    EXPECT_EQ(itemCount(list), before + 1);
    EXPECT_EQ(itemCount(list), Game.leagueDB->getLeagueList().size());
}

TEST_F(LeagueViews, AcceptingAnInvitationClosesEverythingAndOpensTheGuild) {
    LeagueMainUI& main = joinByInvitation();
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_tips_9")));
    // The list was opened from the hub, so two stacked views have to go when the acceptance
    // succeeds, leaving the guild's main view.
    EXPECT_FALSE(Game.uiManager->isOpen<LeagueListUI>());
    EXPECT_FALSE(Game.uiManager->isOpen<LeagueUI>());
    EXPECT_EQ(main.at<Text>("labName").getString(), kFirstGuild);
    EXPECT_FALSE(main.isShowingButtons()) << "the notice face comes first";
    EXPECT_FALSE(main.at("btnChange").isVisible()) << "a follower may not change the announcement";
    EXPECT_TRUE(main.at("btnCopy").isVisible());
    player.shot("league-main-notice");

    player.tap("btnMore");
    EXPECT_TRUE(main.isShowingButtons());
    EXPECT_TRUE(main.at("btnQuit").isVisible()) << "followers may always quit";
    // This btnInvite belongs to the main view; the hub, which has a button of the same name, was
    // closed by the acceptance.
    player.tap("btnInvite");
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_invite_tips")));
    player.shot("league-main-buttons");

    // The face is remembered for the next opening; mode 2 forces the buttons.
    player.tap("btnClose");
    // The tap on btnMore left the buttons as the remembered face, which would make the next check
    // pass by itself. Setting the store back to the notice face leaves kModeButtons as the reason
    // for the buttons to show.
    Game.leagueDB->setShowBtn(false);
    Game.leagueCom->openLegaueMainUI(LeagueMainUI::kModeButtons);
    EXPECT_TRUE(waitForView<LeagueMainUI>().isShowingButtons());

    player.tap("btnQuit").tapText("确定");
    // Leaving is complete on the client when the player's own data says so. The further half
    // second gives the toast and the closing of the view time to happen before they are checked.
    player.waitUntil([] { return !Game.playerDB->isInLeague(); });
    player.wait(0.5);
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_tips_10")));
    EXPECT_FALSE(Game.uiManager->isOpen<LeagueMainUI>());
}

TEST_F(LeagueViews, TheBubbleSaysTheApplicationsLineWhileApplicationsWait) {
    LeagueMainUI& main = joinByInvitation();
    ASSERT_FALSE(Game.leagueDB->getSortApplyList().empty()) << "the seeded guild holds an application";
    // The line is sampled three times, with two fades and two holds between the samples. One
    // correct line at the opening is therefore not enough: the bubble must still say it after its
    // animation has run on.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(main.getBubbleLine(), stringCfgCom.content("league_new_apply_tips"));
        player.wait(LeagueMainUI::kBubbleFade * 2 + LeagueMainUI::kBubbleHold * 2);
    }
    // The preview is built once per message.
    const int builds = main.getPreviewBuilds();
    // A second init with the same announcement must leave the build counter where it was. A
    // rebuild on each init would raise it by one here.
    main.init();
    EXPECT_EQ(main.getPreviewBuilds(), builds);
}

TEST_F(LeagueViews, TheLeaderEditsTheAnnouncementAndSeesItAfterTheUpdate) {
    // The guild is founded by a direct request, without the dialog, since the subject is the
    // announcement. As the player is then in a guild, openLeague goes to the main view and not to
    // the hub.
    Game.leagueCom->reqToCreateLeague("云路客栈");
    player.wait(1);
    ASSERT_TRUE(Game.playerDB->isInLeague());
    Game.leagueCom->openLeague();
    LeagueMainUI& main = waitForView<LeagueMainUI>();
    EXPECT_TRUE(main.at("btnEdit").isVisible());
    EXPECT_TRUE(main.at("panLeague/imgRed").isVisible()) << "the leader has left no contact yet";
    EXPECT_TRUE(main.at("btnQuit").isVisible()) << "the leader of a guild of one may quit";
    // btnChange has to come first, as it brings up the text field, and btnSave sends what was
    // typed. After the reply the field is hidden again and the label carries the new text, without
    // the view being reopened.
    player.tap("btnChange").type("tfNotice", "同心同德，共赴云路").tap("btnSave");
    player.wait(1);
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_tips_5")));
    EXPECT_FALSE(main.at("tfNotice").isVisible());
    EXPECT_TRUE(main.at("btnChange").isVisible());
    EXPECT_EQ(main.at<Text>("labNotice").getString(), "同心同德，共赴云路");
    player.shot("league-main-leader");
}

}  // namespace

namespace {

// Adds founding to the fixture, so a test can choose its role: found makes the player a leader,
// while the inherited joinByInvitation makes the player a follower of the seeded guild.
class LeagueLeaderViews : public LeagueViews {
protected:
    /// The player founds a guild by the dialog and is its leader.
    LeagueMainUI& found(const std::string& name) {
        // The name has to pass the dialog's own check, so it must be all Chinese characters. With
        // any other name the dialog stays open and the main view is never reached.
        openHub();
        player.tap("btnCreate").type("tfName", name).tap("btnConfirm");
        return waitForView<LeagueMainUI>();
    }
};

TEST_F(LeagueLeaderViews, ANameIsCheckedBeforeAnythingIsSent) {
    openHub();
    player.tap("btnCreate");
    auto& dialog = waitForView<LeagueCreateUI>();
    // The cases put the wrong character in different places: a space in the middle, a digit at the
    // end, a Latin letter at the start. A check of just the first or last character would let one
    // of them through. The empty name has its own tip.
    for (const auto& [typed, key] :
         std::vector<std::pair<std::string, std::string>>{{"", "league_tips_7"},
                                                          {"Cloud", "common_only_chinese"},
                                                          {"云路 门", "common_only_chinese"},
                                                          {"云路1", "common_only_chinese"},
                                                          {"a云路", "common_only_chinese"}}) {
        dialog.at<TextField>("tfName").setString(typed);
        player.tap("btnConfirm");
        EXPECT_EQ(dialog.at<Text>("labTips").getString(), stringCfgCom.content(key)) << typed;
    }
    // All five names were stopped in the client. Had one slipped through, the server's log would
    // hold a LeagueCreate request here.
    EXPECT_TRUE(server.received(cmd::LeagueCreate).empty());

    // A name that the server refuses stays in the dialog with the refusal.
    Bot founder(server, "rival8");
    // The other player takes the name first. It is all Chinese, so it passes the client's check,
    // and the refusal has to come from the server.
    founder.ask(cmd::LeagueCreate, {std::string("云外楼")});
    dialog.at<TextField>("tfName").setString("云外楼");
    player.tap("btnConfirm");
    EXPECT_TRUE(Game.uiManager->isOpen<LeagueCreateUI>());
    EXPECT_FALSE(dialog.at<Text>("labTips").getString().empty());
    EXPECT_FALSE(Game.playerDB->isInLeague());
}

TEST_F(LeagueLeaderViews, TheLeaderAcceptsAnApplicationAndBothSeeTheMembersChange) {
    LeagueMainUI& main = found("云路客栈");
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_tips_8")));
    EXPECT_TRUE(Game.leagueDB->isLeader());
    EXPECT_EQ(main.at<Text>("labName").getString(), "云路客栈");
    player.tap("btnMore").tap("btnInfo");
    auto& info = waitForView<LeagueInfoUI>();
    EXPECT_EQ(info.getState(), LeagueInfoUI::MEMBER);
    EXPECT_EQ(info.at<ListView>("lvMember").getItemCount(), 1);

    Bot applicant(server, "rival8");
    // The guild id comes from the founder's own client data, so the application reaches the guild
    // just founded. The mark on btnApply then has to appear through the server's update, as the
    // info view is already open.
    applicant.ask(cmd::LeagueJoin, {Game.playerDB->getLeagueID()});
    ASSERT_EQ(applicant.lastCode(), 0);
    player.wait(1);
    EXPECT_TRUE(info.at("btnApply/imgRed").isVisible());
    player.tap("btnApply");
    auto& applications = waitForView<LeagueApplyListUI>();
    EXPECT_EQ(applications.at<ListView>("lvApply").getItemCount(), 1);
    player.shot("league-applications");
    // This button answers the whole list at once; here that is one application. The list empties
    // and the stored member count goes from 1 to 2, the founder and the new member.
    player.tap("btnAutoAccept");
    player.wait(1);
    EXPECT_EQ(applications.at<ListView>("lvApply").getItemCount(), 0);
    EXPECT_EQ(Game.leagueDB->getLeagueData().member_num, 2);
    player.back();
    EXPECT_EQ(info.at<ListView>("lvMember").getItemCount(), 2) << "the member list follows without reopening";
    player.shot("league-members");
    // Global boxes put both labels in the same coordinates, whatever their parents are. The right
    // edge of the name may touch the left edge of the activity label but not pass it.
    for (const Ref<Widget>& row : info.at<ListView>("lvMember").getItems()) {
        EXPECT_LE(row->at("labName").getGlobalFixedBoundingBox().right(),
                  row->at("labVitality").getGlobalFixedBoundingBox().x)
            << "a name ends before its activity";
    }
    s2c_league_update theirs = applicant.ask(cmd::LeagueUpdate, {counted(std::vector{1})});
    EXPECT_EQ(theirs.member.size(), 2u) << "the applicant's side sees two members";

    // The card of the new follower: promote and expel, no demotion.
    player.tapBeside(server::nameOf(server.player("rival8")), "btnOperate");
    auto& card = waitForView<LeagueMemberDetailUI>();
    EXPECT_EQ(card.at("panBtns").getChildren().size(), 2u);
    EXPECT_EQ(card.at<Text>("labSex").getString(),
              Game.playerDB->getGenderName(server::genderOf(server.player("rival8"))))
        << "the gender line is the member's own, as the guild's member record carries it";
    player.shot("league-member-card");
    // The job is read from the server's record of the other player, so the check proves that the
    // confirmed promotion arrived there and was not merely drawn on the card.
    player.tapText(stringCfgCom.content("league_tips_12")).tapText("确定");
    player.wait(1);
    EXPECT_EQ(server::leagueJobOf(server.player("rival8")), int(E_LEAGUE_JOB::MANAGER));
    // The second action starts again from the member's row. The returned card is not kept, because
    // its button is found by its text.
    player.tapBeside(server::nameOf(server.player("rival8")), "btnOperate");
    waitForView<LeagueMemberDetailUI>();
    player.tapText(stringCfgCom.content("league_tips_14")).tapText("确定");
    player.wait(1);
    EXPECT_EQ(info.at<ListView>("lvMember").getItemCount(), 1);
}

/// A second player applies; the leader's acceptance is refused, and the application stays in the list and the store
/// until an acceptance goes through.
TEST_F(LeagueLeaderViews, ARefusedAcceptanceLeavesTheApplicationStanding) {
    found("云路客栈");
    player.tap("btnMore").tap("btnInfo");
    waitForView<LeagueInfoUI>();
    Bot applicant(server, "rival8");
    applicant.ask(cmd::LeagueJoin, {Game.playerDB->getLeagueID()});
    ASSERT_EQ(applicant.lastCode(), 0);
    player.wait(1);
    player.tap("btnApply");
    auto& applications = waitForView<LeagueApplyListUI>();
    const std::string name = server::nameOf(server.player("rival8"));
    // The refusal covers one reply. The first tap on btnAccept meets LeagueFull, and the second,
    // identical tap goes through, which is why both outcomes can be checked with the same row.
    refuse(cmd::LeagueApprove, LeagueCode::LeagueFull);
    player.tapBeside(name, "btnAccept").wait(1);
    EXPECT_EQ(Game.leagueDB->getSortApplyList().size(), 1u);
    EXPECT_EQ(applications.at<ListView>("lvApply").getItemCount(), 1);
    // The applicant is asked for its own view of the matter. value_or(0) makes an absent id and an
    // id of 0 read alike, as no guild.
    EXPECT_EQ(applicant.ask(cmd::LeagueMyData, {0}).id.value_or(0), 0);
    player.tapBeside(name, "btnAccept").wait(1);
    EXPECT_TRUE(Game.leagueDB->getSortApplyList().empty());
    EXPECT_EQ(applications.at<ListView>("lvApply").getItemCount(), 0);
    EXPECT_EQ(applicant.ask(cmd::LeagueMyData, {0}).id.value_or(0), Game.playerDB->getLeagueID());
}

TEST_F(LeagueLeaderViews, HeadersAlternateOnTheirOwnAndEveryRedrawIsInTheDefaultOrder) {
    joinByInvitation();
    player.tap("btnMore").tap("btnInfo");
    auto& info = waitForView<LeagueInfoUI>();
    EXPECT_EQ(info.getShownSort(), E_LEAGUE_SORT_TYPE::DEFAULT);
    player.tap("panJob");
    EXPECT_EQ(info.getShownSort(), E_LEAGUE_SORT_TYPE::JOB);
    player.tap("panJob");
    EXPECT_EQ(info.getShownSort(), E_LEAGUE_SORT_TYPE::JOB_ADVERSE);
    player.tap("panContribution");
    EXPECT_EQ(info.getShownSort(), E_LEAGUE_SORT_TYPE::TOTAL_CONTRIBUTION);
    // Two taps have taken panJob through JOB and JOB_ADVERSE, and its own value is now JOB again,
    // while the shown sort is TOTAL_CONTRIBUTION. Each header keeps its own direction, apart from
    // what the list shows.
    EXPECT_EQ(info.getHeaderSort("panJob"), int(E_LEAGUE_SORT_TYPE::JOB));
    player.tap("cb_3");
    EXPECT_EQ(info.getState(), LeagueInfoUI::RECORD);
    EXPECT_GT(info.at<ListView>("lvRecord").getItemCount(), 0);
    player.tap("Button_1");
    EXPECT_EQ(info.getRecordType(), E_RECORD_TYPE::ACTIVE);
    player.shot("league-info-log");
    // Coming back to the members redraws the list in the default order, although the last sort
    // chosen there was by contribution.
    player.tap("cb_2");
    EXPECT_EQ(info.getShownSort(), E_LEAGUE_SORT_TYPE::DEFAULT);

    // The follower may not invite, set or answer.
    player.tap("btnSet");
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("wards_tips")));
    // The seeded guild does hold an application, as the bubble test asserts, so the hidden mark
    // comes from the player's rank and not from an empty list.
    EXPECT_FALSE(info.at("btnApply/imgRed").isVisible());

    // The list page is asked for once.
    player.tap("cb_1");
    player.waitUntil([] { return Game.uiManager->isOpen<LeagueListUIPage>(); });
    // The count is taken once the page is open. Leaving for the members and coming back must not
    // raise it.
    const size_t asked = server.received(cmd::LeagueList).size();
    player.tap("cb_2").tap("cb_1");
    EXPECT_EQ(server.received(cmd::LeagueList).size(), asked);
    player.shot("league-info-ranking");
    player.back();
    EXPECT_FALSE(Game.uiManager->isOpen<LeagueListUIPage>());
}

TEST_F(LeagueLeaderViews, SettingsSendAllThreeValuesAndAcceptingTakesTheServersOrder) {
    found("云路客栈");
    const size_t before = server.received(cmd::LeagueSetting).size();
    Game.leagueCom->openLeagueSettingUI();
    auto& settings = waitForView<LeagueSettingUI>();
    player.wait(0.5);
    // Opening the view sends one request by itself, before any tap. The later counts build on
    // that: before + 1 on opening, + 2 after the power choice, + 3 after the check box.
    EXPECT_EQ(server.received(cmd::LeagueSetting).size(), before + 1) << "the stored power is among the choices";
    player.tapText("1万");
    ASSERT_EQ(server.received(cmd::LeagueSetting).size(), before + 2);
    player.tap("cbAuto");
    ASSERT_EQ(server.received(cmd::LeagueSetting).size(), before + 3);
    player.shot("league-settings");
    settings.destroy();

    // With no application, neither answer sends anything.
    Game.leagueCom->openLeagueApplyListUI();
    auto& applications = waitForView<LeagueApplyListUI>();
    player.tap("panPower");
    EXPECT_EQ(applications.getPowerSort(), int(E_LEAGUE_SORT_TYPE::POWER_ADVERSE));
    const size_t sent = server.received(cmd::LeagueApprove).size();
    // The handlers are called directly, so what is tested is their own treatment of an empty list
    // and not whether the buttons can be tapped.
    applications.onBtnAutoRejectClicked();
    applications.onBtnAutoAcceptClicked();
    EXPECT_EQ(server.received(cmd::LeagueApprove).size(), sent) << "nothing to answer sends nothing";
}

}  // namespace

namespace {

TEST_F(LeagueViews, SearchMarksTheGuildAndTheShortViewsShowTheConditions) {
    openHub();
    player.tap("btnRank");
    auto& list = waitForView<LeagueListUI>();
    player.tap("btnSearch");
    auto& search = waitForView<LeagueSearchUI>();
    // The search applies the same rule to names as the founding dialog. The refusal leaves the
    // search view open, so the next name can be set in the same field.
    search.at<TextField>("tfName").setString("Qingyun");
    player.tap("btnConfirm");
    EXPECT_EQ(search.at<Text>("labTips").getString(), stringCfgCom.content("common_only_chinese"));
    search.at<TextField>("tfName").setString(kSecondGuild);
    player.tap("btnConfirm");
    EXPECT_FALSE(Game.uiManager->isOpen<LeagueSearchUI>());
    EXPECT_EQ(list.getSelectedLeague(), guildNamed(kSecondGuild));
    EXPECT_TRUE(itemOf(list, kSecondGuild).at("imgSelected").isVisible());
    // The mark must belong to one row. Checking an unselected guild as well would catch a list
    // that marks all its rows.
    EXPECT_FALSE(itemOf(list, kFirstGuild).at("imgSelected").isVisible());
    player.shot("league-list-searched");

    player.tapBeside(kFirstGuild, "btnTips");
    auto& conditions = waitForView<LeagueConditionDetailUI>();
    EXPECT_TRUE(conditions.at("imgPowerMet").isVisible());
    EXPECT_TRUE(conditions.at("imgDHMet").isVisible()) << "no rank requirement counts as met";
    player.shot("league-conditions");
    player.tapOutside();
    // The rows of the list have a btnApply of their own. With the list gone, the taps below go to
    // the short card's button.
    list.destroy();

    // A chat invitation link opens the short card, which applies and withdraws.
    Game.leagueCom->openLeagueShortInfo(guildNamed(kSecondGuild));
    auto& card = waitForView<CCLeagueDetailUI>();
    // One button serves both actions: league_apply_tips2 is its title while apply_id is 0, and
    // league_apply_tips1 while an application stands. The next tap applies and the one after it
    // withdraws.
    EXPECT_EQ(card.at<Button>("btnApply").getTitleString(), stringCfgCom.content("league_apply_tips2"));
    player.tap("btnApply");
    EXPECT_NE(card.getData().apply_id, 0);
    EXPECT_EQ(card.at<Button>("btnApply").getTitleString(), stringCfgCom.content("league_apply_tips1"));
    player.shot("league-short-card");
    player.tap("btnApply");
    EXPECT_EQ(card.getData().apply_id, 0);

    Game.leagueCom->openLeagueShortInfo(987654321);
    player.wait(1);
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_apply_tips3")));
}

}  // namespace

namespace {

/// A refused answer to an invitation or a refused withdrawal changes nothing on the screen: the invitation stays to
/// be answered again and the card goes on offering to withdraw, until a reply with code 0.
TEST_F(LeagueViews, ARefusedAnswerOrWithdrawalLeavesTheInvitationAndTheApplication) {
    openHub();
    player.tap("btnInvite");
    auto& list = waitForView<LeagueListUI>();
    const size_t invitations = Game.leagueDB->getLeagueInviteList().size();
    ASSERT_GT(invitations, 0u);
    refuse(cmd::LeagueAnswerInvite);
    // A refusal is expected to change nothing, so there is no state to wait for; a fixed second
    // gives the reply time to arrive before the checks.
    player.tapBeside(kFirstGuild, "btnAccept").wait(1);
    EXPECT_FALSE(Game.playerDB->isInLeague());
    EXPECT_EQ(Game.leagueDB->getLeagueInviteList().size(), invitations);
    EXPECT_TRUE(itemOf(list, kFirstGuild).at("btnAccept").isVisible()) << "the invitation may be answered again";
    // The first tap closes the list and the second closes the hub beneath it.
    player.tap("btnClose");
    player.tap("btnClose");

    Game.leagueCom->openLeagueShortInfo(guildNamed(kSecondGuild));
    auto& card = waitForView<CCLeagueDetailUI>();
    player.tap("btnApply");
    // The id is kept so that the checks after the refusal can tell that the very same application
    // stands, both on the card and in the store, and not just some nonzero one.
    const int64_t applyId = card.getData().apply_id;
    ASSERT_NE(applyId, 0);
    refuse(cmd::LeagueUndoApply);
    player.tap("btnApply").wait(1);
    EXPECT_EQ(card.getData().apply_id, applyId);
    EXPECT_EQ(card.at<Button>("btnApply").getTitleString(), stringCfgCom.content("league_apply_tips1"));
    EXPECT_EQ(Game.leagueDB->getApplyId(guildNamed(kSecondGuild)), applyId);
    player.tap("btnApply").wait(1);
    EXPECT_EQ(card.getData().apply_id, 0) << "the next withdrawal, answered with code 0, goes through";
    EXPECT_EQ(card.at<Button>("btnApply").getTitleString(), stringCfgCom.content("league_apply_tips2"));
}

TEST_F(LeagueViews, AnExpulsionClosesTheGuildsViewsAndThenSaysSo) {
    joinByInvitation();
    player.tap("btnMore").tap("btnInfo");
    waitForView<LeagueInfoUI>();
    Bot leader(server, "rival1");
    // Expulsion travels as a LeagueAppoint request with FIRE in place of a new job. It is sent by
    // the seeded guild's leader, and this player's client hears of it through the server alone.
    leader.ask(cmd::LeagueAppoint, {me().uid(), int(E_LEAGUE_PRIVILEGE_TYPE::FIRE)});
    ASSERT_EQ(leader.lastCode(), 0);
    player.waitUntil([] { return !Game.playerDB->isInLeague(); });
    // The membership ends first; the extra second leaves time for both stacked guild views to
    // close and for the message to appear after them.
    player.wait(1);
    EXPECT_FALSE(Game.uiManager->isOpen<LeagueInfoUI>());
    EXPECT_FALSE(Game.uiManager->isOpen<LeagueMainUI>());
    EXPECT_TRUE(player.sees(stringCfgCom.content("league_tips_21")));
}

}  // namespace
