/*
 * Shows the chapter map together with the moon box entry and its progress. Opening draws at once
 * from what the module already holds and then asks for the claimed boxes, whose reply arrives as a
 * topic and redraws the entry. New dungeon progress refreshes the map's items, the cursor and the
 * entry. The view closes itself when a dungeon's load data arrives.
 */
#include "ui/mystery/CCMysteryCapterView.h"

#include "Game.h"
#include "config/MysteryConfig.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "protocol/mystery.h"
#include "ui/common/Spine.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/CCMysteryCapterNode.h"
#include "ui/role/PlayerDB.h"
#include "util/view_util.h"

namespace {
constexpr double kProgressGap = 5;
}  // namespace

CCMysteryCapterView::CCMysteryCapterView(BaseCom* ctrler, int capterId) : BaseMap(ctrler), capterId_(capterId) {
    init();
}

void CCMysteryCapterView::init() {
    bindWidget();
    updateBoxProgress();
    updateCapter();
    Game.mysteryCom->reqGetMoonBoxAward();
}

void CCMysteryCapterView::bindWidget() {
    loadLayout("ui/Mystery/CCMysteryCapterView", ViewType::fullScr);
    at<ScrollView>("scv").setScrollBarEnabled(false);
    onClick("panTop/btnClose", [this] { onBackClick(); });
    onClick("panBox/panSpine", [] { Game.mysteryCom->openMysteryAwardView(); });
}

// The old content goes first, so a repeated call leaves a single map. The scroll view and the
// picture are handed to the base class before the focus is set, which works on both.
void CCMysteryCapterView::updateCapter() {
    auto& scrollView = at<ScrollView>("scv");
    scrollView.getInnerContainer().removeAllChildren();
    const Ref<CCMysteryCapterNode> map = make<CCMysteryCapterNode>(*this, capterId_);
    map->init();
    m_CurMapObj = *map;
    setScollView(scrollView);
    if (Node* picture = map->getMapNode()) setMap(*picture);
    updateMapFocus();
}

void CCMysteryCapterView::updateMapFocus() {
    if (!m_CurMapObj) return;
    // Without a cursor the focus stays where it was.
    if (Node* cursor = m_CurMapObj->getCurNode()) {
        setRole(*cursor);
        focusOnRole();
    }
}

void CCMysteryCapterView::updateBoxProgress() {
    const int64_t moons = Game.playerDB->getJadeTotal();
    // The first unclaimed box's need; with every box claimed, the last box's.
    int target = 0;
    for (const MoonAwardEntry& box : Game.mysteryCom->getMoonAwardList()) {
        // With needs of 5, 10 and 15 and only the first claimed, the target is 10, so 7 moons read
        // as 7/10. No boxes at all leave it at 0. This counts on the config listing the boxes by
        // rising need.
        target = box.needMoon;
        if (!box.isGot.value_or(false)) break;
    }
    Node& progress = at("panBox/panProgress");
    progress.at<Text>("labProgress").setString(formatText("%d/%d", moons, target));
    common_util::compose_and_center_widgets({&progress.at("imgMoon"), &progress.at("labProgress")}, progress,
                                            {.gap = kProgressGap});
    Node& box = at("panBox/panSpine");
    // This runs again on later topics, and without the clearing each run would add another box
    // animation.
    box.removeAllChildren();
    box.addChild(Spine::create("com_award_box",
                               {.ani = "animation", .x = box.getContentWidth() / 2, .y = box.getContentHeight() / 5}));
    updateBoxRed();
}

void CCMysteryCapterView::updateBoxRed() {
    at("panBox/imgRed").setVisible(Game.mysteryCom->checkBoxAwardRed());
}

void CCMysteryCapterView::notify(Topic topic, const EventData& data) {
    BaseMap::notify(topic, data);
    // The map node comes first, so that its items are up to date before the cursor is placed on
    // one of them below.
    if (m_CurMapObj) m_CurMapObj->notify(topic, data);
    if (topic == Topic(cmd::MysteryShortInfo)) {
        updateMapFocus();
        updateBoxProgress();
    } else if (topic == Topic(cmd::MysteryMoonBox)) {
        updateBoxRed();
        updateBoxProgress();
    } else if (topic == Topic(cmd::MysteryLoadData)) {
        destroy();
    }
}
