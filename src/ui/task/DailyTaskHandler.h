#pragma once

#include <set>

#include "ui/task/TaskDB.h"
#include "ui/task/TaskPage.h"
#include "util/component/ScrollViewListControlorV.h"

/// The daily page: the active-point bar with its boxes, the task list and claim-all.
class DailyTaskHandler : public TaskPage {
public:
    DailyTaskHandler(Node& panel, TaskCom* ctrler);
    void init() override;

    /// The text a locked daily task shows; empty when it is open.
    static std::string lockText(const TaskDailyRow& row);
    /// The progress text of a row: ids 200 to 299 show done or not done.
    static std::string progressText(const TaskShowRow& row);

private:
    void initProgressBar();
    void initList();
    void refresGetAllAwardState();
    void onClickGetiAllAward();
    void onGotoClicked(int taskId);
    void onGetRewardClicked(int taskId);
    void initItem(Node& row, const TaskShowRow& task, int index);
    void onBoxTapped(Node& box, int boxId, BoxState state);

    ScrollViewListControlorV<TaskShowRow> list_;
    bool listMade_ = false;
    /// Boxes whose claim is on its way, so that a second tap sends nothing.
    std::set<int> claiming_;
};
