/*
 * Tells the whole world of a player's finds: each grant to an online player is scanned for items
 * of colour ORANGE or above, and each one is broadcast as a scrolling message built from a
 * LanguageConfig row and its parameters.
 */
#include "server/features/marquee.h"

#include "config/ItemConfig.h"
#include "config/LanguageConfig.h"
#include "server/Feature.h"
#include "server/features/player.h"

namespace server {
namespace {

constexpr int kFoundTreasure = 90;

void proclaimTreasures(Player& player, const Granted& gain) {
    if (!player.isOnline() || gain.source == E_SOURCE::INIT) return;
    for (const AttrTriple& thing : gain.things) {
        const ItemRow* item = thing.type == E_ROLE_ATTR_TYPE::TOOL ? ItemConfig.find(thing.subtype) : nullptr;
        // Things other than TOOL, and tools without a config row, leave item null and are passed
        // over.
        if (!item || item->color < E_COLOR_TYPE::ORANGE) continue;
        const ContentParam treasure{E_CONTENT_TYPE::TOOL_NAME_NUM,
                                    {std::to_string(item->tid), std::to_string(thing.num)}};
        // An ORANGE item gives an ordinary message, one above it an important message, which a
        // later withdrawal leaves on screen.
        proclaim(player, kFoundTreasure, {treasure}, item->color > E_COLOR_TYPE::ORANGE);
    }
}

}  // namespace

void proclaim(Player& player, int languageId, const std::vector<ContentParam>& details, bool important) {
    s2c_marquee_msg message{.content = LanguageConfig.at(languageId).content,
                            .param = {{E_CONTENT_TYPE::PLAYER_NAME,
                                       {std::to_string(player.uid()), nameOf(player), std::to_string(rankOf(player))}}},
                            .send_time = player.world.now(),
                            .import_flag = important ? 1 : 0};
    message.param.insert(message.param.end(), details.begin(), details.end());
    player.world.broadcast(cmd::MarqueeMsg, message);
}

void withdrawOrdinaryMessages(World& world) {
    world.broadcast(cmd::MarqueeClear, CodeReply{});
}

FEATURE(Marquee) {
    onEvent<Granted>(proclaimTreasures);
}

}  // namespace server
