#pragma once

#include <functional>

#include "config/GameSystemConfig.h"
#include "protocol/Command.h"
#include "types/AttrTriple.h"
#include "types/GainSource.h"

namespace server {

class Feature;
class Player;
class Request;

/// How a feature keeps its share of the wallet.
struct Keeper {
    /// Reads alone: another player's wallet is read in walks over every account.
    std::function<int64_t(const Player&, const AttrTriple& thing)> holds;
    /// Applies gains, or costs as negative numbers that `holds` covers, and pushes the news. Unset for what is only
    /// ever a condition, such as a building's level.
    std::function<void(Player&, const AttrList& changes, E_SOURCE)> change = {};
    /// The result code for having too little; unset for the general one.
    std::function<int(const AttrTriple& thing)> lackCode = {};
    /// What a cost can draw on, where that is not what `holds` says.
    std::function<int64_t(const Player&, const AttrTriple& thing)> spendable = {};
};

/// Everything that the features have defined.
class Rules {
public:
    struct Handler {
        AnyCommand command;
        /// Gives the reply's body.
        std::function<std::string(Player&, Request&)> answer;
        /// The function that its screen stands behind, if any.
        std::optional<SystemGate> gate;

        /// Refuses a player for whom its function has not opened, with `ResultCode::NotOpen`, and otherwise answers.
        std::string serve(Player& player, Request& request) const;
    };

    static bool registerFeature(Feature* (*create)(Rules&));

    /// Defines every registered feature, and then `extra`, whose handlers and keepers replace theirs.
    explicit Rules(const std::function<void(Feature&)>& extra = {});
    ~Rules();

    /// In the order in which their hooks run.
    const std::vector<std::unique_ptr<Feature>>& features() const { return features_; }
    const Handler* findHandler(int command) const;
    std::vector<int> commands() const;
    /// Things that no feature keeps are counted in a plain ledger, of which the client hears nothing.
    const Keeper& keeperOf(const AttrTriple& thing) const;

    void addHandler(const AnyCommand& command, std::function<std::string(Player&, Request&)> answer,
                    std::optional<SystemGate> gate = {});
    void addKeeper(E_ROLE_ATTR_TYPE kind, std::optional<int> subtype, Keeper keeper);

private:
    std::vector<std::unique_ptr<Feature>> features_;
    std::map<int, Handler> handlers_;
    std::map<std::pair<E_ROLE_ATTR_TYPE, std::optional<int>>, Keeper> keepers_;
    bool replacing_ = false;
};

}  // namespace server
