#include "engine/text/ShowsText.h"
#include "engine/widget/ListView.h"
#include "engine/widget/TextField.h"
#include "lib/BaseCom.h"
#include "protocol/comment.h"
#include "protocol/result_code.h"
#include "server/features/comment.h"
#include "support/Journey.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/UIManager.h"
#include "ui/forum/ForumCom.h"

namespace {

constexpr auto kKind = CommentKind::Attendant;
constexpr int kFish = 2101;
/// The section whose strategy the chapter view offers first, and a talisman with a board.
constexpr int kSection = 15;
constexpr int kTalisman = 6025;

class CommentBoards : public Journey {
protected:
    CommentBoards() {
        client.registerNetHandler(cmd::CommentPush, [this](const s2c_comment_update& news) { heard.push_back(news); });
    }

    template <class Reply>
    Reply ask(const Command<Reply>& command, const Payload& payload) {
        std::optional<Reply> answer;
        client.request(command, payload, [&](const Reply& reply) { answer = reply; });
        player.waitUntil([&] { return answer.has_value(); });
        return *answer;
    }

    BaseCom client;
    std::vector<s2c_comment_update> heard;
};

TEST_F(CommentBoards, ALikeCountsOnceAndAPostReachesOnlyTheBoardBeingRead) {
    const rec_comment first = ask(cmd::CommentList, {kKind, kFish}).content.at(0);
    EXPECT_EQ(ask(cmd::CommentLike, {kKind, kFish, first.id, 0}).code, 0);
    EXPECT_EQ(ask(cmd::CommentLike, {kKind, kFish, first.id, 0}).code, CommentCode::AlreadyLiked);
    const s2c_comment_list board = ask(cmd::CommentList, {kKind, kFish});
    EXPECT_THAT(board.ids, testing::ElementsAre(first.id));
    EXPECT_EQ(board.content.at(0).liked, first.liked + 1);

    EXPECT_EQ(ask(cmd::CommentAdd, {kKind, kFish, std::string(400, 'a')}).code, ResultCode::TooLong);
    EXPECT_EQ(ask(cmd::CommentAdd, {kKind, kFish, "好鱼[001]"}).code, 0);
    EXPECT_EQ(ask(cmd::CommentAdd, {kKind, 2102, "好狸"}).code, 0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].content.content, "好鱼[001]");
}

/// The comment views, which hear the comment pushes through the comment component.
class CommentViews : public Journey {
protected:
    /// The head of another attendant that the player owns, in the hub's strip.
    Node& otherOwnedHead() {
        for (Node* head : player.matches("panShow")) {
            if (head->getTag() != kFish && Game.attendantDB->isHaveAttendant(head->getTag())) return *head;
        }
        throw std::runtime_error("the strip shows no other attendant of the player's");
    }
};

/// The wait between two comments is each view's own: the first comment of a wall just opened goes at once, though
/// another wall sent one a moment before, and the server takes both.
TEST_F(CommentViews, ACommentOnAnotherWallGoesAtOnce) {
    Game.attendantCom->openAttendantDetailUI(kFish);
    player.wait(0.3).tap("btnComment").type("tfInput", "好鱼").tap("btnSend", 0.2);
    const double first = me().world.preciseNow();
    player.tap("btnClose", 0.2);
    Node& otherHead = otherOwnedHead();
    const int other = otherHead.getTag();
    player.tap(otherHead, 0.2).tap("btnComment", 0.3).type("tfInput", "好狸").tap("btnSend", 0.2);
    EXPECT_LT(me().world.preciseNow() - first, 3);
    EXPECT_EQ(server::commentsOn(me().world, kKind, kFish).back().content, "好鱼");
    ASSERT_FALSE(server::commentsOn(me().world, kKind, other).empty());
    EXPECT_EQ(server::commentsOn(me().world, kKind, other).back().content, "好狸");
    const ListView& wall = player.wait(0.5).shot("comment-second-wall").node<ListView>("lvComments");
    EXPECT_THAT(visibleText(*wall.getItem(wall.getItemCount() - 1)), testing::HasSubstr("好狸"));
    EXPECT_EQ(player.node<TextField>("tfInput").getString(), "");
}

/// A comment that the server refuses stays in the input of whichever view sent it, to be sent again.
TEST_F(CommentViews, ARefusedCommentKeepsItsTextInEveryView) {
    const struct {
        const char *what, *shot;
        std::function<void()> open;
        CommentKind kind;
        int id;
    } views[] = {
        {"a section's strategy", "comment-refused-strategy",
         [&] { player.tap("btnDungeon").wait(1).tap("btnStrategy").wait(1).tap("cb2").wait(1); }, CommentKind::Dungeon,
         kSection},
        {"an attendant's wall", "comment-refused-wall",
         [&] {
             Game.attendantCom->openAttendantDetailUI(kFish);
             player.wait(0.3).tap("btnComment");
         },
         kKind, kFish},
        {"a talisman's board", "comment-refused-board",
         [&] {
             Game.forumCom->openForumView(CommentKind::Talisman, kTalisman);
             player.wait(0.3);
         },
         CommentKind::Talisman, kTalisman},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.what);
        view.open();
        const size_t before = server::commentsOn(me().world, view.kind, view.id).size();
        refuse(cmd::CommentAdd, ResultCode::TooLong);
        player.type("tfInput", "先控后排[005]").tap("btnSend").wait(0.5).shot(view.shot);
        EXPECT_EQ(player.node<TextField>("tfInput").getString(), "先控后排[005]");
        EXPECT_EQ(server::commentsOn(me().world, view.kind, view.id).size(), before);
        // Sent again once the view's own wait is over, it is taken, and the input empties.
        player.wait(3).tap("btnSend").wait(0.5);
        EXPECT_EQ(server::commentsOn(me().world, view.kind, view.id).size(), before + 1);
        EXPECT_EQ(player.node<TextField>("tfInput").getString(), "");
        Game.uiManager->closeAllView();
        player.wait(0.5);
    }
}

}  // namespace
