#pragma once

#include <algorithm>

#include <gtest/gtest.h>

#include "Game.h"
#include "config/WorldMapConfig.h"
#include "protocol/team.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/TeamMonsters.h"
#include "ui/common/UIManager.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgActorLayout.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/team/CCTeamCom.h"

/// Opens the world map from the HUD's switch and waits until the map stands.
inline CCslgMapUI& enterWorldMap(ScriptedPlayer& player) {
    player.tap("btnSwitch");
    player.waitUntil([] { return Game.uiManager->getLayer<CCslgMapUI>() && Game.slgMapCom->isInSlgMap(); });
    player.wait(1);
    return *Game.uiManager->getLayer<CCslgMapUI>();
}

/// The demo player opens the world map from the HUD.
class WorldMapJourney : public Journey {
public:
    using Journey::Journey;

protected:
    CCslgMapUI& enterMap() { return enterWorldMap(player); }
    static SlgActorLayout& actors(CCslgMapUI& map) {
        for (SlgBaseLayout* layout : map.getLayouts()) {
            if (auto* found = dynamic_cast<SlgActorLayout*>(layout)) return *found;
        }
        throw std::runtime_error("no actor layer");
    }
    /// The actor of that kind filed under the tile, while it is in view.
    template <class Actor>
    static Actor* actorAt(CCslgMapUI& map, int key, SLG_MAP_POOL_OBJ_TYPE kind) {
        return dynamic_cast<Actor*>(actors(map).getActorByType(key, kind));
    }
    /// The view of that class while it is open.
    template <class View>
    static View* open() {
        View* view = Game.uiManager->getLayer<View>();
        return view && !view->isDirty() ? view : nullptr;
    }
    /// Moves the world's clock to the open fight of a contest day whose round takes in the land, and logs in again.
    void openTheFight(int land = 1) {
        Bot asker(server, "rival8");
        const int64_t start = server.world().now();
        for (int hour = 0; hour < 24 * 40; ++hour) {
            server.world().setTime(start + hour * 3600);
            const s2c_slg_cave_state state = asker.ask(cmd::SlgCaveState, {0});
            if (state.fl_state == SLG_CAVE_OPEN_STATE::Open && std::ranges::count(state.open_list, land) > 0) break;
        }
        relogin();
        player.waitUntil([land] { return Game.slgCom->getCaveOpenState(land) == SLG_CAVE_OPEN_STATE::Open; });
    }
    /// The anchor tile of a fairy land, once the map has moved onto it and its objects have come in.
    int showFairyLand(CCslgMapUI& map, int land = 1) {
        const WorldFairyLandRow& row = WorldFairyLandConfig.at(land);
        const int key = convetGridToKey(row.pos.x, row.pos.y);
        map.jumpToMapGridByKey(key);
        player.wait(1.5);
        return key;
    }
    /// The layout point of a tile, where the screen shows it now.
    Vec2 onScreen(CCslgMapUI& map, int key) {
        const SlgGrid grid = convertKeyToGrid(key);
        return map.mapPosToWorldPos(CCslgMapUI::converMapGridToLayout(grid.x, grid.y));
    }
    /// Where the screen shows the middle of a tile now.
    Vec2 tileCentre(CCslgMapUI& map, int key) { return onScreen(map, key) + Vec2{0, 20}; }
    /// The demo player leads a hunt of a team monster, with the mate's first troop beside its own; with `pay`, both
    /// pay its cost, which they must hold.
    void huntWith(Bot& mate, bool pay = false) {
        const int tile = teamMonsterTile(server.world());
        ASSERT_NE(tile, 0);
        Game.teamCom->reqTeamOpt(E_TEAM_OPT::CREATE, tile);
        player.wait(0.5);
        mate.ask(cmd::TeamOpt, {E_TEAM_OPT::APPLY, Game.teamCom->getMyTeamInfo()->id});
        player.wait(0.5);
        Game.teamCom->reqAgreeApply(mate.uid(), "");
        Game.teamCom->reqSelectTroop(1);
        mate.ask(cmd::TeamSelectTroop, {1});
        mate.ask(cmd::TeamReady, {1, pay ? 1 : 0});
        player.wait(0.5);
        Game.teamCom->reqBattle(pay);
        player.wait(1);
    }
    /// A free tile beside the castle, in its area, with nothing on it.
    int emptyTileNearHome(CCslgMapUI& map) {
        const int home = Game.slgCom->getSelfPos();
        const SlgGrid at = convertKeyToGrid(home);
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const int key = convetGridToKey(at.x + dx, at.y + dy);
                if (SlgWorldMapConfig->getBlock(key) || Game.slgMapCom->getWorldCastleData(key)) continue;
                if (calcGridAreaIdByKey(key) != calcGridAreaIdByKey(home)) continue;
                const Vec2 point = tileCentre(map, key);
                const bool roomy = point.x > 80 && point.x < 360 && point.y > 300 && point.y < 800;
                if (roomy && map.worldPosToMapGrid(point) == key) return key;
            }
        }
        ADD_FAILURE() << "no free tile beside the castle";
        return home;
    }
};
