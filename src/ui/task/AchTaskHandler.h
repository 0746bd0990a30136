#pragma once

#include "ui/task/TaskDB.h"
#include "ui/task/TaskPage.h"
#include "util/component/ScrollViewListControlorV.h"

/// The achievement page: the task list, the points bar, the stage list and the rank.
class AchTaskHandler : public TaskPage {
public:
    AchTaskHandler(Node& panel, TaskCom* ctrler);
    void init() override;

    /// "task_ach_desc_" and the row's number, filled with its parameter.
    static std::string descOf(const TaskAchRow& row);

private:
    void initAchieveList();
    void refreshRank();
    void refreshBottom();
    void initItem(Node& row, const TaskData& task, int index);
    void onGotoClicked(int taskId);

    ScrollViewListControlorV<TaskData> list_;
    bool listMade_ = false;
};
