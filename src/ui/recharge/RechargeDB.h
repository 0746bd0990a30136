#pragma once

/// What the server has said about payments and VIP gifts.
class RechargeDB {
public:
    bool rcgEnabled() const;
};
