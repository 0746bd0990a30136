/*
 * Plays the public chat, private messages and comments against a test server, with the client
 * under test on one side and Bot speakers sending Chat requests of their own on the other. What
 * the player gets is read from toasts, list items and Game.chatDB; what the server decides is read
 * from the code it answers, where 0 means a taken line, or from the requests it received. Logs
 * keep a bounded number of lines and voice recordings live by those lines, so several tests count
 * lines exactly. SavedChat stands apart and builds its own servers to check a loaded world.
 */
#include "config/MsgConfig.h"
#include "config/StringTable.h"
#include "engine/core/Json.h"
#include "engine/widget/ListView.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "protocol/chat.h"
#include "protocol/friend.h"
#include "server/features/social.h"
#include "server/http/operator.h"
#include "server/http/voice.h"
#include "support/Journey.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/ChatDB.h"
#include "ui/chat/FriendDB.h"
#include "ui/chat/delegateChatUI.h"
#include "ui/common/Actor.h"
#include "ui/forum/ForumCom.h"

namespace {

using enum E_CHAT_CHANNEL;
using testing::Contains;

class Chat : public Journey {
protected:
    // Goes by the system tab, so that the tap on the world tab is a change of channel even when
    // the chat opened on the world.
    ListView& openWorld() {
        return player.tap("panChat").tap("btnChannelSystem").tap("btnChannelWorld").node<ListView>("lvWorldChat");
    }
    // Sends past the client's view, so the view's send wait and input checks play no part, and
    // gives back the server's code. The receiver stays 0 except in a private chat.
    static int say(Bot& speaker, const std::string& text, E_CHAT_CHANNEL channel = CN_WORLD, int64_t to = 0,
                   const std::vector<ContentParam>& params = {}) {
        return speaker.ask(cmd::Chat, {to, channel, text, E_MSG_TYPE::PERSONAL, counted(params)}).code;
    }
    // Going from y = 880 to 400 moves the finger down the screen, which at the top of the list
    // asks for an older page; the wait gives that page time to arrive.
    void pullDown() { player.drag({320, 880}, {320, 400}).wait(0.6); }
    std::string typed(std::string_view field) { return player.node<TextField>(field).getString(); }
};

TEST_F(Chat, AMessageWithAnEmojiReachesTheBubbleAndTheHud) {
    openWorld();
    player.type("tfInput", "各位道友安好")
        .tap("btnEmoji")
        .shot("chat-emoji")
        .tap("emoji2")
        .tap("btnSend")
        .shot("chat-world");
    EXPECT_EQ(Game.chatDB->getNewMsgData()->content, "各位道友安好[002]");
    // The input is empty again and the view's wait has just begun, so this one tap brings both
    // refusals.
    player.tap("btnSend");
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("common_content_can_not_be_nil")));
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("chat_tips_13")));

    EXPECT_TRUE(
        player.wait(3).tap("btnChannelLeague").shot("chat-guild").sees(stringCfgCom.content("leaguew_need_join")));
    player.type("tfInput", "有人吗").tap("btnSend");
    EXPECT_EQ(toasts().back(), stringCfgCom.content("without_league"));
    EXPECT_TRUE(player.tap("btnChannelTeam").sees(stringCfgCom.content("mk_team_tip31")));
    EXPECT_TRUE(player.tap("btnChannelSystem").tap("btnSend").shot("chat-system").sees("欢迎来到云路"));
    EXPECT_EQ(toasts().back(), stringCfgCom.content("chat_tips_21"));
    EXPECT_THAT(player.tap("btnClose").wait(3).shot("chat-hud-line").textOf("panChat"),
                testing::HasSubstr("各位道友安好"));
}

/// The world and the guild chat draw each emoji at 0.96; the private chat keeps the grid's own size.
TEST_F(Chat, ThePublicChatsEmojiAreDrawnALittleSmaller) {
    const auto scales = [&] {
        std::set<double> seen;
        for (int number = 1; number <= 20; ++number)
            seen.insert(player.node<Actor>("emoji" + std::to_string(number)).getSkeleton().getTemplate().scale);
        return seen;
    };
    openWorld();
    player.tap("btnEmoji").shot("chat-emoji-world");
    EXPECT_EQ(scales(), std::set<double>{0.96});
    player.tap("btnEmoji").tap("btnChannelLeague").tap("btnEmoji");
    EXPECT_EQ(scales(), std::set<double>{0.96});
    player.tap("btnClose").wait(1).tap("btnFriend").tapText("今晚一起去秘境吗").tap("btnEmoji");
    EXPECT_EQ(scales(), std::set<double>{1.0});
}

TEST_F(Chat, OlderPagesNeverRepeatAndANewMessageLeavesTheReaderInPlace) {
    Game.chatCom->openChatInfoUI(server.player("rival4").uid());
    player.tap("btnBlock").tapText("确定").tapOutside();
    ListView& list = openWorld();
    for (int pull = 0; pull < 14; ++pull) pullDown();
    std::set<int64_t> ids;
    for (const Ref<Widget>& cell : list.getItems()) EXPECT_TRUE(ids.insert(cell->getExData().asInt()).second);
    EXPECT_EQ(ids.size(), 31u);

    Bot rival(server, "rival1");
    // Notes where the first item stands before the message: an arriving line adds to the unread
    // count and must not move what is being read.
    const double y = list.getItem(0)->getWorldPosition().y;
    say(rival, "新消息");
    EXPECT_EQ(player.wait(0.2).textOf("labMsgNum"), "1");
    EXPECT_NEAR(list.getItem(0)->getWorldPosition().y, y, 0.5);
    EXPECT_FALSE(player.shot("chat-unread").tap("panMsgTips").finds("panMsgTips"));
    // The 31 lines, the one above and 25 more make 57, of which the list holds 50.
    for (int line = 0; line < 25; ++line) say(rival, "刷屏");
    player.wait(0.2);
    EXPECT_EQ(list.getItemCount(), 50);
}

TEST_F(Chat, StrangersCannotSpeakAsTheSystemOrSpoilTheList) {
    ListView& list = openWorld();
    Bot rival(server, "rival1");
    // The server has to refuse these four: a line on the system's channel, a private line from
    // someone who is no friend, a parameter kind that players may not send, and a text of 10000
    // letters. The count below is taken after them and grows by three for the lines that follow.
    EXPECT_NE(say(rival, "公告", CN_SYSTEM), 0);
    EXPECT_NE(say(rival, "悄悄话", CN_FRIEND, me().uid()), 0);
    EXPECT_NE(say(rival, "[1]", CN_WORLD, 0, {{E_CONTENT_TYPE::DELETE_FRIEND, {"1"}}}), 0);
    EXPECT_NE(say(rival, std::string(10000, 'a')), 0);
    const int before = list.getItemCount();
    // Markup, format signs and two bytes that are not valid UTF-8 have to come out as plain text.
    say(rival, "<font size='90'>%s%d\xff\xfe</b>");
    // [1] names a tool parameter without values, [2] a kind outside the known ones and [9] a
    // parameter that was not sent; the line is listed all the same.
    say(rival, "[1][2][9]", CN_WORLD, 0, {{E_CONTENT_TYPE::TOOL, {}}, {E_CONTENT_TYPE(777), {"x"}}});
    arrange(
        [&] { announceInChat(me().world, NOTICE, "今夜子时天降灵雨，届时全服修炼速度翻倍，请各位道友提前做好准备"); });
    EXPECT_TRUE(player.wait(0.3).shot("chat-notice").sees("<font size='90'>%s%d"));
    EXPECT_EQ(list.getItemCount(), before + 3);
    EXPECT_TRUE(player.finds("labNotice"));
}

TEST_F(Chat, ANewlyOpenedViewSendsAtOnceAndThenWaitsAfterItsOwnLine) {
    const size_t sent = server.received(cmd::Chat).size();
    openWorld();
    player.type("tfInput", "各位道友安好").tap("btnSend");
    const double sentAt = TimeUtil.getCurTimeStamp();
    // The view opens again on the world's channel, with a wait of its own that has not begun.
    player.tap("btnClose").tap("panChat").type("tfInput", "有人吗").tap("btnSend").wait(0.3);
    // Guards the test's own premise: both lines went out within one interval, so the second passed
    // because the new view's wait had not begun, and not because the time had run out.
    ASSERT_LE(TimeUtil.getCurTimeStamp() - sentAt, delegateChatUI::kSendInterval);
    EXPECT_THAT(toasts(), testing::Not(Contains(stringCfgCom.content("chat_tips_13"))));
    EXPECT_EQ(server.received(cmd::Chat).size(), sent + 2);
    EXPECT_EQ(Game.chatDB->getNewMsgData()->content, "有人吗") << "taken by the server";

    player.type("tfInput", "在吗").tap("btnSend");
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("chat_tips_13")));
    EXPECT_EQ(server.received(cmd::Chat).size(), sent + 2) << "the view holds back a line right after its own";
    EXPECT_EQ(typed("tfInput"), "在吗") << "a refused line stays in the input";
}

TEST_F(Chat, APrivateChatIsReadAnsweredAndSpoken) {
    const int64_t partner = server.player("rival3").uid();
    EXPECT_EQ(Game.friendDB->getUnreadMsgNum(partner), 2);
    player.tap("btnFriend").tapText("今晚一起去秘境吗").type("tfInput", "好啊，戌时见").tap("btnSend");
    EXPECT_EQ(player.node<ListView>("lvChat").getItemCount(), 4);
    EXPECT_EQ(Game.friendDB->getUnreadMsgNum(partner), 0);

    player.tap("btnVoice").hold("panInput/panVoice", 1).wait(2).shot("chat-private");
    // Four lines were counted above, so the voice message is the fifth, at index 4.
    Node& bubble = player.node<ListView>("lvChat").getItem(4)->at("pan");
    player.tap(bubble).waitUntil([&] { return !bubble.at("icon_3").isVisible(); });
    EXPECT_EQ(server.http().received("/voice/test.wav").size(), 1u);

    relogin("novice");
    // The private log belongs to the account: after another login the first one's lines must not
    // be found.
    EXPECT_TRUE(Game.chatDB->getPrivateChatData(partner).empty());
}

/// Every listener's device fetches the address of a voice message, so the server takes only recordings of its own.
TEST_F(Chat, AVoiceMessageNamesOnlyARecordingThatTheServerKeeps) {
    Bot rival(server, "rival1");
    const std::string web = server.http().url();
    const auto speak = [&](const std::string& address, E_MSG_TYPE kind = E_MSG_TYPE::VOICE) {
        const std::vector<ContentParam> voice{{E_CONTENT_TYPE::VOICE, {"5"}}, {E_CONTENT_TYPE::VOICE_URL, {address}}};
        return rival.ask(cmd::Chat, {0, CN_WORLD, "", kind, counted(voice)}).code;
    };
    const size_t heard = Game.chatDB->getMessages(CN_WORLD).size();
    // Other hosts come first, then an address that begins like the server's but runs on with a 0,
    // a folder whose name begins like voice, another page of the web API, dot segments plain and
    // percent-encoded, an upload path below /voice/ and an empty name. Comparing the beginning
    // alone would let several of them through.
    for (const std::string& elsewhere : std::vector<std::string>{
             "http://192.168.1.1/voice/1.wav", "https://recordings.example/voice/1.wav", web + "0/voice/1.wav",
             web + "/voices/1.wav", web + "/api/board.php", web + "/voice/../api/board.php",
             web + "/voice/%2e%2e/api/board.php", web + "/voice/upload/1_2.wav", web + "/voice/"}) {
        EXPECT_NE(speak(elsewhere), 0) << elsewhere;
    }
    EXPECT_NE(speak("http://192.168.1.1/voice/1.wav", E_MSG_TYPE::PERSONAL), 0) << "whatever the kind of message";
    // A recording is sent as a line of its own.
    for (const std::vector<ContentParam>& several :
         {std::vector<ContentParam>{{E_CONTENT_TYPE::VOICE_URL, {web + "/voice/1_1.wav", web + "/voice/1_2.wav"}}},
          std::vector<ContentParam>{{E_CONTENT_TYPE::VOICE_URL, {web + "/voice/1_1.wav"}},
                                    {E_CONTENT_TYPE::VOICE, {"5"}},
                                    {E_CONTENT_TYPE::VOICE_URL, {web + "/voice/1_2.wav"}}}}) {
        EXPECT_NE(rival.ask(cmd::Chat, {0, CN_WORLD, "", E_MSG_TYPE::VOICE, counted(several)}).code, 0);
    }
    // Of the web API's own addresses, only a recording that the server keeps, or the desktop's test recording.
    EXPECT_EQ(speak(web + "/voice/1767150000_7.wav"), ChatCode::RecordingLost) << "never uploaded";
    const std::string uploaded = uploadRecording("1767150000_7.wav", "RIFF mine");
    // 200 newer recordings that no line names push out the first one, which was not named either.
    for (int upload = 0; upload < 200; ++upload) uploadRecording("1767150000_8.wav", "RIFF " + std::to_string(upload));
    EXPECT_EQ(speak(uploaded), ChatCode::RecordingLost) << "forgotten before any line named it";
    EXPECT_EQ(MsgConfig.at(ChatCode::RecordingLost).event, MsgEvent::Toast);
    const std::string kept = uploadRecording("1767150000_7.wav", "RIFF again");
    EXPECT_EQ(speak(kept), 0);
    EXPECT_EQ(speak(web + "/voice/test.wav"), 0);
    player.wait(0.3);
    EXPECT_EQ(Game.chatDB->getMessages(CN_WORLD).size(), heard + 2);
    EXPECT_EQ(fetchFromWeb(kept), "RIFF again");
}

/// A voice line whose recording the server has let go is refused with a text that asks for it again, and nothing is said.
TEST_F(Chat, AVoiceLineRefusedAsLostAsksTheSenderToRecordAgain) {
    ListView& list = openWorld();
    const int before = list.getItemCount();
    refuse(cmd::Chat, ChatCode::RecordingLost);
    player.tap("btnVoice").hold("panInput/panVoice", 1).wait(2);
    EXPECT_THAT(toasts(), Contains(MsgConfig.at(ChatCode::RecordingLost).text));
    EXPECT_EQ(list.getItemCount(), before);
    player.tap("btnVoice").type("tfInput", "再说一遍").tap("btnSend").wait(0.5);
    EXPECT_EQ(list.getItemCount(), before + 1) << "the view stays usable";
}

/// A recording lives as long as a kept line of any log names it; of those that no line names, the newest are kept.
TEST_F(Chat, ARecordingIsServedWhileAKeptLineNamesIt) {
    Bot member(server, "rival2"), partner(server, "rival3");
    const auto voice = [&](Bot& speaker, E_CHAT_CHANNEL channel, int64_t to, const std::string& address) {
        const std::vector<ContentParam> params{{E_CONTENT_TYPE::VOICE, {"5"}}, {E_CONTENT_TYPE::VOICE_URL, {address}}};
        EXPECT_EQ(speaker.ask(cmd::Chat, {to, channel, "", E_MSG_TYPE::VOICE, counted(params)}).code, 0);
    };
    const auto line = [&](Bot& speaker, E_CHAT_CHANNEL channel, int64_t to) {
        EXPECT_EQ(
            speaker.ask(cmd::Chat, {to, channel, "路过", E_MSG_TYPE::PERSONAL, counted(std::vector<ContentParam>{})})
                .code,
            0);
    };
    struct Log {
        Bot& speaker;
        E_CHAT_CHANNEL channel;
        int64_t to;
        std::string address;
    };
    std::vector<Log> logs{{member, CN_LEAGUE, 0, uploadRecording("1767150000_2.wav", "RIFF guild")},
                          {partner, CN_FRIEND, me().uid(), uploadRecording("1767150000_3.wav", "RIFF private")}};
    // Each is named by the oldest line that its log keeps.
    for (const Log& log : logs) {
        voice(log.speaker, log.channel, log.to, log.address);
        voice(log.speaker, log.channel, log.to, log.address);
        // Two voice lines and 48 later ones fill the 50 lines that a log keeps, which makes the
        // voice lines its oldest.
        for (int later = 2; later < 50; ++later) line(log.speaker, log.channel, log.to);
    }
    std::vector<std::string> unnamed;
    // These are 201 uploads, one more than the 200 unnamed recordings that are kept, so number 0
    // goes and number 1 is the oldest left. The two recordings named in the logs do not count
    // among them.
    for (int upload = 0; upload <= 200; ++upload)
        unnamed.push_back(uploadRecording("1767150000_4.wav", "RIFF " + std::to_string(upload)));
    EXPECT_EQ(fetchFromWeb(unnamed.front()), "") << "the oldest that no line names is forgotten";
    EXPECT_EQ(fetchFromWeb(unnamed.at(1)), "RIFF 1");
    EXPECT_EQ(fetchFromWeb(logs.at(0).address), "RIFF guild");
    EXPECT_EQ(fetchFromWeb(logs.at(1).address), "RIFF private");

    // Two lines name each: it stays while the second does.
    for (const Log& log : logs) {
        // The log is full, so this line pushes out the first voice line, and the next one pushes
        // out the second and the recording with it.
        line(log.speaker, log.channel, log.to);
        EXPECT_NE(fetchFromWeb(log.address), "");
        line(log.speaker, log.channel, log.to);
        EXPECT_EQ(fetchFromWeb(log.address), "") << "forgotten with the last line that names it";
    }
    // The two recordings just dropped did not join the unnamed ones; that would have pushed number
    // 1 out.
    EXPECT_EQ(fetchFromWeb(unnamed.at(1)), "RIFF 1");
}

struct SavedChat : EngineTest {};

/// A world saved before the chat kept its recordings counts, as it loads, the lines that name each.
TEST_F(SavedChat, KeepsTheRecordingsThatItsLinesName) {
    const std::string path = "/voice/1767150000_2_ab.wav";
    Value world = [&] {
        server::Server before;
        server::World& kept = before.world();
        kept.state<server::WebAddress>().url = "http://127.0.0.1:8720";
        kept.state<server::VoiceRecordings>().paths = {path, "/voice/1767150000_3_cd.wav"};
        server::sayInChat(kept.rival(2), CN_LEAGUE, "",
                          {{E_CONTENT_TYPE::VOICE_URL, {"http://127.0.0.1:8720" + path}}});
        return parseJson(toJson(kept.save()));
    }();
    Value saved = world["world"];
    // With paths alone the state has no counts left, so loading has to take them from the chat
    // lines. The second path is named by no line and gets no entry, not even a 0.
    saved.set("VoiceRecordings", Value::map({{"paths", Value::list({path, "/voice/1767150000_3_cd.wav"})}}));
    world.set("world", saved);

    server::Server loaded({.world = &world});
    EXPECT_EQ(loaded.world().state<server::VoiceRecordings>().named, (std::map<std::string, int64_t>{{path, 1}}));
}

TEST_F(Chat, WhatWasMissedInTheBackgroundIsCaughtUpOnce) {
    const size_t known = Game.chatDB->getMessages(CN_SYSTEM).size();
    eventDispatcher().dispatch(EngineEvent::EnterBackground);
    announceInChat(me().world, CN_SYSTEM, "灵雨将至");
    // Takes the push away undelivered, so that the line can reach the client only by the catch-up
    // on its return. The second visit must not add it again.
    me().world.takePushes();
    for (int visit = 0; visit < 2; ++visit) {
        eventDispatcher().dispatch(EngineEvent::EnterForeground);
        player.wait(0.3);
        EXPECT_EQ(Game.chatDB->getMessages(CN_SYSTEM).size(), known + 1);
    }
}

TEST_F(Chat, ASharedRecordRestsForTwentySeconds) {
    // The time passed adds up to 0, 18 and 20 seconds and the requests to 1, 1 and 2: the share at
    // 18 is held back, the one at 20 goes out.
    for (const auto& [seconds, shares] : {std::pair{0, 1u}, {18, 1u}, {2, 2u}}) {
        passTime(seconds);
        Game.chatCom->reqToShareRecord(E_SHARE_REOCRD_TYPE::BOW, CN_WORLD, 7);
        player.wait(0.2);
        EXPECT_EQ(server.received(cmd::ChatShareRecord).size(), shares);
    }
}

TEST_F(Chat, ALikedCommentRisesAndTakesNoSecondLike) {
    Game.forumCom->openForumView(CommentKind::Talisman, 6025);
    EXPECT_TRUE(player.wait(0.3).finds("panEmpty"));
    player.type("tfInput", "此宝甚妙，攻守兼备，值得各位道友多花些心思好好培养")
        .tap("btnEmoji")
        .tap("emoji16")
        .tap("btnSend");
    // 太快 comes too soon and is not posted, so two comments are listed with the newest in front.
    // Typing again replaces what the input held.
    player.type("tfInput", "太快").tap("btnSend").wait(3).type("tfInput", "碎片难凑").tap("btnSend");
    ASSERT_EQ(Game.forumCom->getCommentLst().size(), 2u);
    EXPECT_EQ(Game.forumCom->getCommentLst().front().content, "碎片难凑");
    // Item 1 is the older, long comment. Its like lifts it above the newer one, and its checkbox
    // then takes no further touch.
    player.tap(player.node<ListView>("lvComments").getItem(1)->at("cbLike")).shot("comments");
    EXPECT_EQ(Game.forumCom->getCommentLst().front().liked, 1);
    EXPECT_FALSE(player.node<ListView>("lvComments").getItem(0)->at<Widget>("cbLike").isTouchEnabled());

    // A one-line comment keeps the item's height; a taller one grows it to the text's height and 30.
    std::vector<double> heights;
    for (const Ref<Widget>& item : player.node<ListView>("lvComments").getItems()) {
        const double text = item->at("panContent").getContentHeight();
        // A taller comment leaves 30 once its text is taken off, while a one-line item keeps its
        // whole 56, which is 26 + 30. The order {30, 56} thus shows the long comment in front.
        heights.push_back(item->getContentHeight() - (text > 26 ? text : 0));
    }
    EXPECT_EQ(heights, (std::vector<double>{30, 56})) << "the long comment rose with its like";
}

}  // namespace
