#pragma once

#include "lib/BaseCom.h"
#include "protocol/bow.h"

/// Where the debate challenge stands, as 26040 reports it.
enum class E_LING_SHAN_STATE {
    /// Nothing known yet, or the challenge is not open to the player.
    Invalid = -1,
    NotStarted = 0,
    /// A run is under way and the current round's fight is due.
    Fighting = 1,
    /// The current round was won and its treasure box waits.
    UngetTreasure = 2,
    /// The last round's treasure has been taken; only quitting remains.
    Done = 3,
};

/// Runs the debate challenge: a run of rounds with carried HP, each won round leaving a treasure box. The state changes
/// only through 26040, which the server sends after every change of the run, ahead of the replies that caused it.
class LingShanCom : public BaseCom {
public:
    LingShanCom();

    void reqInitInfo(Task done = {});
    /// Starts a run, or fights its current round (26041).
    void reqBattle(bool skip, Done done = {});
    /// Takes the won round's treasure (26042).
    void reqGainAward(Done done = {});
    /// The opponent of the current round, fetched by `reqOtherInfo`.
    void reqOtherInfo(int64_t playerId, Task done = {});
    /// Ends the run (26044) and hands over its total awards; refused with a toast while a treasure waits or without a
    /// run.
    void reqQuit(Callback<void(const s2c_ling_shan_quit&)> done = {});
    /// Tells the server that the won round's result was shown (26045).
    void reqBattleFlag(Task done = {});

    /// Attempts left plus one while a run is under way; 0 while the challenge is closed.
    int64_t GetRedNum() const;
    bool CheckHasAwardCanGain() const { return state_ == E_LING_SHAN_STATE::UngetTreasure; }
    /// Whether the rounds already fought allow skipping this one.
    bool isCanSkip() const;
    E_LING_SHAN_STATE GetStatus() const { return state_; }
    int GetBatRes() const { return batRes_; }
    const rec_ling_shan_round& GetBattleInfo() const { return round_; }
    int GetLeftTime() const { return leftTime_; }
    int getMaxRound() const { return maxRound_; }
    std::optional<OppBattleInfo> GetBattleOtherInfo() const { return opponent_; }

    /// The debate challenge's view.
    void openLingShanUI();

    void resetData();

private:
    void store(const s2c_ling_shan_info& record);

    int leftTime_ = 0;
    E_LING_SHAN_STATE state_ = E_LING_SHAN_STATE::Invalid;
    int batRes_ = 1;
    rec_ling_shan_round round_;
    std::optional<OppBattleInfo> opponent_;
    int maxRound_ = 0;
};
