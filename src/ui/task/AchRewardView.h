#pragma once

#include "config/TaskConfig.h"
#include "engine/widget/Widget.h"
#include "ui/common/UIer.h"

/// Every achievement stage with its rewards and a claim button.
class AchRewardView : public UIer {
public:
    struct Stage {
        int id = 0;
        int score = 0;
        /// A stage that the last list did not name has none.
        std::optional<AchState> state;
    };

    explicit AchRewardView(BaseCom* ctrler);
    void refresh() override { initView(); }

    /// Claimable first, then not yet reached, then claimed; by score within each.
    static std::vector<Stage> sortedStages();

private:
    void initView();
    Ref<Widget> createItem(const Stage& stage);
};
