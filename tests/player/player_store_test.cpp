/*
 * Pushes attribute, exterior, goods and mark records straight into the player and currency stores,
 * with no server, and checks what the stores keep and what they announce. Values are stored as
 * soon as a record arrives, but several announcements wait: currency changes for a frame, rank and
 * VIP events for the end of a battle, the goods popup for battles and reveals. The source on a
 * record decides whether a gain is tipped or stays silent. Tests that need particular rows
 * substitute a table first.
 */
#include "config/ColorConfig.h"
#include "config/DhConfig.h"
#include "config/SystemParamConfig.h"
#include "config/VipConfig.h"
#include "engine/core/Findings.h"
#include "support/GameTest.h"
#include "support/Overheard.h"
#include "ui/common/UIManager.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"

namespace {

using enum E_CURRENCY_ATTR;
using enum E_BASE_ATTR;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Shape = E_ROLE_SHAPE_TYPE;

// The three ways a gain is reported in these tests: with a toast, with an event but no toast, and
// in the goods popup, where the attribute push likewise shows no toast.
constexpr E_SOURCE kTipped = E_SOURCE::SHOP_BUY, kShielded = E_SOURCE::ACK_DUP, kInPopup = E_SOURCE::TASK;

/// Stands in for the talisman reveal, which is known by its name.
class GetNewTalismanUI : public UIer {};

class PlayerStore : public GameTest {
protected:
    // Values are new totals, and all of them carry the same source. The default, INIT, fills the
    // store without tips or gain events, so tests use it to set a starting point.
    void push(const AttrList& values, E_SOURCE source = E_SOURCE::INIT) {
        s2c_update_player_attr record;
        for (const auto& [type, subtype, value] : values)
            record.attr_list.push_back({.type = type, .subtype = subtype, .value = value, .source = source});
        db.onProtocol(record);
    }
    // The record names AVATAR whatever the entries are. Pendants and titles sent this way still
    // have to land in their own lists, so the store must go by the id of the entry.
    void change(ExteriorOp op, const std::vector<ExteriorEntry>& entries) {
        db.onProtocol(s2c_exterior_change{Shape::AVATAR, op, entries});
    }

    PlayerDB& db = *Game.playerDB;
    CurrencyDB& currencies = *Game.currencyDB;
};

TEST_F(PlayerStore, TheCurrencyChangesOfAFrameShareOneEventThatNamesTheFirst) {
    Overheard<CurrencyChange> changes(GlobalEvent::ON_CURRENCY_CHANGE);
    // Subtype 99 is no known currency and is passed over without harming its neighbours; reading
    // it later gives 0.
    push({{GOLD, 100}, {SILVER, 5}, {E_ROLE_ATTR_TYPE::ASSETS, 99, 1}, {DIAMOND, 60}});
    EXPECT_EQ(currencies.getDiamond(), 60);
    EXPECT_THAT(changes.events, IsEmpty());
    wait(3 * kFrame);
    push({{SILVER, 2}});
    wait(3 * kFrame);
    // The fields are type, subtype, new value and old value. Three currencies changed in the first
    // frame, but the event names gold, the first of them.
    EXPECT_THAT(changes.events, ElementsAre(FieldsAre(E_ROLE_ATTR_TYPE::ASSETS, GOLD, 100, 0),
                                            FieldsAre(E_ROLE_ATTR_TYPE::ASSETS, SILVER, 2, 5)));

    // Diamonds cover missing gold, 100 + 60 = 160, while gold never covers missing diamonds, so 61
    // of those are too many.
    EXPECT_TRUE(currencies.isEnough(GOLD, 160));
    EXPECT_FALSE(currencies.isEnough(GOLD, 161));
    EXPECT_FALSE(currencies.isEnough(DIAMOND, 61));
    EXPECT_EQ(currencies.getCurrencyValueByType(GOLD_AND_DIAMOND), 160);
    EXPECT_EQ(currencies.getCurrencyValueByType(99), 0);
    EXPECT_EQ(currencies.getCurrencyDataByType(SILVER).num, 2);
    // A number that is passed in is the one written out, in place of the balance.
    EXPECT_EQ(currencies.getCurrencyDataByType(SILVER, 2000).num_str, "2000");
}

TEST_F(PlayerStore, TheSourceOfAGainDecidesOnItsTipAndItsEvent) {
    // The cases run in order on one store, and each gain is measured from what earlier cases left:
    // silver 600 after 100 tips 500, and silver 10 after 800 is a loss that says nothing.
    // Experience 400 is told as 400 / 360 = 1.11 years. Power is the exception among losses, as
    // falling from 900 to 800 still raises an event.
    const struct {
        AttrTriple value;
        E_SOURCE source;
        std::string tip;
        size_t events;
    } cases[] = {
        {{SILVER, 100}, E_SOURCE::INIT, "", 0},
        {{SILVER, 600}, kTipped, "银两 * 500", 1},
        {{SILVER, 700}, kShielded, "", 1},
        {{SILVER, 800}, kInPopup, "", 1},
        {{SILVER, 10}, kTipped, "", 0},
        {{DH_EXP, 400}, kTipped, "获得道行 * 1.11年", 1},
        {{DH_EXP, 500}, kShielded, "", 1},
        {{JADE_TOTAL, 3}, kTipped, "", 1},
        {{POWER, 900}, E_SOURCE::INIT, "", 0},
        {{POWER, 800}, kTipped, "", 1},
        {{E_FIGHT_ATTR::ATK, 7}, kTipped, "获得攻击 * 7", 1},
        {{E_ROLE_ATTR_TYPE::FIGHT, POWER, 7}, kTipped, "", 0},
        {{SKILL_ID, 7}, kTipped, "", 0},
        {{E_ROLE_RECOVER_ATTR::MANA, 30}, kTipped, "灵力+30", 0},
        {{E_ROLE_RECOVER_ATTR::MANA, 31}, E_SOURCE::SOURCE_RECOVER, "", 0},
        {{E_ROLE_RECOVER_ATTR::FATIGUE, 30}, kTipped, "", 0},
        {{E_OTHER_ATTR::LEAGUE_TOKEN, 4}, kTipped, "门派令+4", 0},
        // A rise from below zero to the top of the type is told as the most that it can be.
        {{E_ROLE_RECOVER_ATTR::MANA, -1}, kTipped, "", 0},
        {{E_ROLE_RECOVER_ATTR::MANA, INT64_MAX}, kTipped, "灵力+9223372036854775807", 0},
        {{E_FIGHT_ATTR::ATK, -1}, kTipped, "", 0},
        {{E_FIGHT_ATTR::ATK, INT64_MAX}, kTipped, "获得攻击 * ", 1},
        {{DH_EXP, -1}, kTipped, "", 0},
        {{DH_EXP, INT64_MAX}, kTipped, "获得道行 * ", 1},
    };
    Overheard currencyAdds(GlobalEvent::ON_CURRENCY_ADD);
    Overheard valueAdds(GlobalEvent::ON_ROLE_ATTR_ADD);
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        // Toasts pile up over the whole test, so the difference in size tells what this case
        // added.
        const size_t earlier = toasts().size();
        push({each.value}, each.source);
        ASSERT_EQ(toasts().size() - earlier, each.tip.empty() ? 0 : 1);
        if (!each.tip.empty()) EXPECT_THAT(toasts().back(), HasSubstr(each.tip));
        // Both counters are taken in every case, which also resets them, so no event carries over
        // into the next one.
        EXPECT_EQ(currencyAdds.take() + valueAdds.take(), each.events);
    }
}

TEST_F(PlayerStore, AmountsAtTheEndsOfTheirTypeAddUpWithinIt) {
    Overheard<CurrencyAdd> adds(GlobalEvent::ON_CURRENCY_ADD);
    push({{GOLD, -1}, {DIAMOND, 1200}, {MYSTERY_JADE, -1}});
    // From -1 to the top is more than the type can hold, so both the event and the jade queue are
    // expected to carry INT64_MAX. Adding the 1200 diamonds to full gold must saturate as well.
    push({{GOLD, INT64_MAX}, {MYSTERY_JADE, INT64_MAX}}, kShielded);
    ASSERT_EQ(adds.events.size(), 2u);
    EXPECT_EQ(adds.events[0].value, INT64_MAX);
    EXPECT_EQ(currencies.getCurrencyValueByType(GOLD_AND_DIAMOND), INT64_MAX);
    EXPECT_TRUE(currencies.isEnough(GOLD, INT64_MAX));
    EXPECT_THAT(currencies.getCurrencyQueue(), ElementsAre(std::pair(MYSTERY_JADE, INT64_MAX)));
}

// The first 10 arrive through INIT and are not queued. Then 10 to 40 adds 30, the drop to 5 adds
// nothing and takes nothing back, and 5 to 7 adds 2, so one entry of 32 remains. Silver is never
// queued.
TEST_F(PlayerStore, OnlyJadeThatWasGainedIsQueued) {
    push({{MYSTERY_JADE, 10}});
    push({{MYSTERY_JADE, 40}, {SILVER, 9}}, kShielded);
    push({{MYSTERY_JADE, 5}}, kShielded);
    push({{MYSTERY_JADE, 7}}, kShielded);
    EXPECT_THAT(currencies.getCurrencyQueue(), ElementsAre(std::pair(MYSTERY_JADE, 32)));
}

TEST_F(PlayerStore, RankAndVipEventsWaitForTheEndOfABattleAndComeOneAFrame) {
    Overheard ranks(GlobalEvent::ON_ROLE_DH_UPGRADE);
    Overheard vips(GlobalEvent::ON_ROLE_VIP_UPGRADE);
    Game.setScenceIdx(SCENCE_ID::BATTLE);
    // Level 99 lies beyond the table, so the VIP level is cut to the last row. Both values can be
    // read during the battle; just their events are held back.
    push({{DH_ID, 300}, {E_ROLE_ATTR::VIP, 99}});
    wait(1);
    EXPECT_EQ(db.getCurDHId(), 300);
    EXPECT_EQ(db.getVip(), VipConfig.rows().back().id);
    EXPECT_EQ(ranks.take() + vips.take(), 0);

    Game.setScenceIdx(SCENCE_ID::PLATEFORM);
    // A single frame releases the rank event and leaves the VIP event for the next one, so two
    // announcements never share a frame.
    step();
    EXPECT_EQ(ranks.take(), 1);
    EXPECT_EQ(vips.take(), 0);
    step();
    EXPECT_EQ(vips.take(), 1);
}

TEST_F(PlayerStore, TheGetGoodsPopupWaitsForBattlesAndReveals) {
    const auto isShown = [] { return Game.uiMgr->isOpen("ComAwardContent"); };
    // Neither record may open the popup: the first source is reported by toast, and the second has
    // the right source but no goods.
    db.onProtocol(s2c_gain_goods{kTipped, {{SILVER, 1}}});
    db.onProtocol(s2c_gain_goods{kInPopup, {}});
    // Only the welfare view shows this one.
    db.onProtocol(s2c_gain_goods{E_SOURCE::GOT_MANA, {{SILVER, 1}}});
    wait(0.2);
    EXPECT_FALSE(isShown());

    Game.setScenceIdx(SCENCE_ID::BATTLE);
    // This one is kept, not dropped. No further goods are pushed, so the popup seen at the end
    // must come from here, after both the battle and the reveal are over.
    db.onProtocol(s2c_gain_goods{kInPopup, {{SILVER, 1}}});
    wait(0.2);
    EXPECT_FALSE(isShown());
    auto& reveal = openView<GetNewTalismanUI>();
    Game.setScenceIdx(SCENCE_ID::PLATEFORM);
    wait(0.2);
    EXPECT_FALSE(isShown());
    reveal.destroy();
    wait(0.2);
    EXPECT_TRUE(isShown());
}

TEST_F(PlayerStore, AppearancesAreAddedSetAndRemovedInTheListOfTheirKind) {
    Overheard looks(GlobalEvent::GAME_PERSON_MODIFY_IMG);
    EXPECT_THAT(db.getHeadInfo(), FieldsAre(0, "", 0, InitDhId, kSystemAvatar, 0, kNoTitle));

    // An appearance that no table knows is passed over.
    const ExpectedFindings unknown("unresolved table row", {"RoleResConfig 999999"});
    // Entries are id, expiry and worn flag. Avatar 11 is added twice, with 50 and 70, and the
    // later expiry is reported. Both 11 and 12 are marked as worn, and 12, the later, is current.
    // The whole record causes one look event.
    change(ExteriorOp::Add, {{11, 50, 1}, {12, {}, 1}, {11, 70}, {999999}, {2001}, {3002}, {4002}});
    EXPECT_TRUE(unknown.allNoted());
    EXPECT_EQ(looks.take(), 1);
    EXPECT_EQ(db.getCurAvatarId(), 12);
    EXPECT_EQ(db.getAvatarLeftTime(11), 70);
    EXPECT_TRUE(db.isHaveThisPendant(2001));
    EXPECT_EQ(db.getRoleChangeShapeRedNum(), 1);
    EXPECT_EQ(db.getQingheSkinState(4002), 0);

    // Removing 11 takes away one of its two records and leaves the one with 50, which is still
    // marked as worn. Once Set takes the mark from 12, avatar 11 is current again. Ids that are
    // not owned, 13 and 2002, change nothing.
    change(ExteriorOp::Remove, {{11}, {13}});
    change(ExteriorOp::Set, {{12}, {3002, 90, 1}, {2002, 0, 1}});
    EXPECT_EQ(db.getAvatarLeftTime(11), 50);
    EXPECT_EQ(db.getCurAvatarId(), 11);
    EXPECT_EQ(db.getCurTitleId(), 3002);
    EXPECT_EQ(db.getTitleLeftTime(3002), 90);
    EXPECT_EQ(db.getCurPendantId(), 0);

    looks.take();
    EXPECT_TRUE(db.hasNewQingheSkin());
    db.clearNewSkinTips();
    // The second call finds nothing to clear and must not raise another look event.
    db.clearNewSkinTips();
    EXPECT_FALSE(db.hasNewQingheSkin());
    EXPECT_EQ(looks.take(), 1);
}

TEST_F(PlayerStore, AnAttendantsAvatarShowsRedUntilItIsOwned) {
    RoleResConfig.substitute(
        R"({"id": 7, "type": 3, "sub_type": 1, "icon": 2105, "is_need_activate": 1, "attendant_tid": 2105})");
    // The table was replaced after the store had been set up, so the store is cleared before it is
    // asked about the new row.
    db.clear();
    // No row belongs to attendant 2106, so there is no avatar to unlock and no mark.
    db.updateAvatarRedData(2106);
    EXPECT_EQ(db.getNotifyNum(), 0);
    db.updateAvatarRedData(2105);
    EXPECT_EQ(db.getNotifyNum(), 1);
    change(ExteriorOp::Add, {{7}});
    EXPECT_EQ(db.getNotifyNum(), 0);
    EXPECT_EQ(db.getRoleAvatar().at(0).icon, "uires/icon/monster/2105.png");
    // Losing the avatar brings the mark back, because the attendant is still there to unlock it.
    change(ExteriorOp::Remove, {{7}});
    EXPECT_EQ(db.getNotifyNum(), 1);
}

TEST_F(PlayerStore, RankReadingsHoldAtBothEndsOfTheLadder) {
    EXPECT_EQ(db.getDHName(), "未入门");
    {
        const ExpectedFindings unknown("unresolved table row", {"DhConfig 77777"});
        EXPECT_EQ(db.getDHNameColor(77777), ColorConfig.color(E_TYPE_FOR_COLOR::ROLE, 1));
        EXPECT_TRUE(unknown.allNoted());
    }

    push({{DH_ID, 200}, {DH_EXP, 40}});
    EXPECT_EQ(db.getNextDhExpProgress(), 0);
    // Subtracting the rank's starting experience from INT64_MIN would overflow; progress is still
    // expected to be 0.
    push({{DH_EXP, INT64_MIN}});
    EXPECT_EQ(db.getNextDhExpProgress(), 0);
    push({{DH_EXP, 40}});
    push({{DH_EXP, 599}});
    // This rank runs from 100 to 600 experience, so 599 reads as 499 of 500 and 600 is the first
    // value that allows the rise.
    EXPECT_THAT(db.getCurDhExpProgress(), FieldsAre(499, 500));
    EXPECT_FALSE(db.checkDHCanUpgrade());
    push({{DH_EXP, 600}});
    EXPECT_TRUE(db.checkDHCanUpgrade());

    // The last rank has no successor, so no amount of experience allows a rise, there is no next
    // condition, and the limit reads 0.
    const int top = DhConfig.getIds().back();
    push({{DH_ID, top}, {DH_EXP, 99'999'999}});
    EXPECT_FALSE(db.checkDHCanUpgrade());
    EXPECT_FALSE(db.getNextDhCondition(top));
    EXPECT_EQ(db.getDHExpLimit(top), 0);
}

TEST_F(PlayerStore, CultivationIsWrittenInYearsOf360Days) {
    // The short form is cut, not rounded: 380 / 360 is 1.055 and gives 1.05. At 100 years the
    // fraction is dropped altogether, although 36180 days are 100.5 years; the exact form still
    // names the 180 days.
    const std::tuple<int, const char*, const char*> cases[] = {{359, "359天", "359天"},
                                                               {360, "1年", "1年0天"},
                                                               {380, "1.05年", "1年20天"},
                                                               {400, "1.11年", "1年40天"},
                                                               {36180, "100年", "100年180天"}};
    for (const auto& [days, brief, exact] : cases) {
        EXPECT_EQ(db.getDHDay(days), brief);
        EXPECT_EQ(db.getDHYearAndDay(days), exact);
    }
}

TEST_F(PlayerStore, ARedMarkThatIsNotReportedCountsAsOn) {
    using enum E_PLAYER_RED_TYPE;
    db.onProtocol(s2c_kv_info{.info = {{PRAY, 0}, {DH_REWARDS, 2}, {YULING_RESET, 1}}});
    EXPECT_FALSE(db.isNotify(PRAY) || db.isNotify(DH_REWARDS));
    EXPECT_TRUE(db.isNotify(YULING_RESET));
    // A record replaces all marks, so an empty one resets them. What a missing mark means depends
    // on the mark: PRAY turns on, while YULING_RESET turns off.
    db.onProtocol(s2c_kv_info{});
    EXPECT_TRUE(db.isNotify(PRAY));
    EXPECT_FALSE(db.isNotify(YULING_RESET));

    Overheard leagueChanges(GlobalEvent::ON_LEAGUE_CHANGE);
    db.setLeagueID(5);
    // Setting the same league again is no change and raises no second event.
    db.setLeagueID(5);
    EXPECT_FALSE(db.isNotify(LEAGUE_JOINED));
    EXPECT_EQ(leagueChanges.take(), 1);
}

TEST_F(PlayerStore, APerkNamesItsVipLevelBeforeItsResidenceLevel) {
    // The row gives the residence level first, 30, and the VIP level second, 2, while the text is
    // filled in the opposite order. Reaching VIP 2 is enough on its own to meet the condition.
    SystemParamConfig.substitute(R"({"key": 1, "value": [30, 2]})");
    EXPECT_THAT(db.getSysCondtionState(1, "%s|%s"), FieldsAre(false, "2|30"));
    push({{E_ROLE_ATTR::VIP, 2}});
    EXPECT_TRUE(db.getSysCondtionState(1).met);
}

TEST_F(PlayerStore, StoryTextsNameThePlayerByGender) {
    // A code may occur more than once and is replaced each time; #N4 has no meaning here and stays
    // as written. The form of address behind #N1 follows the player's gender.
    EXPECT_EQ(Game.playerCom->decorateStr("#N0：#N1，#N1！#N4"), "青禾：师兄，师兄！#N4");
    db.setGender(Gender::Female);
    EXPECT_EQ(Game.playerCom->decorateStr("#N2#N3#N1"), "洛青禾少女师姐");
}

}  // namespace
