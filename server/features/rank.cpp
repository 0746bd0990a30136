/*
 * Keeps a player's rank and experience, the worship reward that a rank pays once, the tasks and
 * boxes that go with them, and one prayer a day. `Cultivation` holds the state for worship and
 * prayer, `CultivationTasks` that for tasks and boxes. The events that move tasks end in
 * `refreshTasks`, which compares the offered tasks with what `isDue` allows, so a change of the
 * rank or of the claimed sets has to come before it. The commands that give a reward check first,
 * then mark it as taken, and grant it last.
 */
#include "protocol/rank.h"
#include "config/DhConfig.h"
#include "config/DhTaskConfig.h"
#include "config/FightPower.h"
#include "config/PrayConfig.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/bag.h"
#include "server/features/dungeon.h"
#include "server/features/home.h"
#include "server/features/mystery.h"
#include "server/features/player.h"

namespace server {
namespace {

constexpr int kNoviceRank = 200;
/// Two daily tasks short of the next rank, with the first box taken.
constexpr int64_t kNoviceExp = 350;
constexpr int kMidGameRank = 3100;
constexpr std::array<int, World::kRivalCount> kRivalRanks = {1100, 1300, 2100, 2300, 2500, 3100, 3300, 4100};

struct Cultivation {
    /// The highest rank up to which every worship reward has been taken, and those taken above it.
    int worshippedUpTo = 0;
    std::set<int> worshipped;
    // A world day, not a time; `canPray` compares it with the present day.
    int64_t lastPrayerDay = 0;
    FIELDS(worshippedUpTo, worshipped, lastPrayerDay)
};

s2c_dh_worship worshipList(Player& player) {
    const Cultivation& state = player.state<Cultivation>();
    s2c_dh_worship list;
    for (const DhRow& rank : DhConfig) {
        // Ids are compared as numbers, so a higher rank needs a higher id. With rank 200 and
        // `worshippedUpTo` 199, the ids up to 199 count as taken, and 200 is listed if it has a
        // reward.
        const bool taken = rank.id <= state.worshippedUpTo || state.worshipped.contains(rank.id);
        if (rank.id <= rankOf(player) && !rank.worship.empty() && !taken) list.value.push_back(rank.id);
    }
    return list;
}

/// The cultivation tasks on offer, those claimed, and the boxes taken.
struct CultivationTasks {
    // By task id. A claimed task leaves this map, so its progress is gone and only its id is kept,
    // in one of the two sets below.
    std::map<int, DhTaskWire> offered;
    /// Claimed chapter and challenge tasks; the dailies claimed on `day`.
    std::set<int> claimed;
    std::set<int> claimedToday;
    int64_t day = 0;
    std::vector<int> boxes;
    FIELDS(offered, claimed, claimedToday, day, boxes)
};

int64_t experienceOf(Player& player) {
    return player.holds(E_BASE_ATTR::DH_EXP);
}

// An id without a row counts as a chapter task, so `finishedList` still reports it, in `list1`.
DhTaskGroup groupOf(int taskId) {
    const DhTaskRow* row = DhTaskConfig.find(taskId);
    return row ? DhTaskGroup(row->type) : DhTaskGroup::Chapter;
}

/// The progress of a task that counts what the player has, rather than what he does; none for the others.
std::optional<int64_t> standing(Player& player, const DhTaskRow& row) {
    const int64_t target = row.target();
    switch (row.event) {
        case DhTaskEvent::AttendantLevel: {
            // The level is the last value but one: of 5, 30, 2 it is 30. A row with fewer than two
            // values asks for level 0.
            const int64_t level = row.value.size() >= 2 ? row.value[row.value.size() - 2] : 0;
            return std::ranges::count_if(player.state<Attendants>().owned,
                                         [&](const auto& entry) { return entry.second.level >= level; });
        }
        case DhTaskEvent::BuildingLevel:
            if (row.value.empty()) return 0;
            // The building's type is the value without its last digit: 123 asks for the level of
            // building type 12.
            return player.holds({E_ROLE_ATTR_TYPE::BUILDING, int(row.value.front() / 10), 0});
        case DhTaskEvent::MysteryPassed: {
            if (row.value.empty()) return 0;
            const auto& records = player.state<MysteryProgress>().records;
            const auto record = records.find(int(row.value.front()));
            // A passed mystery fills the target at once, whatever its size; otherwise the progress
            // is 0.
            return record != records.end() && record->second.thru != 0 ? target : 0;
        }
        default: return std::nullopt;
    }
}

/// Brings a task's progress and state up to date; true when it changed.
bool renew(Player& player, DhTaskWire& task) {
    const DhTaskRow* row = DhTaskConfig.find(task.id);
    if (!row) return false;
    const DhTaskWire before = task;
    // A standing figure replaces the stored progress, so it can also fall. The other tasks keep
    // what `count` has added.
    if (std::optional<int64_t> held = standing(player, *row)) task.progress = *held;
    task.progress = std::min(task.progress, row->target());
    // This goes one way only: a task that has reached its target stays ready to submit, even if
    // its standing figure drops below the target later.
    if (task.state != TaskState::CanSubmit && task.progress >= row->target()) task.state = TaskState::CanSubmit;
    return task.progress != before.progress || task.state != before.state;
}

bool isDue(Player& player, const DhTaskRow& row) {
    const CultivationTasks& tasks = player.state<CultivationTasks>();
    if (!row.is_enable) return false;
    switch (DhTaskGroup(row.type)) {
        // A chapter task belongs to exactly one rank: with a limit of 1100 it is due at 1100 and
        // no longer at 1300, so a rise withdraws those left unclaimed. Dailies and challenges stay
        // due at every rank from their limit up.
        case DhTaskGroup::Chapter: return row.dh_limit == rankOf(player) && !tasks.claimed.contains(row.id);
        case DhTaskGroup::Daily: return row.dh_limit <= rankOf(player) && !tasks.claimedToday.contains(row.id);
        case DhTaskGroup::Challenge: return row.dh_limit <= rankOf(player) && !tasks.claimed.contains(row.id);
    }
    return false;
}

/// Offers the tasks that are due and withdraws those that are not, renews them all, and pushes what changed.
void refreshTasks(Player& player, bool push = true) {
    CultivationTasks& tasks = player.state<CultivationTasks>();
    s2c_dh_task_update update;
    for (auto entry = tasks.offered.begin(); entry != tasks.offered.end();) {
        const DhTaskRow* row = DhTaskConfig.find(entry->first);
        if (row && isDue(player, *row)) {
            ++entry;
            continue;
        }
        update.del_list.push_back(entry->first);
        entry = tasks.offered.erase(entry);
    }
    std::set<int> fresh;
    for (const DhTaskRow& row : DhTaskConfig) {
        // `emplace` leaves a task that is already offered alone, so its progress survives the
        // refresh, and only ids really added count as fresh.
        if (isDue(player, row) && tasks.offered.emplace(row.id, DhTaskWire{.id = row.id}).second) fresh.insert(row.id);
    }
    for (auto& [id, task] : tasks.offered) {
        // `renew` has to stand first: the `||` would otherwise skip it for fresh tasks, and one
        // whose target is already met would go out without its progress. A fresh task is sent even
        // when it still stands at 0.
        if (renew(player, task) || fresh.contains(id)) update.task.push_back(task);
    }
    if (push && (!update.del_list.empty() || !update.task.empty())) player.push(cmd::DhTaskUpdate, update);
}

/// Counts something the player did towards the tasks that count it.
void count(Player& player, int event, int64_t times) {
    for (auto& [id, task] : player.state<CultivationTasks>().offered) {
        const DhTaskRow* row = DhTaskConfig.find(id);
        // The sum may overshoot here, say 4 + 3 for a target of 5; `renew` caps it to 5 during the
        // refresh below.
        if (row && row->event == event && task.state != TaskState::CanSubmit) task.progress += times;
    }
    refreshTasks(player);
}

s2c_dh_task_list taskList(Player& player) {
    // No push, since the reply itself carries the whole list.
    refreshTasks(player, false);
    s2c_dh_task_list list;
    for (const auto& [id, task] : player.state<CultivationTasks>().offered) list.task.push_back(task);
    return list;
}

s2c_dh_finished finishedList(Player& player) {
    const CultivationTasks& tasks = player.state<CultivationTasks>();
    s2c_dh_finished lists;
    for (const std::set<int>* ids : {&tasks.claimed, &tasks.claimedToday}) {
        for (const int id : *ids) {
            switch (groupOf(id)) {
                case DhTaskGroup::Chapter: lists.list1.push_back(id); break;
                case DhTaskGroup::Daily: lists.list2.push_back(id); break;
                case DhTaskGroup::Challenge: lists.list3.push_back(id); break;
            }
        }
    }
    return lists;
}

/// The dailies begin anew.
void renewDailies(Player& player) {
    CultivationTasks& tasks = player.state<CultivationTasks>();
    // Login and day change both lead here, so the kept day prevents a second renewal, which would
    // wipe the claims and progress made since the first.
    if (tasks.day == player.world.day()) return;
    tasks.day = player.world.day();
    tasks.claimedToday.clear();
    // Dropping the offers drops their progress too, and the refresh then offers the dailies from
    // 0. The claims are cleared before it, or `isDue` would hold back the dailies claimed the day
    // before.
    std::erase_if(tasks.offered, [](const auto& entry) { return groupOf(entry.first) == DhTaskGroup::Daily; });
    refreshTasks(player, false);
    s2c_dh_daily_task dailies;
    for (const auto& [id, task] : tasks.offered) {
        if (groupOf(id) == DhTaskGroup::Daily) dailies.task.push_back(task);
    }
    player.push(cmd::DhDailyTask, dailies);
    player.push(cmd::DhFinishedList, finishedList(player));
}

/// The boxes that the seeded experience has passed count as taken.
void seedBoxes(Player& player) {
    std::vector<int>& boxes = player.state<CultivationTasks>().boxes;
    // Starting from an empty list lets this run again when the experience has been set anew, as
    // the novice seed does.
    boxes.clear();
    for (const DhTaskAwardRow& box : DhTaskAwardConfig) {
        if (box.need_dh <= experienceOf(player)) boxes.push_back(box.id);
    }
}

bool canPray(Player& player) {
    return player.state<Cultivation>().lastPrayerDay < player.world.day();
}

/// A third of the way to the next rank, with only this rank's worship reward left to take.
void seedRank(Player& player, int rankId) {
    const DhRow& rank = DhConfig.at(rankId);
    // The seeded rank needs a rank after it. With thresholds of 900 and 1500 the experience
    // becomes 900 + 600 / 3 = 1100.
    const int64_t toNext = DhConfig.at(rank.next_id).threshold() - rank.threshold();
    setValue(player, {E_BASE_ATTR::DH_ID, rankId});
    setValue(player, {E_BASE_ATTR::DH_EXP, rank.threshold() + toNext / 3});
    player.state<Cultivation>().worshippedUpTo = rankId - 1;
    // The day counts as begun, so `renewDailies` does nothing before the next one.
    player.state<CultivationTasks>().day = player.world.day();
    seedBoxes(player);
}

void addRankPower(const Player& player, const PowerQuery& query) {
    FightAttrs attributes;
    // Only the row of the present rank is read; the rows of lower ranks are not added to it.
    // Bonuses on the same attribute add up before the power is worked out from them.
    for (const AttrTriple& bonus : DhConfig.get(rankOf(player)).attr_accu)
        attributes[E_FIGHT_ATTR(bonus.subtype)] += bonus.num;
    query.power += calcFightPower(attributes);
    for (const auto& [attr, value] : attributes) query.totals[attr] += value;
}

}  // namespace

FEATURE(Rank) {
    early();
    after("Player");

    onSeed(Profile::New, [](Player& p) { setValue(p, {E_BASE_ATTR::DH_ID, InitDhId}); });
    onSeed(Profile::Novice, [](Player& p) {
        // This puts the experience a third of the way up; the two calls after it replace that with
        // 350 and count the boxes again.
        seedRank(p, kNoviceRank);
        setValue(p, {E_BASE_ATTR::DH_EXP, kNoviceExp});
        seedBoxes(p);
    });
    onSeed(Profile::MidGame, [](Player& p) { seedRank(p, kMidGameRank); });
    // Rivals are numbered from 1: rival 1 gets rank 1100 and rival 8 gets 4100. `at` throws for a
    // number beyond the table.
    onSeed(Profile::Rival, [](Player& p) { seedRank(p, kRivalRanks.at(p.account().rivalNumber - 1)); });

    onEvent<MysteryPassed>([](Player& p, const MysteryPassed&) { refreshTasks(p); });
    // A raise counts for the building tasks as soon as it is done.
    onEvent<BuildingRaised>([](Player& p, const BuildingRaised&) { refreshTasks(p); });
    onEvent<PowerQuery>(addRankPower);
    onEvent<ItemUsed>([](Player& p, const ItemUsed& used) { count(p, DhTaskEvent::ItemsUsed, used.count); });
    onEvent<AttendantChanged>([](Player& p, const AttendantChanged& changed) {
        // Other changes add 0 levels but still pass through, because the refresh inside `count`
        // also brings the tasks that count attendants by level up to date.
        count(p, DhTaskEvent::LevelsGained, changed.change == AttendantChange::LevelUp ? changed.count : 0);
    });
    onEvent<DungeonCleared>([](Player& p, const DungeonCleared&) { count(p, DhTaskEvent::FightsWon, 1); });
    onEvent<Granted>([](Player& p, const Granted& granted) {
        // Buildings and attendants are the granted things that `standing` counts, so other grants
        // need no refresh.
        const bool counted = std::ranges::any_of(granted.things, [](const AttrTriple& thing) {
            return thing.type == E_ROLE_ATTR_TYPE::BUILDING || thing.type == E_ROLE_ATTR_TYPE::ATTENDANT;
        });
        if (counted) refreshTasks(p);
    });
    onLogin(renewDailies);
    onDayChange(renewDailies);

    on(cmd::DhTaskList, taskList);
    on(cmd::DhFinishedList, finishedList);

    on(cmd::DhSubmitTask, [](Player& p, int taskId) {
        CultivationTasks& tasks = p.state<CultivationTasks>();
        const DhTaskWire task = found(tasks.offered, taskId, RankCode::NoSuchTask);
        require(task.state == TaskState::CanSubmit, RankCode::TaskNotDone);
        // The task is removed and marked as claimed before the award is granted: a refresh set off
        // by the grant would otherwise find it still due and offer it again.
        tasks.offered.erase(taskId);
        (groupOf(taskId) == DhTaskGroup::Daily ? tasks.claimedToday : tasks.claimed).insert(taskId);
        p.push(cmd::DhTaskUpdate, {.del_list = {taskId}});
        p.grant(DhTaskConfig.at(taskId).award, E_SOURCE::DH_TASK);
    });

    on(cmd::DhScoreAward, [](Player& p, int boxId) {
        std::vector<int>& boxes = p.state<CultivationTasks>().boxes;
        // Id 0 claims nothing and just asks which boxes are taken.
        if (boxId != 0) {
            const DhTaskAwardRow& box = found(DhTaskAwardConfig.find(boxId), RankCode::NoSuchBox);
            require(std::ranges::count(boxes, boxId) == 0, RankCode::BoxClaimed);
            require(experienceOf(p) >= box.need_dh, RankCode::BoxNotReached);
            boxes.push_back(boxId);
            p.grant(box.award, E_SOURCE::DH_TASK_BOX);
        }
        return s2c_dh_score_award{.award_list = boxes};
    });
    onEvent<RedMarkQuery>([](Player& p, const RedMarkQuery& query) {
        query.marks.push_back({E_PLAYER_RED_TYPE::DH_REWARDS, !worshipList(p).value.empty()});
        query.marks.push_back({E_PLAYER_RED_TYPE::PRAY, canPray(p)});
    });

    on(cmd::DhWorship, worshipList);

    on(cmd::GetWorship, [](Player& p, int rankId) {
        require(rankId <= rankOf(p), ResultCode::RankTooLow);
        // The list leaves out ranks already taken and ranks without a reward, so both are refused
        // here, and only an id that has a row reaches `at` below.
        require(std::ranges::count(worshipList(p).value, rankId) > 0, ResultCode::AlreadyClaimed);
        p.state<Cultivation>().worshipped.insert(rankId);
        p.grant(DhConfig.at(rankId).worship, E_SOURCE::DH_WORSHIP);
        p.push(cmd::DhWorship, worshipList(p));
    });

    on(cmd::UpDh, [](Player& p) {
        const DhRow& next = found(DhConfig.find(DhConfig.get(rankOf(p)).next_id), ResultCode::LevelIsFull);
        // The conditions are checked and nothing is charged: the experience runs on from the same
        // total after the rise.
        require(p.has(next.conditions()), PlayerCode::RankConditionsUnmet);
        setValue(p, {E_BASE_ATTR::DH_ID, next.id});
        pushAttendants(p);
        // This has to follow the new rank, which `isDue` reads to choose the tasks.
        refreshTasks(p);
        if (!next.worship.empty()) p.push(cmd::DhWorship, worshipList(p));
    });

    on(cmd::Pray, E_SYSTEM_TYPE::PRAY, [](Player& p, int prayerId) {
        const PrayRow& incense = found(PrayConfig.find(prayerId));
        require(canPray(p), PlayerCode::AlreadyPrayed);
        require(vipOf(p) >= incenseVipOf(prayerId), RankCode::VipTooLow);
        // The day's number is kept, so the next prayer is open as soon as the day changes, not 24
        // hours later.
        p.state<Cultivation>().lastPrayerDay = p.world.day();
        p.charge(incense.assets, E_SOURCE::PRAY);
        p.grant({{E_BASE_ATTR::DH_EXP, incense.dh}}, E_SOURCE::PRAY);
    });
}

}  // namespace server
