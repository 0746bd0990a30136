#include "protocol/marquee.h"

#include "server/features/player.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/marquee/MsgDisplayer.h"

using testing::ElementsAre;

namespace {

struct Marquee : Journey {
    void send(const std::string& text, bool important = false, int age = 0) {
        arrange([&] {
            me().push(cmd::MarqueeMsg,
                      {.content = text, .send_time = server.world().now() - age, .import_flag = important});
        });
    }
    bool isShown() const { return Game.uiManager->isOpen<MsgDisplayer>(); }
    Node& line() { return Game.uiManager->getLayer<MsgDisplayer>()->at("msgPan"); }

    /// The messages that pass until the banner has gone.
    std::vector<std::string> watch() {
        std::vector<std::string> seen;
        for (int frames = 0; isShown() && frames < 1000; ++frames, step(0.1)) {
            const std::string text = player.finds("msgPan") ? player.textOf("msgPan") : "";
            if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
        }
        EXPECT_FALSE(isShown());
        return seen;
    }
};

}  // namespace

TEST_F(Marquee, ImportantMessagesGoFirstAndStaleOnesNever) {
    send("甲");
    send("陈旧", true, 181);
    send("排队时过期", false, 178);
    send("乙");
    send("丙");
    send("要闻", true);
    EXPECT_THAT(watch(), ElementsAre("甲", "要闻", "乙", "丙"));
}

TEST_F(Marquee, TheServerWithdrawsOnlyTheOrdinaryMessagesThatWait) {
    send("甲");
    send("乙");
    send("要闻", true);
    arrange([&] { me().push(cmd::MarqueeClear, {}); });
    send("丙");
    arrange([&] { me().push(cmd::MarqueeClear, {.code = ResultCode::Failed}); });
    EXPECT_THAT(watch(), ElementsAre("甲", "要闻", "丙"));
}

TEST_F(Marquee, AMessageDuringTheFadeScrollsInFull) {
    send("陈旧", false, 500);
    player.wait(1.5);
    send("迟来的消息[001]");
    const double start = line().getPositionX();
    player.wait(3);
    ASSERT_TRUE(isShown());
    EXPECT_EQ(Game.uiManager->getLayer<MsgDisplayer>()->getRoot().getOpacity(), 255);
    EXPECT_NEAR(start - line().getPositionX(), 300, 4);
    player.waitUntil([&] { return line().getBoundingBox().right() < 1; }).wait(2.2);
    EXPECT_FALSE(isShown());
}

TEST_F(Marquee, AnotherPlayersTreasureIsProclaimed) {
    constexpr int kEssence = 10126;
    Bot rival(server, "rival3");
    arrange([&] { server.player("rival3").grant({AttrTriple::item(kEssence, 2)}, E_SOURCE::GM); });
    player.wait(4.6).shot("hud-marquee");
    EXPECT_THAT(player.textOf("msgPan"),
                testing::StartsWith(server::nameOf(server.player("rival3")) + "福缘深厚，喜获珍宝神装精华"));
}
