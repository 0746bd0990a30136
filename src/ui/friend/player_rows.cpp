/*
 * Writes a player's head, name, rank and VIP level into a list row, with online state and a
 * tappable head in the fuller variant. Texts go through showText(), which skips labels the row
 * lacks, so differing layouts can share this code.
 */
#include "ui/friend/player_rows.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/FriendDB.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/text_ext.h"
#include "ui/role/PlayerDB.h"

namespace {

void showText(Node& row, std::string_view name, const std::string& text, std::optional<Color> color = {}) {
    auto* label = row.find<Text>(name);
    if (!label) return;
    label->setString(text);
    if (color) changeColor(*label, *color, ColorScheme::C2);
}

}  // namespace

void showPlayer(Node& row, const PlayerHeadInfo& player, Task headTapped) {
    RoleHeadParams head = RoleHeadParams::of(player, headTapped);
    head.title_scale = 0.75;
    ComponentRender::renderPanRoleHead(row.at("panPlayer"), head);
    const Color rankColor = Game.playerDB->getDHNameColor(player.dh);
    showText(row, "labName", player.name, rankColor);
    showText(row, "labDH", Game.playerDB->getDHName(player.dh), rankColor);
    showText(row, "labVip", stringCfgCom.contentfmt("chat_tips_1", player.vip));
}

void showPlayerWithPresence(Node& row, const PlayerHeadInfo& player, E_ONLINE_STATE presence) {
    // Copies the uid instead of keeping the player reference, because callers may pass a
    // temporary, as headOfEntry() returns, and the tap comes later.
    showPlayer(row, player, {&row, [uid = player.uid] { Game.chatCom->openHead(uid); }});
    showText(row, "labOnline", FriendDB::getOnlineStateStr(presence), FriendDB::getOnlineStateColor(presence));
}
