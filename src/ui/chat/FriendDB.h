#pragma once

#include "lib/BaseCom.h"

/// The player's friends and block list.
class FriendDB : public BaseCom {
public:
    int getFriendRedNum() const;
};
