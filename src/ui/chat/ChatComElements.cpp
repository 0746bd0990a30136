// The boxes from which every rich text is put together.
#include "engine/text/Lettering.h"
#include "engine/widget/TextBMFont.h"
#include "types/ViewType.h"
#include "ui/chat/ChatCom.h"
#include "ui/common/Actor.h"
#include "ui/common/layouts.h"
#include "ui/common/text_ext.h"
#include "util/RichTextUtil.h"

namespace {

constexpr int kEmojiZOrder = 999;
constexpr double kOutlineSize = 2;

void showVip(Node& box, const std::string& level) {
    Node& badge = box.at("ImgVip");
    auto& number = box.at<TextBMFont>("fntVip");
    // The text comes first, because the number's width enters the sum below.
    number.setString(level);
    // Centres badge and number as one group: in a box 100 wide, a badge of 40 and a number of 20
    // put the badge at 50 - 30 = 20 and the number at 60.
    const Vec2 start =
        box.getContentSize().center() - Vec2{(badge.getContentWidth() + number.getContentWidth()) / 2, 0};
    badge.setPosition(start);
    number.setPosition(start + Vec2{badge.getContentWidth(), 0});
    badge.show();
    number.show();
}

void showText(Node& box, const RichTextElement& element, ColorScheme scheme) {
    auto& label = box.at<Text>("labText");
    label.setString(element.content);
    label.setFontSize(element.fontSize);
    changeColor(label, element.color, scheme);
    if (element.outline) label.enableOutline(*element.outline, kOutlineSize);
    // Only an element with a callback is underlined and can be tapped.
    if (element.callBack) {
        label.enableUnderline();
        bindClickFunc(label, element.callBack);
    }
    label.setPosition(0, box.getContentHeight() / 2);
    label.show();
}

}  // namespace

Ref<Node> ChatCom::parseElement(const RichTextElement& element, bool secondScheme) {
    if (element.type == E_CONTENT_TYPE::NEW_LINE) return nullptr;
    // Loaded on first use and kept. Each element gets a clone, so the template itself has to stay
    // unchanged.
    if (!elementLayout_) elementLayout_ = createLayoutNode("ui/common/tempRichtext");

    const Ref<Node> box = elementLayout_->at("panContent").clone();
    // All parts are hidden first, and the helper chosen below shows just its own, so no part of
    // another kind is left visible.
    box->setChildrenVisible(false);
    // The size has to be set before the helpers run, as they place their content by it. An element
    // without a height keeps the template's.
    box->setContentSize({element.width(), element.height.value_or(box->getContentHeight())});
    switch (element.type) {
        case E_CONTENT_TYPE::EMOJI: addEmoji(*box, element.content); break;
        case E_CONTENT_TYPE::VIP: showVip(*box, element.content); break;
        // Types without a case of their own are shown as text, and the second colour scheme
        // matters only here.
        default: showText(*box, element, secondScheme ? ColorScheme::C2 : ColorScheme::C1);
    }
    return box;
}

double ChatCom::getWidth(std::string_view text, double fontSize) const {
    return measureText(text, fontSize).width;
}

void ChatCom::addEmoji(Node& box, std::string_view code) {
    const auto emoji =
        make<Actor>(RichTextUtil::emojiPath(code), ActorParams{.ani = "animation", .scale = SpineScale::emoji});
    // The high order draws the emoji above the box's other children.
    box.add(emoji, kEmojiZOrder).align({0.5, 0.5}, box.getContentSize().center());
}
