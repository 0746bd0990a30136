#pragma once

#include "lib/BaseCom.h"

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
};
