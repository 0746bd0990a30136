/*
 * Fills one dungeon's panel from its config row and the player's record, then sends the request to
 * enter it. Everything is filled once, at construction. Conditions are numbered from 1, as in the
 * record's achieved positions, while the config lists count from 0, hence the shift by one at each
 * lookup.
 */
#include "ui/mystery/CCMysteryDetailView.h"

#include "Game.h"
#include "config/MysteryConfig.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/common/ComContentUI.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "util/view_util.h"

namespace {
constexpr double kRowGap = 5;
}  // namespace

CCMysteryDetailView::CCMysteryDetailView(BaseCom* ctrler, int dungeonId) : UIer(ctrler), capterId_(dungeonId) {
    init();
}

void CCMysteryDetailView::init() {
    bindWidget();
    initInfo();
}

void CCMysteryDetailView::bindWidget() {
    loadLayout("ui/Mystery/CCMysteryDetailView", ViewType::partScr);
    onClick("panMask", [this] { destroy(); });
    onClick("panMain/btnClose", [this] { destroy(); });
    onClick("panMain/btnEnter", [this] { onEnterClick(); });
}

// An unknown dungeon id leaves the panel as the layout has it. The row builder looks its dungeon
// up without a check and relies on this.
void CCMysteryDetailView::initInfo() {
    const MysteryRow* row = MysteryConfig.find(capterId_);
    if (!row) return;
    updateContion();
    at<Text>("panMain/panTitle/labName").setString(row->name);
    at<ImageView>("panMain/imgBg").loadTexture(row->figurePath());
}

void CCMysteryDetailView::updateContion() {
    const MysteryRow* row = MysteryConfig.find(capterId_);
    if (!row) return;
    auto& list = at<ListView>("panMain/conditionList");
    list.removeAllChildren();
    Node& model = at("panConditionItem");
    for (size_t i = 1; i <= row->cdn_des.size(); ++i) {
        const Ref<Node> item = model.deepClone();
        initItem(*item, int(i));
        list.addChild(item);
    }
    // The list grows with its rows.
    const double rowHeight = model.getContentHeight() + list.getItemsMargin();
    // Each row counts with one margin, the last included: three rows of 60 with a margin of 5 make
    // 195.
    list.setContentSize({list.getContentWidth(), rowHeight * double(row->cdn_des.size())});
}

void CCMysteryDetailView::initItem(Node& row, int index) {
    const MysteryRow& dungeon = MysteryConfig.at(capterId_);
    const MysteryInfo* info = Game.mysteryCom->getMysteryInfo(capterId_);
    // Without a record, every condition counts as not achieved.
    const bool achieved = info && info->score_detail.contains(index);
    Node& content = row.at("panContent");
    auto& text = content.at<Text>("labDesc");
    text.setString(dungeon.cdn_des[size_t(index - 1)]);
    Node& must = content.at("imgMust");
    must.setVisible(index == 1);
    row.at<ImageView>("imgIcon").setGray(!achieved);
    // The hint of a condition is offered while it is not achieved.
    Node& tips = content.at("btnTips");
    // The hint list may be shorter than the conditions: with two hints, the third condition gets
    // no button.
    tips.setVisible(!achieved && size_t(index) <= dungeon.cdn_detail.size());
    if (size_t(index) <= dungeon.cdn_detail.size()) {
        // The handler keeps its own copy of the hint text and so does not depend on the config row
        // later.
        onClick(tips,
                [detail = dungeon.cdn_detail[size_t(index - 1)]] { common_util::openComContentUI({.desc = detail}); });
    }
    // Only visible parts are lined up, so a hidden mark or button leaves no gap. Their visibility
    // must therefore be settled before this point.
    common_util::Widgets parts{&text};
    if (must.isVisible()) parts.push_back(&must);
    if (tips.isVisible()) parts.push_back(&tips);
    common_util::compose_widgets_leftAlign(parts, content, {.gap = kRowGap});
}

// Only sends the request; the panel stays open and does not wait for an answer here.
void CCMysteryDetailView::onEnterClick() {
    Game.mysteryLogicCom->reqEnterMysteryDup(capterId_);
}
