#pragma once

#include "ui/task/TaskPage.h"

/// The task view's page of the world map's award chests.
class CCSlgAwardBox : public TaskPage {
public:
    CCSlgAwardBox(Node& panel, TaskCom* ctrler);
    void init() override;
    void notify(Topic topic, const EventData& data) override;
};
