// The result screen rates the fights of elite sections and of exploration monsters with stars, and the server keeps
// those stars: an elite section's record, a monster's kill. For every such section of the tables, the stars kept are
// the stars that the screen shows of the same fight, also when the fight ends between the thresholds.
#include "battle/battle_tables.h"
#include "config/DungeonConfig.h"
#include "config/MonsterConfig.h"
#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "config/MysteryEntityConfig.h"
#include "protocol/battle.h"
#include "protocol/dungeon.h"
#include "protocol/mystery.h"
#include "server/features/dungeon.h"
#include "server/features/mystery.h"
#include "support/Journey.h"
#include "types/BattleType.h"
#include "types/MysteryType.h"
#include "ui/battle/BattleDB.h"

namespace {

/// The type of the exploration sections, whose fights the result screen rates as it rates an elite section's.
constexpr int kExplorationSection = 8;
/// The level at which the enemies are fought; their soldiers, their HP, are sought between these.
constexpr int kEnemyLevel = 40;
constexpr int kFewestSoldiers = 1, kMostSoldiers = 200000;
constexpr int kTries = 24;

/// Where an exploration section is fought: a dungeon's call of a monster whose fight it is.
struct MonsterCall {
    int dungeon = 0;
    int64_t logicId = 0;
    /// Where the figure stands to fight it.
    int node = 0;
};

/// By section, the first call of a monster that fights it, in every dungeon of the catalogue.
std::map<int, MonsterCall> monsterCallsBySection() {
    std::map<int, MonsterCall> calls;
    for (const int dungeonId : MysteryConfig.getIds()) {
        forEachMysteryProcess(dungeonId, [&](const MysteryAreaPlace&, const MysteryProcess& process) {
            for (const MysteryInstruct& call : process.inss) {
                if (call.type != int(MS_INSTRUCT_TYPE::eCall_Monster)) continue;
                const MysteryMonsterRow* monster = mysteryMonsterConfig.find(call.intParam(0));
                if (!monster) continue;
                const int at = call.intParam(3) != 0 ? call.intParam(3) : process.posNode;
                calls.try_emplace(monster->dupId, MonsterCall{dungeonId, call.logicId, at});
            }
        });
    }
    return calls;
}

/// The second player fights each rated section with its own line-up against the section's enemy made as strong as
/// the search asks, so that the fights end with every share of HP left.
class FightStars : public Journey {
protected:
    FightStars() : rival(server) {}

    /// Fights the section as it is fought in the game, and gives the stars that the server kept of the fight.
    int fightAndKeep(const DungeonRow& section) {
        if (section.type != kExplorationSection) {
            auto& progress = rival.player().state<server::DungeonProgress>();
            change([&] {
                progress.beat_id = std::max(progress.beat_id, section.id);
                progress.elite[section.id] = {.id = section.id};
                AttrList needs{{E_ROLE_RECOVER_ATTR::MANA, section.mana_cost}};
                if (!section.condition.empty()) needs.push_back(section.condition.front());
                rival.player().grant(needs);
            });
            rival.ask(Command<CodeReply>(cmd::DungeonChallenge.id), {1, section.id, 0});
            EXPECT_EQ(rival.lastCode(), 0) << "section " << section.id;
            return progress.elite[section.id].star;
        }
        const MonsterCall& call = calls_.at(section.id);
        auto& progress = rival.player().state<server::MysteryProgress>();
        change([&] {
            progress.runing_id = call.dungeon;
            progress.kill_stars.clear();
            progress.run = {.id = call.dungeon,
                            .last_pos = call.node,
                            .soldier_num = 100,
                            .ttl_soldier = 100,
                            .left_count = 30,
                            .players = {{.player_id = rival.uid(), .pos = call.node}}};
        });
        const s2c_mystery_kill_monster kill = rival.ask(cmd::MysteryKillMonster, {call.logicId});
        EXPECT_EQ(rival.lastCode(), 0) << "section " << section.id;
        EXPECT_EQ(progress.kill_stars[call.dungeon][call.logicId], kill.star) << "section " << section.id;
        return kill.star;
    }

    /// Changes the server's state; the client, which is not the rival's, need not hear of it.
    void change(FunctionRef<void()> what) { ASSERT_EQ(server.world().transact(what), 0); }

    Bot rival;
    std::map<int, MonsterCall> calls_ = monsterCallsBySection();
};

TEST_F(FightStars, EveryRatedSectionKeepsTheStarsThatItsResultScreenShows) {
    // Whether an elite section's fight, or an exploration monster's, has ended between the thresholds.
    std::map<bool, bool> betweenThresholds;
    int sections = 0;
    for (const int id : DungeonConfig.getIds()) {
        const DungeonRow& section = DungeonConfig.at(id);
        const bool exploration = section.type == kExplorationSection;
        if (!section.isElite() && !(exploration && calls_.contains(id))) continue;
        ++sections;
        // Against the shipped enemy, then, until a fight of this kind has ended between the thresholds, against
        // one whose soldiers are sought by halving the way between too few and too many, towards two thirds left.
        int fewest = kFewestSoldiers, most = kMostSoldiers;
        for (int tries = 0; tries <= kTries && fewest < most; ++tries) {
            const int soldiers = fewest + (most - fewest) / 2;
            if (tries > 0) strengthenMonster(MonsterConfig, section.monster_id, soldiers, kEnemyLevel);
            const int kept = fightAndKeep(section);
            const std::vector<BattleReport> fights = rival.pushes(cmd::BattleFight);
            ASSERT_FALSE(fights.empty());
            Game.battleDB->setReport(fights.back());
            const bool won = Game.battleDB->getResult();
            const double percent = Game.battleDB->getAHpPer() * 100;
            EXPECT_EQ(kept, won ? Game.battleDB->getBatStar() : 0)
                << "section " << id << " against " << (tries > 0 ? soldiers : 0) << " soldiers, " << percent
                << " % left";
            if (won && ((percent >= 100.0 / 3 && percent < 40) || (percent >= 200.0 / 3 && percent < 70)))
                betweenThresholds[exploration] = true;
            if (betweenThresholds[exploration]) break;
            if (tries > 0) (won && percent >= 200.0 / 3 ? fewest : most) = soldiers;
        }
        replaceRows(MonsterConfig, "id", {});
    }
    EXPECT_GT(sections, 0);
    EXPECT_TRUE(betweenThresholds[false]) << "no elite fight ended between a third and 40 % or two thirds and 70 %";
    EXPECT_TRUE(betweenThresholds[true]) << "no exploration fight ended between those shares";
}

}  // namespace
