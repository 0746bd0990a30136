/*
 * Plays item use from the client through the server and back, and checks the bag after the
 * resulting pushes. Some tests act through the player's own interface, while the test of refusals
 * sends raw commands from a second player, so that client checks cannot stop them first. Holdings
 * are read before an action and compared afterwards, because the starting bag belongs to the
 * shared demo state.
 */
#include "engine/widget/Button.h"
#include "server/features/bag.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "ui/tool/ToolExchangeUI.h"

namespace {

using testing::Contains;
using Kind = E_ROLE_ATTR_TYPE;

constexpr int kSilverBag = 10010, kMapFragment = 10278, kMap = 10025, kChooseOne = 10441, kSweepTicket = 10032;
constexpr int kBrocadeBox = 10426, kGiftForHigherRank = 10112;

class ItemJourney : public Journey {
protected:
    void useStack(int tid, int64_t count) {
        // value() throws if the bag has no usable stack of the item, so the caller must hold one.
        // The wait gives the reply and the push time to arrive.
        Game.toolCom->reqToUseItemByID(Game.toolDB->getToolSidByTid(tid).value(), count);
        player.wait(0.2);
    }
};

TEST_F(ItemJourney, UsingAndComposingChangeTheBagByPushes) {
    const int64_t silver = holds(E_CURRENCY_ATTR::SILVER), bags = holds(kSilverBag), maps = holds(kMap);
    useStack(kSilverBag, 3);
    EXPECT_EQ(holds(kSilverBag), bags - 3);
    // Each bag holds 10000 silver, so three give 30000.
    EXPECT_EQ(holds(E_CURRENCY_ATTR::SILVER), silver + 30000);
    EXPECT_THAT(toasts(), Contains("使用成功"));
    player.wait(1.5).shot("item-used");
    EXPECT_TRUE(Game.uiMgr->isOpen("ComAwardContent"));

    setHolding(AttrTriple::item(kMapFragment, 20));
    EXPECT_TRUE(Game.toolDB->checkToolsComposeRed(kMapFragment));
    // For fragments the count is the number of maps to compose, not of fragments spent: 2 maps at
    // 10 each use up all 20, and the stack disappears.
    useStack(kMapFragment, 2);
    EXPECT_EQ(holds(kMap), maps + 2);
    EXPECT_FALSE(Game.toolDB->getToolSidByTid(kMapFragment));
    EXPECT_FALSE(Game.toolDB->checkToolsComposeRed(kMapFragment));
}

TEST_F(ItemJourney, TheServerChecksCountsChoicesConditionsAndTimeLocks) {
    Bot rival(server);
    int64_t lockedStack = 0;
    arrange([&] {
        for (const int tid : {kSilverBag, kMapFragment, kChooseOne, kSweepTicket, kBrocadeBox, kGiftForHigherRank})
            rival.player().grant({AttrTriple::item(tid, 2)});
        server::giveLockedItems(rival.player(), kBrocadeBox, 3, server.world().now() + 60);
        // The stacks are ordered by id, so the last one is the stack just given. This must be read
        // right after the gift.
        lockedStack = server::stacksOf(rival.player()).rbegin()->first;
    });
    // The rival holds two of each item plus three locked boxes. Three boxes are refused although
    // five are held, because locked ones do not count. The huge fragment count would overflow when
    // multiplied by ten and must give Failed, not LacksItems. One command names a stack of the
    // other player, which the rival lacks.
    const struct {
        Command<CodeReply> command;
        Payload payload;
        int code;
    } cases[] = {
        {cmd::UseItemByTid, {kSilverBag, 3}, ResultCode::LacksItems},
        {cmd::UseItemByTid, {kSilverBag, -1}, ResultCode::Failed},
        {cmd::UseItemByTid, {kMapFragment, INT64_MAX / 5}, ResultCode::Failed},
        {cmd::UseItemByTid, {kMapFragment, 1}, ResultCode::LacksItems},
        {cmd::UseItemByTid, {404, 1}, ItemCode::NotUsable},
        {cmd::UseItemByTid, {kSweepTicket, 1}, ItemCode::NotUsable},
        {cmd::UseItemByTid, {kChooseOne, 1}, ItemCode::NoSuchChoice},
        {cmd::UseItemByTid, {kGiftForHigherRank, 1}, ItemCode::ConditionsUnmet},
        {cmd::UseItemByTid, {kBrocadeBox, 3}, ResultCode::LacksItems},
        {cmd::UseItemById, {lockedStack, 1}, ItemCode::StillLocked},
        {cmd::UseItemById, {Game.toolDB->getToolSidByTid(kSilverBag), 1}, ResultCode::LacksItems},
        {cmd::ExchangeItem, {kChooseOne, 1, Kind::TOOL, kSilverBag}, ItemCode::NoSuchChoice},
        {cmd::ExchangeItem, {kSilverBag, 1, Kind::ASSETS, E_CURRENCY_ATTR::SILVER}, ItemCode::NoSuchChoice},
        {cmd::ExchangeItem, {kChooseOne, 3, Kind::TOOL, kSweepTicket}, ResultCode::LacksItems},
    };
    const Value before = toValue(server::stacksOf(rival.player()));
    for (const auto& each : cases) EXPECT_EQ(rival.ask(each.command, each.payload).code, each.code) << &each - cases;
    EXPECT_EQ(toValue(server::stacksOf(rival.player())), before);

    passTime(60);
    // Four are asked from a stack of three, so the fourth comes from the unlocked boxes: 5 - 4
    // leaves 1.
    EXPECT_EQ(rival.ask(cmd::UseItemById, {lockedStack, 4}).code, 0);
    EXPECT_FALSE(server::stacksOf(rival.player()).contains(lockedStack));
    EXPECT_EQ(rival.player().holds(AttrTriple::item(kBrocadeBox)), 1);
}

TEST_F(ItemJourney, AChooseOneItemGivesExactlyTheChoice) {
    const int64_t tickets = holds(kSweepTicket), silver = holds(E_CURRENCY_ATTR::SILVER);
    setHolding(AttrTriple::item(kChooseOne, 5));
    Game.toolDB->getUseToolFunc(kChooseOne)(kChooseOne);
    player.waitFor("1/5").tapText("扫荡令").tap("panSlider/btnAdd").tap("panSlider/btnAdd").shot("item-exchange");
    EXPECT_EQ(player.textOf("labCount"), "3/5");

    // The holding shrinks below the chosen 3 while the window is open, and the choice must follow
    // it down to 2. Confirming then gives 2 times 5 tickets.
    setHolding(AttrTriple::item(kChooseOne, 2));
    player.waitFor("2/2").tap("btnConfirm");
    EXPECT_FALSE(Game.uiMgr->isOpen<ToolExchangeUI>());
    EXPECT_EQ(holds(kSweepTicket), tickets + 10);
    EXPECT_EQ(holds(E_CURRENCY_ATTR::SILVER), silver);
    EXPECT_EQ(holds(kChooseOne), 0);

    // With none left the window still opens, but nothing can be confirmed.
    Game.toolCom->openToolExchangeUI(kChooseOne);
    player.waitFor("0/0");
    EXPECT_FALSE(player.node<Button>("btnConfirm").isEnabled());
}

TEST_F(ItemJourney, ALackingBuildingLevelOffersTheWayThere) {
    EXPECT_FALSE(Game.toolCom->openGainWayUI({E_BUILDING_TYPE::DONGFU, 9}));
    player.waitFor("需要女娲石达到9级").shot("item-building-lacking").tapText("取消");
    EXPECT_FALSE(player.sees("需要女娲石"));
}

}  // namespace
