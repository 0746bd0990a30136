#include "lib/BaseCom.h"
#include "protocol/comment.h"
#include "support/Journey.h"

namespace {

constexpr auto kKind = CommentKind::Attendant;
constexpr int kFish = 2101;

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
    EXPECT_EQ(ask(cmd::CommentAdd, {kKind, kFish, "再说一句"}).code, ResultCode::TooFast);
    passTime(3);
    EXPECT_EQ(ask(cmd::CommentAdd, {kKind, 2102, "好狸"}).code, 0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].content.content, "好鱼[001]");
}

TEST_F(CommentBoards, TheServerHoldsTheWaitBetweenCommentsThatTheScreensHold) {
    ASSERT_EQ(ask(cmd::CommentAdd, {kKind, kFish, "第一句"}).code, 0);
    const double posted = double(me().world.now());
    // A request sent past the screen within the wait is refused as the screen refuses it, on every board.
    passTime(1);
    ASSERT_GT(commentWaitLeft(posted, double(me().world.now())), 0);
    EXPECT_GE(me().world.now() - int64_t(posted), 2) << "longer than the server's wait of before";
    EXPECT_EQ(ask(cmd::CommentAdd, {kKind, 2102, "第二句"}).code, ResultCode::TooFast);
    passTime(2);
    ASSERT_EQ(commentWaitLeft(posted, double(me().world.now())), 0);
    EXPECT_EQ(ask(cmd::CommentAdd, {kKind, 2102, "第二句"}).code, 0);
}

}  // namespace
