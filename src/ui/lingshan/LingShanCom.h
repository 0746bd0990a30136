#pragma once

#include "lib/BaseCom.h"
#include "protocol/bow.h"

/// Runs the debate challenge.
class LingShanCom : public BaseCom {
public:
    /// Fights the current round of the challenge (26041).
    void reqBattle(bool skip);

    void reqInitInfo(Task done = {});
    /// The opponent of the current round, fetched by `reqOtherInfo`.
    void reqOtherInfo(int64_t playerId, Task done = {});
    /// Whether the rounds already fought allow skipping this one.
    bool isCanSkip() const;
    std::optional<OppBattleInfo> GetBattleOtherInfo() const;
    /// The challenge's state: the HP each side carries into the next round.
    std::optional<Value> GetBattleInfo() const;
    /// Attempts left while the challenge is open, for the arena's red dots.
    int64_t GetRedNum() const;
    /// The debate challenge's view.
    void openLingShanUI();
};
