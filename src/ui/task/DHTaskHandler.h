#pragma once

#include <memory>

#include "ui/roleDh/DhAddExpEffectCtrl.h"
#include "ui/task/TaskDB.h"
#include "ui/task/TaskPage.h"
#include "util/component/ScrollViewListControlorV.h"

/// The DaoHang page: the achievement tasks of DaoHang kind and the cultivation experience bar.
class DHTaskHandler : public TaskPage {
public:
    DHTaskHandler(Node& panel, TaskCom* ctrler);
    void init() override;
    void notify(Topic topic, const EventData& data) override;

private:
    void updateItem(Node& row, const TaskData& task, int index);
    void updateDhCentent();
    void showGetDhExpAnim();

    ScrollViewListControlorV<TaskData> list_;
    bool listMade_ = false;
    bool barDrawn_ = false;
    std::unique_ptr<DhAddExpEffectCtrl> expAnim_;
    Weak<Actor> fullEffect_;
};
