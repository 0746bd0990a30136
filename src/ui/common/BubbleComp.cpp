/*
 * Fits a text to its width, then sizes the board around it and centres it there.
 */
#include "ui/common/BubbleComp.h"

#include "engine/widget/Text.h"

BubbleComp& BubbleComp::decorate(Node& widget, BubbleOptions options) {
    auto& bubble = widget.component<BubbleComp>();
    bubble.options_ = options;
    return bubble;
}

void BubbleComp::setText(std::string_view text) {
    Node& board = node().at("board");
    auto& label = board.at<Text>("txt");
    label.setString(text);
    label.AdapteWidth(options_.width, false);
    // Measured only after the width is adapted; a label of 100 by 20 with a bord of 40 gives 140
    // by 60.
    board.setContentSize({label.getContentWidth() + options_.bord, label.getContentHeight() + options_.bord});
    label.align({0.5, 0.5}, board.getContentSize().center());
}
