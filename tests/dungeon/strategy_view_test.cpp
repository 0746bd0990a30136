/*
 * Drives the strategy window of a dungeon section by taps, first its recorded clears with preview
 * and replay, then its comment board. Both client and server state are within reach, so the tests
 * compare what the window shows and drafts with what the server's board holds and which requests
 * it received. Every test starts with openStrategy(), which the window and board checks build on.
 */
#include <map>

#include "config/BaseAttendantConfig.h"
#include "config/StringTable.h"
#include "protocol/battle.h"
#include "protocol/comment.h"
#include "server/features/comment.h"
#include "support/Journey.h"
#include "ui/battle/BattleCom.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/dungeon/StrategyView.h"
#include "ui/forum/ForumCom.h"

namespace {

using testing::Contains;

// openStrategy() picks no section itself, so this must be the one the dungeon screen opens on.
// Otherwise board() would read another section's comments than the window shows.
constexpr int kShownSection = 15;

class StrategyJourney : public Journey {
protected:
    void openStrategy() { player.tap("btnDungeon").wait(1).tap("btnStrategy").wait(1); }
    StrategyView& view() { return player.node<StrategyView>("StrategyView"); }
    std::vector<rec_comment> board() { return server::commentsOn(me().world, CommentKind::Dungeon, kShownSection); }
};

TEST_F(StrategyJourney, AClearIsPreviewedTurnByTurnAndReplayed) {
    openStrategy();
    EXPECT_EQ(view().getTab(), StrategyView::Clears);
    EXPECT_TRUE(player.finds("panClears/panEmpty")) << "nobody has left a clear of this section";

    // A clear of five turns, as the server keeps them.
    s2c_dungeon_strategy reply;
    reply.battle.push_back({.name = "落霞", .dh = 3, .force = 15800, .battle_id = 42});
    // Each turn pairs an attendant's id with the skill from its config row. Five entries here are
    // what the preview loop below counts to.
    for (const int at : {2101, 2102, 2103, 2104, 2105})
        reply.battle.back().queue.push_back({at, BaseAttendantConfig.get(at).skill});
    player.tapOutside();
    // The window opened by taps is closed first, so that the view found afterwards is the one
    // built from the made-up reply.
    Game.dungeonCom->closeView<StrategyView>();
    openView<StrategyView>(Game.dungeonCom.get(), reply, 0, kShownSection);
    player.wait(0.5).shot("strategy-clears");
    EXPECT_TRUE(player.sees("落霞"));

    player.tap("labQueue").wait(0.5).shot("strategy-preview");
    for (int turn = 1; turn <= 5; ++turn) EXPECT_TRUE(player.sees(formatText("第%s回合", turn)));
    player.tapOutside().tap("btnReplay").wait(1);
    ASSERT_FALSE(server.received(cmd::BattleReplay).empty());
}

TEST_F(StrategyJourney, ACommentIsPostedAndAnotherLikedWhileOthersWritingLeaveTheDraftAlone) {
    openStrategy();
    player.tap("cb2").wait(1).shot("strategy-comments");
    ASSERT_FALSE(board().empty());
    // Opening the tab asks for the list once; a second request would fail here.
    EXPECT_EQ(server.received(cmd::CommentList).size(), 1u);
    EXPECT_EQ(Game.forumCom->getCommentLst().size(), board().size());
    EXPECT_TRUE(player.sees(board().front().content));

    player.type("tfInput", "先打后排");
    // Posted on the server by another player while the draft is still unsent, so the window has to
    // take in a new comment without clearing the input.
    server::postComment(me().world.rival(2), CommentKind::Dungeon, kShownSection, "路过看看");
    player.wait(1);
    EXPECT_TRUE(player.sees("路过看看"));
    EXPECT_EQ(view().getDraft(), "先打后排") << "someone else's comment keeps the player's draft";

    player.tap("btnSend").wait(1);
    EXPECT_EQ(board().back().content, "先打后排");
    EXPECT_EQ(view().getDraft(), "");
    EXPECT_TRUE(player.sees("先打后排"));

    // Too soon after the last one, nothing is sent.
    player.type("tfInput", "再说一句").tap("btnSend").wait(0.5);
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("common_busy")));
    EXPECT_EQ(view().getDraft(), "再说一句");

    // The first like box shown belongs to whichever comment the board puts first: exactly one comment gains.
    std::map<int64_t, int> likes;
    // Counts are kept by comment id, not by position, so the comparison does not depend on the
    // board's order.
    for (const auto& comment : board()) likes[comment.id] = comment.liked;
    player.tap("cbLike").wait(1);
    int risen = 0;
    for (const auto& comment : board()) {
        // A comment that went from 4 to 5 likes is counted, and one still at 4 is skipped. The
        // client must also mark the risen one as liked.
        if (comment.liked != likes[comment.id] + 1) continue;
        ++risen;
        EXPECT_TRUE(Game.forumCom->isLiked(comment.id));
    }
    EXPECT_EQ(risen, 1);

    // The barrage switch says which way it went.
    const bool on = Game.battleCom->getIsOpenBarrage() != false;
    player.tap("cbBarrage").wait(0.3);
    EXPECT_NE(Game.battleCom->getIsOpenBarrage() != false, on);
    // The message is chosen by the state before the tap: a switch that was on must now report that
    // it is closed.
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content(on ? "bat_danmu_closeed" : "bat_danmu_opened")));
}

TEST_F(StrategyJourney, ARefusedCommentKeepsTheDraftAndTheBoard) {
    openStrategy();
    player.tap("cb2").wait(1);
    const size_t comments = board().size();
    // From here the server turns the post down, so neither the board's size nor the typed text may
    // change.
    refuse(cmd::CommentAdd);
    player.type("tfInput", "不会丢").tap("btnSend").wait(1);
    EXPECT_EQ(board().size(), comments);
    EXPECT_EQ(view().getDraft(), "不会丢");
    EXPECT_TRUE(player.finds("btnSend"));
}

}  // namespace
