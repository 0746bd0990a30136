/*
 * Polls a list of waiting condition and action pairs, with `update` scheduled only while the list
 * has entries.
 */
#include "data/LogicCom.h"

GAME_MODULE(LogicCom)

void LogicCom::addCmd(Callback<bool()> condition, Task action) {
    cmdLst_.push_back(std::make_shared<Cmd>(Cmd{condition, action}));
    scheduleUpdate();
}

void LogicCom::update(double /*dt*/) {
    std::erase_if(cmdLst_,
                  [](const auto& pending) { return pending->condition.isExpired() || pending->action.isExpired(); });
    // A copy, since an action may add commands or log out.
    for (const auto& pending : std::vector(cmdLst_)) {
        if (!pending->condition()) continue;
        // Removed before it runs, so an action that calls `addCmd` or `clear` finds the list
        // without it and runs only once.
        std::erase(cmdLst_, pending);
        pending->action();
        break;
    }
    if (cmdLst_.empty()) unscheduleUpdate();
}

void LogicCom::clear() {
    cmdLst_.clear();
    unscheduleUpdate();
}
