/*
 * Sends marquee messages from the test's own server and follows them on the client's banner: which
 * texts pass, in what order, and what the banner covers. send() queues a message, and watch()
 * plays the banner to its end, which also empties it for the next part of a test. The message that
 * is already scrolling is never replaced or withdrawn, so many tests send one first to make the
 * others wait behind it.
 */
#include "protocol/marquee.h"

#include "config/Settings.h"
#include "engine/platform/HttpClient.h"
#include "lib/TimeEx.h"
#include "protocol/operator_query.h"

#include "server/features/player.h"
#include "slg/WorldMapJourney.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "types/HudType.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/hud/CCHudMysteryView.h"
#include "ui/hud/CCHudSlgView.h"
#include "ui/hud/HudCom.h"
#include "ui/hud/HudShownBoxes.h"
#include "ui/mainhall/HomeView.h"
#include "ui/marquee/MsgDisplayer.h"
#include "ui/mystery/CCMysteryCapterNode.h"
#include "ui/mystery/CCMysteryCapterView.h"
#include "ui/mystery/CCMysteryDetailView.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

using testing::ElementsAre;

namespace {

struct Marquee : Journey {
    // `age` is in seconds and moves the send time into the past by the server's clock, so a
    // message can arrive already old.
    void send(const std::string& text, bool important = false, int age = 0) {
        arrange([&] {
            me().push(cmd::MarqueeMsg,
                      {.content = text, .send_time = server.world().now() - age, .import_flag = important});
        });
    }
    bool isShown() const { return Game.uiManager->isOpen<MsgDisplayer>(); }
    // Call this only while isShown() holds, since the layer is used unchecked.
    Node& line() { return Game.uiManager->getLayer<MsgDisplayer>()->at("msgPan"); }

    /// The messages that pass until the banner has gone.
    std::vector<std::string> watch() {
        std::vector<std::string> seen;
        // Looks every 0.1 seconds and gives up after 1000 looks, about 100 seconds of game time,
        // so a banner that never closes fails the check below instead of hanging the test.
        for (int frames = 0; isShown() && frames < 1000; ++frames, step(0.1)) {
            const std::string text = player.finds("msgPan") ? player.textOf("msgPan") : "";
            // A text is noted only when it differs from the last one noted, so two equal messages
            // in a row count as one. Tests that count messages must give them different texts.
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
    // Neither old message may pass: being important does not save the one aged 181 seconds, and
    // the one aged 178 grows older while it waits behind 甲.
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
    // Sent while 甲 scrolls and two others wait: 乙 goes, the important one stays. 丙 comes after
    // this and must outlive the second word, which carries a failure code.
    arrange([&] { me().push(cmd::MarqueeClear, {}); });
    send("丙");
    arrange([&] { me().push(cmd::MarqueeClear, {.code = ResultCode::Failed}); });
    EXPECT_THAT(watch(), ElementsAre("甲", "要闻", "丙"));
}

TEST_F(Marquee, AMessageDuringTheFadeScrollsInFull) {
    // Too old to be shown, this message only brings up a banner with nothing to scroll, which is
    // fading by the time the next one arrives.
    send("陈旧", false, 500);
    player.wait(1.5);
    send("迟来的消息[001]");
    const double start = line().getPositionX();
    player.wait(3);
    ASSERT_TRUE(isShown());
    // The late message must bring the banner back to full opacity, not scroll on a half-faded one.
    EXPECT_EQ(Game.uiManager->getLayer<MsgDisplayer>()->getRoot().getOpacity(), 255);
    // 300 units in three seconds is a speed of 100 a second, with 4 units of slack for frame
    // timing.
    EXPECT_NEAR(start - line().getPositionX(), 300, 4);
    player.waitUntil([&] { return line().getBoundingBox().right() < 1; }).wait(2.2);
    EXPECT_FALSE(isShown());
}

TEST_F(Marquee, AnotherPlayersTreasureIsProclaimed) {
    constexpr int kEssence = 10126;
    // The second player has to be on the server before anything can be granted to them.
    Bot rival(server, "rival3");
    arrange([&] { server.player("rival3").grant({AttrTriple::item(kEssence, 2)}, E_SOURCE::GM); });
    player.wait(4.6).shot("hud-marquee");
    // Only the start is compared, which leaves the rest of the sentence, after the item's name,
    // open.
    EXPECT_THAT(player.textOf("msgPan"),
                testing::StartsWith(server::nameOf(server.player("rival3")) + "福缘深厚，喜获珍宝神装精华"));
}

/// Another player's finds wait on the marquee. A word forged, or signed with the key that every client holds, is
/// refused and withdraws nothing; the operator's own word withdraws those that wait, and the one scrolling ends as it
/// would.
TEST_F(Marquee, TheOperatorsWordWithdrawsTheFindsThatWait) {
    constexpr int kEssence = 10126;
    Bot rival(server, "rival3");
    const auto findsEssence = [&] {
        // Counts of 1, 2 and 3 give three different texts, which watch() can tell apart.
        for (int count = 1; count <= 3; ++count) {
            arrange([&] { server.player("rival3").grant({AttrTriple::item(kEssence, count)}, E_SOURCE::GM); });
        }
        // The first find must already be scrolling, so that exactly two are waiting when the
        // operator speaks.
        player.waitUntil([&] { return isShown() && !player.textOf("msgPan").empty(); });
    };
    const auto operatorSays = [&](std::optional<std::string> key) {
        OperatorQuery query;
        query.add("action", Value("clear")).add("time", Value(int64_t(TimeUtil.getCurTimeStamp())));
        // The signature is made from the query as it stands, so action and time go in before the
        // flag. Without a key the flag is a plain word that matches no signature.
        query.add("flag", Value(key ? query.signature(SignedKeys::MarqueeClear, *key) : std::string("forged")));
        HttpResponse answer;
        httpClient().send({.url = server.http().url() + "/api/marquee.php" + query.toString()},
                          {this, [&](const HttpResponse& response) { answer = response; }});
        // The callback writes into the local `answer`, so the reply has to come within this wait,
        // before the lambda returns.
        player.wait(0.3);
        return answer.status;
    };
    findsEssence();
    EXPECT_EQ(operatorSays(std::nullopt), 403);
    EXPECT_EQ(operatorSays(settings().signingKey), 403);
    // All three pass, so the two refused words withdrew nothing. Watching to the end also clears
    // the banner for the second round.
    EXPECT_EQ(watch().size(), 3u);
    findsEssence();
    EXPECT_EQ(operatorSays(kOperatorKey), 200);
    // One is left, the find that was scrolling when the word came; the two behind it are gone.
    EXPECT_EQ(watch().size(), 1u);
}

/// The banner crosses nothing that the HUD paints, on every shape: over the home city, over an exploration dungeon
/// while its pass conditions show, over the world map while a hunt shows the treasure compass, and while the pointer
/// home stands at the foot of its frame, the castle straight below. A button under it could not be reached while a
/// message scrolls.
TEST_F(Marquee, TheBannerLiesClearOfTheHudOnEveryShape) {
    const auto text = [](const Rect& box) {
        return formatText("%.0f,%.0f %.0fx%.0f", box.x, box.y, box.width, box.height);
    };
    const auto expectClear = [&](const char* where, const std::function<void()>& onEachShape = {}) {
        for (const auto& [shape, frame] :
             {std::pair{"phone", Size{640, 1136}}, {"tall", Size{540, 1170}}, {"tablet", Size{768, 1024}}}) {
            director().setFrameSize(frame);
            player.wait(0.3);
            // Runs after the resize and before the boxes are gathered, so whatever it brings up is
            // laid out for the new shape and included in the check.
            if (onEachShape) onEachShape();
            // With no banner up there would be nothing to measure, so the messages sent beforehand
            // must last through all three shapes.
            ASSERT_TRUE(isShown()) << where;
            const Rect banner = Game.uiManager->getLayer<MsgDisplayer>()->at("panel").getGlobalFixedBoundingBox();
            EXPECT_GE(banner.x, 0) << shape;
            EXPECT_LE(banner.right(), display::width()) << shape;
            std::vector<Rect> hud;
            HudShownBoxes().collectInto(hud);
            for (const Rect& box : hud) {
                EXPECT_TRUE(box.intersection(banner).isEmpty())
                    << shape << " " << where << ": the banner " << text(banner) << " covers " << text(box);
            }
            player.shot(formatText("hud-marquee-%s-%s", where, shape));
        }
    };
    const std::string longText = "一条很长很长的消息，从右向左滚过整条横幅，直到它完全离开";
    send(longText);
    player.waitUntil([&] { return isShown(); });
    expectClear("home");
    // Lets the banner run out, so that the dungeon part starts with its own message.
    watch();

    // An exploration dungeon, while its pass conditions show, as they do for a while whenever one of them changes.
    constexpr int kDungeon = 7;
    tapTheHomeCave();
    player.waitUntil([] { return Game.uiManager->getLayer<CCMysteryCapterView>() != nullptr; }).wait(0.5);
    player.tap(*Game.uiManager->getLayer<CCMysteryCapterView>()->getMapObj()->getMysteryItem(kDungeon));
    player.waitUntil([] { return Game.uiManager->getLayer<CCMysteryDetailView>() != nullptr; }).wait(0.5);
    player.tap("btnEnter")
        .waitUntil(
            [] {
                // There may be no running instance, or one without a scene yet, while the dungeon
                // loads, so each is tested before it is used.
                const MysteryInstance* running = Game.mysteryLogicCom->getCurInstance();
                return running && running->getDupScene() && running->getDupScene()->isShown();
            },
            10);
    player.wait(2);
    send(longText);
    // Until the text is well into the banner, for the screenshots.
    player.waitUntil([&] { return isShown(); }).wait(3);
    // The conditions show only for a while, so they are called up again for each shape, and the
    // assertion makes sure that they are there to be crossed.
    expectClear("dungeon", [&] {
        Game.dispatchCustomEvent(GlobalEvent::MYSTERY_PASS_CDN_SHOW);
        player.wait(0.5);
        ASSERT_TRUE(player.finds("CCHudMysteryView/panTargetInfo"));
    });
    watch();
    player.tap("btnSet").tap("btnPause");
    player.waitUntil([] { return Game.uiManager->getLayer<HomeView>() != nullptr; }).wait(1);
    send(longText);
    player.waitUntil([&] { return isShown(); });

    enterWorldMap(player);
    player.wait(0.5);
    player.tap("panEvents/btnMapTreasure").tap("btn2");
    CCHudSlgView& overlay = *Game.uiManager->getLayer<CCHudSlgView>();
    player.waitUntil([&] { return overlay.isLuoPanShown(); });
    // These keep the banner going through the hunt and the pointer checks, since nothing more is
    // sent after them.
    for (int more = 0; more < 4; ++more) send(longText);
    expectClear("hunt");

    player.tap("panLuoPan/btnMin");
    const SlgGrid castle = convertKeyToGrid(Game.slgCom->getSelfPos());
    int away = 12;
    expectClear("pointer", [&] {
        // Starting from 12, the three shapes get 13, 12 and 13, so each jump goes to a different
        // grid from the last and really moves the map.
        away = away == 12 ? 13 : 12;
        Game.uiManager->getLayer<CCslgMapUI>()->jumpToMapGridByKey(convetGridToKey(castle.x - away, castle.y - away));
        player.wait(1);
        ASSERT_TRUE(overlay.at("panPointer/panArrow").isVisible());
    });
}
