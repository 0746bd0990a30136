/*
 * Lets the player preview the two looks, pick one and wear it. Clicking an entry changes only the
 * local choice, and the confirm button turns that choice into a request. What is owned or worn is
 * read from PlayerDB at each refresh, which runs after exterior and item updates. A look's state
 * there is empty while it is not owned, 0 when owned and 1 when worn.
 */
#include "ui/dungeon/QingheSkin.h"

#include "Game.h"
#include "config/RoleResConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "types/Palette.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"

namespace {

constexpr int kPlainLook = 4001;
constexpr int kSummerLook = 4002;
constexpr int kSummerLookItem = 15402;
// The order ties each look to its layout node: index 0 is "entry1" and index 1 is "entry2".
// showRedDots names those nodes directly, so it must change along with this order.
constexpr std::array kLooks = {kPlainLook, kSummerLook};
constexpr Color kActivated{86, 182, 0};
constexpr Color kWorn{211, 164, 70};
constexpr double kPreviewScale = 0.6;

std::string entryName(size_t index) {
    return formatText("entry%s", index + 1);
}

}  // namespace

QingheSkin::QingheSkin(DungeonCom* ctrler) : UIer(ctrler), dungeon_(*ctrler) {
    loadLayout("ui/dungeon/QingheSkin", ViewType::partScr);
    for (size_t index = 0; index < kLooks.size(); ++index) {
        const int look = kLooks[index];
        Node& entry = at(entryName(index));
        entry.at<ImageView>("imgIcon").loadTexture(PlayerCom::getRoleResIcon(look));
        entry.at<Text>("txtName").setString(RoleResConfig.get(look).name);
        at<Text>(formatText("desc%s", look)).setString(RoleResConfig.get(look).desc);
        // Only the summer look takes its table scale into account, in ten-thousandths: a row value
        // of 8000 gives 0.6 * 0.8 = 0.48. The plain look stays at 0.6.
        const double scale = kPreviewScale * (look == kSummerLook ? RoleResConfig.get(look).scale / 10000.0 : 1);
        at(formatText("pre%s", look)).addChild(Spine::create(look, {.ani = "idle", .scale = scale}));
        onClick(entry, [this, look] { choose(look); });
    }
    onClick("btnConfirm", [this] { onConfirm(); });
    listenCustomEvent(GlobalEvent::GAME_PERSON_MODIFY_IMG, [this] { showRedDots(); });
    listenCustomEvent(GlobalEvent::ON_TOOL_UPDATE, [this] { refresh(); });
    refreshOn({cmd::ExteriorChange, cmd::ExteriorWear});
    // Must come before the first refresh, which uses chosen_ to decide which preview and
    // description are visible.
    chosen_ = Game.playerDB->getQingheSkinState(kSummerLook) == 1 ? kSummerLook : kPlainLook;
    refresh();
}

void QingheSkin::refresh() {
    const bool hasItem = Game.toolDB->getToolNum(kSummerLookItem) > 0;
    for (size_t index = 0; index < kLooks.size(); ++index) {
        const int look = kLooks[index];
        Text& state = at(entryName(index)).at<Text>("txtState");
        // The empty state becomes -1 and so falls to the default branch, where holding the
        // unlocking item decides between the two red labels.
        switch (Game.playerDB->getQingheSkinState(look).value_or(-1)) {
            case 0:
                state.setString("已激活");
                state.setColor(kActivated);
                break;
            case 1:
                state.setString("使用中");
                state.setColor(kWorn);
                break;
            default:
                state.setString(look == kSummerLook && hasItem ? "可激活" : "未激活");
                state.setColor(palette::RED);
        }
    }
    showRedDots();
    for (size_t index = 0; index < kLooks.size(); ++index) {
        const int look = kLooks[index];
        at(entryName(index)).at("imgFocus").setVisible(look == chosen_);
        at(formatText("pre%s", look)).setVisible(look == chosen_);
        at(formatText("desc%s", look)).setVisible(look == chosen_);
    }
    // The negation tests for an empty state, not for zero, so a look that is owned but not worn
    // does not bring the hint up.
    at("txtUnlock").setVisible(chosen_ == kSummerLook && !Game.playerDB->getQingheSkinState(kSummerLook) && hasItem);
}

void QingheSkin::showRedDots() {
    at("entry1/panRed").setVisible(false);
    at("entry2/panRed").setVisible(Game.playerDB->hasNewQingheSkin());
}

// Picking the summer look also counts as having seen it: the new-look mark is cleared first, and
// then the event makes its listeners, this window's red dots among them, read the cleared mark.
void QingheSkin::choose(int look) {
    chosen_ = look;
    if (look == kSummerLook) {
        Game.playerDB->clearNewSkinTips();
        Game.dispatchCustomEvent(GlobalEvent::GAME_PERSON_MODIFY_IMG);
    }
    refresh();
}

void QingheSkin::onConfirm() {
    // While this check holds, confirming changes no look; the dialog offers to open the recharge
    // view instead.
    if (Game.rcgCom->isOpenFrcg2()) {
        Game.tinyCom->showModalDialog({.content = stringCfgCom.content("qinghe_skin1"),
                                       .callback1 = {this, [](bool) {}},
                                       .callback2 = {&dungeon_, [](bool) { Game.rcgCom->openFirstRcgView(); }}});
        return;
    }
    const int look = chosen_;
    // The unlocking item is spent only while the look it unlocks is not owned yet.
    const bool unlocks =
        !Game.playerDB->getQingheSkinState(kSummerLook) && Game.toolDB->getToolNum(kSummerLookItem) > 0;
    if (!unlocks) return dungeon_.c2sQingheSkinUpdate(look);
    // The wear request goes out from the callback of the item use, not beside it, because the item
    // is what unlocks the look. The callback holds a copy of the chosen id and does not touch this
    // window.
    Game.toolCom->reqToUseItemByTid(kSummerLookItem, 1,
                                    {&dungeon_, [look](int) { Game.dungeonCom->c2sQingheSkinUpdate(look); }});
}
