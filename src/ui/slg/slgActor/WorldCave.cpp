/*
 * Keeps a fairy land's figure, fires, hit-point bar and shield in step with its record. A full
 * refresh goes through updateInfo, which stores the record before the other steps because they
 * read it back with getData. Changes in between enter through onCaveHpChange, which redraws the
 * bar and figure and floats the loss, and through onHurted, which plays a single hit animation and
 * then returns to the figure's standing state. Both paths share aniName_, the animation last asked
 * for, so that a running one is not started over. attachWidget must come first, as it finds the
 * plate's nodes and reads the two thresholds.
 */
#include "ui/slg/slgActor/WorldCave.h"

#include "Game.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgWorldEventEffectLayout.h"

namespace {
// All four spines are children of the same node, so these values decide what covers what: the
// second fire lies behind the first, the explosion covers both and the shield covers them all.
constexpr int kSecondFireZ = 19;
constexpr int kFirstFireZ = 21;
constexpr int kBoomZ = 22;
constexpr int kShieldZ = 100;
/// A closed land draws one full bar.
constexpr int64_t kClosedHp = 100;
}  // namespace

void WorldCave::attachWidget() {
    MapActor::attachWidget();
    if (Node* plate = namePlate()) {
        oProgress_ = plate->find("oProgress");
        labDecHp_ = plate->find("labDecHp");
        labDecHp2_ = plate->find("labDecHp2");
        panTxt_ = plate->find("panTxt");
    }
    // The first is a percentage of the total hit points, the second counts ten-thousandths of
    // them.
    ruinPercent_ = systemParam<double>(kRuinParam);
    heavyHit_ = systemParam<double>(kHeavyHitParam);
    landChanged_ = false;
    aniName_.clear();
}

const WorldFairyLandRow* WorldCave::row() const {
    const WorldCaveRecord* record = getData();
    return record ? WorldFairyLandConfig.find(record->npc_id) : nullptr;
}

// Point 1 places the figure, 2 and 3 the fires and 4 the explosion. A missing row or point gives
// the origin and a missing coordinate gives 0, so a short table entry is not read past its end.
Vec2 WorldCave::paramPoint(size_t index) const {
    const WorldFairyLandRow* land = row();
    if (!land || index < 1 || index > land->pos_params.size()) return {};
    const std::vector<double>& point = land->pos_params[index - 1];
    return {point.size() > 0 ? point[0] : 0, point.size() > 1 ? point[1] : 0};
}

// Zero hit points do not count as ruin, which leaves the fall to the callers' own test, and a
// total of 0 is ruled out before the division. With a threshold of 50, 499 of 1000 is 49.9 and
// counts, while 500 does not.
bool WorldCave::belowRuin(int64_t hp, int64_t total) const {
    return total > 0 && hp > 0 && double(hp) / double(total) * 100 < ruinPercent_;
}

void WorldCave::updateInfo(const WorldCaveRecord* record) {
    if (!record) return;
    const WorldFairyLandRow* land = WorldFairyLandConfig.find(record->npc_id);
    if (!land) return;
    // Compared before setData, while getData still gives the old record.
    landChanged_ = getData() && getData()->npc_id != record->npc_id;
    setData(*record);
    updateWithConfig(*land);
    updateHp(record->left_hp, record->total_hp);
    setName(land->sName);
    setNamePos(land->hight);
    setLevel(record->lv > 0 ? record->lv : 1);
    setNameBg(kPlate);
    adjustNamePosX();
    updateSafeSpine();
    // updateHp returns early on a plate without a bar, and the figure would then be missing
    // without this call.
    updateCaveFigure(record->left_hp);
    updateAttState();
    // A land recorded as fallen takes no more blows. Clearing hurting_ lets the next blow play
    // even if the last one has not reported its end.
    died_ = record->left_hp <= 0;
    hurting_ = false;
    landChanged_ = false;
}

void WorldCave::updateCaveFigure(int64_t hp) {
    const WorldFairyLandRow* land = row();
    if (!land) return;
    // The spine belongs to the land's row, so another land needs a new figure. With the name
    // cleared, the new figure gets its animation even if the old one had the same.
    if (landChanged_ && figure_) {
        figure_->removeFromParent();
        figure_ = nullptr;
        aniName_.clear();
    }
    if (!figure_) {
        const Ref<Spine> figure = Spine::create(land->spine);
        figure->hideFirstFrame();
        figure->setPosition(paramPoint(1));
        node().addChild(figure, kSpineZ);
        figure_ = figure;
    }
    const int64_t total = getData()->total_hp;
    // Without hit points the land lies dead only while checkCaveInTimeOpen holds; at other times,
    // or with a total of 0, it stands calm in fight1.
    std::string animation = "fight1";
    if (belowRuin(hp, total)) {
        animation = "fight2";
    } else if (hp <= 0 && total > 0 && Game.slgCom->checkCaveInTimeOpen(land->id)) {
        animation = "die";
    }
    if (animation == aniName_) return;
    static_cast<Spine&>(*figure_).changeAnimation(animation, true);
    aniName_ = animation;
    showFireSpine(animation != "fight1");
}

void WorldCave::showFireSpine(bool shown) {
    if (!shown) {
        if (fire1_ && fire2_) {
            std::exchange(fire1_, nullptr)->removeFromParent();
            std::exchange(fire2_, nullptr)->removeFromParent();
        }
        return;
    }
    const WorldCaveRecord* record = getData();
    // Land 7 burns with animation7-1 and animation7-2.
    const std::string land = record ? std::to_string(record->npc_id) : "";
    const std::string first = "animation" + land + "-1";
    const std::string second = "animation" + land + "-2";
    if (!fire1_ || !fire2_) {
        fire1_ = Spine::create(kFire, {.ani = first});
        fire1_->setName("slgcave_fire1");
        node().addChild(fire1_, kFirstFireZ);
        fire2_ = Spine::create(kFire, {.ani = second});
        fire2_->setName("slgcave_fire2");
        node().addChild(fire2_, kSecondFireZ);
    }
    // Fires that are already there may have been lit for another land, so their animation and
    // place are set again.
    static_cast<Spine&>(*fire1_).changeAnimation(first, true);
    static_cast<Spine&>(*fire2_).changeAnimation(second, true);
    fire1_->setPosition(paramPoint(2));
    fire2_->setPosition(paramPoint(3));
}

void WorldCave::updateHp(int64_t hp, int64_t total) {
    auto* bar = oProgress_.get();
    const WorldCaveRecord* record = getData();
    if (!bar || !record) return;
    // The figure follows the land's real hit points, also while the bar of a closed land shows it whole.
    updateCaveFigure(hp);
    int64_t layer = Game.slgCom->getCaveHpSingleLimit(record->npc_id, total);
    bool showCount = true;
    if (!Game.slgCom->checkCaveInTimeOpen(record->npc_id)) {
        // Total and layer are made equal to the hit points, so the bar is one full layer.
        hp = total = layer = kClosedHp;
        showCount = false;
    }
    bar->setVisible(true);
    LayeredBar looks{.layerLimit = double(layer),
                     .fullWidth = kBarWidth,
                     .baseTexture = std::string(SLG_LAST_HP_IMG),
                     .showCount = showCount};
    for (const std::string_view image : SLG_CAVE_HP_IMG) looks.layerTextures.emplace_back(image);
    decorator::updateMultiProgress(*bar, double(hp), double(total), looks);
}

void WorldCave::onCaveHpChange(int64_t oldValue, int64_t change) {
    const WorldCaveRecord* record = getData();
    if (!record) return;
    updateHp(oldValue + change, record->total_hp);
    doDecHpAnimation(change);
}

void WorldCave::doDecHpAnimation(int64_t change) {
    const WorldCaveRecord* record = getData();
    if (change > 0 || !record) return;
    // With heavyHit_ at 50 and a total of 20000, a loss of 50 * 20000 / 10000 = 100 or more takes
    // the heavy label.
    const bool heavy = double(std::abs(change)) >= heavyHit_ * double(record->total_hp) / 10000;
    Node* model = (heavy ? labDecHp2_ : labDecHp_).get();
    if (!model) return;
    // The plate keeps its label as a model. The copy leaves with the event, so its place goes
    // along in world space.
    const Ref<Node> label = model->deepClone();
    label->setVisible(true);
    if (auto* text = dynamic_cast<Text*>(label.get())) text->setString(std::to_string(change));
    const Vec2 origin = model->convertToWorldSpace({0, 0});
    Game.notify(GlobalEvent::SLG_CAVE_HURTED, SlgCaveHurtedEffect{.node = label, .pos = origin});
}

void WorldCave::onHurted() {
    updateAckAction();
}

void WorldCave::updateAckAction() {
    const WorldCaveRecord* record = getData();
    if (hurting_ || died_ || !record || !figure_) return;
    hurting_ = true;
    const int64_t hp = record->left_hp;
    std::string animation = "hit1";
    if (belowRuin(hp, record->total_hp)) {
        animation = "hit2";
    } else if (hp <= 0) {
        animation = "hit3";
        // Set with the explosion, so that further blows do not set off another before updateInfo
        // brings a land with hit points.
        died_ = true;
        showBoomb();
    }
    if (animation == aniName_) return;
    aniName_ = animation;
    static_cast<Spine&>(*figure_).playAnimationOnce(animation, false, Task(&node(), [this] {
                                                        hurting_ = false;
                                                        if (const WorldCaveRecord* now = getData()) {
                                                            updateCaveFigure(now->left_hp);
                                                        }
                                                    }));
}

void WorldCave::showBoomb() {
    const Ref<Spine> boom = Spine::create(kBoom, {.isLoop = false});
    boom->setPosition(paramPoint(4));
    node().addChild(boom, kBoomZ);
    boom->playAnimationOnce("animation", true);
}

void WorldCave::updateAttState() {
    const WorldCaveRecord* record = getData();
    Node* panel = namePlate() ? namePlate()->find("panSpine") : nullptr;
    if (!record || !panel) return;
    const bool open = Game.slgCom->getCaveOpenState(record->npc_id) == SLG_CAVE_OPEN_STATE::Open;
    panel->setVisible(open);
    // The mark is built once; later calls just show or hide the panel.
    if (open && !attackMarked_) {
        Game.slgCom->initCaveAttackSpine(*panel);
        attackMarked_ = true;
    }
}

void WorldCave::updateSafeSpine() {
    const WorldCaveRecord* record = getData();
    if (record && Game.slgCom->checkCaveInTimeOpen(record->npc_id)) {
        hideSafeSpine();
    } else {
        showSafeSpine();
    }
}

void WorldCave::showSafeSpine() {
    const WorldFairyLandRow* land = row();
    if (!shield_) {
        shield_ = Spine::create(kShield);
        node().addChild(shield_, kShieldZ);
    }
    shield_->setVisible(true);
    if (!land) return;
    // The row's deviation holds x, y and scale; missing values leave the shield at the origin in
    // its own size.
    const auto at = [&](size_t i, double fallback) {
        return i < land->deviation.size() ? land->deviation[i] : fallback;
    };
    static_cast<Spine&>(*shield_).setScale(at(2, 1));
    shield_->setPosition(at(0, 0), at(1, 0));
}

void WorldCave::hideSafeSpine() {
    if (shield_) shield_->setVisible(false);
}

void WorldCave::removeFromParent() {
    if (Node* text = panTxt_.get()) text->removeAllChildren();
    if (figure_) std::exchange(figure_, nullptr)->removeFromParent();
    // Cleared together with the figure, or a new one would be taken as already playing this
    // animation.
    aniName_.clear();
    MapActor::removeFromParent();
}
