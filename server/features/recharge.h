#pragma once

#include "server/World.h"

namespace server {

/// Announced once a payment for a pack (product type 4 and up) has been delivered.
struct PackPaid {
    int productId = 0;
};

/// Announced after every delivered payment, with the diamonds of recharge that it counts.
struct Recharged {
    int64_t paid = 0;
    /// `RechargeRow::type` of the product: the cards count apart from other payments.
    int productType = 0;
};

/// The player's diamonds of recharge so far.
int64_t totalRecharged(Player& player);

/// As after a first payment of 98 yuan and three days of claims: both first-recharge tiers are done. Tells the client.
void finishFirstRecharge(Player& player);
/// Whether the player's month card runs now: the shops give more of their marked goods.
bool hasMonthCard(Player& player);
bool hasWeekCard(Player& player);

}  // namespace server
