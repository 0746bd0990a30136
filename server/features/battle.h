#pragma once

// Fights between two line-ups, worked out round by round from the attendants' attributes, their races' restraints,
// the talismans and the leaders, and told to the client as a battle record. The same seed gives the same fight.

#include <optional>

#include "config/TalismanRules.h"
#include "protocol/battle.h"
#include "protocol/result_code.h"
#include "server/Player.h"
#include "server/features/attendant.h"
#include "types/BattleType.h"
#include "types/DeployType.h"

namespace server {

/// A talisman as it goes into a fight.
struct TalismanFighter {
    int tid = 0;
    /// 0 for the main one.
    int master = 1;
    int level = 1;
    int star = 1;
    /// 0 for the talisman's own skill.
    int skill = 0;
    /// Its souls, whose attributes it brings with its strengthening and stars.
    TypeSoulList souls;
};

/// One side of a fight: who owns it, its cards in order (at most five) and talismans (at most three), and its leader.
struct FightSide {
    EBatAttendType type = EBatAttendType::PLAYER;
    /// The player's uid, or the monster's id.
    int64_t id = 0;
    std::string name;
    int dh = 0;
    /// The leader figure's model; 0 for the default one.
    int lead = 0;
    int64_t force = 0;
    /// The upper hand: the side with more strikes first, and ties go to side a.
    int upperHand = 0;
    /// A boss fights as one card that strikes with all its skills in turn.
    bool boss = false;
    std::vector<AttendantFighter> cards;
    std::vector<TalismanFighter> talismans;
    /// Its halo (race * 10 + count, 0 for none); -1 for the one that its cards' races make.
    int halo = -1;
    /// The side's HP at the start and at full; 0 for the sum of its cards' HP.
    int64_t hp = 0;
    int64_t maxHp = 0;
};

/// How a fight is set up.
struct FightSetup {
    /// The dungeon section or scene; absent for none.
    std::optional<int> scene;
    uint64_t seed = 0;
    /// A fight that lasts this long goes to the side with more of its HP left.
    int maxRounds = 15;
    /// Whether halos count, and the rows that they take: 100 more in the monster dungeon.
    bool halos = true;
    int haloRows = 0;
    /// Given to the record as it stands.
    std::string param;
    std::vector<AttrTriple> award;
    std::vector<rec_bat_exp> expChanges;
    /// 0 when the player asked for the fight skipped.
    std::optional<int> useQuickItem;
};

/// Adds to the side's cards what the line-up brings, as its power counts it: an equal share of the role's own values,
/// its soldiers' share and the talismans' flat attributes, then the talismans' percentages, then the equipment worn at
/// each card's position (up to the first empty one). Gives the side the role's upper hand with the talismans'. The
/// halo is the fight's own, which raises the side's HP. `everyPosition` is what each position wears in place of the
/// player's own equipment, as in the ghost tower.
void addLineUpBonus(Player& player, FightSide& side, const std::optional<AttrList>& everyPosition = {});
/// What strikes first for the player with those talismans: the role's own upper hand with theirs, as the line-up
/// shows it and its fights use it; what an opponent or a mate's troop is told with.
int64_t upperHandOf(const Player& player, const std::vector<TalismanFighter>& talismans);
/// The player's line-up of that kind, with every bonus; positions left empty are skipped.
FightSide playerSide(Player& player, const std::vector<int>& attendants, const std::vector<TalismanFighter>& talismans);
/// A monster of `MonsterConfig`; refuses when there is no such monster.
FightSide monsterSide(int monsterId, int64_t force = 0);

/// Fights it out. The record's `result` is 1 when side a won.
BattleReport simulateFight(const FightSide& a, const FightSide& b, const FightSetup& setup);

/// The stars that a fight earns side a: none for a loss; for a win those that its result screen shows, by the share of
/// its HP left. Every feature that keeps a fight's stars counts them here.
int fightStars(const BattleReport& record);

/// Adds to the record's rewards, which its result screen shows, what the fight won beyond those of its setup.
void addAwards(BattleReport& record, const AttrList& award);

/// A fight asked for without its playback: refuses it unless its kind allows the skip to this player by the rule of
/// the pre-fight screen (`config/FightSkip.h`), and charges the skip token. `earned` is the kind's own leave to skip;
/// where a kind offers no skip without it, `notOffered` is the refusal.
void chargeSkip(Player& player, E_BATTLE_TYPE type, bool earned = false, int notOffered = ResultCode::PerkLocked);

/// Keeps the record for replays (17000) and sends it as 17001 after the reply; gives the battle's id.
int64_t pushFight(Player& player, BattleReport record);
/// Keeps a record for replays (17000) without showing it: a fight that nobody watches, such as one on the world map.
/// The fights of one `owner` keep only the newest few of theirs, so that they never push out everybody else's.
int64_t keepReplay(World& world, BattleReport record, int64_t owner = 0);
/// A record kept for replays, by its battle id.
const BattleReport* findReplay(World& world, int64_t battleId);
/// Sends a kept record as 17000; refuses when it is gone.
void pushReplay(Player& player, int64_t battleId);

/// Announced when the player leaves a battle (17003), before its reply: the moment for results that the battle
/// screen would hide, such as a new section or the rank that rose.
struct BattleLeft {
    int64_t battleId = 0;
};

}  // namespace server
