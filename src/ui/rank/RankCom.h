#pragma once

#include <optional>

#include "lib/BaseCom.h"
#include "types/RankType.h"

/// Asks the server for the rank boards and opens the rank view. The store hears each reply before the caller's
/// callback does.
class RankCom : public BaseCom {
public:
    /// Places `first` to `last` of the board; the store replaces the board with them.
    void reqRankList(int boardType, int first = 1, int last = kPageSize, Task done = {});
    void reqRankList(E_RANK_TYPE boardType, int first = 1, int last = kPageSize, Task done = {}) {
        reqRankList(int(boardType), first, last, done);
    }
    /// The own place on the board; `ON_RANK_UPDATE` follows the callback.
    void reqRank(int boardType, Task done = {});
    void reqRank(E_RANK_TYPE boardType, Task done = {}) { reqRank(int(boardType), done); }
    /// The medal of places 1 to 3; "" for any other.
    static std::string get123RankIcon(std::optional<int> place);

    /// Without a board, the cave's when it is listed today, else the first tab.
    void openRankUI(std::optional<int> boardType = std::nullopt);
    void openRankUI(E_RANK_TYPE boardType) { openRankUI(int(boardType)); }

    static constexpr int kPageSize = 20;
};
