#pragma once

#include "lib/BaseCom.h"
#include "ui/common/Topic.h"

/// The registry of the open views.
class UIManager : public BaseCom {
public:
    void notify(Topic topic, const EventData& data = {});
};
