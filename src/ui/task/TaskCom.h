#pragma once

#include "lib/BaseCom.h"

struct s2c_slg_area;

/// Fetches and hands in tasks, and opens their views.
class TaskCom : public BaseCom {
public:
    void openTaskView(int page = 0);
    void openTaskCoreView();
    void reqAchData();
    void reqBoxData();
    void reqSlgTaskData(Task done = {});
    void reqSlgAwardBox(bool withValue = false);
    void reqGroupBuyInfo();
    int getTotalRedNum() const;
    void openWorldAreaTaskUI(int area);
    /// The castle's world area and the highest it may move into, for the area tasks.
    void onProtocol(int command, const s2c_slg_area& record);
};
