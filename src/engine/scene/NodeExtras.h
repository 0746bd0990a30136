#pragma once

#include <array>

#include "engine/scene/Clock.h"
#include "engine/scene/Node.h"

/// What few nodes need, kept out of the node itself.
struct Node::Extras {
    Value exData;
    std::array<Task, 5> eventCallbacks;
    std::vector<ListenerId> listeners;
    Tick update;
    double updateInterval = 0;
    double sinceUpdate = 0;
    Ref<Clock> clock;
    double timeScale = 1;
};
