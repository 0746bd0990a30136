/*
 * Holds the last known standing and derives the current floor and the opponent from it and the
 * config tables. init gives the state before any floor is passed and serves both construction and
 * clear. The last floor must be known before a standing is applied, as it caps the current one.
 */
#include "ui/monsterIIDup/MonsterIIDupDB.h"

#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/MkMonsterDupConfig.h"
#include "config/MonsterConfig.h"
#include "data/GameSystemCom.h"
#include "types/SystemFuncType.h"

GAME_MODULE(MonsterIIDupDB)

void MonsterIIDupDB::init() {
    passDupId_ = 0;
    curDupId_ = 1;
    maxDupId_ = initMaxMonsterIIDupId();
    sweepTimes_ = 0;
    redNum_ = 0;
    dupOpen_.reset();
}

int MonsterIIDupDB::initMaxMonsterIIDupId() {
    const auto& ids = MkMonsterDupConfig.getIds();
    // An empty table gives 1, so the current floor never falls below its starting value.
    return ids.empty() ? 1 : ids.back();
}

void MonsterIIDupDB::onProtocol(int command, const s2c_monster_dup_data& record) {
    if (command == cmd::MonsterDupData.id) initMonsterIIDupData(record);
}

void MonsterIIDupDB::initMonsterIIDupData(const s2c_monster_dup_data& record) {
    // A failed reply carries the code alone and leaves the standing as it was.
    if (record.code != 0 || !record.mk_id || !record.fast_times) return;
    setPassDupID(*record.mk_id);
    // Takes the passed floor, not the current one: with 50 floors, 49 passed gives 50, and 50
    // passed stays at 50.
    setCurDupId(*record.mk_id);
    setSweepTImes(*record.fast_times);
    setRedNum(*record.fast_times);
}

int MonsterIIDupDB::getRedNum() const {
    // Asked once and kept until init resets it.
    if (!dupOpen_) dupOpen_ = Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::MONSTER_II_DUP);
    return *dupOpen_ ? redNum_ : 0;
}

MonsterIIDupOpponent MonsterIIDupDB::getCurMonsterData(std::optional<int> floor) const {
    MonsterIIDupOpponent opponent;
    const MkMonsterDupRow* row = MkMonsterDupConfig.find(floor.value_or(curDupId_));
    // An unknown floor returns the empty opponent, whose spine_ani of 0 tells the view to draw no
    // monster.
    if (!row) return opponent;
    opponent.id = opponent.dup_id = row->dup_id;
    const DungeonRow* section = DungeonConfig.find(row->dup_id);
    if (const MonsterRow* monster = section ? MonsterConfig.find(section->monster_id) : nullptr) {
        opponent.name = monster->name;
        opponent.spine_ani = monster->spine_ani;
        opponent.restrain_id = monster->restrain_id;
    }
    return opponent;
}
