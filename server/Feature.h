#pragma once

// The one header that a feature's file needs besides its protocol and tables. See docs/server.md.

#include <functional>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "server/Refusal.h"
#include "server/Request.h"
#include "server/Rules.h"
#include "server/World.h"

namespace server {

enum class Hook { WorldSeed, Second, Seed, Login, Logout, DayChange, Load };

/// One feature's rules: the requests it answers and the moments it acts at. `FEATURE` defines one.
class Feature {
public:
    using PlayerHook = std::function<void(Player&)>;
    using WorldHook = std::function<void(World&)>;

    Feature(Rules& rules, std::string name) : rules_(rules), name_(std::move(name)) {}
    virtual ~Feature() = default;

    /// Answers a command. The handler takes the player and then the payload's values by type: scalars, counted lists
    /// as vectors, records, and `std::optional` for what may be left off the end. It returns the command's record, or
    /// nothing for a blank one.
    template <class Reply, class Handler>
    void on(const Command<Reply>& command, Handler handler) {
        rules_.addHandler(command, [handler](Player& player, Request& request) {
            return detail::answer<Reply>(handler, player, request);
        });
    }
    /// Answers a command that its screen sends only once the function has opened, as the client checks it; a player
    /// for whom it has not is refused with `ResultCode::NotOpen`.
    template <class Reply, class Handler>
    void on(const Command<Reply>& command, SystemGate gate, Handler handler) {
        rules_.addHandler(
            command,
            [handler](Player& player, Request& request) { return detail::answer<Reply>(handler, player, request); },
            gate);
    }

    /// For each player of a saved world, as the server loads it and before any seeding: where what a player saved must
    /// follow a change of the tables.
    void onLoad(PlayerHook hook) { playerHooks_.emplace(Hook::Load, std::move(hook)); }
    /// Once, as the server loads a saved world, before the players' `onLoad`: where what the world saved must follow.
    void onLoad(WorldHook hook) { worldHooks_.emplace(Hook::Load, std::move(hook)); }
    /// Once for each account, before its first login.
    void onSeed(PlayerHook hook) { playerHooks_.emplace(Hook::Seed, std::move(hook)); }
    void onSeed(Profile profile, PlayerHook hook);
    /// Once, when the seeded accounts exist and before this feature seeds them.
    void onWorldSeed(WorldHook hook) { worldHooks_.emplace(Hook::WorldSeed, std::move(hook)); }
    /// Its pushes follow the login's reply.
    void onLogin(PlayerHook hook) { playerHooks_.emplace(Hook::Login, std::move(hook)); }
    void onLogout(PlayerHook hook) { playerHooks_.emplace(Hook::Logout, std::move(hook)); }
    /// For each player, online or not, once however many days have passed.
    void onDayChange(PlayerHook hook) { playerHooks_.emplace(Hook::DayChange, std::move(hook)); }
    /// Whenever the clock shows another second, which may be much later than the last.
    void onSecond(WorldHook hook) { worldHooks_.emplace(Hook::Second, std::move(hook)); }

    /// Hears what `Player::announce` tells. The hearer of a `ReadingEvent` takes a `const Player&`.
    template <class Event, class Listener>
    void onEvent(Listener listener) {
        if constexpr (ReadingEvent<Event>) {
            static_assert(std::is_invocable_v<Listener, const Player&, const Event&>,
                          "a question's hearer reads the player alone");
            listeners_.push_back({&typeid(Event), {}, [listener](const Player& player, const void* event) {
                                      listener(player, *static_cast<const Event*>(event));
                                  }});
        } else {
            listeners_.push_back({&typeid(Event), [listener](Player& player, const void* event) {
                                      listener(player, *static_cast<const Event*>(event));
                                  }});
        }
    }

    /// Puts a kind of thing, or one thing of a kind, into the players' wallets.
    void keeps(E_ROLE_ATTR_TYPE kind, Keeper keeper) { rules_.addKeeper(kind, std::nullopt, std::move(keeper)); }
    void keeps(const AttrTriple& thing, Keeper keeper) {
        rules_.addKeeper(thing.type, thing.subtype, std::move(keeper));
    }

    /// This feature's hooks run after that one's, if it exists. Otherwise features go by name.
    void after(std::string feature) { predecessors_.push_back(std::move(feature)); }
    /// This feature's hooks run before those of all features that do not say so.
    void early() { early_ = true; }

    // ---- For the server's frame
    bool isEarly() const { return early_; }
    virtual void define() {}
    const std::string& name() const { return name_; }
    const std::vector<std::string>& predecessors() const { return predecessors_; }
    void run(Hook hook, Player& player) const;
    void run(Hook hook, World& world) const;
    void hear(Player& player, const std::type_info& type, const void* event) const;
    /// Of a `ReadingEvent`, whose hearers all read.
    void hear(const Player& player, const std::type_info& type, const void* event) const;

private:
    /// One of the two is set: `read` for a `ReadingEvent`.
    struct Listener {
        const std::type_info* type;
        std::function<void(Player&, const void*)> hear;
        std::function<void(const Player&, const void*)> read = {};
    };

    Rules& rules_;
    std::string name_;
    std::vector<std::string> predecessors_;
    bool early_ = false;
    std::multimap<Hook, PlayerHook> playerHooks_;
    std::multimap<Hook, WorldHook> worldHooks_;
    std::vector<Listener> listeners_;
};

}  // namespace server

/// Defines a feature, inside namespace `server`; the block that follows calls `on` and the other members.
#define FEATURE(Name)                                                                              \
    struct Name##Feature : Feature {                                                               \
        explicit Name##Feature(Rules& rules) : Feature(rules, #Name) {}                            \
        void define() override;                                                                    \
    };                                                                                             \
    static const bool registered##Name =                                                           \
        Rules::registerFeature([](Rules& rules) -> Feature* { return new Name##Feature(rules); }); \
    void Name##Feature::define()
