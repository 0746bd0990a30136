#pragma once

#include <deque>
#include <map>
#include <memory>
#include <queue>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Random.h"
#include "protocol/frame.h"
#include "server/Player.h"

namespace server {

class Rules;

/// Every player, the records that they share (`state<T>()`), the clock and chance. It knows nothing of sockets.
class World : public StateStore {
public:
    static constexpr const char* kDemoAccount = "demo";
    static constexpr const char* kNoviceAccount = "novice";
    static constexpr int kRivalCount = 8;
    static constexpr int kSecondsPerDay = 86400;

    /// Continues from a saved world (`Journal::load`, or what `save` gave), after the features' load hooks, or starts
    /// anew. Features that have not yet seeded it do so now.
    World(const Rules& rules, SavedWorld saved);
    /// Every record of the world and of each player, as a tree of values.
    Value save() const;
    /// The records that may have changed since the changes or the whole were last taken, and differ from what is on
    /// disk, as one line of JSON that the journal reads over the save, with the entries that changed of the records
    /// saved by their entries; empty when none did. Its work follows the records and entries handed out for changing
    /// meanwhile.
    std::string takeChanges();
    /// Every record as one JSON text, which `save` spells: what the world's file holds.
    std::string takeWhole();
    /// Whether what `takeChanges` or `takeWhole` gave last is on disk: only then are its records known to be, and
    /// what failed is taken again.
    void changesWritten(bool written);

    /// Seconds since 1970.
    int64_t now() const { return nowInMilliseconds() / 1000; }
    int64_t nowInMilliseconds() const;
    /// Seconds since 1970, to the millisecond, as a client's countdown reads the clock.
    double preciseNow() const { return double(nowInMilliseconds()) / 1000; }
    /// The number of the game day, which begins at 00:00 UTC+8.
    int64_t day() const;
    int64_t dayStart() const;
    int64_t openedAt() const;
    /// The clock runs on from there.
    void setTime(int64_t seconds);

    Random random;
    /// A number that nothing in this world has had: for mails, items, teams...
    int64_t newId();

    /// Every player, to read: a walk over the accounts opens none of their records for changing, so that it joins
    /// nothing to the transaction, lists nobody in the clock's schedules and turns nobody into text at the next save.
    const std::deque<Player>& players() const { return players_; }
    /// Every player, for a walk that changes those it visits. A walk that only pushes goes over `onlinePlayers`.
    std::deque<Player>& playersToChange() { return players_; }
    Player* findPlayer(int64_t uid);
    const Player* findPlayer(int64_t uid) const;
    /// Refuses when there is no such player.
    Player& player(int64_t uid);
    const Player& player(int64_t uid) const;
    /// Makes and seeds the account when it is new.
    Player& playerOf(const std::string& account);
    /// The account's player, or none while the account has never logged in.
    Player* findAccount(const std::string& account);
    /// The players online, by uid.
    std::vector<Player*> onlinePlayers() const;

    /// What a feature derives from the records to find them without a walk over every player: made on first use and
    /// never saved, so that each start makes it anew from what was loaded. A refusal puts back nothing of it, so it
    /// must hold true of the records whichever way a request ends.
    template <class T>
    T& derived() {
        std::shared_ptr<void>& kept = derived_[std::type_index(typeid(T))];
        if (!kept) kept = std::make_shared<T>();
        return *static_cast<T*>(kept.get());
    }

    /// For a per-second hook over the players: looks at each player whose records have changed since this schedule
    /// last looked at it, and at each whose moment has come, the moment that its last look gave: the next at which
    /// the clock alone changes what the look does, or 0 for none. A schedule's first look, at each start of the
    /// server, is at every player. What a look changes of its player is told to the other schedules only when it
    /// pushes something to the player, as every change that the clock makes does (online or not); so a look that
    /// only reads, and opens records for changing to read them, lists the player nowhere.
    void forEachDue(std::string_view schedule, FunctionRef<int64_t(Player&)> look);
    Player& rival(int number) { return playerOf("rival" + std::to_string(number)); }

    /// Pushes to everyone who is online.
    template <class Reply>
    void broadcast(const Command<Reply>& command, const std::type_identity_t<Reply>& record) {
        for (const auto& [uid, each] : online_) each->push(command, record);
    }

    // ---- For the server's frame
    struct Push {
        int64_t uid;
        std::string bytes;
        bool afterReply;
        /// Of its record, for a server that spoils pushes.
        RecordType type = {};
    };
    const Rules& rules() const { return rules_; }
    void post(Push push) { outbox_.push_back(std::move(push)); }
    std::vector<Push> takePushes() { return std::exchange(outbox_, {}); }
    /// Runs `work` whole or not at all; gives 0, or the code it was refused with. An error counts as a refusal.
    int transact(FunctionRef<void()> work);
    void setOnline(Player& player, bool online);
    /// Runs the day-change and per-second hooks that are due.
    void tick();

private:
    friend class Player;

    /// The players that a per-second hook looks at (`forEachDue`). Not saved: a start looks at every player.
    struct Schedule {
        std::string name;
        /// Players whose records changed since the schedule last looked at them; each once (`Player::listedIn_`).
        std::vector<Player*> changed;
        /// The moment that each player's last look gave, and the same in order of time; an entry of `soonest` that
        /// `dueAt` no longer holds is stale.
        std::unordered_map<Player*, int64_t> dueAt;
        std::priority_queue<std::pair<int64_t, Player*>, std::vector<std::pair<int64_t, Player*>>, std::greater<>>
            soonest;
    };
    static constexpr size_t kMostSchedules = 64;

    /// A record of the player is handed out for changing: every schedule that does not yet list it lists it.
    void listChanged(Player& player);
    size_t scheduleNamed(std::string_view name);

    Player& addPlayer(const std::string& account, Profile profile, int rivalNumber = 0);
    void seed();
    /// The features that have not yet seeded the player do so.
    void seed(Player& player);

    /// Of the world and of every player: a request is one transaction over them all.
    Changes changes_;
    const Rules& rules_;
    std::deque<Player> players_;
    /// Each account's player, by the account's name.
    std::unordered_map<std::string, Player*> byAccount_;
    std::map<int64_t, Player*> online_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> derived_;
    std::vector<Schedule> schedules_;
    std::vector<Push> outbox_;
    /// The stores whose records the latest `takeChanges` or `takeWhole` gave.
    std::vector<StateStore*> unconfirmed_;
    int64_t lastTick_ = 0;
    /// The game day that the day-change hooks last ran at; 0 until the first tick.
    int64_t lastDay_ = 0;
};

}  // namespace server
