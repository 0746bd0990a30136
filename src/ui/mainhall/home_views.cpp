/*
 * Formats durations and fills the two desk widgets, the speech bubble and the fatigue line. The
 * bubble runs by itself once started: its fade action calls back at every showing, and that
 * callback picks the text and rebuilds the content.
 */
#include "ui/mainhall/home_views.h"

#include <memory>

#include "Game.h"
#include "config/StringTable.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "lib/TimeEx.h"
#include "util/RichTextUtil.h"

namespace home_views {
namespace {

constexpr double kFadeTime = 0.1;
constexpr double kShownTime = 5;
constexpr double kHiddenTime = 5;
constexpr int kBubbleTexts = 5;
/// One row of a bubble's text; the holder is refilled at every showing, so its own height cannot say it.
constexpr double kBubbleRowHeight = 26;

}  // namespace

// A negative count is raised to 0 first; 90000 seconds keep their 25 hours instead of wrapping to
// 1.
std::string durationText(int64_t seconds) {
    return TimeEx::Get24FormatStr(double(std::max<int64_t>(seconds, 0)));
}

void startBubble(Node& dialog, const std::string& keyStem, std::optional<std::string> first) {
    // The first text is used once; afterwards each showing draws again.
    auto pending = std::make_shared<std::optional<std::string>>(std::move(first));
    // Runs long after startBubble has returned, so it holds the key stem by value and the first
    // text through a shared pointer, which lets every copy of the callback see that the text is
    // used up.
    const auto begin = [keyStem, pending](Node& bubble) {
        std::string text;
        if (*pending) {
            text = std::exchange(*pending, std::nullopt).value();
        } else {
            // A draw of 3 reads the string whose key is the stem followed by "3".
            const int64_t drawn = service<Random>().between(1, kBubbleTexts);
            text = stringCfgCom.content(keyStem + std::to_string(drawn));
        }
        Node& content = bubble.at("panContent");
        Game.richTextUtil->createByParams({.content = text,
                                           .richtext_type = E_CONTENT_TYPE::CONTENT_LQH_BUBLLE,
                                           .parentNode = &content,
                                           .max_width = content.getContentWidth(),
                                           .max_height = kBubbleRowHeight});
        bubble.show();
    };
    ActionEx::FadeInAndFadeOut(dialog, {.time = kFadeTime,
                                        .delay_time_1 = kShownTime,
                                        .delay_time_2 = kHiddenTime,
                                        .beginCallback = {&dialog, begin}});
}

void showFatigueLine(Node& line, const std::string& change, const std::string& fatigue) {
    line.at<Text>("labAdd").setString(change);
    line.at<Text>("labPilao").setString(fatigue);
}

}  // namespace home_views
