/*
 * Fills a small result box with the amount cast, the amount returned and the rate, both worked out
 * by static helpers.
 */
#include "ui/activity/RewardTextView.h"

#include <charconv>
#include <cmath>

#include "engine/core/Saturating.h"
#include "engine/widget/Text.h"
#include "ui/activity/ActivityCom.h"

namespace {

/// Products that come out a hair above a whole number (1000 × 1.1) are still that number.
constexpr double kRoundingSlack = 1e-7;

}  // namespace

RewardTextView::RewardTextView(ActivityCom* ctrler, int64_t number, double rate) : UIer(ctrler) {
    loadLayout("ui/activity/rewardBox_0", ViewType::partScr);
    at<Text>("panTxt/txt1").setString("本次聚宝");
    at<Text>("panTxt/txt2").setString(std::to_string(number));
    at<Text>("panTxt/txt4").setString(std::to_string(returned(number, rate)));
    at<Text>("txtBottom").setString(formatText("元宝返利（%s倍）！", rateText(rate)));
}

// In doubles 100 × 1.1 lands just above 110, and ceil alone would make it 111; the slack keeps
// 110. A real fraction still rounds up: 15 × 1.1 gives 17.
int64_t RewardTextView::returned(int64_t number, double rate) {
    return clampedTo<int64_t>(std::ceil(double(number) * rate - kRoundingSlack));
}

std::string RewardTextView::rateText(double rate) {
    char text[32];
    const auto end = std::to_chars(std::begin(text), std::end(text), rate).ptr;
    // to_chars writes no closing zero, so the end pointer sets the length.
    return std::string(std::begin(text), end);
}
