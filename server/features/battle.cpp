// Fights between line-ups, the records that tell them and their replays, leaving a battle, and the barrage's comments.
#include "server/features/battle.h"

#include "config/AttendantRules.h"
#include "config/BaseAttendantConfig.h"
#include "config/BaseTalismanConfig.h"
#include "config/BattleStars.h"
#include "config/EquipmentRules.h"
#include "config/FightPower.h"
#include "config/FightSkip.h"
#include "config/LineUpPower.h"
#include "config/MonsterConfig.h"
#include "config/RoleResConfig.h"
#include "config/SlgSoldierConfig.h"
#include "protocol/codec.h"
#include "protocol/frame.h"
#include "server/Feature.h"
#include "server/features/comment.h"
#include "server/features/home.h"
#include "server/features/player.h"
#include "types/DeployType.h"
#include "types/PlayerType.h"

namespace server {
namespace {

/// The replays that the world keeps; the oldest make room. One owner's fights keep fewer.
constexpr size_t kReplaysKept = 60;
// Only records kept with a nonzero owner come under this limit. Those with owner 0 are bounded by
// the world's limit alone.
constexpr size_t kReplaysKeptByOne = 10;
constexpr int kNoSuchReplay = 17000001;
constexpr int kNoSuchComment = 12105001;

// Both maps are keyed by battle id, and eviction takes the smallest id as the oldest, so it relies
// on ids that grow. A record kept without an owner has no entry in `owners`. Erase from both maps
// together, or an owner's count would include battles that are gone.
struct BattleReplays {
    std::map<int64_t, BattleReport> records;
    /// Battle id → the owner it was kept for.
    std::map<int64_t, int64_t> owners;
    FIELDS(records, owners)
};

/// The battle that the player was last shown, which leaving ends.
struct BattleSeat {
    // 0 once the player has left. Showing a fight or a replay overwrites it, so a leave reports
    // the latest one shown.
    int64_t battleId = 0;
    FIELDS(battleId)
};

// Any gender other than Male takes the girl's figure.
int leaderOf(Player& player) {
    return RoleResConfig.at(genderOf(player) == Gender::Male ? kBoyFigure : kGirlFigure).spine_path;
}

// A unit whose tid has no attendant row still joins the fight, with a default fighter's attributes
// under its own tid and skill. A monster level below 1 counts as 1.
AttendantFighter unitOf(const MonsterRow& monster, const MonsterUnit& unit) {
    Attendant attendant{.tid = unit.tid, .level = std::max(1, monster.lv)};
    AttendantFighter fighter = BaseAttendantConfig.contains(unit.tid) ? fighterOf(attendant) : AttendantFighter{};
    fighter.tid = unit.tid;
    fighter.skill = unit.skill;
    fighter.skin = 0;
    // Its damage and resistance levels strengthen a monster's units by a tenth each.
    fighter.attrs[E_FIGHT_ATTR::ATK] *= 1 + 0.1 * monster.dam_level;
    // One resistance level raises both defences: at level 3 each is multiplied by 1.3.
    fighter.attrs[E_FIGHT_ATTR::DEF] *= 1 + 0.1 * monster.resist_level;
    fighter.attrs[E_FIGHT_ATTR::MDF] *= 1 + 0.1 * monster.resist_level;
    return fighter;
}

/// What a line-up adds to its attendants' own attributes, as its power counts them: the role's own values, and what the
/// soldiers that the attendants lead bring at the home city's soldier level.
FightAttrs lineUpBonus(Player& player, const FightAttrs& own, const std::vector<AttendantFighter>& cards) {
    FightAttrs bonus;
    // Only these four of the role's own values are shared among the cards. The upper hand belongs
    // to the side and is worked out apart from them.
    for (const E_FIGHT_ATTR attr : {E_FIGHT_ATTR::HP, E_FIGHT_ATTR::ATK, E_FIGHT_ATTR::DEF, E_FIGHT_ATTR::MDF}) {
        if (const auto value = own.find(attr); value != own.end()) bonus[attr] += value->second;
    }
    int64_t soldiers = 0;
    for (const AttendantFighter& card : cards)
        soldiers += AttendantRules::calcSoldierMax(card.tid, card.level, card.breach);
    // The rate is per ten thousand soldiers and rounds up: 250 with 1000 soldiers gives 25, and 3
    // with 1000 gives 1 instead of 0.3. A soldier level without a row adds nothing.
    if (const SlgSoldierRow* level = SlgSoldierConfig.find(worldParamsOf(player).soldier_lv)) {
        for (const AttrTriple& triple : level->add_attr)
            bonus[E_FIGHT_ATTR(triple.subtype)] += std::ceil(double(triple.num) * double(soldiers) / 10000);
    }
    return bonus;
}

// Takes the role's values ready made, so that addLineUpBonus need not gather them a second time. A
// role without the attribute counts as 0, and of each talisman only its tid and star matter.
int64_t upperHandOf(const FightAttrs& own, const std::vector<TalismanFighter>& talismans) {
    std::vector<std::pair<int, int>> stars;
    for (const TalismanFighter& talisman : talismans) stars.emplace_back(talisman.tid, talisman.star);
    const auto upperHand = own.find(E_FIGHT_ATTR::UPPER_HAND);
    return lineUpUpperHand(upperHand == own.end() ? 0 : upperHand->second, stars);
}

}  // namespace

int64_t upperHandOf(const Player& player, const std::vector<TalismanFighter>& talismans) {
    return upperHandOf(ownFightValues(player), talismans);
}

// Call it once, after the side's cards and talismans are filled in: it adds to the cards'
// attributes in place, so a second call would count every bonus twice. It replaces whatever force
// and upper hand the side had.
void addLineUpBonus(Player& player, FightSide& side, const std::optional<AttrList>& everyPosition) {
    const FightAttrs own = ownFightValues(player);
    // Each card takes an equal share of what belongs to the whole line-up, so that the side's totals are the line-up's.
    FightAttrs shared = lineUpBonus(player, own, side.cards);
    LineUpParts talismans;
    for (const TalismanFighter& talisman : side.talismans)
        addTalismanAttrs(talismans, talisman.tid, talisman.star, talisman.level, talisman.souls);
    // The flat attributes join the shared sum before it is divided, while the percentages wait
    // until each card has its share.
    for (const auto& [attr, value] : talismans.talismanFlat) shared[attr] += value;
    // The equipment worn at the positions up to the first empty one.
    std::map<int, AttrList> wornAt;
    if (everyPosition) {
        for (int position = 1; position <= kDeployPosNum; ++position) wornAt[position] = *everyPosition;
    } else {
        std::vector<rec_equip_queue> worn;
        // The list is read straight after the announcement, so whoever answers must fill it before
        // announce returns.
        player.announce(GatherWornEquipment{worn});
        for (const rec_equip_queue& position : worn) {
            for (const rec_equip& piece : position.equips)
                EquipmentRules::addTo(wornAt[position.pos], EquipmentRules::totalAttr(piece.tid, piece.lv));
        }
    }
    std::set<int> filled;
    for (const AttendantFighter& card : side.cards) filled.insert(card.position);
    // True when this position and all those before it hold a card. With cards at 1, 2 and 4,
    // positions 1 and 2 pass, but 4 fails because 3 is empty. Position 0 fails too.
    const auto reached = [&](int position) {
        for (int before = 1; before <= position; ++before) {
            if (!filled.contains(before)) return false;
        }
        return position >= 1;
    };
    side.force = 0;
    for (AttendantFighter& card : side.cards) {
        // Shares round down, so 1000 among three cards gives 333 each and the odd point is
        // dropped. An empty side skips the loop, and with it the division by zero.
        for (const auto& [attr, value] : shared) card.attrs[attr] += std::floor(value / double(side.cards.size()));
        // A talisman percentage of 500 multiplies by 1.05. It covers the card's own attributes and
        // its share, but not the equipment, which is added below.
        for (const E_FIGHT_ATTR attr : kLineUpPowerAttrs) {
            if (const auto percent = talismans.talismanPercent.find(attr); percent != talismans.talismanPercent.end())
                card.attrs[attr] = std::floor(card.attrs[attr] * (1 + percent->second / 10000));
        }
        if (const auto worn = wornAt.find(card.position); worn != wornAt.end() && reached(card.position)) {
            for (const AttrTriple& triple : worn->second)
                card.attrs[E_FIGHT_ATTR(triple.subtype)] += double(triple.num);
        }
        // Power is taken last, when the attributes are complete, and the side's force is the sum
        // of these.
        card.power = calcFightPower(card.attrs);
        side.force += card.power;
    }
    // The side with the upper hand strikes first: the role's own value with the talismans', as the line-up shows it.
    side.upperHand = int(upperHandOf(own, side.talismans));
}

FightSide playerSide(Player& player, const std::vector<int>& attendants,
                     const std::vector<TalismanFighter>& talismans) {
    FightSide side{.type = EBatAttendType::PLAYER,
                   .id = player.uid(),
                   .name = nameOf(player),
                   .dh = rankOf(player),
                   .lead = leaderOf(player),
                   .talismans = talismans};
    int position = 0;
    for (const int tid : attendants) {
        // Empty slots still count as positions: {101, 0, 103} puts its cards at 1 and 3, and the
        // one at 3 then gets no equipment because 2 is empty.
        ++position;
        if (tid == 0) continue;
        side.cards.push_back(fighterOf(player, tid, position));
    }
    addLineUpBonus(player, side);
    return side;
}

// The monster's `soldier` is its HP at the start and at full; where it is 0, the fight falls back
// on the sum of its cards' HP. Its halo comes from its row instead of its cards' races.
FightSide monsterSide(int monsterId, int64_t force) {
    const MonsterRow& monster = found(MonsterConfig.find(monsterId));
    FightSide side{.type = EBatAttendType::NPC,
                   .id = monsterId,
                   .name = monster.name,
                   .lead = monster.captain_ani,
                   .force = force,
                   .upperHand = monster.uphand,
                   .boss = monster.is_boss == 1,
                   .halo = monster.restrain_id,
                   .hp = monster.soldier,
                   .maxHp = monster.soldier};
    for (const MonsterUnit& unit : monster.battle_unit) side.cards.push_back(unitOf(monster, unit));
    for (const MonsterTalisman& talisman : monster.talisman) {
        const BaseTalismanRow* row = BaseTalismanConfig.find(talisman.tid);
        side.talismans.push_back({.tid = talisman.tid, .master = row ? row->is_master : 0, .skill = talisman.skill});
    }
    // A force given by the caller stands; 0 asks for the sum of the units' power.
    if (side.force == 0) {
        for (const AttendantFighter& card : side.cards) side.force += card.power;
    }
    return side;
}

int64_t keepReplay(World& world, BattleReport record, int64_t owner) {
    const int64_t id = world.newId();
    record.id = id;
    BattleReplays& kept = world.state<BattleReplays>();
    auto& records = kept.records;
    auto& owners = kept.owners;
    records[id] = record;
    if (owner != 0) {
        owners[id] = owner;
        // Walking the map in id order lists the owner's battles oldest first, which the trimming
        // below depends on.
        std::vector<int64_t> owned;
        for (const auto& [battle, keeper] : owners) {
            if (keeper == owner) owned.push_back(battle);
        }
        // With 12 battles owned, indexes 0 and 1 are dropped and ten stay. The limit is added to
        // `i` because subtracting it from an unsigned size would wrap for an owner with fewer than
        // ten.
        for (size_t i = 0; i + kReplaysKeptByOne < owned.size(); ++i) {
            records.erase(owned[i]);
            owners.erase(owned[i]);
        }
    }
    while (records.size() > kReplaysKept) {
        // The owner goes first, since its key is read from the record that the next line erases.
        owners.erase(records.begin()->first);
        records.erase(records.begin());
    }
    return id;
}

int fightStars(const BattleReport& record) {
    return record.result == 1 ? battleStars(record.a_left_hp, record.a_lose_hp) : 0;
}

// The token is charged only after both checks have passed, and a skip that is not offered is
// reported before one that is locked.
void chargeSkip(Player& player, E_BATTLE_TYPE type, bool earned, int notOffered) {
    const SkipRule rule = skipRuleOf(type, {.vip = vipOf(player), .caveLevel = caveLevelOf(player), .earned = earned});
    require(rule.offered, notOffered);
    require(rule.allowed, ResultCode::PerkLocked);
    player.charge(skipCost());
}

int64_t pushFight(Player& player, BattleReport record) {
    const int64_t id = keepReplay(player.world, record);
    // keepReplay took a copy, so the id must also be set on the record that is sent.
    record.id = id;
    player.state<BattleSeat>().battleId = id;
    // Measured with the id in place, so that the size checked is that of the record to be sent.
    require(packRecord(record).size() <= Frame::kMaxBody, ResultCode::TooLong);
    player.pushAfterReply(cmd::BattleFight, record);
    return id;
}

// The pointer leads into the world's map and holds only until that record is evicted. Copy the
// record before keeping another.
const BattleReport* findReplay(World& world, int64_t battleId) {
    const auto& records = world.state<BattleReplays>().records;
    const auto record = records.find(battleId);
    return record == records.end() ? nullptr : &record->second;
}

void pushReplay(Player& player, int64_t battleId) {
    const BattleReport* record = findReplay(player.world, battleId);
    require(record != nullptr, kNoSuchReplay);
    BattleReport replay = *record;
    // Cleared on the copy only, so a fight that was first skipped is not told as skipped when
    // replayed, while the kept record stays as it was.
    replay.use_quick_item.reset();
    player.state<BattleSeat>().battleId = battleId;
    player.pushAfterReply(cmd::BattleReplay, s2c_battle_replay{.battle = {replay}});
}

FEATURE(Battle) {
    // The flag says whether the battle reached the player by sharing; either may be replayed while it is kept.
    on(cmd::BattleReplay, [](Player& p, int64_t battleId, std::optional<int> /*shared*/) {
        BattleReport replay = found(findReplay(p.world, battleId), kNoSuchReplay);
        replay.use_quick_item.reset();
        p.state<BattleSeat>().battleId = battleId;
        return s2c_battle_replay{.battle = {replay}};
    });

    on(cmd::BattleLeave, [](Player& p) {
        // The seat is emptied before the announcement, so a fight that a listener shows in answer
        // keeps its own seat. Leaving again without a new fight announces battle 0.
        const int64_t battleId = std::exchange(p.state<BattleSeat>().battleId, 0);
        p.announce(BattleLeft{battleId});
    });

    on(cmd::BattleCommentShorts, [](Player& p, int, int scene) {
        s2c_battle_comments reply;
        // A scene of 0 or below gets an empty list, not a refusal.
        if (scene > 0) reply.content = commentsOn(p.world, CommentKind::Dungeon, scene);
        return reply;
    });

    on(cmd::BattleCommentDetail, [](Player& p, int, int scene, int64_t commentId) {
        require(scene > 0, kNoSuchComment);
        // The search stays within the given scene, so the id of a comment on another scene is
        // refused.
        for (const rec_comment& comment : commentsOn(p.world, CommentKind::Dungeon, scene)) {
            if (comment.id == commentId) return s2c_battle_comments{.content = {comment}};
        }
        refuse(kNoSuchComment);
    });
}

}  // namespace server
