/*
 * Feeds units of several kinds to the map's figure code and reads back what a widget then shows,
 * and opens a treasure box through to the server. The first test works without entering the map:
 * it passes one widget from target to target, so each update also has to undo what the one before
 * left behind. The second sets the day's box count on the server, follows the client's prompt to
 * the request, and then compares the count, the request log and the world's objects. Its last
 * checks rely on the box having been opened earlier in the same test.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "config/ColorConfig.h"
#include "config/DhConfig.h"
#include "config/MonsterConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/AttrCom.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "server/features/world.h"
#include "server/features/world_events.h"
#include "slg/WorldMapJourney.h"
#include "ui/slg/SlgBaseCom.h"

namespace {

class WorldFigures : public WorldMapJourney {
protected:
    /// A figure widget as the views' layouts have it.
    Ref<Node> figure() {
        Ref<Node> widget = make<Node>();
        widget->add(make<ImageView>()).setName("ImgIcon");
        widget->add(make<Node>()).setName("panSpine");
        widget->add(make<Text>()).setName("labName");
        widget->add(make<Text>()).setName("labLv");
        // The bar sits one level down because it is looked up by the path "panLoading/loadingbar",
        // and hiding panLoading hides the bar with it.
        Ref<Node> loading = make<Node>();
        loading->add(make<LoadingBar>()).setName("loadingbar");
        widget->add(loading).setName("panLoading");
        return widget;
    }
    static std::string text(Node& widget, std::string_view name) { return widget.at<Text>(name).getString(); }
};

TEST_F(WorldFigures, TargetsFillTheirFigureWithNameLevelAndBar) {
    SlgBaseCom& slg = *Game.slgCom;
    const Ref<Node> widget = figure();

    // Another player's mine shows that player in the colour of the rank; the configuration name on request.
    const int dh = *std::ranges::max_element(DhConfig.getIds());
    const UnitInfo held{.opp_type = SLG_UNIT_TYPE::Mine, .id = 2, .name = "林间小鹿", .dh = dh, .player_id = 7};
    slg.updateWidgetByUnitInfo(*widget, held);
    EXPECT_EQ(text(*widget, "labName"), "林间小鹿");
    EXPECT_EQ(widget->at("labName").getColor(), ColorConfig.color(2, DhConfig.find(dh)->quality));
    EXPECT_EQ(text(*widget, "labLv"), stringCfgCom.contentfmt("common_lv3", 1));
    EXPECT_FALSE(widget->at("panLoading").isVisible());
    // The pair is name and level. By default a held mine gives its holder and "0"; with the flag
    // it gives the configured name and "1", the level the label shows.
    EXPECT_EQ(slg.getFigureInfoByUnitInfo(held), (std::pair<std::string, std::string>{"林间小鹿", "0"}));
    EXPECT_EQ(slg.getFigureInfoByUnitInfo(held, true), (std::pair<std::string, std::string>{"仙泉", "1"}));

    // A fairy land of id 32 is land 2 at level 3, its bar the share taken.
    const UnitInfo land{.opp_type = SLG_UNIT_TYPE::Cave, .id = 32, .totle_prosperity = 200, .reduce_prosperity = 50};
    slg.updateWidgetByUnitInfo(*widget, land);
    EXPECT_EQ(text(*widget, "labName"), WorldFairyLandConfig.find(2)->sName);
    EXPECT_EQ(text(*widget, "labLv"), stringCfgCom.contentfmt("common_lv3", 3));
    // The bar measures what has been reduced, not what is left: 50 of 200 gives 25, not 75.
    EXPECT_DOUBLE_EQ(widget->at<LoadingBar>("panLoading/loadingbar").getPercent(), 25);
    EXPECT_DOUBLE_EQ(widget->at("ImgIcon").getScale(), 1.3);

    // An empty tile, and a treasure monster whose level is hidden.
    slg.updateWidgetByUnitInfo(*widget, {.opp_type = SLG_UNIT_TYPE::Empty});
    EXPECT_EQ(text(*widget, "labName"), stringCfgCom.content("slg_team_tips4"));
    EXPECT_EQ(text(*widget, "labLv"), "");
    // The land before it left the icon at 1.3, so this holds only if the update sets the scale
    // again for other kinds.
    EXPECT_DOUBLE_EQ(widget->at("ImgIcon").getScale(), 1);
    const UnitInfo monkey{.opp_type = SLG_UNIT_TYPE::Monster, .id = 30101};
    slg.updateWidgetByUnitInfo(*widget, monkey);
    EXPECT_EQ(text(*widget, "labLv"), stringCfgCom.content("slg_team_tips3"));
    EXPECT_EQ(slg.getFigureInfoByUnitInfo(monkey)->second, "???");
    EXPECT_FALSE(widget->at("ImgIcon").isVisible());

    // A castle without prosperity is ruins, and its bar is empty rather than a division by zero.
    slg.updateWidgetByUnitInfo(*widget, {.opp_type = SLG_UNIT_TYPE::Castle, .id = 3, .name = "云中客"});
    EXPECT_TRUE(checkCastleIsRuins(0, 0));
    EXPECT_DOUBLE_EQ(widget->at<LoadingBar>("panLoading/loadingbar").getPercent(), 0);
    EXPECT_TRUE(widget->at("panLoading").isVisible());

    // An id without a configuration row gives an empty optional, so callers must test the result
    // before reading it.
    EXPECT_FALSE(slg.getFigureInfoByUnitInfo({.opp_type = SLG_UNIT_TYPE::Mine, .id = 999999}).has_value());
    EXPECT_FALSE(slg.getUnitDefTeamInfo(SLG_UNIT_TYPE::Castle, 3).has_value());
    // A land's defenders are its round's monster, whatever level its id carries (land 1 at level 3 is 31).
    const WorldFairyLandRoundRow* round = WorldFairyLandRoundConfig.find(slg.getCaveTurn() * 10 + 1);
    ASSERT_NE(round, nullptr);
    const MonsterRow* monster = MonsterConfig.find(round->monster_id);
    ASSERT_NE(monster, nullptr);
    // All three ids end in 1 and so name land 1; the tens digit is the level and must not change
    // the defenders.
    for (const int id : {1, 11, 31}) {
        const std::optional<SlgDefTeamInfo> defenders = slg.getUnitDefTeamInfo(SLG_UNIT_TYPE::Cave, id);
        ASSERT_TRUE(defenders.has_value()) << id;
        EXPECT_EQ(defenders->power, round->commend_power) << id;
        EXPECT_EQ(defenders->name, monster->name) << id;
    }
}

TEST_F(WorldFigures, ATreasureBoxAsksItsPriceOnceTheFreeBoxesAreSpent) {
    enterMap();
    const int free = systemParam<int>(183);
    // With the count equal to the free number, the next box is the first one that costs something.
    arrange([&] { server::keepsakesOf(me()).boxesToday = free; });
    // Zero stands for "none found"; if several boxes exist, the last one visited is used.
    int key = 0;
    for (const auto& [grid, bucket] : server.world().state<server::WorldObjects>().monsters) {
        for (const auto& [at, monster] : bucket) {
            if (WorldMonsterConfig.find(monster.npc_id)->type == SLG_MON_TYPE::TreasureBox) key = at;
        }
    }
    ASSERT_NE(key, 0) << "the world holds a treasure box";
    const WorldMonsterRecord box{.pos = key, .npc_id = 40101};
    Game.slgCom->openSlgMonsterInfo(box);
    const AttrTriple price = systemParam<AttrList>(184).front();
    player.waitFor(stringCfgCom.contentfmt("slg_treasure_tips9", price.num, Game.attrCom->getName(price)));
    player.shot("world-treasure-box-price");
    // The tap accepts the price, and the wait lets the request reach the server before its log is
    // read.
    player.tap("btn2").wait(0.3);
    EXPECT_EQ(server.received(cmd::SlgMapTreasureBox).back(), Value::list({key}));
    EXPECT_EQ(server::keepsakesOf(me()).boxesToday, free + 1);
    EXPECT_EQ(findInBuckets(server.world().state<server::WorldObjects>().monsters, key), nullptr)
        << "opened, it is gone";

    // A box on its way out asks nothing; a tile without a box is refused and counts nothing.
    const size_t sent = server.received(cmd::SlgMapTreasureBox).size();
    Game.slgCom->openSlgMonsterInfo(box, true);
    player.wait(0.3);
    EXPECT_EQ(server.received(cmd::SlgMapTreasureBox).size(), sent);
    // This calls the request directly, without the prompt. The tile lost its box above, so the
    // count stays at free + 1.
    Game.slgCom->reqMapTreasureBox(key);
    player.wait(0.3);
    EXPECT_EQ(server::keepsakesOf(me()).boxesToday, free + 1);
}

}  // namespace
