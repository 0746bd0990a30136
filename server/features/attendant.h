#pragma once

// The players' attendants. The wallet keeps them as `{E_ROLE_ATTR_TYPE::ATTENDANT, tid, 1}`: a second one arrives as
// its card, and a first card as the attendant.

#include "config/AttendantRules.h"
#include "config/PelletRules.h"
#include "protocol/attendant.h"
#include "server/Player.h"

namespace server {

/// What is saved of an attendant.
struct Attendant {
    int tid = 0;
    int level = 1;
    /// Counted from level 1.
    int64_t exp = 0;
    int breach = 0;
    int star = 1;
    int subStar = 0;
    int extraAptitude = 0;
    /// 0 for the default one.
    int skin = 0;
    /// Also those that a rebirth has closed; they count again when their holes reopen.
    Pellets pellets = {};
    rec_att_spirit spirit = {};
    int soldiers = 0;
    FIELDS(tid, level, exp, breach, star, subStar, extraAptitude, skin, pellets, spirit, soldiers)

    Pellets openPellets() const;
};

/// A player's attendants and the skins beyond their default ones.
struct Attendants {
    std::map<int, Attendant> owned;
    std::set<int> skins;
    FIELDS(owned, skins)
};

/// An attendant as it goes into a fight.
struct AttendantFighter {
    int tid = 0;
    int level = 1;
    int breach = 0;
    int star = 1;
    int quality = 1;
    int skin = 0;
    int skill = 0;
    /// Its line-up position, from 1; 0 outside one.
    int position = 0;
    FightAttrs attrs;
    int64_t power = 0;
};

/// Asks the features (atlas, equipment, talismans, rank...) what they add to an attendant. Listeners add to both maps;
/// an attribute becomes (its own + flat) * (1 + rate / 10000).
struct GatherAttendantBonus {
    static constexpr bool kReadsOnly = true;
    int tid;
    /// In the line-up, from 1; 0 outside one.
    int position;
    FightAttrs& flat;
    FightAttrs& rate;
};

/// Asks for the equipment that others see beside a player's attendants.
struct GatherWornEquipment {
    static constexpr bool kReadsOnly = true;
    std::vector<rec_equip_queue>& positions;
};

enum class AttendantChange { Gained, LevelUp, Breakthrough, PelletActivated, PelletWashed, Rebirth };

/// Announced after an attendant has changed; `count` is the levels gained, or 1.
struct AttendantChanged {
    int tid;
    AttendantChange change;
    int count = 1;
};

/// Refuses when the player does not own it.
Attendant& attendantOf(Player& player, int tid);
const Attendant& attendantOf(const Player& player, int tid);
/// The power that the attendant screens show, of its own attributes without the bonuses of other features. Refuses
/// when the player does not own it.
int64_t shownPowerOf(const Player& player, int tid);
/// The owned attendants, strongest first, by the power the screens show.
std::vector<int> strongestAttendants(const Player& player, size_t count = SIZE_MAX);

/// With its final attributes. Refuses when the player does not own it.
AttendantFighter fighterOf(const Player& player, int tid, int position = 0);
/// One that belongs to nobody, and so has no bonuses.
AttendantFighter fighterOf(const Attendant& attendant);

/// As the attendant screens show it: without the bonuses of other features.
rec_attendant recordOf(const Player& player, const Attendant& attendant);
/// Tells the client of one attendant; or of all, as after a rise in rank.
void pushAttendant(Player& player, int tid);
void pushAttendants(Player& player);

/// Gives or overwrites an attendant, free of costs and events: for seeds and tests.
Attendant& placeAttendant(Player& player, int tid, int level = 1, int breach = 0);
/// The highest gradation whose rebirth the player's technologies allow; 0 for none.
int rebirthGradationOf(const Player& player);
/// Adds experience, which waits for the player's next level-up.
void addAttendantExp(Player& player, int tid, int64_t exp);
/// With what has recovered by now.
int spiritOf(Player& player, int tid);
/// Refuses when it has less.
void spendSpirit(Player& player, int tid, int points);
/// Takes a march's spirit from each attendant of the troop, each as the rule takes it, and pushes the changed ones;
/// refuses with `AttendantCode::LacksSpirit`, taking nothing, when one of them may not march.
void spendMarchSpirit(Player& player, const std::vector<int>& tids);

}  // namespace server
