/*
 * Runs the daily dungeons: which groups open on a weekday, and the fights, sweeps and bought
 * challenges of an open group. `challenge`, `buy` and `sweep` pass through `openGroup` first,
 * finish by pushing the group's new state, and read and write the player's `DailyDungeons`. The
 * challenges left are not stored but worked out in `infoOf` from the counts used and bought. A
 * change of day clears those two counts and keeps what is passed.
 */
#include "server/features/daily_dungeon.h"

#include "config/DailyDungeonConfig.h"
#include "config/DungeonConfig.h"
#include "config/ShopConfig.h"
#include "config/VipConfig.h"
#include "protocol/daily_dungeon.h"
#include "protocol/dungeon.h"
#include "protocol/result_code.h"
#include "protocol/shop.h"
#include "server/Feature.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/dungeon.h"
#include "server/features/game_system.h"
#include "server/features/player.h"
#include "types/SystemFuncType.h"

namespace server {
namespace {

/// Challenges of a group each day.
constexpr int kDailyChallenges = 2;
using namespace DailyDungeonRule;

/// The weekdays (0 Monday to 6 Sunday) on which each group opens.
const std::map<int, std::vector<int>> kOpenDays{
    {1001, {0, 3, 6}},    {1002, {1, 4, 6}},    {1003, {2, 5, 6}},    {1004, {0, 2, 4}},
    {2001, {0, 2, 4, 6}}, {2002, {1, 3, 5, 6}}, {2006, {0, 1, 5, 6}},
};

DailyDungeons& standingOf(Player& p) {
    return p.state<DailyDungeons>();
}

// Gives 0 for Monday, so day 0 gives 3. The second `+ 7` and `% 7` keep days before 0 in range:
// day -4 gives -1, then 6, a Sunday.
int weekday(int64_t day) {
    // Day 0 of the game's count was a Thursday.
    return int(((day + 3) % 7 + 7) % 7);
}

bool opensOn(int group, int64_t day) {
    const auto days = kOpenDays.find(group);
    // A group without a row in `kOpenDays` is never open.
    return days != kOpenDays.end() && std::ranges::count(days->second, weekday(day)) > 0;
}

// With 2 challenges a day, 1 bought and 2 used, 1 is left. Indexing the maps makes a missing group
// count as 0.
DailyDupInfo infoOf(Player& p, int group) {
    DailyDungeons& standing = standingOf(p);
    const int bought = standing.bought[group];
    return {.id = group,
            .thru_num = standing.passed[group],
            .left_time = std::max(0, kDailyChallenges + bought - standing.used[group]),
            .buy_time = bought};
}

s2c_daily_dup_data dataOf(Player& p) {
    s2c_daily_dup_data reply{.daily_dup_info = std::vector<DailyDupInfo>{}, .dup_ids_tmr = std::vector<int>{}};
    const int64_t today = p.world.day();
    for (const DailyDungeonRow& row : DailyDungeonConfig) {
        // A group open today is not repeated in tomorrow's list: on a Sunday 1001 shows as open,
        // though it opens on Monday too.
        if (opensOn(row.id, today))
            reply.daily_dup_info->push_back(infoOf(p, row.id));
        else if (opensOn(row.id, today + 1))
            reply.dup_ids_tmr->push_back(row.id);
    }
    return reply;
}

void pushGroup(Player& p, int group) {
    p.push(cmd::DailyDupUpdate, {.daily_dup = infoOf(p, group)});
}

const DailyDungeonRow& openGroup(Player& p, int group) {
    const DailyDungeonRow& row = found(DailyDungeonConfig.find(group), DungeonCode::NoSuchSection);
    const int system = row.type == kLiudaoType ? E_SYSTEM_ID::LIU_DAO : E_SYSTEM_ID::SAN_JIE;
    // Both the group's system and the weekday must allow it; `dataOf` goes by the weekday alone.
    require(mayUseFunction(p, system) && opensOn(group, p.world.day()), ResultCode::NotOpen);
    return row;
}

const DungeonRow& sectionOf(const DailyDungeonRow& group, int difficulty) {
    const std::optional<int> section = group.sectionOf(difficulty);
    // A difficulty without a section turns into a null pointer, so `found` refuses it like an
    // unknown section.
    return found(section ? DungeonConfig.find(*section) : nullptr, DungeonCode::NoSuchSection);
}

/// A difficulty opens once the one before is passed, its first condition is met and the main line has reached it.
void requireReached(Player& p, const DailyDungeonRow& group, const DungeonRow& section, int difficulty) {
    // With 2 passed, difficulties 1 to 3 get through here and 4 is refused.
    require(standingOf(p).passed[group.id] + 1 >= difficulty, DungeonCode::SectionLocked);
    require(beatenSection(p) >= section.dup_limit, DungeonCode::SectionLocked);
    if (!section.condition.empty()) require(p.has({section.condition.front()}), DungeonCode::SectionLocked);
}

void requireChallengeLeft(Player& p, int group) {
    require(infoOf(p, group).left_time > 0, DungeonCode::NoChallengeLeft);
}

void challenge(Player& p, int play, int group, int difficulty, const std::vector<HelpPlacement>& helpers) {
    const DailyDungeonRow& row = openGroup(p, group);
    const DungeonRow& section = sectionOf(row, difficulty);
    requireReached(p, row, section, difficulty);
    requireChallengeLeft(p, group);
    DailyDungeons& standing = standingOf(p);
    // A difficulty already passed may be fought without its playback, and any by a player whose perk allows it.
    if (play == 0) chargeSkip(p, E_BATTLE_TYPE::DAILY_DUP, difficulty <= standing.passed[group]);
    // Difficulty 1 has a line-up of its own and the others share one: for group 1001 the kinds are
    // 100101 and 100100.
    const int kind = group * 100 + (difficulty == 1 ? 1 : 0);
    const std::vector<int> attendants = fightingAttendants(p, kind, helpers);
    require(std::ranges::any_of(attendants, [](int tid) { return tid != 0; }), ResultCode::NoLineUp);
    FightSetup setup{.scene = section.id, .seed = p.world.random.next(), .award = section.award};
    if (play == 0) setup.useQuickItem = 0;
    BattleReport record = simulateFight(playerSide(p, attendants, fightingTalismans(p, kind)),
                                        monsterSide(section.monster_id, section.commend_power), setup);
    // A lost fight uses up no challenge, and winning a lower difficulty again does not lower what
    // is passed.
    if (record.result == 1) {
        ++standing.used[group];
        standing.passed[group] = std::max(standing.passed[group], difficulty);
        p.grant(section.award, E_SOURCE::DAILY_DUNGEON);
    }
    // The report is moved away here, so its result has to be read before this.
    pushFight(p, std::move(record));
    pushGroup(p, group);
}

void buy(Player& p, int group) {
    // Called for its refusals; the row itself is not needed.
    openGroup(p, group);
    DailyDungeons& standing = standingOf(p);
    const int bought = standing.bought[group];
    require(bought < findPrvgeCount(vipOf(p), kBuyPrvge.first, kBuyPrvge.second), DungeonCode::NoResetLeft);
    const ShopRow* goods = ShopConfig.find(kBuyPriceGoods);
    // The price goes by how many were bought today; a missing goods row and a missing price both
    // end in the refusal below.
    const std::optional<AttrTriple> price = goods ? goods->priceAfter(bought) : std::nullopt;
    require(price.has_value(), ShopCode::NotOnSale);
    p.charge({*price});
    ++standing.bought[group];
    pushGroup(p, group);
}

s2c_dungeon_wipe_out sweep(Player& p, int group, int difficulty) {
    const DailyDungeonRow& row = openGroup(p, group);
    const DungeonRow& section = sectionOf(row, difficulty);
    require(difficulty <= standingOf(p).passed[group], DungeonCode::SectionLocked);
    requireChallengeLeft(p, group);
    // The checks come first, so a sweep refused above costs no ticket.
    p.charge({AttrTriple::item(DungeonRule::kSweepTicket, 1)});
    ++standingOf(p).used[group];
    p.grant(section.award, E_SOURCE::DAILY_DUNGEON);
    pushGroup(p, group);
    return s2c_dungeon_wipe_out::of(section.award);
}

}  // namespace

FEATURE(DailyDungeon) {
    after("Dungeon");

    // The mid-game account has passed the first difficulties of the six-path groups.
    onSeed(Profile::MidGame, [](Player& p) {
        // Difficulty 3 is then the next one to open.
        for (const int group : {1001, 1002, 1003, 1004}) standingOf(p).passed[group] = 2;
    });
    // The day renews the challenges and changes which groups are open: a player who stays in the game hears both.
    onDayChange([](Player& p) {
        // Cleared maps read as 0, so each group is back to 2 challenges. This must come before
        // `dataOf`, which reports them.
        standingOf(p).used.clear();
        standingOf(p).bought.clear();
        if (p.isOnline()) p.push(cmd::DailyDupData, dataOf(p));
    });

    on(cmd::DailyDupData, dataOf);
    on(cmd::DailyDupChallenge, challenge);
    on(cmd::DailyDupAddTimes, buy);
    on(cmd::DailyDupWipeOut, sweep);
}

}  // namespace server
