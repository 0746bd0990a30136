#include "server/World.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Json.h"
#include "engine/core/Services.h"
#include "server/Feature.h"

namespace server {
namespace {

constexpr int kServerZoneOffset = 8 * 3600;
constexpr int64_t kFirstUid = 100001;

struct Realm {
    int64_t openedAt = 0;
    int64_t clockOffsetMilliseconds = 0;
    int64_t lastId = 0;
    std::set<std::string> seededFeatures;
    FIELDS(openedAt, clockOffsetMilliseconds, lastId, seededFeatures)
};

}  // namespace

World::World(const Rules& rules, const Value& saved) : StateStore(changes_), rules_(rules) {
    load(saved["world"]);
    for (const Value& records : saved["players"].items()) {
        Player& loaded = players_.emplace_back(*this);
        loaded.load(records);
        byAccount_.emplace(loaded.account().name, &loaded);
    }
    if (players_.empty()) {
        state<Realm>().openedAt = now();
        addPlayer(kDemoAccount, Profile::MidGame);
        addPlayer(kNoviceAccount, Profile::Novice);
        for (int number = 1; number <= kRivalCount; ++number)
            addPlayer("rival" + std::to_string(number), Profile::Rival, number);
    } else {
        random.seed(nowInMilliseconds());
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
    std::string world, players;
    for (StateStore* store : takeTouched(changes_)) {
        std::string records;
        for (const auto& [name, text] : store->takeChanges()) add(records, name, text);
        if (records.empty()) continue;
        if (store == this) {
            world = std::move(records);
        } else {
            // A player is saved at its place in the list, which its uid gives.
            add(players, std::to_string(static_cast<const Player*>(store)->uid() - kFirstUid), "{" + records + "}");
        }
    }
    if (world.empty() && players.empty()) return {};
    return R"({"world":{)" + world + R"(},"players":{)" + players + "}}";
}

void World::letChangesGo() {
    for (StateStore* store : takeTouched(changes_)) store->letChangesGo();
}

void World::seed() {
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
    return (now() + kServerZoneOffset) / kSecondsPerDay;
}

int64_t World::dayStart() const {
    return day() * kSecondsPerDay - kServerZoneOffset;
}

int64_t World::openedAt() const {
    return state<Realm>().openedAt;
}

void World::setTime(int64_t seconds) {
    state<Realm>().clockOffsetMilliseconds += seconds * 1000 - nowInMilliseconds();
}

int64_t World::newId() {
    return ++state<Realm>().lastId;
}

Player* World::findPlayer(int64_t uid) {
    return uid >= kFirstUid && size_t(uid - kFirstUid) < players_.size() ? &players_[uid - kFirstUid] : nullptr;
}

Player& World::player(int64_t uid) {
    return found(findPlayer(uid), ResultCode::NoSuchPlayer);
}

Player& World::playerOf(const std::string& account) {
    if (const auto known = byAccount_.find(account); known != byAccount_.end()) return *known->second;
    Player& added = addPlayer(account, Profile::New);
    seed(added);
    return added;
}

Player& World::addPlayer(const std::string& account, Profile profile, int rivalNumber) {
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
        code = refusal.code == ResultCode::Ok ? ResultCode::Failed : refusal.code;
    } catch (...) {
        trapCurrentException();
        code = ResultCode::Failed;
    }
    const bool keep = code == ResultCode::Ok;
    changes_.end(keep);
    if (!keep) outbox_.resize(earlierPushes);
    return code;
}

void World::setOnline(Player& player, bool online) {
    player.online_ = online;
    for (const auto& feature : rules_.features()) {
        transact([&] { feature->run(online ? Hook::Login : Hook::Logout, player); });
    }
    player.state<Account>().lastSeenAt = now();
}

void World::tick() {
    if (std::exchange(lastTick_, now()) == now()) return;
    for (size_t i = 0; i < players_.size(); ++i) {
        if (std::exchange(players_[i].state<Account>().day, day()) >= day()) continue;
        for (const auto& feature : rules_.features()) trap([&] { feature->run(Hook::DayChange, players_[i]); });
    }
    for (const auto& feature : rules_.features()) trap([&] { feature->run(Hook::Second, *this); });
}

}  // namespace server
