#pragma once

#include "Game.h"
#include "engine/scene/Node.h"

/// What `Game` keeps; only its own source files include this.
struct GameClass::State {
    struct Module {
        BaseCom** slot;
        BaseCom* instance;
    };

    /// Calls a hook on every module; one that fails does not keep the others from hearing it.
    void tellModules(void (BaseCom::*hook)());
    /// True when local midnight has passed since the last look.
    bool hasDayChanged();

    bool initFlag = false;
    std::vector<Module> modules;
    std::vector<ListenerId> listeners;
    TimerId updateEntry;
    std::optional<double> lastUpdateStamp;

    SCENCE_ID scenceIdx{};
    Weak<Node> nowScenceObj;
    Weak<Node> keyboardNode;
    std::map<SCENCE_ID, std::vector<Task>> sceneFuncCallBack;
    Ref<Node> darkLayer;
    Ref<Node> mask;

    std::optional<double> loginTime;
    std::optional<GAME_NETCLOSE_REASON> netCloseReason;
    std::vector<std::string> blockStrs;
};
