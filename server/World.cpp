/*
 * Keeps the shared records, the players' stores and the game clock, and drives the features' hooks
 * over them. The constructor restores or creates the players, then seeds them. Afterwards requests
 * run through `transact`, whose single set of changes spans the world and the players, while
 * `tick` runs the hooks that the clock brings due. The stores touched meanwhile are gathered by
 * `takeChanges` or `takeWhole`, and the caller must report the result through `changesWritten`.
 * Players are found by place, by account name or through the online map, all of which rely on
 * `players_` growing only at its end.
 */
#include "server/World.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Json.h"
#include "engine/core/Services.h"
#include "server/Feature.h"

namespace server {
namespace {

constexpr int kServerZoneOffset = 8 * 3600;
// A player's uid is this plus its place in `players_`, and saved changes are keyed by that place:
// uid 100003 is `players_[2]`, saved under "2". Changing the number, or removing or reordering
// players, would break both lookups.
constexpr int64_t kFirstUid = 100001;

struct Realm {
    int64_t openedAt = 0;
    int64_t clockOffsetMilliseconds = 0;
    int64_t lastId = 0;
    std::set<std::string> seededFeatures;
    FIELDS(openedAt, clockOffsetMilliseconds, lastId, seededFeatures)
};

}  // namespace

World::World(const Rules& rules, SavedWorld saved) : StateStore(changes_), rules_(rules) {
    load(std::move(saved.world));
    for (SavedRecords& records : saved.players) {
        // A deque keeps its elements at their addresses as it grows at the end, which the pointers
        // in `byAccount_`, `online_` and the schedules depend on.
        Player& loaded = players_.emplace_back(*this);
        loaded.load(std::move(records));
        byAccount_.emplace(loaded.account().name, &loaded);
    }
    saved = {};
    if (players_.empty()) {
        state<Realm>().openedAt = now();
        addPlayer(kDemoAccount, Profile::MidGame);
        addPlayer(kNoviceAccount, Profile::Novice);
        for (int number = 1; number <= kRivalCount; ++number)
            addPlayer("rival" + std::to_string(number), Profile::Rival, number);
    } else {
        random.seed(nowInMilliseconds());
        // Load hooks run once every store is filled, so a hook may look at other players; each
        // feature handles the world before its players.
        for (const auto& feature : rules_.features()) {
            feature->run(Hook::Load, *this);
            for (Player& each : players_) feature->run(Hook::Load, each);
        }
    }
    seed();
}

Value World::save() const {
    Value players = Value::list();
    for (const Player& each : players_) players.push(each.save());
    return Value::map({{"world", StateStore::save()}, {"players", players}});
}

std::string World::takeChanges() {
    /// `"key":value`, after a comma unless it is the first.
    const auto add = [](std::string& to, const std::string& key, const std::string& value) {
        if (!to.empty()) to += ',';
        to += toJson(Value(key)) + ':' + value;
    };
    std::string world, entries, players;
    // A batch whose outcome was never reported counts as failed, so its records are taken again
    // with this one. This has to come before the touched stores are listed.
    changesWritten(false);
    for (StateStore* store : takeTouched(changes_)) {
        std::string records;
        for (const auto& [name, text] : store->takeChanges()) add(records, name, text);
        if (store == this) {
            entries = takeEntries();
        } else if (!store->takeEntries().empty()) {
            fail("a player's records are saved whole");
        }
        // A touched store may give nothing, as when a record was opened for changing but its text
        // stayed the same.
        if (records.empty()) continue;
        unconfirmed_.push_back(store);
        if (store == this) {
            world = std::move(records);
        } else {
            // A player is saved at its place in the list, which its uid gives.
            add(players, std::to_string(static_cast<const Player*>(store)->uid() - kFirstUid), "{" + records + "}");
        }
    }
    if (world.empty() && entries.empty() && players.empty()) return {};
    // The entries of records saved by their entries under a key of their own, so that no reader takes one for a
    // whole record.
    return R"({"world":{)" + world + "}," + (entries.empty() ? "" : R"("entries":{)" + entries + "},") +
           R"("players":{)" + players + "}}";
}

void World::changesWritten(bool written) {
    // The list is emptied before the stores are told, so an outcome reaches each batch once and a
    // second call does nothing.
    for (StateStore* store : std::exchange(unconfirmed_, {})) store->changesWritten(written);
}

std::string World::takeWhole() {
    changesWritten(false);
    std::string whole = R"({"world":)";
    StateStore::takeWhole(whole);
    unconfirmed_.push_back(this);
    whole += R"(,"players":[)";
    for (Player& each : players_) {
        if (&each != &players_.front()) whole += ',';
        each.takeWhole(whole);
        unconfirmed_.push_back(&each);
    }
    whole += "]}";
    // Every store's records are in it, whatever was touched.
    takeTouched(changes_);
    return whole;
}

void World::seed() {
    // The feature's name is inserted before its hook runs, and only a first insertion runs it, so
    // each start seeds just what is new. Players are walked by index because a hook may add one
    // through `playerOf`, which would invalidate a deque's iterators.
    for (const auto& feature : rules_.features()) {
        if (state<Realm>().seededFeatures.insert(feature->name()).second) feature->run(Hook::WorldSeed, *this);
        for (size_t i = 0; i < players_.size(); ++i) {
            Player& each = players_[i];
            if (each.state<Account>().seededFeatures.insert(feature->name()).second) feature->run(Hook::Seed, each);
        }
    }
}

void World::seed(Player& player) {
    for (const auto& feature : rules_.features()) {
        if (player.state<Account>().seededFeatures.insert(feature->name()).second) feature->run(Hook::Seed, player);
    }
}

int64_t World::nowInMilliseconds() const {
    return std::llround(service<DeviceClock>().now() * 1000) + state<Realm>().clockOffsetMilliseconds;
}

int64_t World::day() const {
    // The day turns at 16:00 UTC: second 57600 gives (57600 + 28800) / 86400 = 1, and `dayStart`
    // turns day 1 back into 57600.
    return (now() + kServerZoneOffset) / kSecondsPerDay;
}

int64_t World::dayStart() const {
    return day() * kSecondsPerDay - kServerZoneOffset;
}

int64_t World::openedAt() const {
    return state<Realm>().openedAt;
}

void World::setTime(int64_t seconds) {
    // Shifts the saved offset by the distance to the wanted time. With the device at 1000000 ms
    // and an offset of 5000, asking for second 2000 adds 995000, and the clock then reads 2000000
    // ms.
    state<Realm>().clockOffsetMilliseconds += seconds * 1000 - nowInMilliseconds();
}

int64_t World::newId() {
    // The first number is 1. The counter is part of a record, so a refused transaction puts it
    // back and its numbers are given out again.
    return ++state<Realm>().lastId;
}

Player* World::findPlayer(int64_t uid) {
    return const_cast<Player*>(std::as_const(*this).findPlayer(uid));
}

const Player* World::findPlayer(int64_t uid) const {
    // The lower bound is checked first, since a smaller uid would wrap to a huge index once cast
    // to `size_t`.
    return uid >= kFirstUid && size_t(uid - kFirstUid) < players_.size() ? &players_[uid - kFirstUid] : nullptr;
}

Player& World::player(int64_t uid) {
    return found(findPlayer(uid), ResultCode::NoSuchPlayer);
}

const Player& World::player(int64_t uid) const {
    return found(findPlayer(uid), ResultCode::NoSuchPlayer);
}

Player& World::playerOf(const std::string& account) {
    if (const auto known = byAccount_.find(account); known != byAccount_.end()) return *known->second;
    Player& added = addPlayer(account, Profile::New);
    seed(added);
    return added;
}

Player* World::findAccount(const std::string& account) {
    const auto known = byAccount_.find(account);
    return known == byAccount_.end() ? nullptr : known->second;
}

std::vector<Player*> World::onlinePlayers() const {
    // A copy of the pointers, so a caller may log players in or out while walking it.
    std::vector<Player*> online;
    online.reserve(online_.size());
    for (const auto& [uid, each] : online_) online.push_back(each);
    return online;
}

void World::listChanged(Player& player) {
    // One bit for each schedule: three give 7. A full set of 64 is handled apart because shifting
    // a 64-bit value by 64 is undefined. A player's bit is set exactly while that schedule's
    // `changed` holds it.
    const uint64_t all = schedules_.size() == kMostSchedules ? ~uint64_t(0) : (uint64_t(1) << schedules_.size()) - 1;
    if ((player.listedIn_ & all) == all) return;
    for (size_t i = 0; i < schedules_.size(); ++i) {
        const uint64_t bit = uint64_t(1) << i;
        if (player.listedIn_ & bit) continue;
        player.listedIn_ |= bit;
        schedules_[i].changed.push_back(&player);
    }
}

size_t World::scheduleNamed(std::string_view name) {
    for (size_t i = 0; i < schedules_.size(); ++i) {
        if (schedules_[i].name == name) return i;
    }
    if (schedules_.size() == kMostSchedules) fail("more than %d schedules of the clock", int(kMostSchedules));
    Schedule& added = schedules_.emplace_back(Schedule{.name = std::string(name)});
    // Nothing is known of any player yet.
    const uint64_t bit = uint64_t(1) << (schedules_.size() - 1);
    for (Player& each : players_) {
        each.listedIn_ |= bit;
        added.changed.push_back(&each);
    }
    return schedules_.size() - 1;
}

void World::forEachDue(std::string_view name, FunctionRef<int64_t(Player&)> look) {
    // The index is kept rather than a reference, because a look may add a schedule and make the
    // vector move its elements.
    const size_t index = scheduleNamed(name);
    const uint64_t bit = uint64_t(1) << index;
    std::vector<Player*> due = std::exchange(schedules_[index].changed, {});
    // Cleared before the looks, so that a change made during this walk can list a player again for
    // the next one.
    for (Player* each : due) each->listedIn_ &= ~bit;
    const int64_t now = this->now();
    {
        Schedule& schedule = schedules_[index];
        while (!schedule.soonest.empty() && schedule.soonest.top().first <= now) {
            const auto [at, player] = schedule.soonest.top();
            schedule.soonest.pop();
            // Heap entries are not removed when a player's moment changes. If 500 is replaced by
            // 300, both wait in the heap; the one that no longer matches `dueAt` is dropped here
            // when it surfaces.
            const auto kept = schedule.dueAt.find(player);
            if (kept == schedule.dueAt.end() || kept->second != at) continue;
            schedule.dueAt.erase(kept);
            due.push_back(player);
        }
    }
    // In the order of the players, as a walk over them all would go.
    std::ranges::sort(due, [](const Player* a, const Player* b) { return a->uid() < b->uid(); });
    // A player can be both changed and due; sorting by uid put the two side by side, so it is
    // looked at once.
    due.erase(std::unique(due.begin(), due.end()), due.end());
    for (Player* player : due) {
        const uint64_t pushes = player->pushesMade_;
        player->looked_ = true;
        int64_t next = 0;
        const bool looked = trap([&] { next = look(*player); });
        player->looked_ = false;
        Schedule& schedule = schedules_[index];
        if (!looked) {
            // Looked at again on the next second, as a walk over every player would.
            next = now + 1;
        }
        // A moment that is already past waits for the next call, as the heap was drained before
        // the looks began.
        if (next > 0) {
            // A moment already waiting keeps its entry, so that a player looked at each second adds none.
            const auto [kept, added] = schedule.dueAt.try_emplace(player, next);
            if (added || kept->second != next) {
                kept->second = next;
                schedule.soonest.emplace(next, player);
            }
        } else {
            schedule.dueAt.erase(player);
        }
        if (player->pushesMade_ != pushes) {
            // The others hear of what the look changed; this one has seen it.
            const bool listedHere = player->listedIn_ & bit;
            listChanged(*player);
            // Only a listing that `listChanged` has just made is undone; one made earlier in this
            // walk stays and earns the player another look.
            if (!listedHere) {
                player->listedIn_ &= ~bit;
                std::erase(schedule.changed, player);
            }
        }
    }
}

Player& World::addPlayer(const std::string& account, Profile profile, int rivalNumber) {
    // Read before the player is added, while the count still equals its place. Seeding is left to
    // the callers.
    const int64_t uid = kFirstUid + players_.size();
    Player& added = players_.emplace_back(*this);
    added.state<Account>() = {.uid = uid,
                              .name = account,
                              .profile = profile,
                              .rivalNumber = rivalNumber,
                              .createdAt = now(),
                              .lastSeenAt = now(),
                              .day = day()};
    byAccount_.emplace(account, &added);
    return added;
}

int World::transact(FunctionRef<void()> work) {
    const size_t earlierPushes = outbox_.size();
    changes_.begin();
    int code = ResultCode::Ok;
    try {
        work();
    } catch (const Refusal& refusal) {
        // A refusal that carries the code for success must still roll back, so it becomes a
        // failure.
        code = refusal.code == ResultCode::Ok ? ResultCode::Failed : refusal.code;
    } catch (...) {
        trapCurrentException();
        code = ResultCode::Failed;
    }
    const bool keep = code == ResultCode::Ok;
    changes_.end(keep);
    // Pushes queued by the refused work are dropped, while those queued before it stay.
    if (!keep) outbox_.resize(earlierPushes);
    return code;
}

void World::setOnline(Player& player, bool online) {
    player.online_ = online;
    if (online) {
        online_[player.uid()] = &player;
    } else {
        online_.erase(player.uid());
    }
    for (const auto& feature : rules_.features()) {
        // Each feature has its own transaction, so one that fails loses only its own changes. The
        // online state is already set when the hooks run.
        transact([&] { feature->run(online ? Hook::Login : Hook::Logout, player); });
    }
    player.state<Account>().lastSeenAt = now();
}

void World::tick() {
    // Runs at most once for each second; seconds skipped between calls are not made up for.
    if (std::exchange(lastTick_, now()) == now()) return;
    // A player's day changes only with the world's, so the players are walked only then.
    for (size_t i = 0; lastDay_ != day() && i < players_.size(); ++i) {
        // Several missed days give one run: a stored day 10 on day 12 runs the hooks once. After
        // the clock is set back, the stored day is lowered without running them.
        if (std::exchange(players_[i].state<Account>().day, day()) >= day()) continue;
        for (const auto& feature : rules_.features()) trap([&] { feature->run(Hook::DayChange, players_[i]); });
    }
    // Set after the walk, whose condition compares it with today.
    lastDay_ = day();
    for (const auto& feature : rules_.features()) trap([&] { feature->run(Hook::Second, *this); });
}

}  // namespace server
