#pragma once

#include "protocol/Command.h"
#include "server/StateStore.h"
#include "types/AttrTriple.h"
#include "types/GainSource.h"

namespace server {

class World;

/// What an account starts with.
enum class Profile {
    /// Any account that logs in for the first time.
    New,
    /// The account "novice": past the opening, with most systems still locked.
    Novice,
    /// The account "demo": it can reach every screen.
    MidGame,
    /// The accounts "rival1", "rival2"...: the other players, weakest first.
    Rival,
};

/// What the server itself knows of a player.
struct Account {
    int64_t uid = 0;
    std::string name;
    Profile profile = Profile::New;
    /// From 1; 0 for everyone who is no rival.
    int rivalNumber = 0;
    int64_t createdAt = 0;
    /// When the player was last online.
    int64_t lastSeenAt = 0;
    int64_t bannedUntil = 0;
    int banCode = 0;
    /// The last game day that the features have been told of.
    int64_t day = 0;
    std::set<std::string> seededFeatures;
    FIELDS(uid, name, profile, rivalNumber, createdAt, lastSeenAt, bannedUntil, banCode, day, seededFeatures)
};

/// Announced after `Player::grant` and `Player::charge`.
struct Granted {
    AttrList things;
    E_SOURCE source;
};
struct Charged {
    AttrList things;
    E_SOURCE source;
};

/// An event that a player who is only read may announce, such as a question to which each feature adds its share: it
/// says so with `static constexpr bool kReadsOnly = true;`, and each of its hearers takes a `const Player&`.
template <class Event>
concept ReadingEvent = Event::kReadsOnly;

/// One account, online or not: its saved records (`state<T>()`), its wallet, and the way to its client.
class Player : public StateStore {
public:
    explicit Player(World& home);
    Player(const Player&) = delete;

    World& world;

    const Account& account() const { return state<Account>(); }
    int64_t uid() const { return account().uid; }
    Profile profile() const { return account().profile; }
    bool isOnline() const { return online_; }

    /// Arrives before the reply of the request being handled. Nothing is sent to a player who is offline.
    template <class Reply>
    void push(const Command<Reply>& command, const std::type_identity_t<Reply>& record) {
        pushRecord(command, &record, false);
    }
    template <class Reply>
    void pushAfterReply(const Command<Reply>& command, const std::type_identity_t<Reply>& record) {
        pushRecord(command, &record, true);
    }

    /// While it lives, every push of the player follows the reply: for a reply that must describe the state before
    /// its own changes reach the client.
    class PushesAfterReply {
    public:
        explicit PushesAfterReply(Player& player) : player_(player), was_(std::exchange(player.holdPushes_, true)) {}
        ~PushesAfterReply() { player_.holdPushes_ = was_; }
        PushesAfterReply(const PushesAfterReply&) = delete;

    private:
        Player& player_;
        bool was_;
    };

    /// How much of the thing the player has; the triple's own number is ignored.
    int64_t holds(const AttrTriple& thing) const;
    /// Whether every cost or condition is met; those that name the same thing add up.
    bool has(const AttrList& things) const;
    /// Refuses, with the code of the first thing that is short, unless the player `has` them.
    void requireHolding(const AttrList& things);
    void grant(const AttrList& things, E_SOURCE source = E_SOURCE::INIT);
    /// Takes all of it, or refuses.
    void charge(const AttrList& things, E_SOURCE source = E_SOURCE::INIT);
    /// Takes what the player holds of the thing towards `wanted`, none when that is not above 0; gives the amount
    /// taken.
    int64_t chargeUpTo(const AttrTriple& thing, int64_t wanted, E_SOURCE source = E_SOURCE::INIT);

    /// Tells every feature that listens for this type of event.
    template <class Event>
    void announce(const Event& event) {
        announce(typeid(Event), &event);
    }
    /// Asks every feature that listens for a question, whose hearers read the player alone (`ReadingEvent`), so that
    /// a player that is only read, such as another one in a walk over the accounts, may be asked.
    template <ReadingEvent Event>
    void announce(const Event& event) const {
        ask(typeid(Event), &event);
    }

private:
    friend class World;

    void changing() const override;
    void pushRecord(const AnyCommand& command, const void* record, bool afterReply);
    void announce(const std::type_info& type, const void* event);
    void ask(const std::type_info& type, const void* event) const;
    void change(const AttrList& things, int sign, E_SOURCE source);

    bool online_ = false;
    bool holdPushes_ = false;
    /// The clock's schedules (`World::forEachDue`) that already list the player as changed, one bit each.
    uint64_t listedIn_ = 0;
    /// While one of them looks at the player, its changes list it nowhere: the look tells what it changed.
    bool looked_ = false;
    /// Every push made to the player, online or not: what the clock changes for a player it pushes.
    uint64_t pushesMade_ = 0;
};

}  // namespace server
