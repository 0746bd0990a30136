#pragma once

#include "lib/BaseCom.h"

/// Runs actions once their conditions hold, for code that must wait for a state that no event announces.
class LogicCom : public BaseCom {
public:
    /// The condition is tested every frame. One action runs in a frame, the oldest that is due.
    void addCmd(Callback<bool()> condition, Task action);

    void update(double dt) override;
    void clear() override;

private:
    struct Cmd {
        Callback<bool()> condition;
        Task action;
    };

    std::vector<std::shared_ptr<Cmd>> cmdLst_;
};
