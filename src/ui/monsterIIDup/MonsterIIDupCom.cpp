/*
 * Sends the monster dungeon's requests and opens its views. Standings from the server go into
 * MonsterIIDupDB first and are then announced, so listeners read the new values from the store.
 * Sweep and battle replies run their callbacks only on code 0.
 */
#include "ui/monsterIIDup/MonsterIIDupCom.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "types/SystemFuncType.h"
#include "ui/common/UIer.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/monsterIIDup/MonsterIIDupDB.h"
#include "ui/monsterIIDup/MonsterIIDupUI.h"
#include "ui/monsterIIDup/MonsterIIDupWipeOutUI.h"
#include "ui/shop/ShopCom.h"

GAME_MODULE(MonsterIIDupCom)

namespace {

/// The shop's goods that sell one sweep.
constexpr int kSweepGoods = 987;

}  // namespace

MonsterIIDupCom::MonsterIIDupCom() {
    registerNetHandler(
        cmd::MonsterDupData,
        [](const s2c_monster_dup_data& record) {
            // The store gets failed replies too and ignores them itself; only the notice depends
            // on the code.
            Game.monsterIIDupDB->onProtocol(cmd::MonsterDupData.id, record);
            if (record.code == 0) Game.notify(cmd::MonsterDupData);
        },
        true);
}

void MonsterIIDupCom::reqToGetMonsterIIDupData(Task done) {
    request(cmd::MonsterDupData, {0}, [done](const s2c_monster_dup_data&) { done(); });
}

void MonsterIIDupCom::reqToMonsterIIDupSweep(int floor, Task done) {
    request(cmd::MonsterDupSweep, {floor}, [done](const s2c_dungeon_wipe_out& reply) {
        if (reply.code != 0) return;
        done();
        Game.notify(cmd::MonsterDupSweep, reply);
    });
}

void MonsterIIDupCom::reqToMonsterIIDupBattle(int monsterDupId, const std::vector<DeployHelpEntry>& lent, bool skip,
                                              Task done) {
    // The number of lent helpers goes ahead of their entries. Skipping on floor 12 with one helper
    // gives 0, 12, 1 and then that helper's ids and position.
    Payload payload{skip ? 0 : 1, monsterDupId, static_cast<int>(lent.size())};
    for (const DeployHelpEntry& help : lent) payload.add(Payload{help.att_id, help.player_id, help.pos});
    request(cmd::MonsterDupFight, payload, [done](const CodeReply& reply) {
        if (reply.code == 0) done();
    });
}

void MonsterIIDupCom::openMonsterIIDupUI() {
    if (!Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::MONSTER_II_DUP)) return;
    // The view is built only after the reply, because its constructor takes the store's current
    // floor as the one to show.
    reqToGetMonsterIIDupData({this, [this] { openView<MonsterIIDupUI>(this); }});
}

void MonsterIIDupCom::openMonsterIIDupWipeOutUI(const MonsterIIDupWipeOutParams& params) {
    openView<MonsterIIDupWipeOutUI>(this, params);
}

void MonsterIIDupCom::buyTimes() {
    // Supplies the purchase dialog's wording; the five values must stay in the order that the
    // string's placeholders expect.
    const auto text = [](const std::string& price, int64_t count, int vip, int64_t left, int64_t limit) {
        return stringCfgCom.contentfmt("monster_buy_wipe_times_tips", price, count, vip, left, limit);
    };
    // The new allowance comes with the server's next standing.
    Game.shopCom->openBuyModelView(kSweepGoods, 1, text, {this, [](const ShopBuyReply&) {}});
}
