// The guild's doors by taps: the join hub, the guild list with its applications and invitations, and the guild's
// main view with its faces, its announcement and quitting; a second player acts on the same server.
#include <gmock/gmock.h>

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "server/features/league.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/league/LeagueListUI.h"
#include "ui/league/LeagueMainUI.h"
#include "ui/league/LeagueUI.h"
#include "ui/role/PlayerDB.h"

namespace {

using testing::Contains;

constexpr const char* kFirstGuild = "青云门";
constexpr const char* kSecondGuild = "天音寺";

class LeagueViews : public Journey {
protected:
    template <class View>
    View& waitForView() {
        player.waitUntil([] { return Game.uiManager->isOpen<View>(); });
        return *Game.uiManager->getLayer<View>();
    }
    LeagueUI& openHub() {
        Game.leagueCom->openLeague();
        return waitForView<LeagueUI>();
    }
    Node& itemOf(LeagueListUI& view, const std::string& name) {
        for (const Ref<Widget>& item : view.at<ListView>("lvList").getItems())
            if (item->at<Text>("labName").getString() == name) return *item;
        ADD_FAILURE() << "no item for " << name;
        return view.at("lvList");
    }
    size_t itemCount(LeagueListUI& view) { return view.at<ListView>("lvList").getItems().size(); }
    int64_t guildNamed(const char* name) { return server::leagueNamed(server.world(), name); }
    /// The player joins the seeded guild by its invitation, through the list's invitations tab.
    LeagueMainUI& joinByInvitation() {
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
    EXPECT_TRUE(hub.at("btnInvite/imgRed").isVisible());
    EXPECT_EQ(hub.at<Text>("labRed").getString(), "2");
    player.shot("league-hub");

    player.tap("btnRank");
    auto& list = waitForView<LeagueListUI>();
    EXPECT_EQ(list.getState(), LeagueListUI::RANK);
    EXPECT_FALSE(list.at("panRankTips").isVisible());
    EXPECT_EQ(itemCount(list), Game.leagueDB->getLeagueList().size());
    player.tapBeside(kSecondGuild, "btnApply");
    Node& item = itemOf(list, kSecondGuild);
    EXPECT_FALSE(item.at("btnApply").isVisible()) << "the button turns to withdraw";
    EXPECT_TRUE(item.at("btnUndo").isVisible());
    EXPECT_NE(Game.leagueDB->getApplyId(guildNamed(kSecondGuild)), 0);
    player.shot("league-list-applied");

    player.tapBeside(kSecondGuild, "btnUndo");
    EXPECT_TRUE(itemOf(list, kSecondGuild).at("btnApply").isVisible());
    EXPECT_FALSE(itemOf(list, kSecondGuild).at("btnUndo").isVisible());
    EXPECT_EQ(server.received(cmd::LeagueUndoApply).size(), 1u);

    // A refresh that brings a new guild leaves one item per record.
    const size_t before = itemCount(list);
    Bot founder(server, "rival8");
    founder.ask(cmd::LeagueCreate, {std::string("云外楼")});
    ASSERT_EQ(founder.lastCode(), 0);
    Game.leagueCom->reqLeagueList();
    player.wait(1);
    EXPECT_EQ(itemCount(list), before + 1);
    EXPECT_EQ(itemCount(list), Game.leagueDB->getLeagueList().size());
}

TEST_F(LeagueViews, AcceptingAnInvitationClosesEverythingAndOpensTheGuild) {
    LeagueMainUI& main = joinByInvitation();
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_tips_9")));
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
    player.tap("btnInvite");
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_invite_tips")));
    player.shot("league-main-buttons");

    // The face is remembered for the next opening; mode 2 forces the buttons.
    player.tap("btnClose");
    Game.leagueDB->setShowBtn(false);
    Game.leagueCom->openLegaueMainUI(LeagueMainUI::kModeButtons);
    EXPECT_TRUE(waitForView<LeagueMainUI>().isShowingButtons());

    player.tap("btnQuit").tapText("确定");
    player.waitUntil([] { return !Game.playerDB->isInLeague(); });
    player.wait(0.5);
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_tips_10")));
    EXPECT_FALSE(Game.uiManager->isOpen<LeagueMainUI>());
}

TEST_F(LeagueViews, TheBubbleSaysTheApplicationsLineWhileApplicationsWait) {
    LeagueMainUI& main = joinByInvitation();
    ASSERT_FALSE(Game.leagueDB->getSortApplyList().empty()) << "the seeded guild holds an application";
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(main.getBubbleLine(), stringCfgCom.content("league_new_apply_tips"));
        player.wait(LeagueMainUI::kBubbleFade * 2 + LeagueMainUI::kBubbleHold * 2);
    }
    // The preview is built once per message.
    const int builds = main.getPreviewBuilds();
    main.init();
    EXPECT_EQ(main.getPreviewBuilds(), builds);
}

TEST_F(LeagueViews, TheLeaderEditsTheAnnouncementAndSeesItAfterTheUpdate) {
    Game.leagueCom->reqToCreateLeague("云路客栈");
    player.wait(1);
    ASSERT_TRUE(Game.playerDB->isInLeague());
    Game.leagueCom->openLeague();
    LeagueMainUI& main = waitForView<LeagueMainUI>();
    EXPECT_TRUE(main.at("btnEdit").isVisible());
    EXPECT_TRUE(main.at("panLeague/imgRed").isVisible()) << "the leader has left no contact yet";
    EXPECT_TRUE(main.at("btnQuit").isVisible()) << "the leader of a guild of one may quit";
    player.tap("btnChange").type("tfNotice", "同心同德，共赴云路").tap("btnSave");
    player.wait(1);
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_tips_5")));
    EXPECT_FALSE(main.at("tfNotice").isVisible());
    EXPECT_TRUE(main.at("btnChange").isVisible());
    EXPECT_EQ(main.at<Text>("labNotice").getString(), "同心同德，共赴云路");
    player.shot("league-main-leader");
}

}  // namespace
