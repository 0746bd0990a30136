/*
 * Declares a tabbed view whose page numbers run from 1 to 4, matching tabs cb1 to cb4, while the
 * owned page objects sit at index page - 1.
 */
#pragma once

#include <memory>

#include "ui/common/UIer.h"
#include "ui/task/TaskPage.h"

class TaskCom;

/// The task view: DaoHang (its tab hidden), daily, achievement and award-chest pages.
class TaskView : public UIer {
public:
    static constexpr int kDaoHangPage = 1;
    static constexpr int kDailyPage = 2;
    static constexpr int kPages = 4;

    TaskView(BaseCom* ctrler, int page = 0);

    void refresh() override;
    void notify(Topic topic, const EventData& data) override;
    int getSelectedPage() const { return selected_; }
    void selectPage(int page);

private:
    void initView();
    void onTypeClicked(int page);
    void initRedPoint();

    TaskCom* com_ = nullptr;
    int page_ = kDailyPage;
    // Stays 0 until a tab is first shown.
    int selected_ = 0;
    std::unique_ptr<TaskPage> pages_[kPages];
};
