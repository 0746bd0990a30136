#pragma once

// Players brought to a function's opening, for tests whose players act past it.

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "config/ConfigCom.h"
#include "config/GameSystemConfig.h"
#include "engine/core/Format.h"
#include "protocol/player.h"
#include "server/Player.h"
#include "server/features/game_system.h"
#include "support/Bot.h"
#include "types/PlayerType.h"

/// Grants what the conditions name and the player lacks, as a player who has risen to them would hold it.
inline void raiseToHold(server::Player& player, const AttrList& conditions) {
    for (const AttrTriple& condition : conditions) {
        const int64_t held = player.holds(condition);
        if (held < condition.num) player.grant({condition.withNum(condition.num - held)});
    }
}

/// Grants what the conditions of each function, and of the functions that must open before it, name and the player
/// lacks, as a player who has risen to them would hold it, and opens those that the server lists; a cave is raised,
/// never lowered. Call within `arrange` for the client's own player.
inline void raiseToOpen(server::Player& player, std::initializer_list<SystemGate> gates) {
    for (const SystemGate& gate : gates) {
        for (std::optional<int> system = gate.systemId(); system && *system != 0;) {
            const GameSystemRow& row = GameSystemConfig.at(*system);
            raiseToHold(player, row.condition);
            if (row.from_server != OpenedBy::Client) server::openFunction(player, row.id);
            system = row.pre_sys_id;
        }
    }
}

/// The item that a test adds to a function's conditions, so that the function opens later than its shipped row says.
inline constexpr int kOpeningToken = 10232;

/// The rows of each function named ask besides for that many of `kOpeningToken`, so that it stays closed until the
/// player holds them (`raiseToOpen` grants them). The tables read from now on take the changed rows.
inline void askForTokensBesides(std::initializer_list<std::pair<int, int64_t>> functions) {
    const std::string file = GameSystemConfig.file();
    std::string rows = ConfigCom::readFile(file).value();
    const std::string_view opening = R"("condition": [)";
    for (const auto& [system, tokens] : functions) {
        const size_t row = rows.find(formatText(R"("id": %d, )", system));
        const size_t condition = row == std::string::npos ? row : rows.find(opening, row);
        if (condition == std::string::npos) throw std::runtime_error(formatText("no row %d with conditions", system));
        rows.insert(condition + opening.size(), formatText("[7, %d, %d], ", kOpeningToken, tokens));
    }
    ConfigCom::substituteFile(file, rows);
}

/// A new role made over the protocol, with its cave at the first level and every function that asks more closed; the
/// `n`th of a test has an account and a name of its own.
inline std::unique_ptr<Bot> newRole(server::Server& server, int n, int gender = Gender::Female) {
    auto bot = std::make_unique<Bot>(server, formatText("newcomer%d", n));
    bot->ask(cmd::CreateRole, {gender, formatText("初入仙途%d", n)});
    if (bot->lastCode() != 0) throw std::runtime_error(formatText("the new role %d was refused", n));
    return bot;
}
