/*
 * Runs a tower of floors that a player climbs in order, keeping the highest floor won and the
 * sweeps left in MonsterDungeon. A won fight raises the floor and pays its first award; a sweep
 * pays the award of the floor last won without a fight, for a ticket and one sweep. Sweeps are
 * renewed at the change of day and added to by a shop purchase, and the new standing is then
 * pushed to the client.
 */
#include "server/features/monster_dungeon.h"

#include "config/DungeonConfig.h"
#include "config/MkMonsterDupConfig.h"
#include "config/ShopConfig.h"
#include "protocol/dungeon.h"
#include "protocol/monster_dup.h"
#include "protocol/result_code.h"
#include "server/Feature.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/shop.h"
#include "types/DeployType.h"
#include "types/SystemFuncType.h"

namespace server {
namespace {

/// The shop's goods that sell sweeps.
constexpr int kSweepGoods = 987;

MonsterDungeon& standingOf(Player& p) {
    return p.state<MonsterDungeon>();
}

s2c_monster_dup_data dataOf(Player& p) {
    const MonsterDungeon& standing = standingOf(p);
    return {.mk_id = standing.mk_id, .fast_times = standing.fast_times};
}

void pushData(Player& p) {
    p.push(cmd::MonsterDupData, dataOf(p));
}

const MkMonsterDupRow& floorRow(int floor) {
    return found(MkMonsterDupConfig.find(floor), DungeonCode::NoSuchSection);
}

void fight(Player& p, int play, int floor, const std::vector<HelpPlacement>& helpers) {
    MonsterDungeon& standing = standingOf(p);
    // Each floor is fought once, in order.
    require(floor == standing.mk_id + 1, DungeonCode::SectionLocked);
    const MkMonsterDupRow& row = floorRow(floor);
    const DungeonRow& section = found(DungeonConfig.find(row.dup_id), DungeonCode::NoSuchSection);
    const int kind = toInt(E_DEPLOY_TYPE::ATTENDANT);
    const std::vector<int> attendants = fightingAttendants(p, kind, helpers);
    require(std::ranges::any_of(attendants, [](int tid) { return tid != 0; }), ResultCode::NoLineUp);
    // The charge for skipping comes after the checks on floor and line-up, so those refusals cost
    // nothing; a lost fight is still charged.
    if (play == 0) chargeSkip(p, E_BATTLE_TYPE::MONSTER_II_DUP);
    FightSetup setup{.scene = section.id, .seed = p.world.random.next(), .award = row.first_thru};
    if (play == 0) setup.useQuickItem = 0;
    BattleReport record = simulateFight(playerSide(p, attendants, fightingTalismans(p, kind)),
                                        monsterSide(section.monster_id, section.commend_power), setup);
    // Only a win moves mk_id, so a lost floor can be tried again, while a won one fails the order
    // check and cannot pay first_thru twice.
    if (record.result == 1) {
        standing.mk_id = floor;
        p.grant(row.first_thru, E_SOURCE::MONSTER_PASS);
    }
    pushFight(p, std::move(record));
    pushData(p);
}

s2c_dungeon_wipe_out sweep(Player& p, int floor) {
    MonsterDungeon& standing = standingOf(p);
    // With mk_id at 2 only floor 2 can be swept; the lower bound keeps floor 0 out while nothing
    // has been passed.
    require(floor >= 1 && floor == standing.mk_id, DungeonCode::SectionLocked);
    require(standing.fast_times > 0, DungeonCode::NoChallengeLeft);
    const MkMonsterDupRow& row = floorRow(floor);
    p.charge({AttrTriple::item(DungeonRule::kSweepTicket, 1)});
    --standing.fast_times;
    p.grant(row.show_award, E_SOURCE::MONSTER_WIPE);
    pushData(p);
    return s2c_dungeon_wipe_out::of(row.show_award);
}

}  // namespace

FEATURE(MonsterDungeon) {
    onSeed(Profile::MidGame, [](Player& p) { standingOf(p).mk_id = 2; });
    // The allowance is renewed, not added up.
    onDayChange([](Player& p) {
        // Overwrites bought sweeps as well: 3 daily and 2 bought make 5, and the next day it is 3
        // again.
        standingOf(p).fast_times = kMonsterDungeonSweeps;
        if (p.isOnline()) pushData(p);
    });

    onEvent<ShopGoodsBought>([](Player& p, const ShopGoodsBought& bought) {
        if (bought.goodsId != kSweepGoods) return;
        const ShopRow& goods = ShopConfig.at(kSweepGoods);
        standingOf(p).fast_times += int(goods.num * bought.count);
        pushData(p);
    });

    // The data is asked at login; the fights wait for the dungeon to open.
    on(cmd::MonsterDupData, dataOf);
    on(cmd::MonsterDupFight, E_SYSTEM_TYPE::MONSTER_II_DUP, fight);
    on(cmd::MonsterDupSweep, E_SYSTEM_TYPE::MONSTER_II_DUP, sweep);
}

}  // namespace server
