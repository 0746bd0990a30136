#pragma once

#include <vector>

#include "lib/BaseCom.h"
#include "protocol/ghost_dup.h"

using GhostAwardsDone = Callback<void(const std::vector<rec_ghost_award>&)>;
using GhostDrawDone = Callback<void(const s2c_ghost_dup_draw&)>;

/// Runs the tower dungeon: its requests, and the openers of its views.
class GhostDupCom : public BaseCom {
public:
    GhostDupCom();

    // ---- Requests
    /// The run (22110); `done` runs after the store has it, whatever the code.
    void reqToGetGhostDupData(Task done = {});
    void reqToGhostDupRelive(Task done = {});
    /// Fights a floor of the tower (22112); the result is stored whatever the code.
    void reqToGetGhostDupBattle(bool skip, int floor, Task done = {});
    /// Asks the run afresh, then opens the box when it waits and no claim is on its way.
    void reqToGetGhostDupBoxAward(GhostAwardsDone done = {});
    /// `kind` 0 gets the offer, 1 previews it and 2 changes it.
    void reqToGetGhostDupDrawData(int kind, GhostDrawDone done = {});
    void reqToGhostDupDraw(int card, GhostDrawDone done = {});
    /// The lent pool (22116); `done` runs whatever the code.
    void reqToGhostDupList(Task done = {});
    void reqToGetFirstPassAward(int floor, GhostAwardsDone done = {});
    /// Gives the run up or settles it, then shows the settlement.
    void reqToReset();
    void reqToGetStart(Task done = {});
    /// Saves the tower's own line-up; `done` runs when the server accepts it.
    void reqGhostDupDeploy(const std::vector<int>& attIds, const std::vector<int64_t>& talismanIds, Task done = {});

    // ---- Views
    void openGhostDup();
    void openGhostDupUI();
    void openGhostDupDetailUI();
    void openGhostDupFirstPassAwardUI();
    void openGhostDrawUI();
    void openGhostGetAttendantUI();
    void openGhostAttendantUI();
    void openGhostSettleAccounts(int rank);

    void clear() override { m_22113_send = false; }

    /// A box claim is on its way.
    bool isBoxClaimSent() const { return m_22113_send; }

private:
    void onGhostDupData(const s2c_ghost_dup_data& record);

    bool m_22113_send = false;
};
