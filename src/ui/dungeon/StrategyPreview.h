#pragma once

#include "protocol/dungeon.h"
#include "ui/common/UIer.h"

/// The line-up of one recorded clear: who acted in each turn, and with which skill.
class StrategyPreview : public UIer {
public:
    StrategyPreview(BaseCom* ctrler, std::vector<rec_strategy_turn> queue);

private:
    void fillTurn(Node& item, int turn, const rec_strategy_turn& entry);

    std::vector<rec_strategy_turn> queue_;
};
