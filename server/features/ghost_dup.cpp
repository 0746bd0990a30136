// The tower dungeon: runs of floors fought with a pool that the server lends, revives, boxes, card draws, first-pass
// awards and the tower's ranking.
#include "protocol/ghost_dup.h"
#include "config/AttendantConfig.h"
#include "config/AttendantRules.h"
#include "config/BaseAttendantConfig.h"
#include "config/BaseTalismanConfig.h"
#include "config/DungeonConfig.h"
#include "config/EquipmentRules.h"
#include "config/GhostDupConfig.h"
#include "config/ShopConfig.h"
#include "config/SystemParamConfig.h"
#include "config/TalismanRules.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/ghost_dup.h"
#include "server/features/player.h"
#include "server/features/shop.h"
#include "types/SystemFuncType.h"

namespace server {
namespace {

using enum E_GHOST_DUP_STATE;
using namespace GhostDupRule;

/// What a run starts with, and the cards of a draw.
constexpr size_t kStartingPool = 3;
constexpr size_t kCardsOffered = 3;
/// How strong lent attendants and talismans are.
constexpr int kLentLevel = 40;
constexpr int kLentBreach = 4;
constexpr int kLentTalismanLevel = 40;
constexpr int kLentTalismanStar = 3;
/// The first template that a player may be lent; the ones below are the protagonists and monsters.
constexpr int kFirstLendable = 2101;
/// What a box holds on each floor: soul fire and silver, by the floor; an extra floor adds a sweep ticket.
constexpr int64_t kBoxSoulFire = 40;
constexpr int64_t kBoxSilver = 3000;
constexpr int kExtraItem = 10032;

/// A player's best floor, and when it was reached.
struct GhostBest {
    int floor = 0;
    int64_t at = 0;
    FIELDS(floor, at)
};

/// The tower's ranking.
struct GhostRanking {
    std::map<int64_t, GhostBest> best;
    FIELDS(best)
};

GhostTower& towerOf(Player& p) {
    return p.state<GhostTower>();
}

int floorCount() {
    return int(GhostDupConfig.getIds().size());
}

/// The highest floor that the player's cultivation rank opens, as the client works it out too.
int openedFloors(Player& p) {
    int opened = 0;
    for (const GhostDupRow& row : GhostDupConfig) {
        if (row.dh_limit <= rankOf(p)) opened = row.id;
    }
    return opened;
}

s2c_ghost_dup_data dataOf(Player& p) {
    const GhostTower& tower = towerOf(p);
    s2c_ghost_dup_data record{.ghost_id = tower.floor,
                              .state = tower.state,
                              .max_ghost_id = tower.maxFloor,
                              .got_ids = tower.claimed,
                              .relived = tower.relived,
                              .all_thru = tower.best};
    for (const auto& [pos, tid] : tower.queue) record.bat_queue.push_back({pos, tid});
    return record;
}

void pushData(Player& p) {
    p.push(cmd::GhostDupData, dataOf(p));
}

GhostTower& runOf(Player& p, E_GHOST_DUP_STATE wanted) {
    GhostTower& tower = towerOf(p);
    require(tower.floor > 0, GhostDupCode::NoRun);
    require(tower.state == toInt(wanted), GhostDupCode::WrongState);
    return tower;
}

// ---- The pool

bool lentAttendant(const GhostTower& tower, int tid) {
    return std::ranges::any_of(tower.attendants, [tid](const Attendant& one) { return one.tid == tid; });
}

bool lentTalisman(const GhostTower& tower, int tid) {
    return std::ranges::any_of(tower.talismans, [tid](const TalismanWireRecord& one) { return one.tid == tid; });
}

/// A collectible attendant that can stand at the lent breakthrough; the protagonists, monsters and bystanders cannot.
bool lendable(int tid) {
    return tid >= kFirstLendable && AttendantRules::breachRow(tid, kLentBreach).id != 0;
}

/// Templates that the pool does not hold yet, in a random order.
std::vector<int> freshTemplates(Player& p, bool attendants, size_t count) {
    const GhostTower& tower = towerOf(p);
    std::vector<int> choices;
    if (attendants) {
        for (const BaseAttendantRow& row : BaseAttendantConfig) {
            if (lendable(row.id) && !lentAttendant(tower, row.id)) choices.push_back(row.id);
        }
    } else {
        for (const BaseTalismanRow& row : BaseTalismanConfig) {
            if (!lentTalisman(tower, row.id)) choices.push_back(row.id);
        }
    }
    std::vector<int> picked;
    while (picked.size() < count && !choices.empty()) {
        const auto index = size_t(p.world.random.between(0, int64_t(choices.size()) - 1));
        picked.push_back(choices[index]);
        choices.erase(choices.begin() + std::ptrdiff_t(index));
    }
    return picked;
}

void lend(Player& p, bool attendant, int tid) {
    GhostTower& tower = towerOf(p);
    if (attendant) {
        // Experience counts from level 1, so a lent attendant holds what its level took.
        tower.attendants.push_back(
            {.tid = tid, .level = kLentLevel, .exp = ExpAttendantConfig.at(kLentLevel - 1).exp, .breach = kLentBreach});
    } else {
        // A lent talisman is one of its kind in the pool, so its template names it.
        tower.talismans.push_back({.id = tid, .tid = tid, .level = kLentTalismanLevel, .star = kLentTalismanStar});
    }
}

s2c_ghost_dup_list poolOf(Player& p) {
    GhostTower& tower = towerOf(p);
    s2c_ghost_dup_list record{.own_atts = std::vector<rec_attendant>{}, .own_tals = tower.talismans};
    for (const Attendant& attendant : tower.attendants) record.own_atts->push_back(recordOf(p, attendant));
    return record;
}

// ---- The line-up

bool positionOpen(int floor, int position) {
    const GhostDupRow* row = GhostDupConfig.find(floor);
    return position == 1 || (row && position <= row->bat_att_num);
}

/// The first floor whose talisman count is exactly the slot's number; 0, open everywhere, when none is.
bool slotOpen(int floor, int slot) {
    for (const GhostDupRow& row : GhostDupConfig) {
        if (row.bat_tal_num == slot) return floor >= row.id;
    }
    return true;
}

void saveLineUp(Player& p, const std::vector<int>& attendants, const std::vector<int>& first,
                const std::vector<int>& others) {
    GhostTower& tower = towerOf(p);
    require(tower.floor > 0, GhostDupCode::NoRun);
    std::map<int, int> queue;
    std::set<int> placed;
    for (size_t i = 0; i < attendants.size() && i < 5; ++i) {
        const int tid = attendants[i];
        if (tid == 0) continue;
        require(lentAttendant(tower, tid) && placed.insert(tid).second, GhostDupCode::NotInPool);
        require(positionOpen(tower.floor, int(i) + 1), GhostDupCode::PlaceClosed);
        queue[int(i) + 1] = tid;
    }
    require(!queue.empty(), ResultCode::NoLineUp);
    std::vector<int> talismans = first;
    talismans.insert(talismans.end(), others.begin(), others.end());
    std::set<int> used;
    for (size_t i = 0; i < talismans.size() && i < kTalismanCodes.size(); ++i) {
        const int tid = talismans[i];
        if (tid == 0) continue;
        require(lentTalisman(tower, tid) && used.insert(tid).second, GhostDupCode::NotInPool);
        require(slotOpen(tower.floor, int(i) + 1), GhostDupCode::PlaceClosed);
        queue[kTalismanCodes[i]] = tid;
    }
    tower.queue = std::move(queue);
    p.pushAfterReply(cmd::GhostDupData, dataOf(p));
}

// ---- Fights

FightSide poolSide(Player& p, const GhostTower& tower) {
    FightSide side{.type = EBatAttendType::PLAYER, .id = p.uid(), .name = nameOf(p), .dh = rankOf(p)};
    for (int position = 1; position <= 5; ++position) {
        const auto placed = tower.queue.find(position);
        if (placed == tower.queue.end()) continue;
        const auto lent = std::ranges::find(tower.attendants, placed->second, &Attendant::tid);
        if (lent == tower.attendants.end()) continue;
        AttendantFighter card = fighterOf(*lent);
        card.position = position;
        side.cards.push_back(card);
    }
    for (size_t slot = 0; slot < kTalismanCodes.size(); ++slot) {
        const auto placed = tower.queue.find(kTalismanCodes[slot]);
        if (placed == tower.queue.end()) continue;
        const auto lent = std::ranges::find(tower.talismans, placed->second, &TalismanWireRecord::tid);
        if (lent == tower.talismans.end()) continue;
        side.talismans.push_back(
            {.tid = lent->tid,
             .master = slot == 0 ? 0 : 1,
             .level = lent->level,
             .star = lent->star,
             .skill = TalismanRules::getSkillId(lent->tid, lent->star),
             .souls = TalismanRules::parseSoulList(lent->t_soul_list, lent->t_soul_level, lent->tid)});
    }
    // The lent cards fight with what the role brings to any line-up, as in the main dungeon, and each position wears
    // the tower's best god set.
    addLineUpBonus(p, side, EquipmentRules::bestGodSetAttr());
    return side;
}

bool halosCount(int floor) {
    for (const GhostDupRow& row : GhostDupConfig) {
        if (row.open_restrain == 1) return row.id <= floor;
    }
    return false;
}

void recordBest(Player& p, int floor) {
    GhostTower& tower = towerOf(p);
    if (floor <= tower.best) return;
    tower.best = floor;
    p.world.state<GhostRanking>().best[p.uid()] = {floor, p.world.now()};
}

s2c_ghost_dup_battle fight(Player& p, int play, int floor) {
    GhostTower& tower = runOf(p, NORMAL);
    require(floor == tower.floor, GhostDupCode::NoSuchFloor);
    const GhostDupRow& row = found(GhostDupConfig.find(floor), GhostDupCode::NoSuchFloor);
    if (play == 0)
        chargeSkip(p, E_BATTLE_TYPE::GHOST_DUP, ghostFloorSkippable(floor, tower.best), GhostDupCode::CannotSkip);
    const DungeonRow& section = found(DungeonConfig.find(row.dup_id), GhostDupCode::NoSuchFloor);
    const FightSide ours = poolSide(p, tower);
    require(!ours.cards.empty(), ResultCode::NoLineUp);
    FightSetup setup{.scene = section.id, .seed = p.world.random.next(), .halos = halosCount(floor)};
    if (play == 0) setup.useQuickItem = 0;
    BattleReport record = simulateFight(ours, monsterSide(section.monster_id, section.commend_power), setup);
    const bool won = record.result == 1;
    if (won) {
        tower.state = toInt(CAN_GET_BOX_AWARD);
        recordBest(p, floor);
    } else {
        tower.state = toInt(DEAD);
    }
    pushData(p);
    pushFight(p, std::move(record));
    return {.res = won ? 1 : 0};
}

void revive(Player& p) {
    GhostTower& tower = runOf(p, DEAD);
    require(revivesLeft(tower.relived) > 0, GhostDupCode::NoReviveLeft);
    if (freeRevivesLeft(tower.relived) <= 0) p.charge({{E_CURRENCY_ATTR::GOLD, kRevivePrice}});
    ++tower.relived;
    tower.state = toInt(NORMAL);
    pushData(p);
}

// ---- Boxes and draws

std::vector<rec_ghost_award> wireOf(const AttrList& things) {
    std::vector<rec_ghost_award> list;
    for (const AttrTriple& thing : things) list.push_back({toInt(thing.type), thing.subtype, thing.num});
    return list;
}

void offerDraw(Player& p) {
    GhostTower& tower = towerOf(p);
    const bool attendants = tower.floor % 2 == 1;
    tower.draw = {.type = toInt(attendants ? E_GHOST_DRAW_TYPE::ATTENDANT : E_GHOST_DRAW_TYPE::TALISMAN),
                  .ids = freshTemplates(p, attendants, kCardsOffered)};
}

s2c_ghost_dup_awards openBox(Player& p) {
    GhostTower& tower = runOf(p, CAN_GET_BOX_AWARD);
    const GhostDupRow& row = GhostDupConfig.at(tower.floor);
    AttrList box{{E_CURRENCY_ATTR::FIRE_SPIRIT, kBoxSoulFire * row.id}, {E_CURRENCY_ATTR::SILVER, kBoxSilver * row.id}};
    if (!row.ex_award.empty() && row.ex_award.front() == 1) box.push_back(AttrTriple::item(kExtraItem, 1));
    p.grant(box, E_SOURCE::GHOST_DUP);
    const bool last = tower.floor >= tower.maxFloor || tower.floor >= floorCount();
    if (last) {
        tower.state = toInt(FINISHED);
    } else {
        tower.state = toInt(CAN_DRAW_CARD);
        offerDraw(p);
    }
    pushData(p);
    return {.award_list = wireOf(box)};
}

/// The offer's value: the aptitudes of its attendants.
int64_t valueOf(const GhostDraw& draw) {
    int64_t total = 0;
    if (draw.type != toInt(E_GHOST_DRAW_TYPE::ATTENDANT)) return total;
    for (const int tid : draw.ids) {
        if (const BaseAttendantRow* row = BaseAttendantConfig.find(tid)) total += row->aptitude;
    }
    return total;
}

s2c_ghost_dup_draw drawRecord(const GhostDraw& draw) {
    s2c_ghost_dup_draw record{
        .type = draw.type, .ids = draw.ids, .change_times = draw.change_times, .view_times = draw.view_times};
    if (draw.previewed) record.ttl_gradation = valueOf(draw);
    return record;
}

AttrTriple firstPrice(int param) {
    const auto prices = systemParam<AttrList>(param);
    require(!prices.empty(), ResultCode::NotOpen);
    return prices.front();
}

s2c_ghost_dup_draw drawData(Player& p, int mode) {
    GhostTower& tower = runOf(p, CAN_DRAW_CARD);
    GhostDraw& draw = tower.draw;
    if (mode == 1) {
        require(draw.view_times < kDrawPreviews, GhostDupCode::NoPreviewLeft);
        p.charge({firstPrice(kPreviewPriceParam)});
        ++draw.view_times;
        draw.previewed = true;
    } else if (mode == 2) {
        require(draw.change_times < kDrawChanges, GhostDupCode::NoChangeLeft);
        p.charge({firstPrice(kChangePriceParam)});
        const GhostDraw before = draw;
        offerDraw(p);
        draw.change_times = before.change_times + 1;
        draw.view_times = before.view_times;
    }
    return drawRecord(draw);
}

s2c_ghost_dup_draw pick(Player& p, int card) {
    GhostTower& tower = runOf(p, CAN_DRAW_CARD);
    const GhostDraw draw = tower.draw;
    require(card >= 1 && card <= int(draw.ids.size()), GhostDupCode::NoSuchCard);
    lend(p, draw.type == toInt(E_GHOST_DRAW_TYPE::ATTENDANT), draw.ids[size_t(card - 1)]);
    ++tower.floor;
    tower.state = toInt(NORMAL);
    tower.draw = {};
    pushData(p);
    s2c_ghost_dup_draw record = drawRecord(draw);
    record.ttl_gradation.reset();
    return record;
}

// ---- Starting and ending runs

void start(Player& p) {
    GhostTower& tower = towerOf(p);
    require(tower.floor == 0, GhostDupCode::RunGoing);
    p.charge({{E_ROLE_RECOVER_ATTR::GHOST_DUP_TIMES, 1}});
    tower = {.floor = 1, .claimed = tower.claimed, .best = tower.best};
    tower.maxFloor = openedFloors(p);
    for (const int tid : freshTemplates(p, true, kStartingPool)) lend(p, true, tid);
    for (size_t i = 0; i < tower.attendants.size(); ++i) tower.queue[int(i) + 1] = tower.attendants[i].tid;
    // The floor view asks for the pool's picker while the client knows of no run, so the run follows the reply.
    p.pushAfterReply(cmd::GhostDupData, dataOf(p));
}

int placeOf(Player& p) {
    const auto& best = p.world.state<GhostRanking>().best;
    const auto mine = best.find(p.uid());
    if (mine == best.end()) return 0;
    int place = 1;
    for (const auto& [uid, entry] : best) {
        const bool ahead =
            entry.floor > mine->second.floor || (entry.floor == mine->second.floor && entry.at < mine->second.at);
        if (uid != p.uid() && ahead) ++place;
    }
    return place <= kRankedPlaces ? place : 0;
}

s2c_ghost_dup_reset reset(Player& p) {
    GhostTower& tower = towerOf(p);
    require(tower.floor > 0, GhostDupCode::NoRun);
    tower = {.claimed = tower.claimed, .best = tower.best};
    // The settlement reads the ended run from the client's store, so the new state follows the reply.
    p.pushAfterReply(cmd::GhostDupData, dataOf(p));
    return {.rank = placeOf(p)};
}

s2c_ghost_dup_awards claimFirstPass(Player& p, int floor) {
    GhostTower& tower = towerOf(p);
    const GhostDupRow& row = found(GhostDupConfig.find(floor), GhostDupCode::NoSuchFloor);
    require(!row.first_thru.empty(), GhostDupCode::NoSuchFloor);
    require(floor <= tower.best, GhostDupCode::NotPassed);
    require(std::ranges::find(tower.claimed, floor) == tower.claimed.end(), ResultCode::AlreadyClaimed);
    tower.claimed.push_back(floor);
    p.grant(row.first_thru, E_SOURCE::GHOST_FIRST_PASS);
    pushData(p);
    return {.award_list = wireOf(row.first_thru)};
}

}  // namespace

void pushGhostRun(Player& player) {
    pushData(player);
}

FEATURE(GhostDup) {
    after("Player");

    // The mid-game account has been up to the sixth floor; the rivals climbed a floor each, the strongest highest.
    onSeed(Profile::MidGame, [](Player& p) { recordBest(p, 6); });
    onSeed(Profile::Rival, [](Player& p) { recordBest(p, std::min(floorCount(), p.account().rivalNumber)); });

    // Tries bought in the shop: its goods carry no item, so the tower grants what they stand for.
    onEvent<ShopGoodsBought>([](Player& p, const ShopGoodsBought& bought) {
        if (bought.goodsId != ShopGoods::kGhostAttempts) return;
        const ShopRow& goods = ShopConfig.at(ShopGoods::kGhostAttempts);
        p.grant({{E_ROLE_RECOVER_ATTR::GHOST_DUP_TIMES, goods.num * bought.count}});
    });

    // The data is asked at login; every other request comes from the tower's screens, which wait for it to open.
    on(cmd::GhostDupData, dataOf);
    on(cmd::GhostDupStart, E_SYSTEM_TYPE::GHOST_DUP, start);
    on(cmd::GhostDupList, E_SYSTEM_TYPE::GHOST_DUP, poolOf);
    on(cmd::GhostDupDeploy, E_SYSTEM_TYPE::GHOST_DUP, saveLineUp);
    on(cmd::GhostDupBattle, E_SYSTEM_TYPE::GHOST_DUP, fight);
    on(cmd::GhostDupRelive, E_SYSTEM_TYPE::GHOST_DUP, revive);
    on(cmd::GhostDupBox, E_SYSTEM_TYPE::GHOST_DUP, openBox);
    on(cmd::GhostDupDrawData, E_SYSTEM_TYPE::GHOST_DUP, drawData);
    on(cmd::GhostDupDraw, E_SYSTEM_TYPE::GHOST_DUP, pick);
    on(cmd::GhostDupFirstPass, E_SYSTEM_TYPE::GHOST_DUP, claimFirstPass);
    on(cmd::GhostDupReset, E_SYSTEM_TYPE::GHOST_DUP, reset);
}

}  // namespace server
