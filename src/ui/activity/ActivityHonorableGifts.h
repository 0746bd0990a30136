#pragma once

#include "ui/activity/ActivityContent.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// The honourable gifts of an activity whose `act_type` is 10: packs bought for money on one tab, a shop paid in
/// items and currencies on the other. A content belongs to the tab of its `sub_type`.
class activityHonorableGifts : public UIer {
public:
    enum class HonorGiftTab { eRecharge = 1, eShop = 2 };

    activityHonorableGifts(Node& cellTemplate, Node& rewardTemplate, int activityId, Node* bar);

    /// Redraws the current tab: its list, the top panel and the red dot.
    void updateView();
    void notify(Topic topic, const EventData& data) override;
    HonorGiftTab getCurTab() const { return curTab_; }

protected:
    void onEnter() override;

private:
    void onTab(HonorGiftTab tab);
    std::vector<ActivityContent> rowsOf(HonorGiftTab tab) const;
    void initTop();
    void fillRechargeRow(Node& row, const ActivityContent& record);
    void fillShopRow(Node& row, const ActivityContent& record);
    void buyShopItem(int contentId);

    Node& rewardTemplate_;
    int activityId_ = 0;
    Weak<Node> bar_;
    HonorGiftTab curTab_ = HonorGiftTab::eRecharge;
    ScrollViewListControlorV<ActivityContent> rechargeRows_;
    ScrollViewListControlorV<ActivityContent> shopRows_;
};
