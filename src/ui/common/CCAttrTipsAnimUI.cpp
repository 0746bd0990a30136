/*
 * Shows each change as a line that rises, fades and goes back to a pool. startLine moves a line
 * from idle_ to flying_, rest moves it back, and the node leaves the scene when the last one has
 * landed. A later call puts the node back, and the same lines serve again.
 */
#include "ui/common/CCAttrTipsAnimUI.h"

#include "Game.h"
#include "data/AttrCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/Text.h"
#include "ui/common/layouts.h"

namespace {

constexpr int kFirstLines = 3;
constexpr double kStagger = 0.2;
constexpr Vec2 kRise{0, 80};

std::string textOf(const AttrTip& tip) {
    if (!tip.sContent.empty()) return tip.sContent;
    // A negative number brings its own sign, so only a gain needs one added: 5 gives "+5" and -3
    // gives "-3".
    return Game.attrCom->getAttrData({tip.type, tip.sub_type}).name + (tip.val > 0 ? "+" : "") +
           std::to_string(tip.val);
}

}  // namespace

CCAttrTipsAnimUI::CCAttrTipsAnimUI() {
    setName("CCAttrTipsAnimUI");
    model_ = add(createLayoutNode("ui/msgTips/CCAttrTipsAnimUI")).at("panAttrTips");
    for (int made = 0; made < kFirstLines; ++made) idle_.push_back(addLine());
}

Node& CCAttrTipsAnimUI::addLine() {
    Node& line = at("panAnimTisp").add(model_->deepClone());
    line.hide();
    return line;
}

void CCAttrTipsAnimUI::playerAttrTip(const std::vector<AttrTip>& tips) {
    for (const AttrTip& tip : tips) {
        if (tip.val == 0 && tip.sContent.empty()) continue;
        if (!isRunning()) {
            // The node may still hang under a parent that is not running, and must leave it before
            // joining the layer.
            removeFromParent();
            Game.addLayer(*this);
        }
        startLine(tip);
    }
}

void CCAttrTipsAnimUI::startLine(const AttrTip& tip) {
    if (idle_.empty()) idle_.push_back(addLine());
    Node& line = *flying_.emplace_back(idle_.back());
    idle_.pop_back();

    line.setPosition(model_->getPosition());
    for (const auto& [name, shown] : {std::pair{"labAddTips", tip.val >= 0}, std::pair{"labSubTips", tip.val < 0}}) {
        line.at<Text>(name).setString(textOf(tip));
        line.at(name).setVisible(shown);
    }
    const Task landed{this, [this, &line] {
                          rest(line);
                          if (flying_.empty()) removeFromParent();
                      }};
    // The line already counts itself, so three tips that start with none in flight wait 0.2, 0.4
    // and 0.6 seconds.
    line.runSeq({act::delay(kStagger * double(flying_.size())), act::show(),
                 act::spawn({act::moveBy(0.6, kRise), act::fadeOut(0.8)}), act::call(landed)});
}

void CCAttrTipsAnimUI::rest(Node& line) {
    std::erase(flying_, Weak(line));
    line.hide();
    // The flight has faded the line out, so its next use needs the opacity back.
    line.setOpacity(255);
    idle_.push_back(line);
}

void CCAttrTipsAnimUI::onCleanup() {
    while (!flying_.empty()) rest(*flying_.back());
}
