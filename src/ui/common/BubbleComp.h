#pragma once

#include "engine/scene/Node.h"

struct BubbleOptions {
    /// Of the widest line.
    double width = 150;
    /// The board is this much wider and higher than the text.
    double bord = 40;
};

/// A speech bubble whose "board" fits around the "txt" inside it; the style `speechBubble` has both.
class BubbleComp : public Component {
public:
    using Component::Component;
    static BubbleComp& decorate(Node& widget, BubbleOptions options = {});

    void setText(std::string_view text);

private:
    BubbleOptions options_;
};
