#pragma once

#include "lib/BaseCom.h"
#include "protocol/tavern.h"

/// Draws attendants and their items in the draw pools.
class TavernCom : public BaseCom {
public:
    TavernCom();
    void clear() override;

    /// The pools' counters and the atlas.
    void reqTavernData(Task arrived = {});
    /// A count above 1 is a five-draw. On success the data are asked again and the views hear the reply; `done`
    /// runs in every case.
    void reqToLotteryDraw(int pool, int count, Callback<void(const s2c_lottery_draw&)> done = {});
    void reqToExchangeChip(int attendantTid, int64_t count, Task done = {});

    /// The recruit page unless told otherwise.
    void openTavernUI(int page = 0);
    void openDivtGetRewardsUI(const s2c_lottery_draw& draw);

    /// A draw of that pool and size may be sent once a second, from whichever view.
    bool isDrawLocked(int pool, int count) const;
    void lockDraw(int pool, int count);

private:
    std::map<std::pair<int, int>, double> drawLocks_;
};
