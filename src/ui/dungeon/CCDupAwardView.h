#pragma once

#include "ui/activity/ActivityContent.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// The awards for collecting elite stars: each row a content of the progress-award activity, with the stars it needs,
/// its rewards, and a claim button, a go button or the claimed mark.
class CCDupAwardView : public UIer {
public:
    explicit CCDupAwardView(BaseCom* ctrler);
    void refresh() override;
    /// "claimable": the 领取 of the first row that can be claimed.
    Node* seekGuideWidget(std::string_view path) override;

private:
    void fillRow(Node& row, const ActivityContent& record);

    ScrollViewListControlorV<ActivityContent> rows_;
    /// Contents asked for since the list was last filled.
    std::set<int> claimed_;
};
