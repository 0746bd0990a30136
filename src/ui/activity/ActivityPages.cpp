/*
 * Defines a page constructor that uses none of its arguments and reports its own name through
 * `notYetBuilt`.
 */
#include "ui/activity/ActivityPages.h"

#include "engine/core/Findings.h"

activityHonorableGifts::activityHonorableGifts(const Node& /*cellTemplate*/, const Node& /*rewardTemplate*/,
                                               int /*activityId*/, Node* /*bar*/) {
    notYetBuilt("activityHonorableGifts::activityHonorableGifts");
}
