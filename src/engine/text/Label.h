#pragma once

#include "engine/scene/Node.h"
#include "engine/text/TextBlock.h"

/// A text that takes no touches, anchored at its centre. `TextBlock` has its operations.
class Label : public TextNode<Node> {
public:
    explicit Label(std::string_view text = "", double fontSize = 22, Color color = {});
    Label(std::string_view text, const TextStyle& style);

protected:
    Ref<Node> cloneSelf() const override;
};
