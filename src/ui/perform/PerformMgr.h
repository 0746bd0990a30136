#pragma once

#include "lib/BaseCom.h"

/// Queues floating tips and the feedback on gains.
class PerformMgr : public BaseCom {
public:
    void pushMsg(const std::string& text, Task done = {}, bool force = false, std::optional<double> stayTime = {});
};
