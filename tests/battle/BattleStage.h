#pragma once

#include "engine/art/ArtSource.h"
#include "protocol/battle.h"
#include "support/GameTest.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"

/// A fight between two players of one card each, 风狸 below and 噬魂兽 above, with the given rounds.
inline BattleReport oneCardFight(std::vector<rec_bat_round> rounds = {{}, {}}, int64_t enemyHp = 1000) {
    BattleReport record;
    record.result = 1;
    record.a_bat_info = {.type = 1, .attend_name = "我", .hp = 1000, .max_hp = 1000};
    record.b_bat_info = {.type = 1, .attend_id = 7, .attend_name = "敌", .hp = enemyHp, .max_hp = enemyHp};
    record.a_atd_info = {{.atd_tid = 2102, .skill_id = {210200}}};
    record.b_atd_info = {{.atd_tid = 2108, .skill_id = {210800}}};
    record.round_info = std::move(rounds);
    return record;
}

/// The battle screen open on a fight that has not started.
class BattleStage : public GameTest {
protected:
    BattleStage() { installArt(); }

    void open(BattleReport record) {
        Game.battleDB->setReport(std::move(record));
        view = make<BattleView>();
        stage().addChild(view);
        step();
    }

    Ref<BattleView> view;
};
