#pragma once

#include "lib/BaseCom.h"

/// The ladder place a wipe-out aims at, as its cell holds it; `wipe_type` 1 is the ladder, the only kind.
struct BowWipeTarget {
    int rank = 0;
    int64_t player_id = 0;
    int dup_id = 0;
    int monster_id = 0;
    int wipe_type = 1;
};

/// Asks the server about the season arena and the ladder, and opens their views.
class BowCom : public BaseCom {
public:
    BowCom();
    /// Logout forgets the season's match.
    void clear() override;

    // ---- The season arena
    /// The season (26000); the standing handler stores it.
    void reqToGetBowData(Task done = {});
    /// The score and the daily award's state (26001). A refusal changes nothing.
    void reqToGetBowRank(Task done = {});
    /// Claims the daily award (26002), then asks the score again.
    void reqToGetBowAward(Task done = {});
    /// Matches an opponent (26003): 0 normal, 1 double. `done` runs on any reply.
    void reqToMatch(int matchType, Done done = {});
    /// Fights the season arena's match (26004).
    void reqToBowBattle();
    /// The records of both arena kinds (26005).
    void reqBowRecord(Task done = {});
    /// Replays a recorded battle; `shared` is 1 for one that reached the player by sharing.
    void reqToReviewBattle(int64_t battleId, int shared);

    // ---- The ladder
    /// The ladder's places (26020).
    void reqToBowSsList(Task done = {});
    void reqToGetMySloganData(Task done = {});
    /// The store learns of the new slogan only when it is next asked for.
    void reqToSetMySloganData(int sloganId, const std::string& words, Done done = {});
    /// Fetches a ladder opponent; `done` runs whatever the reply.
    void reqToGetBowSsOtherData(int64_t playerId, Task done = {});
    /// Challenges a ladder place (26024); a refusal tells the open views, which ask the list again.
    void reqToGoBowSsBattle(int rank, int64_t playerId, Done done = {});
    /// A practice fight against a ladder player, with this line-up (26025); `done` runs on success only.
    void reqToSimulateBowSsBattle(int64_t playerId, const std::vector<int>& attendants,
                                  const std::vector<int64_t>& talismans, Task done = {});
    /// Wipes out a lower place once (26026); the open views hear of what it won.
    void reqBowssWipeOut(int rank, int64_t playerId);
    /// Buys a ladder fight.
    void buyBowssTimes();

    // ---- Views
    void openBowListUI(std::optional<int> entry = {});
    /// The season arena, on a page of its own (`BowUI::State`); it opens once the season has arrived.
    void openBowUI(std::optional<int> state = {});
    /// The records of one kind (1 season, 2 ladder), once they have arrived.
    void openBowRecordUI(int kind = 1);
    /// The season's award bands, once the own place on the season board has arrived.
    void openBowRankUI();
    void openBowSsUI();
    void openBowSsDailyRankUI();
    /// Asks the weekly board's own place anew each time.
    void openBowSsWeekRankUI();
    /// Wipes out the place of the entry: `battle_type`, `rank`, `player_id`, `dup_id` and `monster_id`.
    void openBowssWipeOutUI(const BowWipeTarget& target);
};
