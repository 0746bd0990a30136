#pragma once

#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// The world areas beside the chosen area's bonuses, its tasks with their claim and go buttons, and its total award.
class CCSlgAreaTask : public UIer {
public:
    /// Area 0 stands for the castle's own area.
    static void open(int area);
    explicit CCSlgAreaTask(int area = 0);

    void refresh() override;
    int getChosenArea() const { return area_; }
    void chooseArea(int area);

private:
    void fillAreaRow(Node& row, const int& area);
    void fillTaskRow(Node& row, const int& task);
    void drawArea();
    void claimTask(int task);

    /// 0 while none is chosen.
    int area_ = 0;
    bool claiming_ = false;
    ScrollViewListControlorV<int> areas_;
    ScrollViewListControlorV<int> tasks_;
};
