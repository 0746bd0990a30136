/*
 * Drives the platform's small menu: two buttons fly out, and the building behind them is hidden
 * until the menu closes. The upgrade button shows whether an upgrade is running and whether it can
 * be finished free. It is redrawn on each building push and by a repeating timer, since the free
 * state can change while the menu is open. Training and the paid or new upgrade open another view
 * and close this one.
 */
#include "ui/mainhall/CCJuLingTaiOpt.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/HallBuildingType.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/guide/GuideCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCJuLingTaiCom.h"
#include "ui/mainhall/HomeView.h"

namespace {

CCBuildingCom& home() {
    return *Game.ccBuildingCom;
}

int platformId() {
    return home().getFirstBuildingId(E_BUILDING_TYPE::JULINGTAI);
}

// moveToBuilding also scrolls, so both opening and closing centre the platform. With no HomeView
// open, nothing happens.
void showPlatform(bool shown) {
    if (auto* view = Game.uiManager->getLayer<HomeView>()) view->moveToBuilding(toInt(E_BUILDING::JULINGTAI), shown);
}

}  // namespace

CCJuLingTaiOpt::CCJuLingTaiOpt(BaseCom* ctrler, std::optional<int> button, Vec2 /*worldPos*/) : UIer(ctrler) {
    loadLayout("ui/mainhall/CCJuLingTaiOpt", ViewType::partScr);
    showPlatform(false);
    onClick("mask", [this] { destroy(); });
    onClick("btnUpgrade", [this] { upgrade(); });
    onClick("btnTrain", [this] {
        Game.ccJuLingTaiCom->openJuLingTaiView();
        destroy();
    });
    flyOut(at("btnUpgrade"), 0);
    flyOut(at("btnTrain"), 1.0 / 30);
    if (button) {
        const int marked = *button == 2 ? 2 : 1;
        // The delay outlasts the slower button's flight, 1/30 + 0.1 + 0.08 + 0.11 + 0.15 or about
        // 0.47, so the finger lands on a button at rest.
        doSthDelay(
            [this, marked] {
                // Asked when the delay ends, so a guide that started in the meantime also keeps
                // the finger away.
                if (Game.guideCom->isGuiding()) return;
                Node& target = at(marked == 2 ? "btnTrain" : "btnUpgrade");
                Ref<Spine> finger = Spine::create("zhiyin", {.isLoop = true});
                finger->setName("finger");
                finger->setPosition({target.getContentWidth() / 2, target.getContentHeight() / 2});
                target.addChild(finger, 20);
            },
            0.6);
    }
    showUpgradeButton();
    onNotify({cmd::HomeBuildingOpt}, [this] { showUpgradeButton(); });
    scheduleUpdate(1, {this, [this] { showUpgradeButton(); }});
}

void CCJuLingTaiOpt::flyOut(Node& button, double after) {
    // The layout position is the flight's goal and has to be read before the button is put at
    // panStart.
    const Vec2 place = button.getPosition();
    const Vec2 start = at("panStart").getPosition();
    button.setPosition(start);
    button.setScale(0.05);
    button.runAction(act::sequence({act::delay(after), act::spawn({act::moveTo(0.1, place), act::scaleTo(0.1, 0.5)}),
                                    act::scaleTo(0.08, 1.1), act::scaleTo(0.11, 0.95), act::scaleTo(0.15, 1)}));
}

void CCJuLingTaiOpt::showUpgradeButton() {
    const int id = platformId();
    const bool running = home().getBuildingState(id) == E_BUILDING_STATE::PROCESSING;
    std::string label = "slg_building_upgrade2";
    if (running) label = home().isFreeToCompleteUpgrade(id) ? "slg_building_upgrade_free" : "slg_building_upgrade5";
    at<Text>("btnUpgrade/txt").setString(stringCfgCom.content(label));
    const std::string icon = running ? "uires/common/icon_103.png" : "uires/common/icon_100.png";
    // This runs repeatedly, so the texture is loaded only when the icon changes.
    if (icon != shownIcon_) {
        shownIcon_ = icon;
        at<ImageView>("btnUpgrade/icon").loadTexture(icon);
    }
}

void CCJuLingTaiOpt::upgrade() {
    const int id = platformId();
    if (home().getBuildingState(id) == E_BUILDING_STATE::PROCESSING) {
        if (home().isFreeToCompleteUpgrade(id)) return home().reqBuildingUpgrade(id, E_BUILDING_OPT::FINISH);
        home().openBuildingSpeedUpView(1, id);
        return destroy();
    }
    home().openLevelUpPanel(E_BUILDING::JULINGTAI);
    destroy();
}

void CCJuLingTaiOpt::destroy(Task closed) {
    // Overridden so that the mask and both buttons bring the building back the same way.
    showPlatform(true);
    UIer::destroy(closed);
}
