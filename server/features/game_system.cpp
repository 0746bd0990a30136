/*
 * Tracks which of the game's functions each player has opened. The config says who opens a
 * function: the server does so by itself once the conditions are met, an activation has to be
 * requested and paid for, and those left to the client are not recorded here. Both kinds that are
 * recorded share one set of ids, which is split again by kind whenever a list is sent. Other
 * features ask through isFunctionOpen or mayUseFunction.
 */
#include "server/features/game_system.h"

#include "config/GameSystemConfig.h"
#include "protocol/game_system.h"
#include "server/Feature.h"
#include "server/features/gm.h"
#include "server/features/player.h"

namespace server {

namespace {

constexpr int kNotActivatable = 11041001;
constexpr int kAlreadyActivated = 11041002;
constexpr int kConditionsUnmet = 11041003;

struct OpenedFunctions {
    std::set<int> ids;
    FIELDS(ids)
};

// Ids that the config no longer has are skipped.
std::vector<int> listOpened(Player& player, OpenedBy by) {
    std::vector<int> ids;
    for (const int id : player.state<OpenedFunctions>().ids) {
        const GameSystemRow* function = GameSystemConfig.find(id);
        if (function && function->from_server == by) ids.push_back(id);
    }
    return ids;
}

// The state is read afresh for each row, so a function opened early in the pass can already count
// for a later row.
void openDueFunctions(Player& player) {
    for (const GameSystemRow& function : GameSystemConfig) {
        if (function.from_server == OpenedBy::Server && openingOf(player, function.id) == Opening::Due)
            openFunction(player, function.id);
    }
}

// The checks come before the charge, so nothing is paid for a function that is already open or not
// yet due. Nothing is pushed from here, because the request's reply carries the new list.
void activate(Player& player, int systemId) {
    const GameSystemRow& function = found(GameSystemConfig.find(systemId), kNotActivatable);
    require(function.from_server == OpenedBy::Activation, kNotActivatable);
    const Opening opening = openingOf(player, systemId);
    require(opening != Opening::Open, kAlreadyActivated);
    require(opening == Opening::Due, kConditionsUnmet);
    player.charge(function.active_cost);
    player.state<OpenedFunctions>().ids.insert(systemId);
    player.announce(FunctionActivated{systemId});
}

void openFirstFunctions(Player& player) {
    using enum E_SYSTEM_TYPE;
    for (const auto first : {SLG_BUILDING_DONGFU, TREE, SLG_BUILDING_JULINGTAI, WARDS}) openFunction(player, first);
}

// A new player gets nothing here and receives the first functions when the opening ends. A novice
// has those from the start, and the remaining profiles have the later ones as well.
void seed(Player& player) {
    using enum E_SYSTEM_TYPE;
    if (player.profile() == Profile::New) return;
    openFirstFunctions(player);
    if (player.profile() == Profile::Novice) return;
    for (const auto later : {SLG_BUILDING_XIANQUAN, SLG_BUILDING_CANGKU, SLG_BUILDING_SHUZHUO, SLG_BUILDING_TIEJIANGPU,
                             SLG_BUILDING_XIANCAO, SLG_BUILDING_ZIJING}) {
        openFunction(player, later);
    }
}

}  // namespace

// The rule itself takes its answers from these callbacks. A question about another function comes
// back through isFunctionOpen, and so is settled by the same rule.
Opening openingOf(Player& player, Code systemId) {
    return openingOf(systemId, {
                                   .listed = [&](int id) { return player.state<OpenedFunctions>().ids.contains(id); },
                                   .meets = [&](const AttrList& conditions) { return player.has(conditions); },
                                   .open = [&](int id) { return isFunctionOpen(player, id); },
                               });
}

// A function that is merely due does not count as open.
bool isFunctionOpen(Player& player, Code systemId) {
    return openingOf(player, systemId) == Opening::Open;
}

bool mayUseFunction(Player& player, Code systemId) {
    return opensEveryFunction(player) || isFunctionOpen(player, systemId);
}

// Conditions are not checked, so that is up to the caller. Opening a function again does nothing,
// which lets seeding and the end of the opening both ask for the same ones. The id is recorded
// before the announcement, so listeners already find it in the player's state.
void openFunction(Player& player, Code systemId) {
    const OpenedBy by = GameSystemConfig.at(systemId).from_server;
    if (by == OpenedBy::Client || !player.state<OpenedFunctions>().ids.insert(systemId).second) return;
    if (by == OpenedBy::Server) {
        player.push(cmd::FuncList, {.func_list = {systemId}});
    } else {
        player.push(cmd::FuncBuild, {.func_list = {systemId}});
    }
    player.announce(FunctionOpened{systemId});
}

FEATURE(GameSystem) {
    onSeed(seed);
    onEvent<OpeningEnded>([](Player& p, const OpeningEnded&) { openFirstFunctions(p); });

    // Conditions can rest on any feature's state, so they are watched by the clock and not by events: a player's
    // functions are looked at whenever the player's records have changed, and the clock alone changes none of them.
    onSecond([](World& world) {
        world.forEachDue("GameSystem", [](Player& p) {
            openDueFunctions(p);
            return int64_t(0);
        });
    });

    on(cmd::FuncList, [](Player& player) {
        // Opening what is due first means that the reply includes it, without waiting for the next
        // tick.
        openDueFunctions(player);
        return s2c_func_list{listOpened(player, OpenedBy::Server)};
    });

    on(cmd::FuncBuild, [](Player& player, int systemId) {
        // An id of 0 activates nothing and only asks for the list.
        if (systemId != 0) activate(player, systemId);
        return s2c_func_build_list{.func_list = listOpened(player, OpenedBy::Activation)};
    });
}

}  // namespace server
