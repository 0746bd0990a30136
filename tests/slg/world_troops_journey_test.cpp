/*
 * Follows troops over the world map and in the team list of the HUD: marching, fighting,
 * gathering, coming home and being attacked. Orders go out through Game.slgCom, or through a
 * second player's bot, and the server's pushes then change the team data, the lines on the map and
 * the HUD rows, which the tests compare. Long walks are skipped with passTime, and a short wait
 * afterwards lets pushes arrive and rows redraw. The helpers find a layer, a target or a line by
 * going through what the map currently holds.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "engine/audio/Audio.h"
#include "engine/render/Sprite.h"
#include "engine/widget/Text.h"
#include "slg/WorldMapJourney.h"
#include "ui/hud/SlgTeamWidget.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgActorLayout.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/SlgWorldLineLayout.h"
#include "ui/slg/slgActor/WorldCastel.h"
#include "ui/slg/slgActor/WorldLine.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

/// The demo player's troops on the open map.
class WorldTroops : public WorldMapJourney {
protected:
    // Finds a map layer by its class, the first match winning. A missing layer throws, so callers
    // may use the reference without a check.
    template <class Layer>
    static Layer& layer(CCslgMapUI& map) {
        for (SlgBaseLayout* candidate : map.getLayouts()) {
            if (auto* found = dynamic_cast<Layer*>(candidate)) return *found;
        }
        throw std::logic_error("no such layer");
    }
    /// The nearest monster of one tile that the actor layer shows.
    static int nearestMonster(CCslgMapUI& map) {
        // Returns 0 when no monster qualifies, which is no tile on the map. Monsters known to the
        // data but without an actor are passed over, because the tests need a target close enough
        // to be drawn.
        const int home = Game.slgCom->getSelfPos();
        int best = 0;
        for (const auto& [grid, monsters] : Game.slgMapCom->getAllWorldMonsterData()) {
            for (const auto& [key, monster] : monsters) {
                if (monster.objSize != 1 ||
                    !layer<SlgActorLayout>(map).getActorByType(key, SLG_MAP_POOL_OBJ_TYPE::Monster))
                    continue;
                if (best == 0 || calcGridDistance(key, home) < calcGridDistance(best, home)) best = key;
            }
        }
        return best;
    }
    // Picks the line by the owner of its march, since other players' marches are drawn in the same
    // layer. It gives null when the player has no march, and skips widgets that are no line or
    // have no data yet.
    static const WorldLine* myLine(CCslgMapUI& map) {
        for (const auto& [id, widget] : layer<SlgWorldLineLayout>(map).getAllWorldLine()) {
            const auto* line = BaseActor::of<WorldLine>(*widget);
            if (line && line->getData() && line->getData()->player_id == Game.playerDB->getPlayerUid()) return line;
        }
        return nullptr;
    }
    std::string rowText(int team) { return player.textOf("panSlgTeam/panTeamList/team" + std::to_string(team)); }
};

TEST_F(WorldTroops, TheMapShowsItsObjectsAsActorsOnTheirAnchors) {
    CCslgMapUI& map = enterMap();
    const int home = Game.slgCom->getSelfPos();
    SlgActorLayout& actors = layer<SlgActorLayout>(map);
    const BaseActor* castle = actors.getActorByType(home, SLG_MAP_POOL_OBJ_TYPE::Castle);
    ASSERT_TRUE(castle);
    EXPECT_EQ(castle->getWidget().getName(), WorldCastel::kOwnCastle);
    EXPECT_EQ(castle->getWidget().getLocalZOrder(), int(calcLayoutZOrder(home, SLG_MAP_BASE_ORDER::Actor)));
    EXPECT_FALSE(Game.slgMapCom->checkActorBlock(home)) << "no object of the world stands over the castle";
    // A tap on the castle's tile has to find the same widget that is drawn there, not another
    // object or the bare ground.
    const std::optional<SlgGridHit> hit = actors.onClickGrid(home);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->actor, &castle->getWidget());
    EXPECT_NE(nearestMonster(map), 0) << "monsters stand as actors too";
    // The rival's seeded march is drawn, with its line from one converted end to the other.
    ASSERT_FALSE(layer<SlgWorldLineLayout>(map).getAllWorldLine().empty());
    player.shot("world-map-actors");

    // Far away, the castle goes back to its pool and its tile keeps no list; the lines stay, off screen.
    const Ref<Node> widget = &castle->getWidget();
    // The reference taken above keeps the widget alive, so its parent can still be read once it
    // has left the map.
    map.jumpToMapGridByKey(convetGridToKey(300, 300));
    player.wait(1);
    EXPECT_EQ(actors.getGridObjList(home), nullptr);
    EXPECT_EQ(widget->getParent(), nullptr);
    EXPECT_FALSE(layer<SlgWorldLineLayout>(map).getAllWorldLine().empty());
}

TEST_F(WorldTroops, ATroopMarchesFightsAndComesHomeOnTheMapAndInTheHud) {
    CCslgMapUI& map = enterMap();
    EXPECT_THAT(rowText(1), HasSubstr("空闲"));
    const int target = nearestMonster(map);
    ASSERT_NE(target, 0);
    // The target was chosen among monsters near the castle, so the line starts and ends within
    // view.
    Game.slgCom->reqWar(target, 1);
    player.wait(1);
    const WorldLine* line = myLine(map);
    ASSERT_TRUE(line) << "the march's line comes with its push";
    EXPECT_EQ(line->getData()->end_pos, target);
    EXPECT_TRUE(line->getWidget().isVisible()) << "beside the castle, on screen";
    ASSERT_TRUE(line->getLineSprite());
    EXPECT_GT(line->getLineSprite()->getContentWidth(), 0);
    const std::string marching = rowText(1);
    EXPECT_THAT(marching, HasSubstr(":"));
    player.shot("world-map-marching");
    // The row changes once a second, so two seconds are enough to see a different time.
    player.wait(2);
    EXPECT_NE(rowText(1), marching) << "the row counts down";

    // nTime is what is left of the walk. Passing one second more takes the troop beyond its
    // arrival, and the fight is over by the time the state is read as going back.
    const double walk = Game.slgCom->getTeamInfo(1).nTime;
    passTime(walk + 1);
    player.wait(1);
    EXPECT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Back);
    // In the frame that announces the troop home its row says what it does now, not the last second of its walk.
    for (int frames = 0; Game.slgCom->getTeamInfo(1).state != SLG_TEAM_STATE::Idle; ++frames) {
        // Frames are stepped one at a time to stop in the very frame the troop turns idle, where a
        // longer wait would miss a stale row. The limit turns a troop that never returns into a
        // failure instead of an endless loop.
        ASSERT_LT(frames, 4000);
        step();
    }
    EXPECT_THAT(toasts(), Contains(HasSubstr("已回城")));
    EXPECT_THAT(rowText(1), HasSubstr("空闲"));
    player.wait(1);
    EXPECT_EQ(myLine(map), nullptr) << "the line goes with the march";
    // Checked again a second later, so the row's next update does not bring the old countdown
    // back.
    EXPECT_THAT(rowText(1), HasSubstr("空闲"));
}

TEST_F(WorldTroops, AGatheringTroopShowsItsShareInTheHud) {
    enterMap();
    const int home = Game.slgCom->getSelfPos();
    int mine = 0;
    for (const auto& [grid, mines] : Game.slgMapCom->getAllWorldMineData()) {
        for (const auto& [key, record] : mines) {
            // Takes the nearest mine that nobody holds, so the troop gathers on arrival and does
            // not have to fight for it.
            if (record.player_id == 0 && (mine == 0 || calcGridDistance(key, home) < calcGridDistance(mine, home))) {
                mine = key;
            }
        }
    }
    ASSERT_NE(mine, 0);
    Game.slgCom->reqWar(mine, 1);
    player.wait(1);
    passTime(Game.slgCom->getTeamInfo(1).nTime + 1);
    player.wait(1);
    ASSERT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Gatter);
    passTime(60);
    // Longer than the row's one second rhythm, so the row has been redrawn at least once since the
    // time was passed.
    player.wait(1.5);
    const SlgTeam gathering = Game.slgCom->getTeamInfo(1);
    EXPECT_GT(gathering.fPassPerCent, 0);
    EXPECT_GT(gathering.nCurCollectRes, 0);
    // A minute into ten, read once a second.
    const std::string shown = player.textOf("panSlgTeam/panTeamList/team1/imgbg2/txtTime");
    ASSERT_TRUE(shown.ends_with("%")) << shown;
    // The share grows by 100 / 600, about 0.17, each second, so 0.3 allows the row to lag a little
    // under two seconds. stod reads the number and stops at the percent sign.
    EXPECT_NEAR(std::stod(shown), gathering.fPassPerCent, 0.3);
    EXPECT_NE(shown.find('.'), std::string::npos) << "one decimal";
}

TEST_F(WorldTroops, ASecondPlayersMarchAndAttackReachTheWatcher) {
    CCslgMapUI& map = enterMap();
    const int home = Game.slgCom->getSelfPos();
    Bot rival(server, "rival3");
    // The map already has a seeded march, so the new one shows as a growth in the number of lines
    // and not as their mere presence.
    const size_t before = layer<SlgWorldLineLayout>(map).getAllWorldLine().size();
    rival.ask(cmd::SlgWar, {home, 1});
    ASSERT_EQ(rival.lastCode(), 0);
    player.wait(1);
    EXPECT_GT(layer<SlgWorldLineLayout>(map).getAllWorldLine().size(), before);
    EXPECT_TRUE(Game.slgCom->isBeAttack());
    // The attacked troops' rows play the under-attack effect.
    int marked = 0;
    for (int team = 1; team <= SlgBaseCom::getMaxTeamNum(); ++team) {
        // Only an attacked team that is open has a row to mark, so the others are left out of the
        // count.
        if (!Game.slgCom->checkTeamBeAck(team) || !Game.slgCom->checkTeamOpen(team)) continue;
        const Node& holder = player.node("panSlgTeam/panTeamList/team" + std::to_string(team) + "/panSpine");
        ASSERT_FALSE(holder.getChildren().empty()) << team;
        EXPECT_TRUE(holder.getChildren().front()->isVisible());
        ++marked;
    }
    // Both sides have to agree: a marked row without an attacked defence troop fails just as the
    // opposite does.
    EXPECT_EQ(marked > 0, Game.slgCom->getMyDefTeamAttInfo() != nullptr)
        << "an attack on the castle marks the defence troop while it has an attendant";
    // Looks through everything played so far, because the sound may have ended before this check.
    EXPECT_TRUE(std::ranges::any_of(audio().getHistory(), [](const Audio::Played& played) {
        return played.path.find("fairyland_fight") != std::string::npos;
    }));
}

TEST_F(WorldTroops, TheTeamListShowsOpenTeamsAndOnlyTheLockedDefence) {
    player.wait(1);
    const SlgBaseCom& slg = *Game.slgCom;
    int open = 0;
    for (int team = 1; team <= SlgBaseCom::getMaxTeamNum(); ++team) {
        const bool shows = player.finds("panSlgTeam/panTeamList/team" + std::to_string(team));
        // The defence team has a row even while locked. Any other team shows only once it is open.
        EXPECT_EQ(shows, slg.checkTeamOpen(team) || team == SlgBaseCom::getDefTeamId()) << team;
        open += shows;
    }
    // The background grows with the rows counted above, one pitch for each plus a fixed margin, so
    // a locked defence row takes its space too.
    EXPECT_DOUBLE_EQ(player.node("panSlgTeam/imgSlgTeamBg").getContentHeight(),
                     SlgTeamWidget::kRowPitch * open + SlgTeamWidget::kBackgroundExtra);
    if (!slg.checkDefTeamOpen()) EXPECT_THAT(rowText(5), HasSubstr("未解锁"));
    const Node& first = player.node("panSlgTeam/panTeamList/team1");
    const Node& defence = player.node("panSlgTeam/panTeamList/team5");
    // Positions grow upwards, so the larger y is the higher row.
    EXPECT_GT(first.getPositionY(), defence.getPositionY()) << "team 1 on top";
    player.shot("hud-team-list");
    player.tap("panSlgTeam/panTeamList/team1");
}

}  // namespace
