#pragma once

#include "protocol/task.h"
#include "server/Player.h"
#include "server/World.h"

namespace server {

/// The attendant that the player chose in the four-pick-one activity; 0 before a choice.
int& fourPickOneOf(Player& player);
/// Whether the player has a record of the activity content that has not expired: the content is open to them.
bool isContentOpen(Player& player, int contentId);

/// Whether the operator has reported the player's phone as bound: the binding reward waits for it.
struct PhoneBinding {
    bool bound = false;
    FIELDS(bound)
};

/// Whether the operator has reported the player's real name as registered: the real-name reward waits for it.
struct RealNameRegistration {
    bool registered = false;
    FIELDS(registered)
};

/// Marks the phone bound; the binding reward becomes claimable.
void bindPhone(Player& player);
/// Marks the real name registered; the real-name reward becomes claimable.
void registerRealName(Player& player);

/// The server-wide purchase count of each group-buy kind that has one.
s2c_group_buy_info groupBuyInfo(Player& player);

}  // namespace server
