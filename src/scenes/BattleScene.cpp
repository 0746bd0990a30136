/*
 * Leads into a battle behind a cloud and a random tip, and keeps the cloud shut until the battle's
 * model files are there. showWithScene presents the scene, then adds the cloud; onCreate picks the
 * tip and starts a per-frame check. That check asks for missing files, builds the battle view once
 * none is missing, and then opens the cloud, which also tells battleCom that loading has finished.
 * A fast battle skips cloud and check: it builds its view at once and goes on to battleEnd.
 */
#include "scenes/BattleScene.h"

#include "Game.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/core/Findings.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Files.h"
#include "engine/widget/Text.h"
#include "lib/SubPkgHandler.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/common/Spine.h"
#include "ui/common/display.h"
#include "ui/skillEditor/SkillEditorCom.h"
#include "util/sound_util.h"

namespace {

constexpr int kTipCount = 10;
/// Real seconds between requests for missing models.
constexpr double kAskInterval = 1;
/// The changes into a fight, and into one that goes straight to its result.
constexpr SceneFade kFade{0.2, {0, 0, 0}};
constexpr SceneFade kFastFade{0.01, {0, 0, 0}};
constexpr int kCloudZ = 9999;
constexpr int kTipZ = 10001;
constexpr double kTipFadeIn = 1;
constexpr double kSoundDelay = 0.001;
constexpr double kSelfTipDelay = 0.1;
/// After every model is there: the wait before the cloud opens, and how it goes.
constexpr double kOpenDelay = 1;
constexpr double kTipFadeOut = 0.6;
constexpr double kCloudFadeOut = 1;

bool skillPreview() {
    return settings().DebugCfg.USE_SKILL_TEST;
}

}  // namespace

void BattleScene::showWithScene(SCENCE_ID gameIdx, SceneFade /*transition*/) {
    const bool fast = Game.battleCom->getIsFastBat();
    // True when coming from another kind of scene; going from battle to battle leaves sounds
    // playing and cached.
    const bool over = Game.getScenceIdx() != SCENCE_ID::BATTLE;
    if (over) {
        audio().stopAll();
        audio().uncacheAll();
    }
    presentScene(gameIdx, fast ? kFastFade : kFade, over);
    if (fast) {
        doSthDelay([] { Game.battleCom->battleEnd(0); });
    } else {
        addCloud();
    }
}

void BattleScene::onCreate() {
    const int64_t number = service<Random>().between(1, kTipCount);
    // Chosen once and kept, so that both tips addCloud puts up show the same text.
    tipString_ = stringCfgCom.content(formatText("bat_sceneChange_tip%s", number));
    battleView_.reset();
    const bool fast = Game.battleCom->getIsFastBat();
    if (skillPreview()) {
        Game.skillEditorCom->skillEditorOnStart({this, [this] { createView(); }});
    } else {
        checkSpine(false);
        if (fast) createView();
    }
    if (!fast) {
        cntTime_ = 0;
        scheduleUpdate([this](double dt) { checkEveryFrame(dt); });
    }
}

void BattleScene::addCloud() {
    const std::string name = formatText("sceneChange%s", Game.battleCom->takeCloudNumber());
    Ref<Spine> cloud = Spine::create(name, {.ani = "animation", .isLoop = false});
    cloud->setName(name);
    cloud->setPosition(display::center());
    cloud->setTag(kCloudZ);
    cloud->setVisible(false);
    addChild(cloud, kCloudZ);
    cloudActor_ = cloud.get();
    // The first tip covers the change of scene itself and goes with it.
    Ref<Node> firstUI = initUI(*this);
    firstUI->setName("firstUI");
    if (Node* bg = firstUI->find("panMain/bg")) {
        bg->setOpacity(0);
        bg->runAction(act::fadeIn(kTipFadeIn));
    }
    // The second tip comes at 0.1 s and this one goes at 0.2 s, so the two overlap without a gap.
    // The background here, fading in over 1 s, gets to about a fifth of full opacity by then.
    firstUI->runSeq({act::delay(kFade.seconds), act::removeSelf()});
    doSthDelay([] { common_util::playSoundByConfig("battle_cloud"); }, kSoundDelay);
    doSthDelay(
        [this] {
            initSelfUI(*this);
            if (Node* shown = cloudActor_.get()) shown->setVisible(true);
        },
        kSelfTipDelay);
}

Ref<Node> BattleScene::initUI(Node& parent) {
    Ref<Node> tips = layoutLoader().load("ui/battle/sceneDesc");
    tips->at<Text>("panMain/bg/txt").setString(tipString_);
    parent.addChild(tips, kTipZ);
    return tips;
}

void BattleScene::initSelfUI(Node& parent) {
    Ref<Node> tips = initUI(parent);
    tips->setName("selfUI");
    selfUI_ = tips.get();
    selfBg_ = tips->find("panMain/bg");
}

void BattleScene::fadeOutUI() {
    if (Node* bg = selfBg_.get()) bg->runAction(act::fadeOut(kTipFadeOut));
}

bool BattleScene::checkSpine(bool askDownloads) {
    if (skillPreview()) return allExist_ = true;
    bool all = true;
    for (const std::string& path : Game.battleCom->getBattleDB().getAllAtdsPath()) {
        if (files().isFileExist(path + ".png")) continue;
        // No early exit: one pass can request each missing file.
        all = false;
        if (askDownloads) Game.subPkgHandler->checkFilePathForDL(path);
    }
    return allExist_ = all;
}

void BattleScene::checkEveryFrame(double dt) {
    cntTime_ += dt;
    // Files are looked for every frame, but requests go out only once more than a second has added
    // up; a first frame of 0.016 s asks for nothing.
    const bool ask = cntTime_ > kAskInterval;
    if (ask) cntTime_ = 0;
    if (!checkSpine(ask)) return;
    // In skill preview the view comes from the callback given to skillEditorOnStart.
    if (!skillPreview()) createView();
    Game.tinyCom->clearMem();
    // Without this the next frame would pass the check again and schedule a second openCloud.
    unscheduleUpdate();
    doSthDelay([this] { openCloud(); }, kOpenDelay);
}

void BattleScene::openCloud() {
    if (Spine* cloud = dynamic_cast<Spine*>(cloudActor_.get())) {
        cloud->changeAnimation("animation1", false);
        fadeOutUI();
        cloud->runSeq({act::fadeOut(kCloudFadeOut), act::removeSelf()});
        // Waits out the cloud's 1 s, so the 0.6 s background fade ends before the tip is removed.
        if (Node* tips = selfUI_.get()) tips->runSeq({act::delay(kCloudFadeOut), act::removeSelf()});
    }
    // Reached even when the cloud is gone, so battleCom is told in either case.
    Game.battleCom->onBattleLoadingFinish();
    Game.battleCom->onSceneAppear();
}

void BattleScene::createView() {
    if (battleView_) return;
    Ref<BattleView> view = make<BattleView>();
    view->addToScene();
    battleView_ = view.get();
}
