#pragma once

#include "lib/BaseCom.h"

/// Asks the server about the arena, and opens its views.
class BowCom : public BaseCom {
public:
    /// Fights the season arena's match (26004).
    void reqToBowBattle();
    /// Challenges a ladder rank (26024).
    void reqToGoBowSsBattle(int rank, int64_t playerId);
    /// A practice fight against a ladder player, with this line-up (26025).
    void reqToSimulateBowSsBattle(int64_t playerId, const std::vector<int>& attendants,
                                  const std::vector<int64_t>& talismans);

    void openBowListUI(std::optional<int> entry = {});
    void reqToReviewBattle(int64_t battleId, int shared);
    void reqToGetBowData(Task done = {});
    /// The arena's rank list (26001).
    void reqToGetBowRank(Task done = {});
    /// The ladder's season list (26020).
    void reqToBowSsList(Task done = {});
    /// Fetches a ladder opponent; `done` runs whatever the reply.
    void reqToGetBowSsOtherData(int64_t playerId, Task done = {});
    void reqToGetMySloganData(Task done = {});
    /// The store learns of the new slogan only when it is next asked for.
    void reqToSetMySloganData(int sloganId, const std::string& words, Done done = {});
};
