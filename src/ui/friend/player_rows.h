#pragma once

#include "engine/core/Callback.h"
#include "protocol/friend.h"
#include "protocol/player.h"

class Node;

// What lists of players share; the style `playerRow` has the widgets. Each of them may be missing.

/// Fills "panPlayer", "labName", "labDH" and "labVip".
void showPlayer(Node& row, const PlayerHeadInfo& player, Task headTapped = {});
/// As `showPlayer`, with "labOnline" and a head that opens the player's card.
void showPlayerWithPresence(Node& row, const PlayerHeadInfo& player, E_ONLINE_STATE presence);

template <class Entry>
PlayerHeadInfo headOfEntry(const Entry& entry) {
    return {entry.player_id, entry.name, entry.vip, entry.dh, entry.avatar, entry.pendant, entry.title};
}
