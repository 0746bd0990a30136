/*
 * Shows the granted items one per tap over an animated chest and closes on the tap after the last.
 * Each tap takes the next entry of gains_, sets off the chest's burst and starts the item's rise,
 * while accepting_ shuts out further taps for a moment. The pause timer runs on the view and the
 * rise on the item node, so each can be stopped without the other.
 */
#include "ui/slg/slgAward/CCSlgAwardBoxOpenAnim.h"

#include "Game.h"
#include "config/CultivatedChestConfig.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/widget/RichText.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/slg/slgAward/SlgAwardBoxLooks.h"
#include "util/sound_util.h"

namespace {

constexpr double kChestScale = 1.5;
constexpr double kFirstPause = 0.2;
constexpr double kPauseAfterLast = 0.8;
constexpr double kPauseAfterItem = 1;
/// An item but the last lets the next tap through once it has settled.
constexpr double kSettled = 0.5;
constexpr double kRise = 160;
constexpr double kStartScale = 0.3;
constexpr double kFade = 0.3;
constexpr double kGrow = 0.2;
constexpr int kPauseTag = 1401;

}  // namespace

void CCSlgAwardBoxOpenAnim::open(int chestTid, const AttrList& gains) {
    openView<CCSlgAwardBoxOpenAnim>(chestTid, gains);
}

CCSlgAwardBoxOpenAnim::CCSlgAwardBoxOpenAnim(int chestTid, AttrList gains) : tid_(chestTid), gains_(std::move(gains)) {
    loadLayout("ui/slg/slgAward/CCSlgAwardBoxOpenAnim", ViewType::modal);
    const CultivatedChestRow* row = CultivatedChestConfig.find(tid_);
    quality_ = row ? row->quality : SlgAwardBoxLooks::kFirstQuality;
    onClick("panMain", [this] { onTap(); });
    Node& anim = at("panMain/panAnim");
    anim.at<RichText>("imgBG/labLeftCnt")
        .setMarkup(stringCfgCom.contentfmt("slg_award_box_tips9", int64_t(gains_.size())));
    anim.at("imgBG/labCloseTips").setVisible(false);
    Node& item = anim.at("panItem");
    item.setOpacity(0);
    // Saved once, since each tap moves the item away from its laid-out height.
    restY_ = item.getPositionY();
    Spine& chest = anim.add(Spine::create(SlgAwardBoxLooks::kChest, {.ani = SlgAwardBoxLooks::kFirstIdle}));
    chest.setName("chest");
    chest.fixParentCenterPos();
    chest.setScale(kChestScale);
    chest.changeAnimation(SlgAwardBoxLooks::clip(quality_, "go"), true, SlgAwardBoxLooks::clip(quality_, "stand"));
    ignoreTaps(kFirstPause);
}

void CCSlgAwardBoxOpenAnim::ignoreTaps(double seconds) {
    accepting_ = false;
    // The old timer goes first; otherwise it could let taps through before the new pause is over.
    stopActionByTag(kPauseTag);
    runAction(
        act::tagged(kPauseTag, act::sequence({act::delay(seconds), act::call({this, [this] { accepting_ = true; }})})));
}

void CCSlgAwardBoxOpenAnim::onTap() {
    if (!accepting_) return;
    // With three items the fourth accepted tap closes the view; with none the first does.
    if (shown_ >= int(gains_.size())) {
        destroy();
        return;
    }
    common_util::playSoundByConfig("all_use_item");
    // shown_ goes up here, so the first of three items leaves 2 and the third leaves 0, which
    // marks the last.
    const AttrTriple thing = gains_[size_t(shown_++)];
    const int64_t left = int64_t(gains_.size()) - shown_;
    Node& anim = at("panMain/panAnim");
    auto& count = anim.at<RichText>("imgBG/labLeftCnt");
    const bool last = left == 0;
    if (last) {
        anim.at("imgBG/labCloseTips").setVisible(true);
        count.setMarkup(stringCfgCom.contentfmt("slg_award_box_tips10", left));
        ignoreTaps(kPauseAfterLast);
    } else {
        count.setMarkup(stringCfgCom.contentfmt("slg_award_box_tips9", left));
        ignoreTaps(kPauseAfterItem);
    }

    Node& item = anim.at("panItem");
    decorator::addToolAttr(item, thing);
    item.stopAllActions();
    item.setOpacity(0);
    item.setScale(kStartScale);
    // The item starts 160 below its rest height and ends 160 above it, so it has to be reset
    // before each rise.
    item.setPositionY(restY_ - kRise);
    std::vector<Ref<Action>> steps{act::spawn(
        {act::fadeIn(kFade), act::moveTo(kFade, {item.getPositionX(), restY_ + kRise}), act::scaleTo(kGrow, 1)})};
    if (!last) {
        // The rise lasts 0.3, its longest part, and this delay adds 0.2, so taps come back at 0.5
        // and the pause of 1 is cut short. The last item skips this and keeps its full 0.8.
        steps.push_back(act::delay(kSettled - kFade));
        steps.push_back(act::call({this, [this] {
                                       stopActionByTag(kPauseTag);
                                       accepting_ = true;
                                   }}));
    }
    item.runAction(act::sequence(std::move(steps)));

    auto& chest = anim.at<Spine>("chest");
    chest.changeAnimation(SlgAwardBoxLooks::clip(quality_, "op2"), true, SlgAwardBoxLooks::clip(quality_, "opstand"));
}
