/*
 * Turns one barrage element into a node for a line. The constructor copies the template and keeps
 * weak handles to its panel and label. `init` then picks a figure, the badge or lettering by the
 * element's type, sizes the panel and centres the content in it. `getContentWidth` is 0 until
 * `init` has stored the width.
 */
#include "ui/battle/BattleRichtext.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/BattleType.h"
#include "ui/battle/BarrageElement.h"
#include "ui/common/Actor.h"
#include "ui/common/clicks.h"
#include "util/view_util.h"

namespace {

constexpr std::string_view kTemplate = "ui/battle/battle_richtext";
constexpr std::string_view kChannelIcon = "gameres/common/icon_21.png";
constexpr double kEmojiScale = 0.7;
constexpr int kEmojiZ = 999;
const Color kOutline{0x36, 0x2f, 0x25, 255};
constexpr double kOutlineSize = 2;

}  // namespace

void BattleRichtext::readTemplate() {
    layoutLoader().load(kTemplate);
}

BattleRichtext::BattleRichtext() {
    // The layout loader keeps what it parsed, so each piece is only a copy.
    Ref<Node> root = layoutLoader().load(kTemplate);
    addChild(root);
    panContent_ = &root->at("panContent");
    labText_ = &root->at<Text>("panContent/labText");
}

// The returned panel still hangs below this node, inside the template copy added by the
// constructor. Its height stays the template's; only the width changes.
Node& BattleRichtext::init(const BarrageElement& element) {
    Node& panel = *panContent_;
    Text& label = *labText_;
    ImageView& image = panel.at<ImageView>("img");
    image.setVisible(false);
    switch (BAT_CONTENT_TYPE(element.type)) {
        case BAT_CONTENT_TYPE::EMOJI: {
            label.setVisible(false);
            Actor& emoji = panel.emplace<Actor>(formatText("uieffect/emoji/%s/skeleton", element.path),
                                                ActorParams{.ani = "animation", .scale = kEmojiScale});
            emoji.setLocalZOrder(kEmojiZ);
            width_ = kEmojiWidth;
            panel.setContentSize({width_, panel.getContentSize().height});
            // Centred from the size just set: a width of 50 puts the figure at x = 25.
            emoji.setPosition(panel.getContentSize().width / 2, panel.getContentSize().height / 2);
            break;
        }
        case BAT_CONTENT_TYPE::CHANNEL:
            image.setVisible(true);
            image.loadTexture(kChannelIcon);
            label.setVisible(false);
            width_ = kChannelWidth;
            panel.setContentSize({width_, panel.getContentSize().height});
            image.setPosition(width_ / 2, panel.getContentSize().height / 2);
            break;
        // Any type other than the two above is shown as text.
        default:
            label.setVisible(true);
            label.setTextColor(element.color);
            label.setString(element.content);
            label.enableOutline(kOutline, kOutlineSize);
            // Measured only after `setString`, since `getWidth` reads the label's current string.
            width_ = getWidth();
            panel.setContentSize({width_, panel.getContentSize().height});
            label.setPosition(width_ / 2, panel.getContentSize().height / 2);
            break;
    }
    if (element.callBack) {
        label.enableUnderline();
        label.setTouchEnabled(true);
        // The closure holds its own copy of the callback, so a click does not depend on `element`
        // outliving this call.
        bindClickFunc(label, {this, [callBack = element.callBack] { callBack(); }});
    }
    return panel;
}

// Gives 0 once the label is gone.
double BattleRichtext::getWidth() const {
    const Text* label = labText_.get();
    return label ? common_util::getStringPXSize(label->getString(), label->getFontSize()).width : 0;
}
