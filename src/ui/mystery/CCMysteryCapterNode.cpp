/*
 * Builds the scrolling content of the chapter map and keeps its dungeon items current. The layout
 * is bound first, then sized to the picture and put into the scroll view, and last each shown
 * dungeon gets an item in its road slot. A progress message runs the same fill over the existing
 * items, so the fill must undo whatever an earlier one left. Two tests, predecessor passed and
 * cave level reached, decide both how an item looks and what a tap on it does.
 */
#include "ui/mystery/CCMysteryCapterNode.h"

#include <algorithm>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "protocol/mystery.h"
#include "types/HallBuildingType.h"
#include "types/SystemFuncType.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/UIer.h"
#include "ui/common/clicks.h"
#include "ui/guide/GuideCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "util/view_util.h"

namespace {
constexpr double kStarScale = 0.5;
constexpr double kConditionPadding = 35;
constexpr double kNamePadding = 50;
constexpr double kMarkerShift = 20;
constexpr const char* kFingerName = "building_finger";

// Drawing and tapping both ask this and the predecessor test below. Changing the rule in one place
// only would let an item look open and refuse the tap, or the reverse.
bool caveReaches(const MysteryRow& row) {
    return row.caveLets(Game.ccBuildingCom->getBuildingLvByType(int(E_BUILDING_TYPE::DONGFU)));
}

/// A predecessor without a record counts as passed.
bool predecessorPassed(const MysteryRow& row) {
    const MysteryInfo* before = Game.mysteryCom->getMysteryInfo(row.pre_id);
    return !before || before->thru;
}
}  // namespace

CCMysteryCapterNode::CCMysteryCapterNode(UIer& capterView, int capterId)
    : capterView_(capterView), capterId_(capterId) {}

void CCMysteryCapterNode::init() {
    bindWidget();
    initMapTexture(capterView_.at<ScrollView>("scv"));
    initBuildings();
}

void CCMysteryCapterNode::bindWidget() {
    const Ref<Node> layout = layoutLoader().load("ui/Mystery/CCMysteryCapterNode");
    // The tree has to own the layout, since the members set below are weak and do not keep it
    // alive once the local reference ends.
    addChild(layout);
    layout_ = *layout;
    mapNode_ = layout->at("panMap/imgMap");
    panRoad_ = layout->at("panRoad");
    panCursor_ = layout->at("panCursor");
}

void CCMysteryCapterNode::initMapTexture(ScrollView& scrollView) {
    auto& picture = mapNode_->as<ImageView>();
    // Makes the widget take its texture's own size, which the width and height read below depend
    // on.
    picture.ignoreContentAdaptWithSize(true);
    const double width = picture.getContentWidth();
    const double height = scrollView.getContentHeight();
    // On a screen taller than the picture, what lies behind the view would show above and below it: the picture
    // grows about its middle to the view's height. The scrolling width stays the picture's own.
    picture.setScale(std::max(1.0, height / picture.getContentHeight()));
    layout_->setContentSize({width, height});
    layout_->at("panMap").setContentSize({width, height});
    panRoad_->setContentSize({width, height});
    layout_->refreshLayout();
    setPosition(0, 0);
    // From here the scroll view's container holds this node, so the view that made it can keep
    // just a weak reference.
    scrollView.getInnerContainer().addChild(Ref<Node>(this));
    scrollView.setInnerContainerSize({width, height});
}

void CCMysteryCapterNode::initBuildings() {
    mysterys_.clear();
    Node& model = capterView_.at("buildingItem");
    const std::vector<int>& shown = *MysteryShowIds;
    for (size_t i = 1; i <= shown.size(); ++i) {
        const int id = shown[i - 1];
        // Slots go by the place in the shown list, not by dungeon id: the second shown dungeon
        // sits in panStage2 whatever its id. One without a slot gets no item, and looking it up
        // later gives null.
        Node* slot = panRoad_->find(formatText("panStage%s", i));
        if (!slot) continue;
        const Ref<Node> item = model.deepClone();
        item->setAnchorPoint({0.5, 0});
        item->setPosition(slot->getContentWidth() / 2, 0);
        slot->addChild(item);
        mysterys_[id] = *item;
        updateBuildingItem(*item, id);
    }
    // The fill reads the jump id to place the pointing finger, so it may be dropped only after the
    // loop. With it gone, the next refresh clears the finger and does not put it back.
    Game.mysteryCom->resetJumpMysteryId();
}

Node* CCMysteryCapterNode::getMysteryItem(int dungeonId) const {
    const auto found = mysterys_.find(dungeonId);
    return found == mysterys_.end() ? nullptr : found->second.get();
}

// A dungeon without a record is passed over in the search. The result is null when nothing is
// shown or when the chosen dungeon has no slot.
Node* CCMysteryCapterNode::getCurNode() {
    const std::vector<int>& shown = *MysteryShowIds;
    if (shown.empty() || !panCursor_) return nullptr;
    int target = shown.front();
    for (int id : shown) {
        if (const MysteryInfo* info = Game.mysteryCom->getMysteryInfo(id); info && !info->thru) {
            target = id;
            break;
        }
    }
    Node* item = getMysteryItem(target);
    if (!item) return nullptr;
    // The item hangs in its slot and the cursor elsewhere in the tree, so the item's top middle
    // goes through world space into the coordinates of the cursor's parent.
    const Vec2 top = item->convertToWorldSpace({item->getContentWidth() / 2, item->getContentHeight()});
    panCursor_->setPosition(panCursor_->getParent()->convertToNodeSpace(top));
    return panCursor_.get();
}

void CCMysteryCapterNode::updateBuildingItem(Node& item, int dungeonId) {
    const MysteryRow* row = MysteryConfig.find(dungeonId);
    if (!row) return;
    const MysteryInfo* info = Game.mysteryCom->getMysteryInfo(dungeonId);
    Node& namePanel = item.at("panName");
    auto& name = namePanel.at<Text>("labName");
    Node& lock = namePanel.at("imgLocked");
    Node& moons = item.at("panShow");
    name.setString(row->name);
    // These put back the unlocked look, because the item may have been filled as locked before.
    lock.setVisible(false);
    moons.setVisible(true);
    namePanel.setVisible(true);
    item.at("imgPass").setVisible(info && info->thru);
    auto& icon = item.at<ImageView>("imgIcon");
    icon.ignoreContentAdaptWithSize(true);
    icon.loadTexture(row->iconPath());
    bindClickFunc(item, {&item, [this, dungeonId](Widget& sender, TouchType) { onClickMystery(sender, dungeonId); }});

    const int lit = info ? info->score : 0;
    const int count = info ? info->max_moon : 3;
    bool locked = false;
    // A dungeon with a predecessor has three looks. Predecessor not passed: lock, no moons. Passed
    // but cave too low: lock, and the needed level written where the moons would be. Both met:
    // moons. A dungeon without a predecessor shows its moons with no test of the cave level.
    if (row->pre_id > 0) {
        const bool passed = predecessorPassed(*row);
        const bool reached = caveReaches(*row);
        if (!passed) {
            lock.setVisible(true);
            moons.setVisible(false);
            locked = true;
        } else if (!reached) {
            moons.removeAllChildren();
            auto& text = moons.emplace<Text>(stringCfgCom.contentfmt("mystery_tips2", row->unlock));
            text.setName("labCondition");
            text.setAnchorPoint({0.5, 0.5});
            moons.setContentWidth(text.getContentWidth() + kConditionPadding);
            text.setPosition(moons.getContentWidth() / 2, moons.getContentHeight() / 2);
            lock.setVisible(true);
            locked = true;
        } else {
            Game.mysteryCom->initBuildingStar(moons, lit, count, kStarScale);
        }
        // The name stays hidden only when both requirements fail, the same case in which a tap is
        // ignored.
        namePanel.setVisible(passed || reached);
    } else {
        Game.mysteryCom->initBuildingStar(moons, lit, count, kStarScale);
    }

    auto& background = namePanel.at("nameBg");
    // With a name 120 wide and a lock 30 wide, the background is 120 + 30 + 50 = 200 when locked
    // and 170 when open.
    background.setContentWidth(name.getContentWidth() + (locked ? lock.getContentWidth() : 0) + kNamePadding);
    background.setPositionX(namePanel.getContentWidth() / 2);
    common_util::Widgets row_parts;
    if (locked) row_parts.push_back(&lock);
    row_parts.push_back(&name);
    common_util::compose_and_center_widgets(row_parts, namePanel);

    updateBuildingFigure(item.at("panSpine"), dungeonId);
}

void CCMysteryCapterNode::updateBuildingFigure(Node& panel, int dungeonId) {
    panel.removeAllChildren();
    // The panel lies within the item, so it must not take touches, or taps on the figure would not
    // reach the item's own handler.
    if (auto* widget = dynamic_cast<Widget*>(&panel)) {
        widget->setTouchEnabled(false);
        widget->setSwallowTouches(false);
    }
    const Vec2 at{panel.getContentWidth() / 2 + kMarkerShift, panel.getContentHeight() / 2};
    const int last = Game.mysteryCom->getLastUnlockedId();
    if (dungeonId == last) {
        const MysteryInfo* info = Game.mysteryCom->getMysteryInfo(last);
        // The marker stays on the furthest unlocked dungeon while moons are left to win there: 2
        // of 3 shows it, 3 of 3 does not.
        if (info && info->score < info->max_moon) {
            panel.addChild(Spine::create("slgattack", {.ani = "animation", .isLoop = true, .x = at.x, .y = at.y}));
        }
    }
    // An unset jump id equals no dungeon, so no finger appears then; during a guide it is left out
    // as well.
    if (Game.mysteryCom->getJumpMysteryId() == dungeonId && !Game.guideCom->isGuiding()) {
        const Ref<Spine> finger = Spine::create("zhiyin", {.isLoop = true, .x = at.x, .y = at.y});
        finger->setName(kFingerName);
        finger->setLocalZOrder(1);
        panel.addChild(finger);
    }
}

// Repeats the lock tests at the moment of the tap. Both failing does nothing, a missing
// predecessor alone gives a tip, and a low cave alone offers a dialog whose second choice leads to
// the cave building.
void CCMysteryCapterNode::onClickMystery(Node& panel, int dungeonId) {
    const MysteryRow* row = MysteryConfig.find(dungeonId);
    if (!row) return;
    if (row->pre_id > 0) {
        const bool passed = predecessorPassed(*row);
        const bool reached = caveReaches(*row);
        if (!passed && !reached) return;
        if (!passed) return Game.tipMsg(stringCfgCom.content("mystery_tips1"));
        if (!reached) {
            Game.tinyCom->showModalDialog(
                {.content = stringCfgCom.content("mystery_tips4"),
                 .callback1 = {this, [](bool) {}},
                 .callback2 = {this, [](bool) {
                                   Game.gameSystemCom->Goto({E_SYSTEM_ID::BUILDING_DONGFU, 0});
                               }}});
            return;
        }
    }
    if (Node* finger = panel.find(formatText("panSpine/%s", kFingerName))) finger->removeFromParent();
    Game.mysteryCom->openMysteryDetailView(dungeonId);
}

void CCMysteryCapterNode::updateInfo() {
    for (const auto& [id, item] : mysterys_) {
        if (item) updateBuildingItem(*item, id);
    }
}

void CCMysteryCapterNode::notify(Topic topic, const EventData& /*data*/) {
    if (topic == Topic(cmd::MysteryShortInfo)) updateInfo();
}
