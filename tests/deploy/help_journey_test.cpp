// Guild help by taps: the player lends an attendant, borrows a guild member's, pays for it and fights with it.
#include "config/DungeonConfig.h"
#include "deploy/EditorCards.h"
#include "deploy/GuildLending.h"
#include "protocol/dungeon.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/dungeon.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleResultUI.h"
#include "ui/battle/BattleView.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/CCDeployUI.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/dungeon/DungeonDB.h"
#include "ui/league/LeagueDB.h"

namespace {

constexpr int64_t kGuild = 31;

class GuildHelpJourney : public Journey {
protected:
    /// A guild member who lends one attendant that the player does not fight with.
    int rivalLends() {
        int lent = 0;
        arrange([&] { lent = guildMateLends(me(), server.player("rival1"), kGuild); });
        relogin();
        return lent;
    }
    static CCDeployUI* editor() { return Game.deployCom->getView<CCDeployUI>(); }
    static std::vector<int> positions() { return Game.deployCom->getDeployDelegete()->getDeployAttendantList(); }
    /// The face of the list card of that attendant or talisman on the page in view.
    static Node& listCard(int tid) { return editorListCard(*editor(), tid); }
    static bool inBattle() { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }
    /// From the chapter view to the ready panel, its skip box cleared.
    void toReadyPanel() {
        player.tap("btnDungeon").wait(1).tap("panDetail/btn/panel");
        player.waitUntil([] { return inBattle() && Game.battleCom->getBattleView(); }, 20).wait(3);
        if (Game.battleCom->getBattleView()->isVipSkipChosen()) player.tap("vipSkip");
    }
    /// In the editor: the fifth position is freed and the borrowed attendant takes it.
    void borrowIntoFifth(int borrowed) {
        player.tap(listCard(positions()[4])).tapText("助战").tap(listCard(borrowed)).wait(0.5);
    }
};

TEST_F(GuildHelpJourney, AnAttendantIsLentOneIsBorrowedItsPriceConfirmedAndItFights) {
    const int borrowed = rivalLends();
    toReadyPanel();
    player.tap("btnDeploy").wait(1);
    ASSERT_NE(editor(), nullptr);

    // Lent: from the editor's help list, through the player's own place in it.
    const int fifth = positions()[4];
    player.tap(listCard(fifth)).tapText("助战").tapText("派遣助战").wait(1).shot("help-lending");
    player.tap("lv/panItem/btnSelect").wait(1).shot("help-lent");
    const int lent = me().state<server::HelpLending>().lent;
    EXPECT_NE(lent, 0);
    EXPECT_TRUE(Game.leagueDB->isMyDispathAttendant(lent));
    player.back().wait(1);
    ASSERT_NE(editor(), nullptr) << "closing the lending view returns to the editor";

    // Borrowed: the member's attendant takes the free fifth position.
    player.shot("help-list").tap(listCard(borrowed)).wait(0.5);
    ASSERT_EQ(positions()[4], borrowed);
    EXPECT_TRUE(Game.deployCom->getDeployDelegete()->checkDeloyAttIsHelp(borrowed));
    player.tap("btnSave").wait(1);
    ASSERT_EQ(editor(), nullptr);

    // The price is shown before the fight, and paid only on the confirming tap.
    const AttrTriple price = DungeonConfig.at(Game.dungeonCom->getDB().getBeatId()).bat_help.front();
    const int64_t before = holds(price.withNum(0));
    player.tap("btnBattle").wait(0.5).shot("help-price");
    EXPECT_TRUE(player.sees("阵中有借来的侍从，开战需付" + std::to_string(price.num) + "作为酬谢，确定开战吗？"));
    EXPECT_TRUE(server.received(cmd::DungeonChallenge).empty()) << "nothing is asked before the confirmation";
    EXPECT_EQ(holds(price.withNum(0)), before);
    player.tapText("确定");
    player.waitUntil([] { return Game.battleCom->getBatIsRunning(); }, 30).shot("help-fight");
    EXPECT_EQ(std::ranges::count(Game.battleDB->getAtdList(EBatSide::ME), borrowed, &BatAttendantData::atd_tid), 1)
        << "the borrowed attendant fights";
    player.waitUntil([] { return Game.uiManager->isOpen<BattleResultUI>(); }, 300).wait(4).shot("help-result");

    ASSERT_EQ(server.received(cmd::DungeonChallenge).size(), 1u);
    EXPECT_EQ(me().state<server::HelpLending>().usedFrom.count(server.player("rival1").uid()), 1u);
    ASSERT_TRUE(Game.battleDB->getResult()) << "with the help the section is won";
    int64_t won = 0;
    for (const AttrTriple& award : DungeonConfig.at(15).award) {
        if (award.type == price.type && award.subtype == price.subtype) won += award.num;
    }
    EXPECT_EQ(holds(price.withNum(0)), before - price.num + won) << "the price is paid, the reward comes in";
}

TEST_F(GuildHelpJourney, ARefusedChallengeChargesNothingUsesNoHelpAndLeavesFightUsable) {
    const int borrowed = rivalLends();
    toReadyPanel();
    player.tap("btnDeploy").wait(1);
    borrowIntoFifth(borrowed);
    ASSERT_EQ(positions()[4], borrowed);
    player.tap("btnSave").wait(1);
    const AttrTriple price = DungeonConfig.at(Game.dungeonCom->getDB().getBeatId()).bat_help.front();
    const int64_t before = holds(price.withNum(0));

    refuse(cmd::DungeonChallenge);
    player.tap("btnBattle").wait(0.5).tapText("确定").wait(2).shot("help-refused");
    EXPECT_EQ(server.received(cmd::DungeonChallenge).size(), 1u);
    EXPECT_FALSE(Game.battleCom->getBatIsRunning());
    EXPECT_EQ(holds(price.withNum(0)), before);
    EXPECT_TRUE(me().state<server::HelpLending>().usedFrom.empty()) << "a refused fight uses no help";
    EXPECT_EQ(me().state<server::DungeonProgress>().beat_id, 14);

    // The same ready panel still fights.
    player.tap("btnBattle").wait(0.5);
    if (player.sees("确定")) player.tapText("确定");
    player.waitUntil([] { return Game.battleCom->getBatIsRunning(); }, 30);
    EXPECT_EQ(server.received(cmd::DungeonChallenge).size(), 2u);
}

}  // namespace
