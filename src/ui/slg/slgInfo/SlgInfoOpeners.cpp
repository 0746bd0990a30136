// The openers of the world map's info panels, favourites and search, as `Game.slgCom` offers them.
#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "engine/core/Findings.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/role/PlayerCom.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgFavorites/CCAddFavorites.h"
#include "ui/slg/slgFavorites/CCSlgFavorites.h"
#include "ui/slg/slgFavorites/CCSlgSearch.h"
#include "ui/slg/slgInfo/CCSlgCaveInfo.h"
#include "ui/slg/slgInfo/CCSlgMineInfo.h"
#include "ui/slg/slgInfo/CCSlgMineTips.h"
#include "ui/slg/slgInfo/CCSlgMonsterInfo.h"
#include "ui/slg/slgInfo/CCSlgPlayerInfo.h"

namespace {

/// A march this long or longer asks first.
constexpr int kLongMarchSeconds = 600;

}  // namespace

// Asks for the owner's mirror first and opens the panel from the reply, so nothing shows when the
// code is non-zero or the mirror is absent. The record is captured by copy, because the caller's
// reference may be gone by the time the reply comes.
void SlgBaseCom::openSlgPlayerCastleInfo(const WorldCastleRecord& castle) {
    Game.playerCom->reqPlayerDataByID(castle.player_id,
                                      {this, [castle](const s2c_look_player& reply) {
                                           if (reply.code != 0 || !reply.mirror_player) return;
                                           Game.addLayer(make<CCSlgPlayerInfo>(*reply.mirror_player, castle));
                                       }});
}

// The mine's type picks the request that must be answered before the panel can open: a Nomarl mine
// passes on reply.num and leaves the end-time reply empty, a Precious one does the reverse. A mine
// with no row, or of another type, opens nothing.
void SlgBaseCom::openSlgMineInfo(const WorldMineRecord& mine) {
    const WorldMineRow* row = WorldMineConfig.find(mine.npc_id);
    if (!row) return;
    if (row->mine_type == SLG_MINE_TYPE::Nomarl) {
        request(cmd::SlgSpriteNum, {0}, [mine](const s2c_slg_sprite& reply) {
            if (reply.code == 0) Game.addLayer(make<CCSlgMineInfo>(mine, std::nullopt, reply.num));
        });
    } else if (row->mine_type == SLG_MINE_TYPE::Precious) {
        request(cmd::SlgPreciousMine, {mine.pos}, [mine](const s2c_slg_end_time& reply) {
            if (reply.code == 0) Game.addLayer(make<CCSlgMineInfo>(mine, reply, std::nullopt));
        });
    }
}

// Unlike openSlgMineInfo, this opens a panel even for a monster with no config row: it counts as
// None and falls to the default case, which sends no request and passes 0 for both the number and
// the end time.
void SlgBaseCom::openMonsterPanel(const WorldMonsterRecord& monster) {
    const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
    const SLG_MON_TYPE kind = row ? row->type : SLG_MON_TYPE::None;
    switch (kind) {
        case SLG_MON_TYPE::Nomarl:
            request(cmd::SlgSpriteNum, {0}, [monster](const s2c_slg_sprite& reply) {
                if (reply.code == 0) Game.addLayer(make<CCSlgMonsterInfo>(monster, reply.num, 0));
            });
            break;
        case SLG_MON_TYPE::Locate:
        case SLG_MON_TYPE::TreasureMon:
            // Both kinds need an end time, asked for by the monster's pos; the sprite number stays
            // 0.
            request(cmd::SlgMonsterTime, {monster.pos}, [monster](const s2c_slg_end_time& reply) {
                if (reply.code == 0) Game.addLayer(make<CCSlgMonsterInfo>(monster, 0, reply.end_time));
            });
            break;
        default: Game.addLayer(make<CCSlgMonsterInfo>(monster, 0, 0)); break;
    }
}

// The request goes by npc_id rather than by position, and a non-zero code opens no panel.
void SlgBaseCom::openSlgCaveInfo(const WorldCaveRecord& land) {
    request(cmd::SlgCaveLand, {land.npc_id}, [land](const s2c_slg_cave_land& reply) {
        if (reply.code == 0) Game.addLayer(make<CCSlgCaveInfo>(land, reply));
    });
}

// A walk of 599 seconds from getSelfPos() is sent at once, one of 600 asks first.
void SlgBaseCom::marchTo(int key, int troop) {
    // Holds key and troop by copy, as the dialog may call it after marchTo has returned.
    const auto send = [this, key, troop] { reqWar(key, troop); };
    if (calcWorldLineWalkTime(getSelfPos(), key) < kLongMarchSeconds) return send();
    // callback1 is empty, so that answer drops the march. callback2 and directCallback end in the
    // same send, so the request is identical whichever of them runs.
    Game.attendantCom->tryShowModalDialog({.content = stringCfgCom.content("slg_team_tips_7"),
                                           .callback1 = {this, [] {}},
                                           .callback2 = {this, [send](bool) { send(); }},
                                           .directCallback = {this, send}},
                                          "slg_select_to_battle");
}

// Runs confirmed only from callback2. The text names just the first entry of spyPrice(), or 0 and
// an empty name when the list is empty.
void SlgBaseCom::confirmSpy(Task confirmed, bool checkCost) {
    const AttrList cost = spyPrice();
    const int64_t amount = cost.empty() ? 0 : cost.front().num;
    const std::string name = cost.empty() ? std::string() : Game.attrCom->getName(cost.front());
    Game.tinyCom->showModalDialog({.content = stringCfgCom.contentfmt("slg_spy_cost_tips", amount, name),
                                   .callback1 = {this, [] {}},
                                   .callback2 = {this, [cost, confirmed, checkCost](bool) {
                                                     // Checked on confirmation, against the whole list as
                                                     // it was when the dialog opened. With checkCost
                                                     // false, confirmed runs whatever the player owns.
                                                     if (checkCost && !Game.checkEnoughAndTips(cost)) return;
                                                     confirmed();
                                                 }}});
}

void SlgBaseCom::openPreciousMineTips(int mineId) {
    Game.addLayer(make<CCSlgMineTips>(mineId));
}

void SlgBaseCom::openSlgAddFavoriteUI(int key, const std::string& name, std::optional<int> opt) {
    Game.addLayer(make<CCAddFavorites>(key, name, opt));
}

void SlgBaseCom::openSlgFavoriteListUI() {
    Game.addLayer(make<CCSlgFavorites>());
}

void SlgBaseCom::openSlgSearchUI() {
    Game.addLayer(make<CCSlgSearch>());
}
