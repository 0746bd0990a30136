/*
 * Builds the three hub entries from one table and wires each to the screen it opens. init() sets
 * every entry's picture, lock text and red dot, then schedules initFigure(), which places the
 * guide marker on the entry named by clickIndex_. The first tap drops that index, so later
 * rebuilds bring no marker back.
 */
#include "ui/bow/BowListUI.h"

#include <array>

#include "Game.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Text.h"
#include "protocol/player.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "types/SystemFuncType.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/common/Spine.h"
#include "ui/lingshan/LingShanCom.h"

namespace {

struct HubEntry {
    E_SYSTEM_TYPE system;
    /// The `GameSystemConfig` row whose condition is shown; the ladder's is not its type's.
    int conditionRow;
    // A call, not a stored number, so every init() reads the current count.
    int64_t (*redCount)();
};

// The order is fixed by the layout and the tap handlers: index 0 is item1, and clickIndex_ counts
// the same way from 1.
const std::array<HubEntry, 3> kEntries = {{
    {E_SYSTEM_TYPE::BOW_SS, E_SYSTEM_ID::BOW_SS, [] { return Game.bowDB->getBowSsRedNum(); }},
    {E_SYSTEM_TYPE::BOW, int(E_SYSTEM_TYPE::BOW), [] { return Game.bowDB->getBowRedNum(); }},
    {E_SYSTEM_TYPE::LING_SHAN, int(E_SYSTEM_TYPE::LING_SHAN), [] { return Game.lingshanCom->GetRedNum(); }},
}};

constexpr double kMarkerDelay = 0.1;

}  // namespace

BowListUI::BowListUI(BowCom* ctrler, std::optional<int> clickIndex) : UIer(ctrler), clickIndex_(clickIndex) {
    loadLayout("ui/bow/bowListUI");
    for (const char* item : {"item1", "item2", "item3"}) at<Widget>(item).keepTouchHightLight();
    onClick("item1", [this] { onItem1Clicked(); });
    onClick("item2", [this] { onItem2Clicked(); });
    onClick("item3", [this] { onItem3Clicked(); });
    // BowSsUI sends bow_ss_ui_close from its close button, so the dots are counted again after a
    // visit there.
    refreshOn({cmd::UpdatePlayerAttr, "bow_ss_ui_close"});
    init();
}

void BowListUI::init() {
    for (size_t index = 0; index < kEntries.size(); ++index) {
        const HubEntry& entry = kEntries[index];
        Widget& item = at<Widget>(formatText("item%s", index + 1));
        const bool open = Game.gameSystemCom->checkSystemOpen(entry.system);
        item.at("imgRole").setVisible(open);
        item.at("lock").setVisible(!open);
        if (!open)
            item.at("lock").at<Text>("txt").setString(
                Game.gameSystemCom->getSystemOpenConditionStr(entry.conditionRow, true));
        // The dot follows the count alone, whether or not the entry is open.
        item.at("imgRed").setVisible(entry.redCount() > 0);
    }
    doSthDelay([this] { initFigure(); }, kMarkerDelay);
}

void BowListUI::initFigure() {
    // Clearing every entry first keeps a single marker however often init() has scheduled this.
    for (size_t index = 1; index <= kEntries.size(); ++index)
        at(formatText("item%s", index)).removeChildByName(kMarker);
    // With three entries only 1 to 3 pass; 0, 4 or no index leaves the hub without a marker.
    if (!clickIndex_ || *clickIndex_ < 1 || *clickIndex_ > int(kEntries.size())) return;
    Node& item = at(formatText("item%s", *clickIndex_));
    Spine& marker = item.add(Spine::create("zhiyin", {.isLoop = true}));
    marker.setName(kMarker);
    marker.setLocalZOrder(20);
    marker.fixParentCenterPos();
}

void BowListUI::forgetMarker() {
    // The index goes first, so initFigure() removes the marker and then stops at its range check.
    clickIndex_.reset();
    initFigure();
}

void BowListUI::onItem1Clicked() {
    Game.bowCom->openBowSsUI();
    forgetMarker();
}

void BowListUI::onItem2Clicked() {
    Game.bowCom->openBowUI();
    forgetMarker();
}

void BowListUI::onItem3Clicked() {
    Game.lingshanCom->openLingShanUI();
    forgetMarker();
}

void BowListUI::onClose() {
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Bow));
    destroy();
}
