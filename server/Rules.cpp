/*
 * Collects what the features define and looks up the handler of a command or the keeper of a
 * thing. Creators queue up through `registerFeature`, so they must be there before a `Rules` is
 * built. The constructor creates and defines each feature, then sorts them by their predecessors.
 * Until `replacing_` is set, a second definition under the same key fails.
 */
#include "server/Rules.h"

#include "engine/core/Findings.h"
#include "server/Feature.h"
#include "server/features/game_system.h"

namespace server {
namespace {

// A static inside the function exists from the first call, so creators can register while other
// statics are still being initialised.
std::vector<Feature* (*)(Rules&)>& registeredFeatures() {
    static std::vector<Feature* (*)(Rules&)> creators;
    return creators;
}

struct Ledger {
    std::map<E_ROLE_ATTR_TYPE, std::map<int, int64_t>> amounts;
    FIELDS(amounts)
};

const Keeper kLedgerKeeper{
    .holds = [](const Player& player,
                const AttrTriple& thing) { return readAt(readAt(player.state<Ledger>().amounts, thing.type), thing.subtype); },
    .change =
        [](Player& player, const AttrList& changes, E_SOURCE) {
            // Costs come in negative, so one addition serves both ways: 10 held and a change of -3
            // leave 7.
            for (const AttrTriple& change : changes)
                player.state<Ledger>().amounts[change.type][change.subtype] += change.num;
        },
};

}  // namespace

bool Rules::registerFeature(Feature* (*create)(Rules&)) {
    registeredFeatures().push_back(create);
    return true;
}

Rules::Rules(const std::function<void(Feature&)>& extra) {
    std::map<std::string, std::unique_ptr<Feature>> waiting;
    for (const auto create : registeredFeatures()) {
        std::unique_ptr<Feature> feature(create(*this));
        feature->define();
        const std::string name = feature->name();
        waiting[name] = std::move(feature);
    }
    while (!waiting.empty()) {
        // While an early feature waits, only early ones may be picked; one whose predecessor is
        // waiting and not early ends in the failure below.
        const bool earlyOnly = std::ranges::any_of(waiting, [](const auto& entry) { return entry.second->isEarly(); });
        const auto ready = std::ranges::find_if(waiting, [&](const auto& entry) {
            if (earlyOnly && !entry.second->isEarly()) return false;
            // A predecessor that was never registered is not in `waiting` and holds nobody back.
            return std::ranges::none_of(entry.second->predecessors(),
                                        [&](auto& name) { return waiting.contains(name); });
        });
        if (ready == waiting.end()) fail("feature %s waits in a circle", waiting.begin()->first);
        features_.push_back(std::move(waiting.extract(ready).mapped()));
    }
    // From here on a second definition overwrites the first, even after the constructor.
    replacing_ = true;
    if (extra) extra(*features_.emplace_back(std::make_unique<Feature>(*this, "Extra")));
}

Rules::~Rules() = default;

void Rules::addHandler(const AnyCommand& command, std::function<std::string(Player&, Request&)> answer,
                       std::optional<SystemGate> gate) {
    if (!replacing_ && handlers_.contains(command)) fail("two features answer command %d", command.id);
    handlers_[command] = {command, std::move(answer), gate};
}

std::string Rules::Handler::serve(Player& player, Request& request) const {
    if (gate) {
        // A gate that yields no id lets everyone through.
        const std::optional<int> system = gate->systemId();
        require(!system || mayUseFunction(player, *system), ResultCode::NotOpen);
    }
    return answer(player, request);
}

void Rules::addKeeper(E_ROLE_ATTR_TYPE kind, std::optional<int> subtype, Keeper keeper) {
    if (!replacing_ && keepers_.contains({kind, subtype})) fail("two features keep %d/%s", kind, subtype);
    keepers_[{kind, subtype}] = std::move(keeper);
}

const Rules::Handler* Rules::findHandler(int command) const {
    const auto entry = handlers_.find(command);
    return entry == handlers_.end() ? nullptr : &entry->second;
}

std::vector<int> Rules::commands() const {
    std::vector<int> numbers;
    for (const auto& entry : handlers_) numbers.push_back(entry.first);
    return numbers;
}

const Keeper& Rules::keeperOf(const AttrTriple& thing) const {
    // The exact subtype goes before the whole kind: a keeper added for a kind alone, even by
    // `extra`, leaves one for its subtype 5 in force.
    auto entry = keepers_.find({thing.type, thing.subtype});
    if (entry == keepers_.end()) entry = keepers_.find({thing.type, std::nullopt});
    if (entry != keepers_.end()) return entry->second;
    noteFinding("kind of thing without a server keeper", std::to_string(toInt(thing.type)));
    return kLedgerKeeper;
}

}  // namespace server
