#pragma once

#include "lib/BaseCom.h"

/// Asks the server about the arena, and opens its views.
class BowCom : public BaseCom {
public:
    void openBowListUI(std::optional<int> entry = {});
    void reqToReviewBattle(int64_t battleId, int shared);
    void reqToGetBowData(Task done = {});
    /// Fetches a ladder opponent; `done` runs whatever the reply.
    void reqToGetBowSsOtherData(int64_t playerId, Task done = {});
    void reqToGetMySloganData(Task done = {});
    /// The store learns of the new slogan only when it is next asked for.
    void reqToSetMySloganData(int sloganId, const std::string& words, Done done = {});
};
