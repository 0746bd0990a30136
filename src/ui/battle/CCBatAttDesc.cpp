/*
 * Builds a full-screen view whose labels come from config rows, shows the attendant's figure in it
 * and later takes itself down. The figure is added hidden and centred a moment afterwards, when
 * its bones can be measured. A tap on the mask counts once, after the closing time that the
 * constructor sets: it runs the caller's task, flies the figure to the stored screen point and
 * then destroys the view.
 */
#include "ui/battle/CCBatAttDesc.h"

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/BatAttExConfig.h"
#include "config/SkillConfig.h"
#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/Actor.h"
#include "util/sound_util.h"

namespace {

/// The bone that the figure is centred on.
constexpr std::string_view kCentreBone = "half_body";
/// A figure measures its bones only once it has drawn a frame.
constexpr double kMeasureDelay = 0.001;
constexpr double kVanishScale = 0.01;

}  // namespace

CCBatAttDesc::CCBatAttDesc(const AttendantData& attendant, int swapId, Vec2 screenPoint, Task onClose)
    : _closeTime(TimeUtil.getCurTimeStamp() + kCloseDelay), _pos(screenPoint), _callback(std::move(onClose)) {
    loadLayout("ui/battle/CCBatAttDesc", ViewType::fullScr);
    const BatAttExRow& swap = BatAttExConfig.get(swapId);
    const SkillRow& skill = SkillConfig.get(swap.skill_id);
    at<Text>("labName").setString(BaseAttendantConfig.get(attendant.tid).name);
    at<Text>("txtDesc").setString(swap.att_desc);
    at<Text>("txtSkillName").setString(skill.name);
    at<Text>("txtSkillDesc").setString(skill.desc);
    at<ImageView>("imgMark").loadTexture(AttendantDB::getAttendantRarityIcon(attendant.rarity));
    showFigure(attendant);
    onClick("panMask", [this] { onMaskClicked(); });
}

void CCBatAttDesc::open(const AttendantData& attendant, int swapId, Vec2 screenPoint, Task onClose) {
    Game.addLayer(make<CCBatAttDesc>(attendant, swapId, screenPoint, std::move(onClose)));
}

void CCBatAttDesc::showFigure(const AttendantData& attendant) {
    const BaseAttendantRow& row = BaseAttendantConfig.get(attendant.tid);
    // A skin id of 0 means that the attendant has none of its own, so the row's default is shown.
    const int skin = attendant.skin_id != 0 ? attendant.skin_id : row.default_skin;
    Actor& figure = at("anim").emplace<Actor>(AttendantDB::getAttendantSpineAni(skin), ActorParams{.ani = "idle"});
    figure.setPosition({0, 0});
    // Unseen until it stands centred on its body.
    figure.setVisible(false);
    doSthDelay(
        [&figure, offset = row.gain_offset] {
            figure.setAnchorPoint({0.5, 0.5});
            const auto* skeleton = dynamic_cast<const SkeletonNode*>(figure.getDisplayNode());
            const Vec2 bone = skeleton ? skeleton->getBonePosition(kCentreBone) : Vec2{};
            // Moves the bone onto the figure's origin and adds the row's offset: from (0, 0), a
            // bone at (10, 200) and an offset of (0, -20) give (-10, -220). Without a skeleton the
            // bone counts as (0, 0) and the offset alone applies.
            figure.setPosition(figure.getPosition() + Vec2{-bone.x + offset.x, -bone.y + offset.y});
            figure.setVisible(true);
            figure.playAnimation("attack", false, "idle");
        },
        kMeasureDelay);
    if (row.sound_normal != 0) common_util::playSound(row.soundPath());
}

void CCBatAttDesc::onMaskClicked() {
    // closing_ refuses further taps during the flight, so the task and the flight start only once.
    if (closing_ || TimeUtil.getCurTimeStamp() < _closeTime) return;
    closing_ = true;
    // The task runs before the flight starts, so the caller goes on while the figure is still
    // moving.
    std::exchange(_callback, {})();
    Node& figure = at("anim");
    const Vec2 home = at("panMain").convertToNodeSpace(_pos);
    figure.runAction(act::sequence(
        {act::spawn({act::fadeOut(kFlyTime), act::scaleTo(kFlyTime, kVanishScale), act::moveTo(kFlyTime, home)}),
         act::call({this, [this] { destroy(); }})}));
}
