#pragma once

#include "engine/scene/Node.h"

struct BarrageElement;

/// One piece of a barrage line: a name or a character, lettered with an outline, an emoji figure or the system badge.
/// It is a copy of the template "ui/battle/battle_richtext", which is loaded once.
class BattleRichtext : public Node {
public:
    /// Width of an emoji and of the system badge.
    static constexpr double kEmojiWidth = 50;
    static constexpr double kChannelWidth = 40;

    BattleRichtext();
    /// Fills the piece; returns the node that goes into the line.
    Node& init(const BarrageElement& element);
    /// Reads the template before the fight, so that the first line of a barrage parses nothing.
    static void readTemplate();
    /// The width that the piece takes in its line.
    double getContentWidth() const { return width_; }
    /// The pixel width of the text at the label's font size.
    double getWidth() const;

private:
    double width_ = 0;
    Weak<Node> panContent_;
    Weak<class Text> labText_;
};
