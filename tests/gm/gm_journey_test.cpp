/*
 * Works the GM console from key press to effect. The first character of a typed command picks its
 * route: "-" sends the rest to the server as capitalised, tokenized words, while "+" names a local
 * command that opens a view, starts a guide or flips a switch. Tests compare the texts the server
 * received with what changed afterwards, such as holdings, toasts or mail. A send closes the
 * console, so enter() opens it anew for each command, while sent() and toasts() keep growing
 * through a test.
 */
#include "config/Settings.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scheduler.h"
#include "engine/widget/ListView.h"
#include "engine/widget/TextField.h"
#include "protocol/gm.h"
#include "protocol/mail.h"
#include "protocol/player.h"
#include "support/Journey.h"
#include "types/AttrType.h"
#include "ui/common/UIManager.h"
#include "ui/gm/GmInputUI.h"
#include "ui/guide/GuideCom.h"

namespace {

using testing::ElementsAre;

const AttrTriple kGold{E_CURRENCY_ATTR::GOLD};

struct GmConsole : Journey {
    ~GmConsole() override { scheduler().setTimeScale(1); }

    bool consoleOpen() const { return Game.uiManager->isOpen("GmInputUI"); }
    // Call this only while the console is open, since the cast's result is dereferenced directly.
    GmInputUI& console() const { return *dynamic_cast<GmInputUI*>(Game.uiManager->getLayer("GmInputUI")); }
    std::string field() const { return player.node<TextField>("tfInput").getString(); }
    /// What reached the server on 11080, as texts.
    std::vector<std::string> sent() const {
        std::vector<std::string> texts;
        for (const Value& payload : server.received(cmd::Gm)) texts.push_back(payload[0].text());
        return texts;
    }
    /// Opens the console with the number pad's Enter, types the command and sends it with Enter.
    void enter(std::string_view command) {
        player.pressKey(Key::Enter, true);
        ASSERT_TRUE(consoleOpen());
        player.type("tfInput", command).pressKey(Key::Enter);
    }
};

TEST_F(GmConsole, ATypedServerCommandGoesOutInCapitalsAndTheServerCarriesItOut) {
    const int64_t gold = holds(kGold);
    player.tap("btnGM");
    ASSERT_TRUE(consoleOpen());
    player.shot("gm-console");
    EXPECT_TRUE(player.sees("加5000金币"));
    EXPECT_TRUE(player.sees("当前引导ID:无"));
    EXPECT_EQ(player.node<ListView>("lvGM").getItems().size(), 48u);
    // The "-" is dropped as the route sign, the comma and double blank shrink to one space, and
    // the letters are raised, which gives "ADD GOLD 5000".
    player.type("tfInput", "-add,  gold 5000").tap("btnSend");
    EXPECT_FALSE(consoleOpen()) << "a send closes the console";
    EXPECT_THAT(sent(), ElementsAre("ADD GOLD 5000"));
    EXPECT_EQ(holds(kGold), gold + 5000);

    // Anything that starts with neither sign sends nothing, and still closes.
    enter(" -add gold 5000");
    EXPECT_FALSE(consoleOpen());
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(GmConsole, TheArrowsWalkThePresetsAndStopAtTheEnds) {
    // With nothing chosen, Up takes row 0. Down then moves to 1, and two more Ups go to 0 and stay
    // there. Tapping the last row chooses 47, where Down stays as well.
    player.pressKey(Key::Enter, true).pressKey(Key::Up);
    EXPECT_EQ(field(), "-add gold 5000");
    player.pressKey(Key::Down);
    EXPECT_EQ(field(), "-add mana 10000");
    player.pressKey(Key::Up).pressKey(Key::Up);
    EXPECT_EQ(console().getChosen(), 0u);
    player.tapText("+openAllSys");
    EXPECT_EQ(console().getChosen(), 47u);
    player.pressKey(Key::Down);
    EXPECT_EQ(field(), "+openAllSys");
    player.pressKey(Key::Back);
    EXPECT_FALSE(consoleOpen());

    player.pressKey(Key::Enter, true).pressKey(Key::Down);
    EXPECT_EQ(console().getChosen(), 47u) << "down with nothing chosen takes the last";
    player.tapOutside();
    EXPECT_FALSE(consoleOpen()) << "a tap beside the sheet closes";
    EXPECT_TRUE(sent().empty());
}

// These rows carry no sign and reach the server in small letters, so they pass by the tokenizer
// and the capitals, and the server accepts either case.
TEST_F(GmConsole, TheBatchSendsItsRowsAsWritten) {
    const int64_t gold = holds(kGold);
    player.pressKey(Key::Enter, true).tap("btnOut");
    EXPECT_FALSE(consoleOpen());
    EXPECT_THAT(sent(), ElementsAre("add gold 9999"));
    EXPECT_EQ(holds(kGold), gold + 9999);
}

TEST_F(GmConsole, TheServerRefusesUnknownWordsAndEverythingWhenItsSettingIsOff) {
    const int64_t gold = holds(kGold);
    enter("-make me rich");
    EXPECT_THAT(toasts(), ElementsAre("未知的GM命令"));
    enter("-add item 99999999 1");
    EXPECT_THAT(toasts(), ElementsAre("未知的GM命令", "GM命令参数有误"));

    // The server answered commands earlier in this test, so it looks at this setting for each
    // command and not just once at the start.
    settings().DebugCfg.SERVER_GM = false;
    enter("-add gold 5000");
    EXPECT_EQ(toasts().back(), "服务器未开启GM命令");
    EXPECT_EQ(holds(kGold), gold);
}

TEST_F(GmConsole, AnItemAnAttendantAndAMailArriveForReal) {
    const int64_t herbs = holds(10003);
    enter("-add item 10003 10");
    EXPECT_EQ(holds(10003), herbs + 10);

    server::Player& rival = server.player("rival1");
    // The tokenizer drops both Chinese words, so 7 and 10003 move up into the places of title and
    // content, and a lone 2 is left where an item's three numbers belong.
    enter(formatText("-send_mail %s 补偿 请查收 [{7,10003,2}]", rival.uid()));
    EXPECT_THAT(sent().back(), formatText("SEND_MAIL %s 7 10003 2", rival.uid()))
        << "Chinese words vanish in the tokenizer, so the title and content must be plain words";
    EXPECT_EQ(toasts().back(), "GM命令参数有误");
    enter(formatText("-send_mail %s gift take [{7,10003,2}]", rival.uid()));
    Bot reader(server, "rival1");
    const s2c_mail_list mails = reader.ask(cmd::MailList);
    // The title was typed as "gift" but travelled in capitals, so the mail is looked up as "GIFT".
    const auto mail = std::ranges::find(mails.mail_list, "GIFT", &MailRecord::title);
    ASSERT_NE(mail, mails.mail_list.end());
    EXPECT_EQ(mail->is_attach, 1);
}

TEST_F(GmConsole, OpenAllSysMakesThePlayerAGodOnlyWhileTheSwitchIsOff) {
    ASSERT_FALSE(settings().DebugCfg.OPEN_ALL_SYS);
    enter("+openallsys");
    EXPECT_THAT(sent(), ElementsAre("set god true")) << "sent as it stands, not tokenized";
    EXPECT_TRUE(settings().DebugCfg.OPEN_ALL_SYS) << "the server's god answers 11081";

    enter("+OPENALLSYS");
    EXPECT_EQ(sent().size(), 1u) << "with the switch on nothing is sent";
}

TEST_F(GmConsole, TheSpeedSelectorMakesEverythingRunFaster) {
    enter("+settimescale");
    ASSERT_TRUE(Game.uiManager->isOpen("CCSelectTimeScale"));
    player.shot("gm-time-scale");
    EXPECT_TRUE(player.sees("1倍") && player.sees("12倍"));
    player.tapText("3倍");
    EXPECT_FALSE(Game.uiManager->isOpen("CCSelectTimeScale"));
    EXPECT_EQ(scheduler().getTimeScale(), 3);

    // A timer of two seconds ends after two thirds of one.
    bool rang = false;
    Owner owner;
    scheduler().scheduleOnce({&owner, [&] { rang = true; }}, 2);
    // At triple speed 0.7 seconds count as 2.1, just past the timer's 2. At normal speed it would
    // still be pending.
    player.wait(0.7);
    EXPECT_TRUE(rang);
}

TEST_F(GmConsole, LocalCommandsMatchExactlyAfterTheCapitals) {
    // Local commands are not tokenized, which would have removed the trailing blank, so it stays
    // part of the text that is compared.
    enter("+open story ");
    EXPECT_FALSE(Game.uiManager->isOpen("StorySel")) << "a trailing blank matches nothing";
    enter("+open story");
    EXPECT_TRUE(Game.uiManager->isOpen("StorySel"));
    player.shot("gm-story-select");
}

TEST_F(GmConsole, OnAPhoneOutsideTheTestChannelsTheConsoleNeverOpens) {
    // Both channel settings get a value that matches no test channel, so the platform target alone
    // decides in the two halves below.
    settings().DebugCfg.Windows_ChannelId = settings().DebugCfg.AndroidInnerTestChannel = "none";
    platform().setTarget(Platform::Target::Android);
    player.pressKey(Key::Enter, true);
    EXPECT_FALSE(consoleOpen());
    platform().setTarget(Platform::Target::Desktop);
    player.pressKey(Key::Enter, true);
    EXPECT_TRUE(consoleOpen()) << "the desktop is a developer's, whatever its channel";
}

}  // namespace

namespace {

TEST_F(GmConsole, TheGuideCommandsRunAGroupAgainAndPrintTheStates) {
    enter("+guide 101");
    player.waitUntil([] { return Game.guideCom->currGuideSubId() == 10101; }, 10);
    player.shot("gm-guide-again");
    EXPECT_TRUE(Game.guideCom->isForceGuiding()) << "a finished group runs again with all its steps";

    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so the previous one must be back before this
    // test returns. The debug level is restored along with it.
    const LogSink previous = setLogSink([&](LogChannel, const std::string& line) { lines.push_back(line); });
    const int level = debugLevel();
    setDebugLevel(1);
    // Bypasses the console's input field, so the command is given already in the capitals that
    // local commands are matched in.
    DelegateGm().sendGm("+PRINT GUIDE", DelegateGm::kLocal);
    setDebugLevel(level);
    setLogSink(previous);
    EXPECT_TRUE(
        std::ranges::any_of(lines, [](const std::string& line) { return line.find("101") != std::string::npos; }));
}

}  // namespace
