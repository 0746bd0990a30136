/*
 * Follows one player through login, renaming, appearances, recovery, payment and rank, with client
 * and server both running. Requests go out through the client's own calls, and the results are
 * read from the client stores, so a passing check covers the reply and the pushes as well. Where a
 * value must survive, the test logs in again, which empties the stores and fills them from the
 * server. Time is moved by hand, so expiry and recovery can be checked to the second or nearly so.
 */
#include "config/DhConfig.h"
#include "server/features/appearance.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"

namespace {

using enum E_CURRENCY_ATTR;
using E_ROLE_RECOVER_ATTR::MANA;
using testing::Contains;
using testing::ElementsAre;
using testing::FieldsAre;
using Shape = E_ROLE_SHAPE_TYPE;

constexpr int kDay = server::World::kSecondsPerDay;

class PlayerJourney : public Journey {
protected:
    /// Sends a request that takes a `Done`, and gives its result code.
    int codeOf(FunctionRef<void(Done)> send) {
        // The callback writes to this local, so the function must not return before the reply has
        // come; the wait guarantees that on the normal path.
        std::optional<int> result;
        send({this, [&](int code) { result = code; }});
        player.waitUntil([&] { return result.has_value(); });
        return *result;
    }
    int rename(const std::string& name) {
        return codeOf([&](Done done) { Game.playerCom->reqToChangeName(name, done); });
    }
    int use(int tid, int64_t count = 1) {
        return codeOf([&](Done done) { Game.toolCom->reqToUseItemByTid(tid, count, done); });
    }
    static PlayerDB& db() { return *Game.playerDB; }
};

TEST_F(PlayerJourney, ALoginBringsTheWholePlayerAndLeavesNothingForTheNext) {
    EXPECT_THAT(db().getHeadInfo(), FieldsAre(me().uid(), "云中客", server::vipOf(me()), 3100, 12, 2001, 3002));
    EXPECT_TRUE(db().isPlayerSelf(std::to_string(me().uid())));
    EXPECT_EQ(db().getRoleFightPower(), server::powerOf(me()));
    EXPECT_EQ(db().getFigureLeftTime(kBoyFigure), -1);
    EXPECT_EQ(db().getServerOpenTime(), server.world().openedAt());
    EXPECT_GT(Game.toolDB->getToolListByPage(E_BAG_PAGE::OTHER).size(), 45);
    EXPECT_GT(holds(DIAMOND), 0);
    EXPECT_EQ(db().getAvatarRedNum(), 1);

    arrange([&] {
        // Gives the stores something to leak: jade from this source enters the currency queue, and
        // appearance 4002 raises the new-skin mark. Neither may be visible to the next player.
        me().grant({{MYSTERY_JADE, 3}}, E_SOURCE::ACK_DUP);
        server::giveAppearance(me(), 4002);
    });
    // So that only the logout can have emptied the bag.
    refuse(cmd::ItemList);
    relogin("novice");
    EXPECT_EQ(holds(DIAMOND), 0);
    EXPECT_TRUE(Game.currencyDB->getCurrencyQueue().empty());
    EXPECT_EQ(Game.toolDB->getToolListCount(), 0);
    EXPECT_FALSE(db().hasNewQingheSkin());
    relogin("demo");
    // The mark returns with the first player's login data, so the logout cleared it on the client
    // without losing it on the server.
    EXPECT_TRUE(db().hasNewQingheSkin());
}

TEST_F(PlayerJourney, RefusedAndGarbledRepliesLeaveTheStoresAsTheyWere) {
    const int stacks = Game.toolDB->getToolListCount();
    // A PRAY mark missing from a server record reads as on. Turning it off first makes a refused
    // reply that was wrongly taken as an empty record show up as a change.
    Game.playerDB->cancelNotify(E_PLAYER_RED_TYPE::PRAY);
    int answers = 0;
    // The task runs for refused requests too, so the test can wait until all four have been
    // answered before it looks at the stores.
    const Task count(this, [&] { ++answers; });
    for (const int command : {cmd::ItemList.id, cmd::DhWorship.id, cmd::KvInfo.id, cmd::ServerInfo.id}) refuse(command);
    Game.toolCom->reqToolList(count);
    Game.playerCom->reqToGetWorshipList(count);
    Game.playerCom->reqToGetRedValue(count);
    Game.playerCom->reqServerOpenTime(count);
    player.waitUntil([&] { return answers == 4; });

    // A garbled list must be dropped as a whole; the stack count is still the one taken at the
    // start.
    server.mishaps.garble(cmd::ItemList);
    Game.toolCom->reqToolList();
    player.wait(0.2);
    EXPECT_EQ(Game.toolDB->getToolListCount(), stacks);
    EXPECT_THAT(db().getWorshipList(), ElementsAre(3100));
    EXPECT_FALSE(db().isNotify(E_PLAYER_RED_TYPE::PRAY));
    EXPECT_NE(db().getServerOpenTime(), 0);
}

TEST_F(PlayerJourney, OnlyAnAcceptedNameCostsTheRenameCard) {
    // There is exactly one card. Had a refusal spent it, the accepted renaming further down would
    // fail with LacksItems.
    setHolding(AttrTriple::item(kRenameCard, 1));
    // One character is too short and eight are too many. The byte 0xff never occurs in valid
    // UTF-8, so that name is refused as not allowed.
    const std::pair<std::string, int> refusals[] = {
        {"云", PlayerCode::NameLength},           {"一二三四五六七八", PlayerCode::NameLength},
        {"<b>云", PlayerCode::NameNotChinese},    {"云\xff", PlayerCode::NameNotAllowed},
        {"官方客服", PlayerCode::NameNotAllowed}, {"苏晚晴", PlayerCode::NameTaken}};
    for (const auto& [name, code] : refusals) EXPECT_EQ(rename(name), code) << name;
    EXPECT_EQ(db().getPlayerName(), "云中客");

    Overheard renamings(GlobalEvent::ON_NICK_CHANGE);
    EXPECT_EQ(rename("踏雪寻梅"), 0);
    EXPECT_EQ(holds(kRenameCard), 0);
    EXPECT_EQ(rename("再改一次"), ResultCode::LacksItems);
    EXPECT_EQ(renamings.take(), 1);
    // Logging in again shows that the server kept the name, not just the client.
    relogin();
    EXPECT_EQ(db().getPlayerName(), "踏雪寻梅");
}

TEST_F(PlayerJourney, ARoleIsCreatedOnce) {
    relogin("newcomer");
    const auto create = [&](int gender, const std::string& name) {
        return codeOf([&](Done done) { Game.playerCom->c2sCreateRole(gender, name, done); });
    };
    // The refusals come first because a successful creation closes the matter: afterwards even a
    // free name and a valid gender give AlreadyCreated.
    EXPECT_EQ(create(3, "豁达的猫咪"), ResultCode::Failed);
    EXPECT_EQ(create(Gender::Female, "云中客"), PlayerCode::NameTaken);
    EXPECT_EQ(create(Gender::Female, "豁达的猫咪"), 0);
    EXPECT_EQ(create(Gender::Male, "潇洒之白菜"), PlayerCode::AlreadyCreated);
    EXPECT_EQ(db().getPlayerName(), "豁达的猫咪");
    EXPECT_EQ(db().getGender(), Gender::Female);
    EXPECT_EQ(db().getCurFigureId(), kGirlFigure);
}

TEST_F(PlayerJourney, ACardsAppearanceIsWornSeenByOthersAndExpires) {
    constexpr int kTitleCard = 10465, kTitle = 3004, kAvatarCard = 10460, kAvatar = 1005;
    // The callback is for success alone, so its running is a failure here; the refusal is seen
    // through the toast.
    Game.playerCom->reqExteriorChange(Shape::AVATAR, kAvatar, 1, {this, [] { ADD_FAILURE() << "it is not owned"; }});
    player.wait(0.2);
    EXPECT_THAT(toasts(), Contains("修改失败"));

    grant({AttrTriple::item(kAvatarCard, 1)});
    EXPECT_EQ(use(kAvatarCard), 0);
    EXPECT_EQ(use(kAvatarCard), PlayerCode::AppearanceOwned);
    // The refused use keeps its card. One use succeeded and one card remains, so the bag already
    // had a card before the grant.
    EXPECT_EQ(holds(kAvatarCard), 1);
    EXPECT_EQ(use(kTitleCard) + use(kTitleCard), 0);
    // The left time is the moment of expiry, not a duration. The second card extends the first,
    // and together they reach six days from now.
    EXPECT_NEAR(db().getTitleLeftTime(kTitle), server.world().now() + 6 * kDay, 5);

    Game.playerCom->reqExteriorChange(Shape::AVATAR, kAvatar, 1);
    Game.playerCom->reqExteriorChange(Shape::TITLE, kTitle, 1);
    Game.playerCom->reqExteriorChange(Shape::PENDANT, 0, 0);
    player.wait(0.2);
    // A second player asks for the profile, which shows what others see; it must match the head
    // info the client keeps for itself.
    const auto card = Bot(server).ask(cmd::LookPlayer, {me().uid()}).mirror_player.value();
    EXPECT_EQ(std::tuple(card.avatar, card.pendant, card.title), std::tuple(kAvatar, 0, kTitle));
    EXPECT_EQ(toValue(db().getHeadInfo()), toValue<PlayerHeadInfo>(card));

    // At the end of the six days the title is lost, and because it was being worn the current
    // title falls back to none.
    passTime(6 * kDay);
    EXPECT_FALSE(db().isHaveThisTitle(kTitle));
    EXPECT_EQ(db().getCurTitleId(), kNoTitle);
}

TEST_F(PlayerJourney, AnOwnedAttendantUnlocksItsAvatarAndItsFigure) {
    constexpr int kAttendant = 2513, kAvatar = 12513;
    relogin("novice");
    // Gives the latest toast, so the wait has to be long enough for the reply, or an older message
    // would be returned.
    const auto activate = [&](Shape kind) {
        Game.playerCom->reqToActivateRoleShape(kAttendant, kind);
        player.wait(0.2);
        return toasts().back();
    };
    EXPECT_EQ(activate(Shape::AVATAR), "尚未拥有该侍从");
    grant({{E_ROLE_ATTR_TYPE::ATTENDANT, kAttendant, 1}});
    EXPECT_EQ(activate(Shape::AVATAR), "激活成功");
    EXPECT_TRUE(db().isHaveThisAvatar(kAvatar));
    // Avatar and figure are unlocked separately; activating one must not bring the other.
    EXPECT_FALSE(db().isHaveThisFigure(kAttendant));
    EXPECT_EQ(activate(Shape::AVATAR), "已经拥有该外观");

    EXPECT_EQ(activate(Shape::FIGURE), "激活成功");
    Game.playerCom->reqExteriorChange(Shape::FIGURE, kAttendant, 1);
    player.wait(0.2);
    relogin();
    EXPECT_EQ(db().getFigureSpine(), "battle/model/2513/skeleton");
    EXPECT_EQ(db().getFigureSpine(kAttendant, 0), "battle/model/2513/skeleton");
    // A second argument other than 0 takes the place of the attendant's id in the path, while 0
    // keeps the attendant's own model.
    EXPECT_EQ(db().getFigureSpine(kAttendant, 21031), "battle/model/21031/skeleton");
}

TEST_F(PlayerJourney, CountersRecoverOnTimeAndStopAtTheirLimit) {
    constexpr int kInterval = 600, kManaPill = 10002;
    const int64_t start = server.world().now();
    setHolding({MANA, 90});
    EXPECT_NEAR(db().getRoleRecoverTime(MANA), start + kInterval, 1);
    // Three and a half intervals give three points, 90 to 93. The half interval is not lost: the
    // next point is still due at four intervals from the start.
    passTime(3.5 * kInterval);
    EXPECT_EQ(holds(MANA), 93);
    EXPECT_NEAR(db().getRoleRecoverTime(MANA), start + 4 * kInterval, 1);
    // By now 23 intervals have passed, which would give 113, but recovery stops at 100 and the
    // next recovery time becomes 0.
    passTime(20 * kInterval);
    EXPECT_EQ(holds(MANA), 100);
    EXPECT_EQ(db().getRoleRecoverTime(MANA), 0);

    EXPECT_EQ(use(kManaPill), ItemCode::CounterIsFull);
    // One below the limit is enough to allow the pill, and its 30 points count in full, so the
    // counter may pass its limit: 99 + 30 = 129.
    setHolding({MANA, 99});
    EXPECT_EQ(use(kManaPill), 0);
    EXPECT_EQ(holds(MANA), 129);
}

TEST_F(PlayerJourney, ACostInGoldTakesTheRestInDiamonds) {
    setHolding({GOLD, 100});
    setHolding({DIAMOND, 60});
    // 50 gold are missing and fall to diamonds, which with the 20 asked makes 70 of the 60 held.
    // The charge is refused as a whole; the balances below would not fit if it had taken anything.
    EXPECT_EQ(server.world().transact([&] { me().charge({{GOLD, 150}, {DIAMOND, 20}}); }), ResultCode::LacksGold);
    arrange([&] { me().charge({{GOLD, 150}}); });
    EXPECT_EQ(holds(GOLD), 0);
    EXPECT_EQ(holds(DIAMOND), 10);
}

TEST_F(PlayerJourney, PrayingLeadsToARankWithItsPowerAndItsWorshipReward) {
    const DhRow& next = DhConfig.at(3200);
    const auto rise = [](Done done) { Game.playerCom->reqToDHUpgrade(done); };
    const auto pray = [](Done done) { Game.playerCom->reqToPray(1, done); };
    const auto worship = [&](Done done) { Game.playerCom->reqToGetDHWorship(next.id, done); };
    // One point short of the next rank, so the refusals can be checked first. The prayer then
    // supplies the missing experience, and the same request to rise succeeds.
    setHolding({E_BASE_ATTR::DH_EXP, next.threshold() - 1});
    EXPECT_EQ(codeOf(rise), PlayerCode::RankConditionsUnmet);
    EXPECT_EQ(codeOf(worship), ResultCode::RankTooLow);
    EXPECT_EQ(codeOf(pray), 0);
    EXPECT_FALSE(db().isNotify(E_PLAYER_RED_TYPE::PRAY));
    EXPECT_EQ(codeOf(pray), PlayerCode::AlreadyPrayed);

    Overheard<RoleAttrAdd> adds(GlobalEvent::ON_ROLE_ATTR_ADD);
    EXPECT_EQ(codeOf(rise), 0);
    EXPECT_EQ(db().getCurDHId(), next.id);
    // Rising in rank is announced through its gain in power, and by that one event alone.
    ASSERT_EQ(adds.events.size(), 1);
    EXPECT_TRUE(adds.events[0].is(E_BASE_ATTR::POWER));
    EXPECT_GT(adds.events[0].val, 0);

    // Read after the rise, so the difference is the worship reward alone; the second, refused
    // claim must not pay again.
    const int64_t silver = holds(SILVER);
    EXPECT_EQ(codeOf(worship), 0);
    EXPECT_EQ(codeOf(worship), ResultCode::AlreadyClaimed);
    EXPECT_EQ(holds(SILVER), silver + next.worship.at(0).num);
    EXPECT_FALSE(db().isCanGetWorship(next.id));
}

}  // namespace
