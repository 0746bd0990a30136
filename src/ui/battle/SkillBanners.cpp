// The banners that name a skill while it plays: the attacking side's name plate with a sweep of light, and the
// talisman's banner, which darkens the field and flies from the talisman's slot to the middle of the screen and back.
// They belong to the battle view's field, so every delay and motion here follows the playback speed.
#include "ui/battle/SkillBanners.h"
#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/BaseTalismanConfig.h"
#include "config/Settings.h"
#include "config/SkillConfig.h"
#include "engine/action/Actions.h"
#include "engine/widget/Text.h"
#include "protocol/battle.h"
#include "types/BattleType.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/Skill.h"
#include "ui/common/Actor.h"
#include "ui/common/Spine.h"
#include "ui/common/display.h"
#include "ui/common/uiext.h"
#include "ui/talisman/TalismanCom.h"

namespace {

constexpr std::string_view kNameSeparator = "·";
constexpr std::string_view kDefaultTalismanTitle = "法宝";
constexpr std::string_view kLight = "speak_light";
/// The pictures that the banners' lettering is filled with.
constexpr std::string_view kNameFill = "uires/fonts/bar_fonteffect.png";
constexpr std::string_view kTalismanSkillFill = "uires/fonts/bar_fonteffect_tal.png";
constexpr std::string_view kTalismanTitleFill = "uires/fonts/bar_fonteffect_tal2.png";
// Effects are added at z-order 0, so 1 is enough to lift the label over them.
constexpr int kNameOverLightZ = 1;
constexpr std::string_view kTalismanBack = "talSkillBg";
constexpr std::string_view kTalismanWater = "bat_fabao_water_full";

// Seconds for the name plate, and for the talisman skill's name, to grow from nothing to full
// size.
constexpr double kGrowTime = 0.4;
/// A sweep of light measures itself once it has drawn a frame.
constexpr double kMeasureDelay = 0.001;
constexpr double kFlyTime = 0.5;
constexpr double kFlyBackTime = 0.8;
constexpr double kBannerScale = 1.5;
// Measured from the screen's centre along y, in the space of the banner's parent.
constexpr double kGoalOffset = 200;
// Where the flight back begins, relative to the slot; y is negated for the side that is not ME.
constexpr Vec2 kReturnOffset{200, 150};
constexpr double kBobHeight = 20;
constexpr double kBobTime = 0.8;
// Lets the endless bob be stopped alone, without dropping the scaling that runs on the same node.
constexpr int kBobTag = 7101;
constexpr double kFigureFadeIn = 0.1;
constexpr double kFigureFadeBack = 0.2;
constexpr double kFigureFadeOut = 20.0 / 30;
constexpr double kFigureRise = 80;
constexpr double kOpposingGrey = 0.5;

/// The talisman figures that the banners of each side made, kept for the life of the skill player.
struct TalismanBannerFigures : Component {
    using Component::Component;
    // One handle per side, indexed by sideIndex. They do not own the figures: a handle whose
    // figure has been destroyed reads as empty, and showTalisman then makes a new one.
    std::array<Weak<Node>, 2> figures;

    Weak<Node>& of(EBatSide side) { return figures[sideIndex(side)]; }
};

/// Adds a named effect to the parent on the battle clock; null while effects cannot be made.
Spine* addEffect(Node& parent, std::string_view name, Vec2 position, int zOrder = 0) {
    // The local reference keeps the effect alive until the parent has it as a child. The pointer
    // handed back is borrowed, so it is good only as long as the parent keeps the effect.
    const Ref<Spine> effect = Game.battleCom->createSpine(name);
    if (!effect) return nullptr;
    effect->setPosition(position);
    parent.addChild(effect, zOrder);
    return effect.get();
}

/// Stretches the light across the label once the light knows its own width.
void stretchLater(Node& owner, std::initializer_list<Spine*> lights, double width) {
    // The resizing runs after this function has returned, so the lights are kept as weak handles,
    // copied into the call, and each is tested again before it is scaled.
    std::vector<Weak<Node>> kept;
    for (Spine* light : lights) {
        // A light that addEffect could not make arrives as null and is dropped here.
        if (light) kept.emplace_back(light);
    }
    if (kept.empty()) return;
    owner.runAction(act::sequence({act::delay(kMeasureDelay), act::call({&owner, [kept, width] {
                                                                             // The first light's width serves for all of them: a
                                                                             // label 300 wide over a light 150 wide gives every
                                                                             // light an x scale of 2.
                                                                             const double bound =
                                                                                 kept.front()->getBoundingBox().width;
                                                                             // A light with no width yet would make the division
                                                                             // meaningless, so the scales stay as they are.
                                                                             if (bound <= 0) return;
                                                                             for (const Weak<Node>& light : kept) {
                                                                                 if (light)
                                                                                     light->setScaleX(width / bound);
                                                                             }
                                                                         }})}));
}

/// The figure of the side's talisman slot.
Node* slotFigure(BattleView& view, EBatSide side) {
    Node* slot = view.findSideWidget(side, "_fury");
    return slot ? slot->find("talSpine") : nullptr;
}

/// Where the slot's figure stands, in the banner's parent's space.
Vec2 slotPosition(BattleView& view, EBatSide side, const Node& banner) {
    const Node* figure = slotFigure(view, side);
    const Node* slot = view.findSideWidget(side, "_fury");
    // Without a figure the slot itself gives the place, and without a slot the screen's centre
    // does, so the banner has a point to fly from in each case.
    const Vec2 world = figure ? figure->getWorldPosition() : slot ? slot->getWorldPosition() : display::center();
    return banner.getParent() ? banner.getParent()->convertToNodeSpace(world) : world;
}

/// The view that the banners go on; none outside a fight, and none in the skill preview, which shows no banners.
BattleView* bannerView() {
    return settings().DebugCfg.USE_SKILL_TEST ? nullptr : Game.battleCom->getBattleView();
}

}  // namespace

void Skill::onShowSkillName(EBatSide side, int skillId, int atdId) {
    // A plate asked for by a move still under way when the fight ends would stand over the result.
    if (isFinished()) return;
    if (BattleView* view = bannerView()) skill_banner::showName(*view, side, skillId, atdId);
}

// Unlike the showing, this does not ask whether the fight is finished, so a plate still up at the
// end can be taken down.
void Skill::onHideSkillName(EBatSide side) {
    if (BattleView* view = bannerView()) skill_banner::hideName(*view, side);
}

void Skill::onShowFabaoSkillName(EBatSide side, int skillId) {
    // The skill player is passed along because its component holds the talisman figures;
    // hideTalisman must get the same player to find them again.
    if (BattleView* view = bannerView()) skill_banner::showTalisman(*this, *view, side, skillId);
}

void Skill::onHideFabaoSkillName(EBatSide side) {
    if (BattleView* view = bannerView()) skill_banner::hideTalisman(*this, *view, side);
}

namespace skill_banner {

void showName(BattleView& view, EBatSide side, int skillId, int atdId) {
    const SkillRow* skill = SkillConfig.find(skillId);
    std::string text = skill ? skill->name : std::string();
    // Only an enemy side made of NPCs goes without the attendant's name. Attendant "A" with skill
    // "B" reads "A·B"; an attendant missing from the config leaves "·B".
    if (side != EBatSide::ENEMY || !Game.battleDB->checkEnemyIsNPC()) {
        const BaseAttendantRow* attendant = BaseAttendantConfig.find(atdId);
        text = (attendant ? attendant->name : std::string()) + std::string(kNameSeparator) + text;
    }
    Node& panel = view.sideWidget(side, "Panel_skill");
    Text& label = panel.at<Text>("txt_skillname");
    panel.setVisible(true);
    label.setFillPicture(kNameFill);
    label.setString(text);
    // A plate shown again while still growing drops the old growth first, then starts over from
    // scale 0; otherwise two scalings would run on it together.
    panel.stopAllActions();
    panel.setScale(0);
    panel.runAction(act::scaleTo(kGrowTime, 1));

    // The flash and the sweep light the plate behind the name, which stays whole to read above them.
    label.setLocalZOrder(kNameOverLightZ);
    // Read after the text is set, since the lights are sized and moved by this skill's name and
    // not the one before.
    const double width = label.getContentSize().width;
    const Vec2 at = label.getPosition();
    Spine* flash = addEffect(panel, kLight, at);
    if (flash) flash->playAnimationOnce("animation", true);
    Spine* sweep = addEffect(panel, kLight, {at.x - width / 2, at.y});
    if (sweep) {
        sweep->playAnimationOnce("animation1", true);
        // The three moves add up to one and a quarter widths in 0.96 seconds. For a label 200 wide
        // the sweep starts 100 left of the label's position, travels 50, 150 and 50, and stops 150
        // right of it.
        sweep->runAction(act::sequence({act::moveBy(0.15, {width / 4, 0}), act::moveBy(0.66, {width * 3 / 4, 0}),
                                        act::moveBy(0.15, {width / 4, 0})}));
    }
    stretchLater(panel, {flash, sweep}, width);
}

// Takes down the talisman banner along with the plate. Only visibility changes: a growth still
// running on the plate is left for the next showName to stop.
void hideName(BattleView& view, EBatSide side) {
    view.sideWidget(side, "_Panel_skill_fb").setVisible(false);
    view.sideWidget(side, "Panel_skill").setVisible(false);
}

// Works in two stages. The first fills in the texts and the figure, puts the banner at the slot
// and sends it off; the second, a call delayed by kFlyTime, reveals the name and starts the bob
// and the lights on arrival.
void showTalisman(Node& player, BattleView& view, EBatSide side, int skillId) {
    view.setUIIsDark(true);
    // With no damage list, or no current hit in it, the field still darkens but no actor is
    // greyed.
    if (Game.battleCom->getDamInfoLenth() > 0) {
        if (const rec_bat_hit* hit = Game.battleCom->getCurrentDamInfo()) {
            if (BattleActor* opposing = view.getShowPlayer(BatSideOps(batSideOf(hit->damage_part))))
                opposing->setGrayNum(kOpposingGrey);
        }
    }

    Node& banner = view.sideWidget(side, "_Panel_skill_fb");
    Node& img = banner.at("img");
    Text& label = banner.at<Text>("txt_skillname");
    // The banner carries its own figure, so the slot's is hidden to keep the talisman from being
    // seen twice; hideTalisman shows it again once the banner is home.
    if (Node* figure = slotFigure(view, side)) figure->setVisible(false);
    const Vec2 start = slotPosition(view, side, banner);
    const Vec2 centre =
        banner.getParent() ? banner.getParent()->convertToNodeSpace(display::center()) : display::center();
    // With the centre at y 640, the ME side's banner stops at 440 and the other side's at 840.
    const Vec2 goal{centre.x, centre.y + (side == EBatSide::ME ? -kGoalOffset : kGoalOffset)};

    // The default title stands when the side has no main talisman or the config has no row for it.
    std::string title(kDefaultTalismanTitle);
    const BattleDB& model = *Game.battleDB;
    if (const rec_bat_talisman* main = BattleDB::getMainTalisman(model.getFabaoInfo(side))) {
        if (const BaseTalismanRow* row = BaseTalismanConfig.find(main->tal_tid)) title = row->name;
        Weak<Node>& kept = player.component<TalismanBannerFigures>().of(side);
        // Reached on the side's first showing, or after its figure has been destroyed. A figure
        // that still lives is reused and skips the fade-in, relying on hideTalisman having brought
        // its opacity back to 255.
        if (!kept) {
            const TalismanSpines spines =
                TalismanCom::createTalismanSpine(&img, main->tal_tid, main->step, false, true);
            if (spines.main) {
                kept = spines.main;
                spines.main->setOpacity(0);
                spines.main->doActOpacity(kFigureFadeIn, 255);
            }
        }
        if (kept) kept->setVisible(true);
    }

    // Must come before the new actions below, which it would otherwise cancel too. It clears what
    // an earlier flight, in or out, left pending on the banner.
    banner.stopAllActions();
    img.stopActionByTag(kBobTag);
    banner.setVisible(true);
    banner.setPosition(start);
    banner.runAction(act::moveTo(kFlyTime, goal));
    img.setScale(1);
    img.runAction(act::scaleTo(kFlyTime, kBannerScale));
    // The banner is set back to not dark a moment after take-off, while the view stays dark until
    // hideTalisman.
    banner.runAction(
        act::sequence({act::delay(0.1), act::call({&banner, [&banner] { setWidgetIsDark_forBat(banner, false); }})}));

    label.setFillPicture(kTalismanSkillFill);
    label.setString(SkillConfig.find(skillId) ? SkillConfig.find(skillId)->name : std::string());
    // The name stays hidden during the flight; the arrival call shows it.
    label.setVisible(false);
    // The title hangs under the skill's label, so it is hidden and shown together with it.
    Text& titleLabel = label.at<Text>("txt_fbname");
    titleLabel.setFillPicture(kTalismanTitleFill);
    titleLabel.setString(title);

    // Taken after the figure may have been made above, so the arrival call sees the new one. It is
    // empty when the side has no figure, hence the test before use.
    const Weak<Node> keptFigure = player.component<TalismanBannerFigures>().of(side);
    // This runs on the banner, so a hideTalisman that comes before kFlyTime has passed cancels the
    // whole arrival stage through stopAllActions.
    banner.runAction(act::sequence(
        {act::delay(kFlyTime),
         act::call({&banner, [&view, side, &banner, &img, &label, keptFigure] {
                        label.setVisible(true);
                        // The previous showing left the label faded out and enlarged, so opacity
                        // and scale are both reset. The name then grows for 0.4 seconds, holds for
                        // 1 and vanishes in 0.15.
                        label.setOpacity(255);
                        label.setScale(0);
                        label.runAction(
                            act::sequence({act::scaleTo(kGrowTime, 1), act::delay(1),
                                           act::spawn({act::scaleTo(0.15, kBannerScale), act::fadeOut(0.15)})}));
                        // The bob moves relative to where the picture stands, so it is centred
                        // first. Each cycle goes up 20 and down 20 in 1.6 seconds and returns to
                        // the same height.
                        img.setPositionY(banner.getContentSize().height / 2);
                        img.runAction(act::tagged(
                            kBobTag, act::repeatForever(act::sequence({act::moveBy(kBobTime, {0, kBobHeight}),
                                                                       act::moveBy(kBobTime, {0, -kBobHeight})}))));
                        view.widget("pan_bg_mask").setVisible(true);

                        const double width = label.getContentSize().width;
                        const double x = label.getPositionX();
                        Spine* light = addEffect(banner, kLight, {x, -100});
                        if (light) {
                            light->playAnimationOnce(
                                "animation", true,
                                {&banner, [keptFigure] {
                                     if (!keptFigure) return;
                                     // The fade and the hop last equally long: the figure rises 80
                                     // in the first half and sinks 80 in the second. All this
                                     // hangs on the light, so without one the figure does not fade
                                     // here.
                                     keptFigure->runAction(act::spawn(
                                         {act::fadeOut(kFigureFadeOut),
                                          act::sequence({act::moveBy(kFigureFadeOut / 2, {0, kFigureRise}),
                                                         act::moveBy(kFigureFadeOut / 2, {0, -kFigureRise})})}));
                                 }});
                        }
                        stretchLater(banner, {light}, width);
                        banner.runAction(act::sequence(
                            {act::delay(0.2),
                             act::call({&banner, [&banner, side] {
                                            // The z-order of -1 puts this effect behind the
                                            // banner's own contents.
                                            if (Spine* back = addEffect(banner, kTalismanBack, {220, 60}, -1)) {
                                                back->setFlippedY(side == EBatSide::ENEMY);
                                                back->playAnimationOnce("animation", true);
                                            }
                                        }})}));
                        if (Spine* water = addEffect(banner, kTalismanWater, {x, -70}))
                            water->playAnimationOnce("animation1", true);
                    }})}));
}

// Ends what showTalisman began: the name and the bob stop at once, the banner jumps near its slot
// and shrinks into it, and the slot's own figure takes over when it lands.
void hideTalisman(Node& player, BattleView& view, EBatSide side) {
    view.setUIIsDark(false);
    view.sideWidget(side, "Panel_skill").setVisible(false);

    Node& banner = view.sideWidget(side, "_Panel_skill_fb");
    Node& img = banner.at("img");
    Text& label = banner.at<Text>("txt_skillname");
    label.setVisible(false);
    img.stopActionByTag(kBobTag);
    // A bob stopped midway leaves the picture off centre, so its height is set again.
    img.setPositionY(banner.getContentSize().height / 2);

    const Vec2 home = slotPosition(view, side, banner);
    // For a slot at (100, 200) the ME side's banner starts back from (300, 350) and the other
    // side's from (300, 50).
    const Vec2 offset{kReturnOffset.x, side == EBatSide::ME ? kReturnOffset.y : -kReturnOffset.y};
    // Also cancels an arrival stage not yet run, which would otherwise show the name again during
    // the way home.
    banner.stopAllActions();
    banner.setPosition(home + offset);
    if (Node* figure = slotFigure(view, side)) figure->setVisible(false);
    img.setScale(kBannerScale);
    img.runAction(act::scaleTo(kFlyBackTime, 1));
    // Figure and banner swap in one call at the end of the flight. If a new showTalisman stops the
    // flight first, the swap never runs and the slot's figure stays hidden, as that showing needs.
    banner.runAction(act::sequence(
        {act::moveTo(kFlyBackTime, home, ease::out(0.8)), act::call({&banner, [&view, side, &banner] {
                                                                         if (Node* figure = slotFigure(view, side))
                                                                             figure->setVisible(true);
                                                                         banner.setVisible(false);
                                                                     }})}));
    if (const Weak<Node>& kept = player.component<TalismanBannerFigures>().of(side)) {
        // Drops a fade-out still under way, which would work against the fade back to full
        // opacity.
        kept->stopAllActions();
        kept->runAction(act::fadeTo(kFigureFadeBack, 255));
    }
}

}  // namespace skill_banner
