/*
 * Fills a panel row by row with animated emojis, numbered from 1, each of which reports its text
 * code when tapped.
 */
#include "ui/common/emoji_grid.h"

#include "engine/core/Format.h"
#include "protocol/chat.h"
#include "types/ContentType.h"
#include "ui/common/Actor.h"
#include "ui/common/clicks.h"

namespace {

constexpr int kEmojiCount = ChatText::kEmojiCount;
constexpr double kPitch = G_EMOJI_WIDTH + 20;
constexpr double kRowHeight = 60;
constexpr Vec2 kOffset{8, -15};
constexpr int kZOrder = 999;

}  // namespace

void fillEmojiGrid(Node& panel, Callback<void(const std::string& code)> chosen, double scale) {
    // The panel must be at least kPitch wide, since `columns` is a divisor below.
    const int columns = int(panel.getContentWidth() / kPitch);
    // The width left over by whole columns is split evenly between both sides.
    const Vec2 topLeft{(panel.getContentWidth() - columns * kPitch) / 2, panel.getContentHeight()};
    for (int index = 0; index < kEmojiCount; ++index) {
        const int number = index + 1;
        const int row = index / columns;
        const auto emoji =
            make<Actor>(formatText("uieffect/emoji/%03d/skeleton", number), ActorParams{.ani = "animation", .scale = scale});
        emoji->setName("emoji" + std::to_string(number));
        // With 5 columns, index 7 falls in row 1, column 2. Heights count down from the panel's
        // top edge.
        emoji->align({0, 0}, topLeft + kOffset + Vec2{index % columns * kPitch, -kRowHeight * (row + 1)});
        emoji->hideFirstFrame();
        // The code is padded to three digits: emoji 7 reports "[007]".
        bindClickFunc(panel.add(emoji, kZOrder), {&panel, [=] { chosen(formatText("[%03d]", number)); }});
    }
}
