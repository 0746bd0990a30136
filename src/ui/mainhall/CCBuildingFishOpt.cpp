/*
 * Moves the home scene to the desk, flies four buttons out of it and runs one action per click.
 * The constructor does this in turn: camera, enabled states, click handlers, flight, then the
 * finger and the upgrade label. The soldier, protection and food buttons open their panel first
 * and destroy the menu last. The state of the upgrade is not kept here but read from home() anew
 * by the notification, by the scheduled update and by the click on the upgrade button.
 */
#include "ui/mainhall/CCBuildingFishOpt.h"

#include <array>

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "types/HallBuildingType.h"
#include "types/SystemFuncType.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/guide/GuideCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/HomeView.h"

namespace {

struct DeskButton {
    const char* name;
    int system;
};
/// In the order of their numbers, 1 to 4.
constexpr std::array<DeskButton, 4> kButtons{
    {{"btnUpgrade", 1012}, {"btnSymbol", kSoldierSystem}, {"btnLaw", kProtectionSystem}, {"btnEat", 1023}}};
constexpr double kStartScale = 0.05;

CCBuildingCom& home() {
    return *Game.ccBuildingCom;
}

// Building states and upgrade requests go by this id, the first building of type DESKTOP, while
// the camera and the level-up panel take E_BUILDING::LUOQINGHE.
int deskId() {
    return home().getFirstBuildingId(toInt(E_BUILDING_TYPE::DESKTOP));
}

}  // namespace

CCBuildingFishOpt::CCBuildingFishOpt(BaseCom* ctrler, std::optional<int> clickParam)
    : UIer(ctrler), showFigure_(clickParam.has_value()), btnIndex_(clickParam.value_or(2)) {
    loadLayout("ui/mainhall/CCBuildingFishOpt", ViewType::partScr);
    if (auto* scene = Game.uiManager->getLayer<HomeView>()) scene->moveToBuilding(toInt(E_BUILDING::LUOQINGHE), false);
    onClick("mask", [this] { destroy(); });
    for (const DeskButton& each : kButtons) {
        auto& button = at<Widget>(each.name);
        button.setEnabled(Game.gameSystemCom->isOpenBySystemId(each.system));
    }
    onClick("btnUpgrade", &CCBuildingFishOpt::onUpgrade);
    onClick("btnSymbol", [this] {
        home().openMakeSoldierPanel();
        destroy();
    });
    onClick("btnLaw", [this] {
        home().openPingZhangPanel();
        destroy();
    });
    onClick("btnEat", [this] {
        home().openEatPanel();
        destroy();
    });
    onNotify({Topic(31020)}, [this] { updateUpgradeBtn(); });
    flyOut();
    if (showFigure_) doSthDelay([this] { showFinger(); }, kFingerDelay);
    updateUpgradeBtn();
    scheduleUpdate();
}

void CCBuildingFishOpt::destroy(Task closed) {
    // The camera moves back only while isDirty() is still false, and before the base class closes
    // the view.
    if (!isDirty()) {
        if (auto* scene = Game.uiManager->getLayer<HomeView>())
            scene->moveToBuilding(toInt(E_BUILDING::LUOQINGHE), true);
    }
    UIer::destroy(closed);
}

void CCBuildingFishOpt::flyOut() {
    Node& origin = at("panPos");
    double start = 0;
    for (size_t i = 0; i < kButtons.size(); ++i) {
        Node& button = at(kButtons[i].name);
        // The button's place in the layout has to be read before the button is put on panPos,
        // since the flight ends there. The name hides the function home() inside this loop.
        const Vec2 home = button.getPosition();
        button.setPosition(button.getParent()->convertToNodeSpace(origin.getWorldPosition()));
        button.setScale(kStartScale);
        // Button i + 1 starts i / 30 s after button i.
        start += double(i) / 30;
        // The starts add up to 0, 0.033, 0.1 and 0.2 s. The flight takes 0.1 s, so the last button
        // has arrived at 0.3 s, well before kFingerDelay (0.6 s) lets showFinger read a button's
        // position.
        button.runSeq({act::delay(start), act::spawn({act::moveTo(0.1, home), act::scaleTo(0.1, 0.5)}),
                       act::scaleTo(0.08, 1.1), act::scaleTo(0.11, 0.95), act::scaleTo(0.15, 1)});
    }
}

void CCBuildingFishOpt::showFinger() {
    if (Game.guideCom->isGuiding()) return;
    // btnIndex_ counts from 1, so 2 means btnSymbol. A click parameter outside 1 to 4 shows no
    // finger.
    if (btnIndex_ < 1 || btnIndex_ > int(kButtons.size())) return;
    Node& button = at(kButtons[size_t(btnIndex_ - 1)].name);
    if (!button.isVisible()) return;
    Node& holder = at("panPos2");
    at("anmFigure").add(Spine::create("zhiyin")).fixParentCenterPos();
    // Only x follows the button; the holder keeps its height from the layout.
    holder.setPositionX(holder.getParent()->convertToNodeSpace(button.getWorldPosition()).x);
}

void CCBuildingFishOpt::updateFunc(double /*dt*/) {
    updateUpgradeBtn();
}

void CCBuildingFishOpt::updateUpgradeBtn() {
    const int id = deskId();
    Node& button = at("btnUpgrade");
    std::string label = "slg_building_upgrade2";
    std::string icon = "uires/common/icon_100.png";
    if (home().getBuildingState(id) == E_BUILDING_STATE::PROCESSING) {
        label = home().isFreeToCompleteUpgrade(id) ? "slg_building_upgrade_free" : "slg_building_upgrade5";
        icon = "uires/common/icon_103.png";
    }
    button.at<Text>("Text_1").setString(stringCfgCom.content(label));
    // This runs on every scheduled update, so the texture is loaded only when the path differs
    // from the one loaded last.
    if (icon != btnPath_) {
        button.at<ImageView>("img").loadTexture(icon);
        btnPath_ = icon;
    }
}

void CCBuildingFishOpt::onUpgrade() {
    const int id = deskId();
    if (home().getBuildingState(id) == E_BUILDING_STATE::PROCESSING) {
        // A free finish keeps the menu, whose label follows the new state.
        if (home().isFreeToCompleteUpgrade(id)) return home().reqBuildingUpgrade(id, E_BUILDING_OPT::FINISH);
        home().openBuildingSpeedUpView(1, id);
        return destroy();
    }
    home().openLevelUpPanel(E_BUILDING::LUOQINGHE);
    destroy();
}
