/*
 * Darkens the screen except for a hole over one widget, with a frame and a text bubble beside it.
 * build makes the parts once and leaves them hidden; each focus redraws the darkness and places
 * the parts from screen coordinates, so it can be repeated while the widget moves. build must come
 * first, since hide and focus use its parts unchecked, and the host must outlive the calls to
 * focus.
 */
#include "ui/guide/operate/GuideSpotlight.h"

#include <algorithm>

#include "engine/render/RenderTexture.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "ui/common/display.h"
#include "ui/common/text_ext.h"

namespace {

// An alpha of 153 out of 255 darkens by 60 percent.
constexpr Color kDark{0, 0, 0, 153};
/// The hole picture's side; its opaque part is the hole.
constexpr double kHoleSide = 160;
constexpr std::string_view kHoleImage = "gameres/common/test.png";
constexpr Size kWindowFrame{18, 20};
constexpr double kBubbleDistance = 90;
constexpr double kPointerMin = 30;
constexpr double kPointerMax = 470;
constexpr double kRichTextHeight = 30;
constexpr double kPlainTextHeight = 92;

// Goes through the whole subtree, so that no widget within the bubble takes a tap meant for what
// lies beneath.
void disableTouches(Node& node) {
    if (auto* widget = dynamic_cast<Widget*>(&node)) widget->setTouchEnabled(false);
    for (const Ref<Node>& child : node.getChildren()) disableTouches(*child);
}

}  // namespace

void GuideSpotlight::build(Node& host, int darkZOrder) {
    host_ = &host;
    const Size screen = display::size();
    dark_ = make<RenderTexture>(screen);
    dark_->setPosition(screen.width / 2, screen.height / 2);
    host.add(dark_, darkZOrder);
    window_ = host.at("window").deepClone();
    host.add(window_);
    bubble_ = host.at("bubble").deepClone();
    disableTouches(*bubble_);
    host.add(bubble_);
    // Not added to the host: it serves only as a stamp that focus draws into the dark layer.
    hole_ = make<Sprite>(kHoleImage);
    hide();
}

void GuideSpotlight::hide() {
    for (Node* part : {static_cast<Node*>(dark_.get()), window_.get(), bubble_.get()}) part->hide();
}

void GuideSpotlight::focus(Vec2 centre, Size size, double aimX, std::string_view text) {
    const Size screen = display::size();
    // The host may have moved since it was built: the dark layer covers the screen wherever the host stands.
    dark_->setPosition(host_->convertToNodeSpace({screen.width / 2, screen.height / 2}));
    dark_->show();
    window_->show();
    bubble_->show();
    // Refills the layer first; otherwise the holes of earlier calls would remain beside the new
    // one.
    dark_->clear(kDark);
    // The hole is drawn as if it were a child of the dark layer, whose origin is the screen's.
    hole_->setPosition(centre);
    // A hole of 240 by 80 scales the picture by 1.5 and 0.5.
    hole_->setScale(size.width / kHoleSide, size.height / kHoleSide);
    dark_->render(*hole_, BlendMode::Erase);

    window_->setPosition(host_->convertToNodeSpace(centre));
    window_->setContentSize({size.width + kWindowFrame.width, size.height + kWindowFrame.height});
    window_->refreshLayout();

    // The bubble goes to the roomier side. On a screen 720 high, a hole 80 high at y = 500 puts it
    // at 500 - (90 + 40) = 370, with the pointer on its top.
    const bool below = centre.y > screen.height / 2;
    const double offset = kBubbleDistance + size.height / 2;
    bubble_->setPosition(host_->convertToNodeSpace({screen.width / 2, below ? centre.y - offset : centre.y + offset}));
    // Converted after the bubble is placed, as the result depends on its position; the limits keep
    // the pointer on the bubble.
    const double pointerX = std::clamp(bubble_->convertToNodeSpace({aimX, centre.y}).x, kPointerMin, kPointerMax);
    Node& top = bubble_->at("top");
    Node& bottom = bubble_->at("bottom");
    top.setPositionX(pointerX);
    bottom.setPositionX(pointerX);
    top.setVisible(below);
    bottom.setVisible(!below);

    auto& label = bubble_->at<Text>("txt");
    const bool marked = text.find('#') != std::string_view::npos;
    label.setContentSize({label.getContentSize().width, marked ? kRichTextHeight : kPlainTextHeight});
    changeString(label, text, {.autoFit = false});
}
