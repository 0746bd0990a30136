/*
 * Combines an attendant's data with its config row to fill labels, build a figure and play its
 * voice. Nothing is kept between calls: what is built lives in the caller's node tree, and the
 * root passed in must hold the child names used here.
 */
#include "ui/wards/wards_views.h"

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/ModelCfg.h"
#include "data/GameSystemCom.h"
#include "engine/action/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/AttendantPage.h"
#include "ui/common/text_ext.h"
#include "util/sound_util.h"

namespace wards_views {
namespace {

/// The shared skeleton scale preset `other`.
constexpr double kShadowScale = 0.6;
constexpr double kPlaceDelay = 0.001;

}  // namespace

void showAttendant(Node& root, const AttendantData& attendant, bool veiled) {
    auto& name = root.at<Text>("labName");
    name.setString(attendant.name);
    changeColor(name, AttendantDB::getAttendantNameColor(attendant.quality), ColorScheme::C2);
    root.at<ImageView>("imgRace").loadTexture(AttendantDB::getAttendantRaceIcon(attendant.quality, attendant.race));
    AttendantCom::dealWithRarity(root, attendant.rarity);
    showAttendantSkill(root.at("skillCard"), attendant.tid, attendant.skill);
    const BaseAttendantRow& row = BaseAttendantConfig.get(attendant.tid);
    // The conditions are checked only for a veiled view; otherwise the aptitude is shown without
    // asking.
    const bool known = !veiled || Game.gameSystemCom->checkConditionListAndTips(row.condition, {}, false);
    root.at<Text>("labAptitude").setString(known ? std::to_string(row.aptitude) : "???");
}

Actor& buildFigure(Node& holder, const AttendantData& attendant, double scale) {
    // Figure and shadow are both children of the holder, so a second call replaces the pair, and a
    // reference to the earlier figure must not be used after it.
    holder.removeAllChildren();
    const BaseAttendantRow& row = BaseAttendantConfig.get(attendant.tid);
    const ModelRow model = modelOf(attendant.id);
    auto& shadow = holder.add(make<Sprite>("gameres/common/other_footshadow.png"));
    shadow.setScale(model.EM_shadow_x * kShadowScale, model.EM_shadow_y * kShadowScale);
    auto& figure = holder.add(
        make<Actor>(AttendantDB::getAttendantSpineAni(attendant.skin_id), ActorParams{.ani = "idle", .scale = scale}));
    figure.hideFirstFrame();
    const Vec2 offset{double(row.gain_offset.x), double(row.gain_offset.y)};
    // A first place for the shadow, which it keeps if the delayed step below finds no display
    // node.
    shadow.setPosition(offset.x, offset.y + model.shadowOffset(1));
    figure.runAction(act::sequence(
        {act::delay(kPlaceDelay),
         act::call({&figure, [&figure, &shadow, offset, lift = model.shadowOffset(1)] {
                        const Node* skeleton = figure.getDisplayNode();
                        if (!skeleton) return;
                        // The bone's position is multiplied by the skeleton's scale before use. A
                        // bone at (0, 100) under scale 1.5 with an offset of (10, 20) puts the
                        // figure at (10, -130), so that its waist lies on the offset.
                        const Vec2 waist = figure.getSkeleton().getBonePosition("half_body") * skeleton->getScaleX();
                        figure.setPosition(offset.x - waist.x, offset.y - waist.y);
                        shadow.setPosition(figure.getPosition().x, figure.getPosition().y + lift);
                    }})}));
    return figure;
}

void playVoice(int tid) {
    // A tid without a row, or a row whose sound is 0, plays nothing.
    const BaseAttendantRow* row = BaseAttendantConfig.find(tid);
    if (row && row->sound_normal != 0) common_util::playSound(row->soundPath());
}

}  // namespace wards_views
