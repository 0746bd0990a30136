/*
 * Builds an award frame, springs it open and closes it together with its content. Closing can
 * start on either side: `AwardContent::close` calls the frame's `destroy` through `closeFrame_`,
 * and `destroy` schedules the content's `close`. `closed_` and `isDirty` end that circle, so
 * `onClose` and the close callback do not run twice. Content that is not an `AwardContent` is only
 * shown.
 */
#include "ui/common/ComAwardContent.h"

#include "Game.h"
#include "config/GuideConfig.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/layout/Placement.h"
#include "lib/TimeEx.h"
#include "ui/common/Actor.h"
#include "ui/guide/GuideCom.h"

namespace {

/// The guide that leads through an award frame.
constexpr int kGuideOfAwards = 480;
/// The band grows by this below its content for the tap-to-close hint, which so never lies over the view beneath.
constexpr double kHintRoom = 56;

bool holdsUpGuide() {
    const int step = Game.guideCom->currGuideSubId();
    // A step of 0 is sorted out before the lookup in `GuideConfig`. A step that belongs to the
    // award guide does not count, since that guide has to go on while the frame is open.
    return step != 0 && GuideConfig.get(step).belong != kGuideOfAwards;
}

}  // namespace

void AwardContent::close() {
    // Set before anything runs, because `closeFrame_` leads to the frame's `destroy`, which
    // schedules this method again.
    if (std::exchange(closed_, true)) return;
    const Ref<AwardContent> alive = *this;
    onClose();
    closeFrame_();
}

ComAwardContent::ComAwardContent(const AwardFrameParams& params, const Ref<Node>& content)
    : params_(params), content_(content), openedAt_(TimeUtil.getCurTimeStamp()) {
    if (holdsUpGuide()) pauseGuideUpdate();
    loadLayout("ui/common/comAwardContent", ViewType::partScr);
    at("imgtxt").setVisible(params.closeOnClickAnywhere);
    at("BtnClose").setVisible(params.hasCloseBtn);
    onClick("panMain", &ComAwardContent::onFrameTapped);
    placeBand();
    at("panMainContent").setContentHeight(params.nContenHight);
    showTitle();
    springOpen();
    placeContent();
}

void ComAwardContent::placeBand() {
    const double hint = params_.closeOnClickAnywhere ? kHintRoom : 0;
    Node& band = at("pan_bg");
    band.setContentHeight(params_.nContenHight + hint);
    // Moving the centre down by half the extra height keeps the top edge in place. Content 300
    // high with the hint makes a band of 356 centred at -28, so its top stays at 150 and its
    // bottom goes from -150 to -206.
    band.component<Placement>().axes[kAxisY].center = Length{0, -hint / 2};
    band.refreshLayout();
}

void ComAwardContent::placeContent() {
    // Linked before the content is added to the holder, so it can already close the frame when it
    // enters the scene.
    if (auto* linked = dynamic_cast<AwardContent*>(content_.get())) linked->closeFrame_ = {this, [this] { destroy(); }};
    Node& holder = at("panMainContent");
    holder.add(content_).setName("panContent");
    content_->setPosition(params_.bPosAtCent ? Vec2{holder.getContentWidth(), params_.nContenHight} / 2 : Vec2{});
}

void ComAwardContent::showTitle() {
    if (params_.sAnimaFileName.empty()) return;
    Node& panel = at("panTitleAnim");
    auto& title =
        panel.add(Actor::create(params_.sAnimaFileName, {.ani = params_.sAnimaName, .isLoop = params_.bAnimaLoop}));
    title.setPosition(panel.getContentWidth() / 2, params_.nAnimaPosY);
    title.hideFirstFrame();
}

void ComAwardContent::addToastKeepOuts(std::vector<Rect>& boxes) const {
    const Node& title = at("panTitleAnim");
    if (!title.canSeen() || title.getChildren().empty()) return;
    // The effect's widget has no size of its own: what it draws is the skeleton's, whose banner is its cloth, with the
    // words on it; the rays behind may be covered.
    const auto* effect = dynamic_cast<const Actor*>(title.getChildren().front().get());
    auto* skeleton = effect ? dynamic_cast<SkeletonNode*>(effect->getDisplayNode()) : nullptr;
    if (!skeleton) return;
    if (const Rect banner = skeleton->getPoseBounds(kBannerJoint); !banner.isEmpty())
        boxes.push_back(skeleton->getNodeToWorldTransform().bounds(banner));
}

void ComAwardContent::springOpen() {
    Node& holder = at("panMainContent");
    holder.setOpacity(0);
    Node& background = at("pan_bg");
    background.setScaleY(0.08);
    // The band overshoots to 1.2, falls back to 0.95 and settles at 1, in about 0.42 seconds. The
    // content stays invisible for the first two steps, some 0.23 seconds, and fades in during the
    // last.
    background.runSeq({act::scaleTo(1.0 / 12, 1, 1.2), act::scaleTo(0.15, 1, 0.95),
                       act::spawn({act::on(holder, act::fadeIn(0.1)), act::scaleTo(11.0 / 60, 1, 1)})});
}

void ComAwardContent::onFrameTapped() {
    // Taps that come too early are dropped, not kept for later: with a delay of 1 second, a tap
    // after 0.6 does nothing and the player has to tap again.
    if (params_.closeOnClickAnywhere && TimeUtil.getCurTimeStamp() - openedAt_ >= params_.delayNSecToClose) destroy();
}

void ComAwardContent::destroy(Task closed) {
    if (isDirty()) return;
    // The close callback may let go of the frame, and `params_` and `content_` are needed until
    // the end.
    const Ref<ComAwardContent> alive = *this;
    beginSlowClose();
    params_.fCloseCallBack();
    UIer::destroy(closed);
    // Scheduled on `Game.tinyCom` with its own reference to the content, so the call does not
    // depend on the frame, which may be gone by then.
    if (auto* linked = dynamic_cast<AwardContent*>(content_.get()))
        scheduler().scheduleOnce({&*Game.tinyCom, [content = Ref<AwardContent>(*linked)] { content->close(); }});
}
