#pragma once

#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

class Node;
class RenderTexture;
class Sprite;

/// The highlight that the guide's mask and the story's tours share: a dark layer over the screen with a hole cut
/// over a widget, a frame around the hole and a speech bubble above or below it that points at the widget.
class GuideSpotlight {
public:
    /// Makes the parts in the host, from its templates `window` and `bubble`; the dark layer at `darkZOrder`.
    void build(Node& host, int darkZOrder = 0);
    /// Cuts a hole of the size at the screen point `centre`, frames it, and puts the text in the bubble, whose pointer
    /// aims at the screen x `aimX`.
    void focus(Vec2 centre, Size size, double aimX, std::string_view text);
    void hide();

    Node& window() const { return *window_; }
    Node& bubble() const { return *bubble_; }

private:
    Node* host_ = nullptr;
    Ref<RenderTexture> dark_;
    Ref<Node> window_;
    Ref<Node> bubble_;
    Ref<Sprite> hole_;
};
