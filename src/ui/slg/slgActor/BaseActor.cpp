/*
 * Dresses and undresses the widget that stands for one object on the world map. attachWidget binds
 * the name plate's parts first; the setters then change text, sprites or the pooled animation, and
 * adjustNamePosX lays the plate out from the label widths those setters left. The parts are held
 * weakly and tested before use, so a widget without a plate or bar is accepted. Taking the actor
 * off the map returns its animation to the pool, which has to happen before onDestroy forgets that
 * pool.
 */
#include "ui/slg/slgActor/BaseActor.h"

#include <tuple>

#include "config/WorldMapConfig.h"
#include "engine/render/Sprite.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "ui/common/CoverFade.h"
#include "ui/common/Spine.h"
#include "ui/slg/SlgMapObjPool.h"

namespace {
constexpr double kNamePadding = 20;
}  // namespace

// The value means nothing; the address is the tag that of() compares before its static_cast, so a
// component that is no BaseActor must not set it.
const char BaseActor::kFamily = 0;

BaseActor::BaseActor(Node& widget, SLG_MAP_POOL_OBJ_TYPE kind) : Component(widget), kind_(kind) {
    setFamily(&kFamily);
}

void BaseActor::attachWidget() {
    Node& widget = node();
    widget.setAnchorPoint({0.5, 0});
    panName_ = widget.find("panName");
    if (panName_) {
        panName_->setLocalZOrder(kNameZ);
        nameBg_ = panName_->find("ImgNameBg");
        txtLvl_ = panName_->find<Text>("txtLvl");
        txtName_ = panName_->find<Text>("txtName");
        progressBg_ = panName_->find("imgProgressbg");
        progress_ = panName_->find("oProgress");
    }
    // Kept as the plate's fixed x, half the width the widget has at binding; adjustNamePosX
    // returns to it after each change of width.
    namePosX_ = widget.getContentWidth() / 2;
    spineName_.clear();
}

// The widget's child list owns the sprite and the caller's weak pointer only watches it, so a
// sprite that has gone is made anew at the next call. It stands on the widget's bottom centre.
Sprite& BaseActor::ensureSprite(Weak<Sprite>& sprite, int zOrder) {
    if (!sprite) {
        const Ref<Sprite> made = make<Sprite>();
        made->setAnchorPoint({0.5, 0});
        made->setPosition(node().getContentWidth() / 2, 0);
        node().addChild(made, zOrder);
        sprite = made.get();
    }
    return *sprite;
}

void BaseActor::setActorSprite(std::string_view frame) {
    if (frame.empty()) {
        // Hidden, not removed, so the next frame reuses the same sprite; with no sprite yet, an
        // empty frame makes none.
        if (figure_) figure_->setVisible(false);
        return;
    }
    Sprite& figure = ensureSprite(figure_, kFigureZ);
    figure.setTexture(std::string(frame) + ".png");
    figure.setVisible(true);
}

void BaseActor::setWorldAreaSprite(std::optional<std::string_view> frame) {
    if (!frame || frame->empty()) {
        if (areaDecal_) areaDecal_->setVisible(false);
        return;
    }
    Sprite& decal = ensureSprite(areaDecal_, kAreaZ);
    decal.setTexture(std::string(*frame) + ".png");
    decal.setVisible(true);
}

// With the prefix "area_" a tile in area 3 shows "area_3.png", the ending being added by
// setWorldAreaSprite. A tile outside 1 to 6 hides the decal that an earlier tile may have left.
void BaseActor::showWorldAreaOf(int key, std::string_view prefix) {
    const int area = calcGridAreaIdByKey(key);
    if (area >= 1 && area <= 6) {
        setWorldAreaSprite(std::string(prefix) + std::to_string(area));
    } else {
        setWorldAreaSprite({});
    }
}

void BaseActor::setActorSpine(std::string_view effect, double offsetY) {
    if (effect == spineName_) return;
    // Clearing comes before the new name is stored, because clearActorSpine empties spineName_ as
    // well.
    clearActorSpine();
    spineName_ = effect;
    if (effect.empty() || !pool_) return;
    spine_ = pool_->getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE::Spine, {std::string(effect)});
    if (!spine_) return;
    node().addChild(spine_, kSpineZ);
    if (auto* animated = dynamic_cast<Spine*>(spine_.get())) animated->hideFirstFrame();
    spine_->setPosition(node().getContentWidth() / 2, offsetY);
}

void BaseActor::setActorSpineScale(double scale) {
    if (spine_) spine_->setScale(scale);
}

void BaseActor::changeActorSpineAnimation(std::string_view animation) {
    if (auto* animated = dynamic_cast<Spine*>(spine_.get())) animated->changeAnimation(animation, true);
}

void BaseActor::clearActorSpine() {
    if (spine_) {
        // Detached before it goes back, so the pool never gets a node that still hangs under this
        // widget; spine_ keeps it alive in between.
        spine_->removeFromParent(false);
        if (pool_) pool_->retMapObjToPool(spine_);
    }
    spine_ = nullptr;
    spineName_.clear();
}

void BaseActor::setNamePos(double y) {
    if (panName_) panName_->setPositionY(y);
}

void BaseActor::setName(std::string_view text, std::optional<uint32_t> rgb) {
    if (!txtName_) return;
    txtName_->setString(text);
    if (rgb) txtName_->setColor(Color::rgb(*rgb));
}

// A label 15 wide still takes 23, one 30 wide takes 30. A label hidden for level 0 keeps its slot
// too, so the name does not shift.
double BaseActor::levelSlotWidth() const {
    return txtLvl_ ? std::max(kLevelMinWidth, txtLvl_->getContentWidth()) : 0;
}

// With a slot of 23 and a name 60 wide this gives 103: the name starts at 29 and ends at 89, which
// leaves 14 on the right.
double BaseActor::calcNameContentWidth() const {
    double width = levelSlotWidth();
    if (txtName_) width += txtName_->getContentWidth();
    return width + kNamePadding;
}

void BaseActor::layNameLabels() {
    const double slot = levelSlotWidth();
    if (txtLvl_) {
        txtLvl_->setAnchorPoint({0.5, 0.5});
        txtLvl_->setPositionX(kNameLeft + slot / 2);
    }
    if (txtName_) {
        txtName_->setAnchorPoint({0, 0.5});
        txtName_->setPositionX(kNameLeft + slot);
    }
}

// Neither setName nor setLevel lays the plate out again, so this has to follow them once the texts
// are final.
void BaseActor::adjustNamePosX() {
    if (!panName_) return;
    const double width = calcNameContentWidth();
    if (nameBg_) nameBg_->setContentWidth(width);
    panName_->setContentWidth(width);
    panName_->setPositionX(namePosX_);
    layNameLabels();
    if (progress_) progress_->setPositionX(width / 2);
    if (progressBg_) progressBg_->setPositionX(width / 2);
}

bool BaseActor::keepNameClearOf(const CoverFade& fade) const {
    Node* plate = panName_.get();
    if (!plate || !plate->isVisible()) return true;
    if (!node().isVisible()) {
        // Forgets the last verdict, so that it is reached anew when the widget shows again; this
        // relies on the cover's version not being 0.
        judgedAt_ = 0;
        fade.fadeTowards(*plate, true, false);
        return true;
    }
    // The verdict is reached anew only when the view or the cover changed, or something in the widget that may place
    // or size the plate: the widget lies in the layer whose place the cover's version follows.
    if (judgedAt_ != fade.version() || node().getShapeStamp() > judgedShape_) {
        // The plate's own box, and what reaches beyond it: a long name, a fairy land's wide bar.
        Rect box = plate->getGlobalFixedBoundingBox();
        for (const Node* part : {nameBg_.get(), progress_.get()}) {
            if (part && part->isVisible()) box = box.unionWith(part->getGlobalFixedBoundingBox());
        }
        // An empty or hidden name is left out, so its label's box cannot make the plate count as
        // covered.
        if (const Text* name = txtName_.get(); name && name->isVisible() && !name->getString().empty()) {
            box = box.unionWith(name->getGlobalFixedBoundingBox());
        }
        plateClear_ = !fade.isCovered(box);
        judgedAt_ = fade.version();
        // With epoch 7 stored, a subtree stamp of 7 keeps the verdict, while 8 has it reached
        // again.
        judgedShape_ = fade.shapeEpoch();
    }
    const int target = plateClear_ ? 255 : 0;
    if (plate->getOpacity() != target) fade.fadeTowards(*plate, plateClear_, plate->canSeen());
    // Read after the fade call, so an opacity set at once already counts as rest; a plate halfway,
    // say at 120, gives false.
    return plate->getOpacity() == target;
}

// The background may be either widget class, and each takes its frame through a different call;
// another class is left as it is.
void BaseActor::setNameBg(std::string_view frame) {
    if (auto* image = dynamic_cast<ImageView*>(nameBg_.get())) {
        image->loadTexture(frame);
    } else if (auto* sprite = dynamic_cast<Sprite*>(nameBg_.get())) {
        sprite->setTexture(frame);
    }
}

void BaseActor::setProgressPercent(double percent) {
    if (auto* bar = dynamic_cast<LoadingBar*>(progress_.get())) bar->setPercent(std::clamp(percent, 0.0, 100.0));
}

void BaseActor::setProgressVisible(bool visible) {
    if (progress_) progress_->setVisible(visible);
    if (progressBg_) progressBg_->setVisible(visible);
}

void BaseActor::setLevel(int level) {
    if (!txtLvl_) return;
    txtLvl_->setString(std::to_string(level));
    txtLvl_->setVisible(level > 0);
}

// While one update runs, a call with another interval is ignored; to change the interval,
// unschedule first.
void BaseActor::scheduleUpdate(double interval) {
    if (scheduled_) return;
    scheduled_ = true;
    node().scheduleUpdate(Tick(&node(), [this](double dt) { updateFunc(dt); }), interval);
}

void BaseActor::unscheduleUpdate() {
    if (!std::exchange(scheduled_, false)) return;
    node().unscheduleUpdate();
}

// Whichever parent the widget has counts, so this does not move it to another layer; it must be
// detached before that.
void BaseActor::setParentLayout(Node& layerNode, int zOrder) {
    if (node().getParent()) {
        node().setLocalZOrder(zOrder);
    } else {
        layerNode.addChild(&node(), zOrder);
    }
}

void BaseActor::release() {
    if (--references_ == 0) onDestroy();
}

// The record goes last, so the overridable clearing step can still read it.
void BaseActor::removeFromParent() {
    clearActorSpine();
    unscheduleUpdate();
    node().removeFromParent(false);
    dropData();
}
