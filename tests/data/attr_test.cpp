#include "config/AttrTransConfig.h"
#include "config/BaseTalismanConfig.h"
#include "config/ColorConfig.h"
#include "config/DungeonConfig.h"
#include "config/EquipmentConfig.h"
#include "config/LeagueGiftConfig.h"
#include "data/AttrCom.h"
#include "data/AttrHelper.h"
#include "support/GameTest.h"

using testing::ElementsAre;
using testing::FieldsAre;

namespace {

using Attr = GameTest;
using Kind = E_ROLE_ATTR_TYPE;

TEST_F(Attr, EachKindIsDescribedFromItsOwnTable) {
    EquipmentConfig.substitute(R"({"tid": 7, "name": "护腕", "icon": 70, "color": 3})");
    BaseTalismanConfig.substitute(R"({"id": 7, "name": "符剑", "quality": 5, "item_id": 10101})");
    LeagueGiftConfig.substitute(R"({"id": 7, "sName": "礼盒", "icon": "box.png", "quality": 2})");
    const struct {
        AttrTriple thing;
        std::string name, icon;
        // The name colour and the frame are separate numbers. Equipment of colour 3 has frame 3
        // but name colour 173, and a talisman of quality 5 has frame 5 but name colour 165.
        int color, frame;
        // A talisman shows an empty text although its triple holds 1, and a triple built without a
        // number shows 0.
        Value num;
    } cases[] = {
        {{E_CURRENCY_ATTR::GOLD, 500}, "元宝", "uires/icon/goods/10.png", 4, 4, 500},
        {AttrTriple::item(10191, 3), "大袋元宝", "uires/icon/goods/10191.png", 5, 5, 3},
        {{E_BUILDING_SOURCE::GRASS, 9}, "仙草", "uires/icon/goods/83.png", 3, 3, 9},
        {{E_OTHER_ATTR::LEAGUE_TOKEN}, "门派令", "uires/icon/goods/72.png", 1, 4, 0},
        {{Kind::EQUIP, 7, 1}, "护腕", "uires/icon/equip/70.png", 173, 3, 1},
        {{Kind::TALISMAN, 7, 1}, "符剑", "uires/icon/goods/10101.png", 165, 5, ""},
        {{Kind::LEAGUE_GIFT, 7, 2}, "礼盒", "box.png", 2, 2, 2},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        const AttrData data = Game.attrCom->getAttrData(expected.thing);
        EXPECT_EQ(data.triple(), expected.thing);
        EXPECT_EQ(data.name, expected.name);
        EXPECT_EQ(data.icon, expected.icon);
        EXPECT_EQ(data.name_color, ColorConfig.color(expected.color));
        EXPECT_EQ(data.quality_icon, formatText("uires/common/board_pz_%02d.png", expected.frame));
        EXPECT_EQ(data.num, expected.num);
    }
    EXPECT_FALSE(logged("没有id"));
    EXPECT_EQ(Game.attrCom->getTinyIcon(E_CURRENCY_ATTR::GOLD), "uires/hud/icon_zj05.png");
    EXPECT_EQ(Game.attrCom->getTinyIcon(E_CURRENCY_ATTR::ACHIEVE), "");
    // Gold has a small icon of its own and ACHIEVE has none, while equipment falls back to its
    // ordinary icon.
    EXPECT_EQ(Game.attrCom->getTinyIcon({Kind::EQUIP, 7}), "uires/icon/equip/70.png");
}

TEST_F(Attr, ADungeonConditionIsWordedWithTheDungeonsName) {
    DungeonConfig.substitute(R"({"id": 1005, "name": "3-5"})");
    const AttrData data = Game.attrCom->getAttrData({E_ROLE_ATTR::DUP_PROCESS, 1005});
    EXPECT_EQ(data.name + data.num.toString(), "关卡通关3-5");
}

TEST_F(Attr, AnUnknownThingIsLoggedAndLeftBlank) {
    // The lookups below fail on purpose; putting this copy back removes the findings they add.
    const Findings before = findings();
    // The row id is kind * 1000 + sub-type: kind 99 with -1 gives 99000 - 1 = 98999, the id in the
    // expected log line. INT32_MAX as a kind takes that product beyond 32 bits.
    for (const Kind kind : {Kind(99), Kind::TOOL, Kind::EQUIP, Kind::TALISMAN, Kind::LEAGUE_GIFT, Kind(INT32_MAX)}) {
        const AttrData data = Game.attrCom->getAttrData({kind, -1, 1});
        EXPECT_EQ(data.name + data.icon, "");
    }
    EXPECT_TRUE(logged("AttrTransConfig没有id：98999"));
    findings() = before;
}

TEST_F(Attr, EveryCurrencyAndFightAttributeHasARowAndAKey) {
    // Currencies have their rows from 1000 and fight attributes from 2000, and both loops include
    // the last enumerator. A new enumerator in between needs a row and a key.
    for (int code = 0; code <= toInt(E_CURRENCY_ATTR::ASSESTS_20); ++code) {
        EXPECT_TRUE(AttrTransConfig.contains(1000 + code) && AttrCom::getCurrencyAttrKey(code)) << code;
    }
    for (int code = 0; code <= toInt(E_FIGHT_ATTR::RESIST_LEVEL); ++code) {
        EXPECT_TRUE(AttrTransConfig.contains(2000 + code) && AttrCom::getFightAttrKey(code)) << code;
    }
    EXPECT_EQ(AttrCom::getFightAttrKey(E_FIGHT_ATTR::MAX_HP), "block_rate");
    EXPECT_EQ(AttrCom::getFightAttrKey(E_BASE_ATTR::LV), "level");
    // An attribute without a key gives an empty result and a log line naming its sub-type.
    EXPECT_FALSE(AttrCom::getPlayerAttrKey(E_BASE_ATTR::SKILL_ID));
    EXPECT_TRUE(logged("this is bug(getPlayerAttrKey), sub_type:105"));
}

TEST_F(Attr, TheSourceDecidesBetweenToastPopupAndSilence) {
    EXPECT_FALSE(AttrCom::isInSheildTipsList(E_SOURCE::PAY));
    EXPECT_TRUE(AttrCom::isInSheildTipsList(E_SOURCE::TASK) && AttrCom::checkShowGetGoodsView(E_SOURCE::TASK));
    // A missing source counts as a silent one: neither a toast nor the popup. TASK suppresses the
    // toast but shows the popup.
    for (const auto silent : {std::optional(E_SOURCE::ACK_DUP), std::optional<E_SOURCE>()}) {
        EXPECT_TRUE(AttrCom::isInSheildTipsList(silent) && !AttrCom::checkShowGetGoodsView(silent));
    }
    Game.attrCom->showGetToolTip({E_CURRENCY_ATTR::SILVER, 20});
    EXPECT_THAT(toasts(), ElementsAre(testing::StrCaseEq("获得<font color='#56b600'>银两 * 20</font>")));
}

TEST_F(Attr, MissingGoldIsPaidInDiamonds) {
    using enum E_CURRENCY_ATTR;
    // The gold entry stays in its place with 0, and its 300 are appended as diamonds. A gold
    // amount of 0 adds no diamond entry.
    EXPECT_EQ(Game.attrCom->getTransferList({{GOLD, 300}, {SILVER, 5}}),
              (AttrList{{GOLD, 0}, {SILVER, 5}, {DIAMOND, 300}}));
    EXPECT_EQ(Game.attrCom->getTransferList({{GOLD, 0}}), (AttrList{{GOLD, 0}}));
}

TEST_F(Attr, TheDifferenceOfTwoSetsReadsAsSignedLines) {
    using enum E_FIGHT_ATTR;
    // Flat values and percentages are subtracted first and combined afterwards, with percentages
    // in ten-thousandths. HP is -15 * 1.5 = -22.5, shown as -23, and ATK is 100 * 1.15 = 115. MDF
    // cancels out, and HIT has a percentage but no flat value, so neither gets a line.
    AttrHelper before, after;
    before.addAttrLst({{HP, 15}, {DEF, 40}, {MDF, 7}});
    before.addAttrTeamPercent({{ATK, 200}});
    after.addAttrLst({{ATK, 100}, {DEF, 10}, {MDF, 7}});
    after.addAttrPercent({{HP, 5000}, {ATK, 1500}, {HIT, 900}});

    EXPECT_THAT((after - before).getFormatStringLst(),
                ElementsAre(FieldsAre(-23, "生命 -23"), FieldsAre(115, "攻击 +115"), FieldsAre(-30, "物防 -30"),
                            FieldsAre(-200, "全队攻击 -2%")));
    // Power weighs HP by 1, ATK by 6 and DEF by 3, so this is -23 + 690 - 90 = 577. The team
    // percentage has no part in it.
    EXPECT_EQ((after - before).CalcPower(), -23 + 115 * 6 - 30 * 3);
    EXPECT_EQ((after - before + before).CalcPower(), after.CalcPower());
}

}  // namespace
