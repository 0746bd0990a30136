#pragma once

#include "lib/BaseCom.h"

/// The messages of the chat channels.
class ChatDB : public BaseCom {
public:
    void clearLeagueMsg();
};
