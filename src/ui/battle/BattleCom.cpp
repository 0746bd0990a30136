// The battle controller: taking records, the battle scene, replays, outside pauses, the battle clock, presentation
// data and popups. The turn playback and the rules live in files of their own.
#include "ui/battle/BattleCom.h"

#include <cmath>

#include "Game.h"
#include "config/Settings.h"
#include "config/SkillConfig.h"
#include "config/SkillShowConfig.h"
#include "engine/core/Findings.h"
#include "engine/platform/Files.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Clock.h"
#include "lib/SubPkgHandler.h"
#include "protocol/battle.h"
#include "protocol/record_text.h"
#include "scenes/BattleScene.h"
#include "types/BattleUtil.h"
#include "types/GlobalEvent.h"
#include "types/GuideCommand.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/battle/BattleBarrage.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/Buff.h"
#include "ui/battle/CCBatAttDesc.h"
#include "ui/battle/Skill.h"
#include "ui/battle/buffDescUI.h"
#include "ui/common/Actor.h"
#include "ui/common/Spine.h"
#include "ui/common/uiext.h"
#include "ui/perform/PerformMgr.h"
#include "ui/skillEditor/SkillEditorCom.h"

// Carries each battle record from the network to the screen. takeRecord sets the skip and speed
// permissions, then revBattleData stores the record in the model and either ends a fast fight,
// hands over to a screen that is already open, or enters the battle scene. From there
// battlePrepare, startNewPlay and trueBattlePlay lead to the first step of the turn playback. An
// outside pause stores the step it stopped at, and outerStartBat plays that step. The screen,
// skill player and buff display are held weakly, so the code checks them before use. Effects and
// actors made here share one clock, whose scale is the battle speed.
GAME_MODULE(BattleCom)

namespace {

/// The eight textures that every playback needs early.
constexpr std::string_view kPlaybackTextures[] = {
    "battle/modeleff/head_out/skeleton.png",           "battle/modeleff/appear/skeleton.png",
    "battle/skill/jinengshifa1/skeleton.png",          "battle/modeleff/bat_hp_effect/skeleton.png",
    "battle/modeleff/bat_card_line_blue/skeleton.png", "battle/modeleff/bat_card_line_gold/skeleton.png",
    "battle/modeleff/bat_card_effect/skeleton.png",    "battle/skill/speak_light/skeleton.png",
};
/// Skill textures are numbered 1 to this.
constexpr int kSkillTextureCount = 4;
/// Battle time between the begin animation and the first turn.
constexpr double kFirstTurnDelay = 1.5;

bool battleTest() {
    return settings().DebugCfg.USE_BATTLE_TEST;
}

bool skillTest() {
    return settings().DebugCfg.USE_SKILL_TEST;
}

}  // namespace

BattleCom::BattleCom() : clock_(make<Clock>()) {
    if (battleTest() || skillTest()) alwaysSkipBat_ = true;
    refreshSkillEditorData();
    // The command id goes along with the record because takeRecord uses it to tell a live fight
    // from a replay.
    registerNetHandler(cmd::BattleFight,
                       [this](const BattleReport& record) { takeRecord(record, cmd::BattleFight.id); });
    // A replay reply may hold several records or none; the first is played, and a reply with a
    // nonzero code is dropped.
    registerNetHandler(cmd::BattleReplay, [this](const s2c_battle_replay& reply) {
        if (reply.code == 0 && !reply.battle.empty()) takeRecord(reply.battle.front(), cmd::BattleReplay.id);
    });
    registerNetHandler(cmd::BattleCommentShorts, &BattleCom::onCommentShorts);
    registerNetHandler(cmd::BattleCommentDetail, &BattleCom::onCommentDetail);
    registerEventListener(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND,
                          [this](const Event& event) { onGuideCommand(event.data.as<GuideCommand>().cmdKey); });
}

BattleCom::~BattleCom() = default;

void BattleCom::forgetAttacks() {
    // These point into the model's rounds, which the next record replaces.
    battleRunning_ = false;
    // Nulls the double, leader and talisman pointers together and sets the attack kind back to
    // Normal.
    resetCurrentAtkInfo();
    pauseTaliFabaoInfo_ = nullptr;
    // The set is keyed by the addresses of attacks. A new record could reuse an address, and its
    // swap would then count as already done.
    swapsDone_.clear();
    // Drops the delays that afterOnSkillPanel put on the clock for want of a skill panel, so that
    // no step of the old record fires later.
    clock_->unscheduleAllOf(*this);
}

void BattleCom::clear() {
    forgetAttacks();
    isOpenBarrage_.reset();
    speedThreeTipShowed_.reset();
    // The same starting value as in the constructor: skipping is allowed from the outset only in
    // the two test modes.
    alwaysSkipBat_ = battleTest() || skillTest();
    alwaysSpeedUp_ = false;
    outerAlwaysSkipBat_ = false;
    dungeonId_.reset();
    dungenSectionId_.reset();
    pauseBat_ = false;
    // A held step and the resume callback are dropped here without being played or called.
    pauseBatStopStored_.reset();
    pauseBatCallback_ = nullptr;
    pauseTaliAtk_ = false;
    speedKey_.clear();
    barrageKey_.clear();
}

// ---- Intake and scene

void BattleCom::takeRecord(const BattleReport& record, int cmd) {
    // A screen that has finished loading belongs to an earlier fight and is closed. One still in
    // its pre-fight stage is kept, since revBattleData hands this record to it.
    if (BattleView* view = getBattleView(); view && view->isLoadingFinish()) {
        view->destroy();
        battleView_.reset();
    }
    if (cmd == cmd::BattleFight.id) {
        // A live fight may be skipped at will only if outerAlwaysSkipBat was set beforehand, while
        // a replay may always be skipped and sped up. Both flags are set before revBattleData,
        // which can finish a fast fight at once.
        alwaysSkipBat_ = outerAlwaysSkipBat_;
        alwaysSpeedUp_ = false;
    } else {
        alwaysSkipBat_ = true;
        alwaysSpeedUp_ = true;
    }
    revBattleData(record, cmd);
    queryCommentShortInfo();
}

void BattleCom::revBattleData(const BattleReport& record, int cmd) {
    // With the flag true, onBattleLoadingFinish starts the screen by itself once the scene has
    // loaded.
    autoStartBatSkipDeploy_ = true;
    // Must come before setReport: the current attack pointers lead into the rounds of the report
    // that it replaces.
    forgetAttacks();
    Game.battleDB->setReport(record);
    isFastBat_ = false;
    if (!battleTest() && !skillTest()) {
        // A fight asked for skipped comes only from the pre-fight stage, so its screen is open.
        if (cmd == cmd::BattleFight.id && record.use_quick_item == 0) {
            // Set before the fight is ended, because onGameFinish lets a fast fight through even
            // when isGameFinish_ is already true.
            isFastBat_ = true;
            battleEnd(0);
            return;
        }
        // A screen that is still open is waiting for this record, so it goes on from its pre-fight
        // stage and no second scene is opened.
        if (BattleView* view = getBattleView()) {
            view->onLoadingFinish();
            applyBarrageAtLoadingFinish();
            return;
        }
    }
    EnterBattleScene();
}

void BattleCom::EnterBattleScene() {
    // The message lock stays on for the whole battle; exitBat releases it.
    Game.pfmMgr->setMsgLock(true);
    if (battleTest()) Game.battleDB->testReport();
    // Spine files that are not on the device are handed to the package handler one by one;
    // entering the scene does not wait for them here.
    for (const std::string& path : Game.battleDB->getAllAtdSpine()) {
        if (!Game.subPkgHandler->checkSpineFilesExist(path)) Game.subPkgHandler->checkFilePathForDL(path);
    }
    Game.openGameWithIdx(SCENCE_ID::BATTLE);
    // A fast fight shows no playback, so it needs no preloading.
    if (!isFastBat_) Game.battleDB->doPreLoad();
}

void BattleCom::onBattleLoadingFinish() {
    BattleView* view = getBattleView();
    // While the flag is false the screen stays in its pre-fight stage, and revBattleData makes
    // these same two calls when the record comes.
    if (!autoStartBatSkipDeploy_ || !view) return;
    view->onLoadingFinish();
    applyBarrageAtLoadingFinish();
}

void BattleCom::onSceneAppear() {
    if (BattleView* view = getBattleView()) view->runSceneAppear();
}

void BattleCom::battlePrepare() {
    if (skillTest()) {
        Game.skillEditorCom->battlePrepare();
    } else {
        startNewPlay();
    }
}

// Clears what the last fight left of its finish and killing blow. The round and attack counters
// are reset later, in trueBattlePlay.
void BattleCom::startNewPlay() {
    Game.battleDB->resetCommentIdx();
    hasShowSysMsg_ = false;
    endHurtStep_.reset();
    isLastAtk_ = false;
    isLastDmgPart_ = false;
    // Needed for the end of this fight: onGameFinish returns at once for a normal fight whose flag
    // is still true.
    isGameFinish_ = false;
    // The screen is looked up again when the animation ends, as it may have closed in the
    // meantime.
    const Task begin{this, [this] {
                         trueBattlePlay();
                         if (BattleView* shown = getBattleView()) shown->onFinishShowPlayer();
                     }};
    // Without a screen the rounds are walked all the same.
    if (BattleView* view = getBattleView()) {
        view->runBatBeginAct(begin);
    } else {
        begin();
    }
}

void BattleCom::trueBattlePlay() {
    // When paused, nothing starts and battleRunning_ stays false. outerStartBat takes that as the
    // sign to call this method again.
    if (isFastBat_ || pauseBat_) return;
    resetVar();
    // Comes after resetVar, which clears it, and before the first step, which turnBattleShow
    // ignores while it is false.
    battleRunning_ = true;
    afterOnSkillPanel(kFirstTurnDelay, {this, [this] {
                                            // A pause meanwhile holds the first step, which the resume plays.
                                            if (pauseBat_) {
                                                pauseBatStopStored_ = 1;
                                            } else {
                                                turnBattleShow(1);
                                            }
                                        }});
    // The textures start loading during the delay before the first turn, so they have a head start
    // on the first skill.
    spacialLoadSkillRes();
}

void BattleCom::exitBat() {
    isFastBat_ = false;
    Game.pfmMgr->setMsgLock(false);
    unlockBatSvrLock();
    // A fast fight can end without the battle scene ever opening; the check keeps this from
    // popping some other scene.
    if (Game.getScenceIdx() == SCENCE_ID::BATTLE) director().popScene();
    pauseBat_ = false;
    dungenSectionId_.reset();
}

void BattleCom::unlockBatSvrLock() {
    request(cmd::BattleLeave, {0});
}

void BattleCom::doRePlay() {
    // Counters and attack pointers are dropped before the model goes back to its report, so
    // nothing held from the last playback reaches the new one.
    resetVar();
    forgetAttacks();
    Game.battleDB->regetReport();
    EnterBattleScene();
    pauseBat_ = false;
}

int BattleCom::takeCloudNumber() {
    constexpr int kClouds = 4;
    // Runs 1, 2, 3, 4 and round again: 4 % 4 + 1 is 1. The field starts at 1, so the first number
    // handed out is 2.
    cloudNumber_ = cloudNumber_ % kClouds + 1;
    return cloudNumber_;
}

BattleDB& BattleCom::getBattleDB() const {
    return *Game.battleDB;
}

BattleView* BattleCom::getBattleView() const {
    return battleView_.get();
}

void BattleCom::setBattleView(BattleView* view) {
    battleView_ = view;
    // The barrage line sits in the comment panel of the former screen, so getBarrage has to make a
    // new one for the new screen.
    barrage_.reset();
    if (!view) return;
    if (battleTest()) Game.battleDB->testReport();
    if (skillTest()) Game.skillEditorCom->initRef();
}

SkillEditorCom* BattleCom::getEditorCom() const {
    return Game.skillEditorCom.get();
}

int BattleCom::getBPlayerType() const {
    return Game.battleDB->getBBatInfo().type;
}

// skill_ is a weak reference, so it is the screen that keeps the new node alive as its child. Call
// this while a screen is set; the same goes for initBuffNode.
Skill& BattleCom::initSkillNode() {
    Ref<Skill> skill = make<Skill>();
    skill_ = skill;
    if (BattleView* view = getBattleView()) view->addChild(skill);
    return *skill;
}

Buff& BattleCom::initBuffNode() {
    Ref<Buff> buff = make<Buff>();
    buff_ = buff;
    if (BattleView* view = getBattleView()) view->addChild(buff);
    return *buff;
}

Skill* BattleCom::getSkill() const {
    return skill_.get();
}

Buff* BattleCom::getBuff() const {
    return buff_.get();
}

void BattleCom::doSkill(int skillId, EBatSide side, Task onEnd) {
    if (Skill* skill = getSkill()) {
        skill->doSkill(skillId, side, onEnd);
    } else {
        // Without a player the fight must still go on.
        onEnd();
    }
}

// 0 means that there is no skill player.
int BattleCom::getCurrentSkillId() const {
    const Skill* skill = getSkill();
    return skill ? skill->getSkillId() : 0;
}

// ---- Outside control

void BattleCom::outerPauseBat(Task onResume) {
    // Nothing is stopped at once: the running step plays out, and turnBattleShow holds the next
    // one that is asked for.
    pauseBat_ = true;
    // Replaces the callback of an earlier pause; a call without an argument clears it.
    pauseBatCallback_ = onResume;
}

void BattleCom::outerStartBat() {
    if (!pauseBat_) return;
    // Cleared before the step is played, or turnBattleShow would only hold it again.
    pauseBat_ = false;
    if (pauseBatStopStored_) {
        // The stored step is emptied first, so that a pause which begins while it plays can store
        // a step of its own.
        const int step = *std::exchange(pauseBatStopStored_, std::nullopt);
        // The resumed flag keeps turnBattleShow from moving attackIdx_ on a second time for the
        // same step.
        turnBattleShow(step, true);
    } else if (!battleRunning_) {
        // The pause came before the playback started. One that ends before the next step was asked for simply lets
        // the playback go on, rather than starting it over.
        if (BattleView* view = getBattleView()) view->setPanelMenuDark(true);
        trueBattlePlay();
    }
    // The callback is taken out before it runs, so it may pause the battle again with a new one.
    if (pauseBatCallback_) pauseBatCallback_.take()();
}

void BattleCom::setOuterPauseTaliAtk() {
    pauseTaliAtk_ = true;
}

void BattleCom::outerStartTaliAtk() {
    // Cleared first, since doFabaoAtk would otherwise hold the same attack again.
    pauseTaliAtk_ = false;
    if (const rec_bat_attack* held = std::exchange(pauseTaliFabaoInfo_, nullptr)) doFabaoAtk(*held);
}

void BattleCom::onGuideCommand(std::string_view key) {
    if (key == GuideCommandKey::pause_bat) {
        outerPauseBat();
    } else if (key == GuideCommandKey::resume_bat) {
        outerStartBat();
    } else if (key == GuideCommandKey::pause_bat_tal_atk) {
        setOuterPauseTaliAtk();
    } else if (key == GuideCommandKey::resume_bat_tal_atk) {
        outerStartTaliAtk();
    }
}

void BattleCom::replaceAttendant(EBatSide side, int exId, int oldTid) {
    // The model changes before the screen does. Both branches end in outerStartBat, because
    // startSwap has paused the fight and waits for it.
    Game.battleDB->replaceAttendantData(side, exId, oldTid);
    if (BattleView* view = getBattleView()) {
        view->replaceAttendant(side, exId, oldTid, {this, &BattleCom::outerStartBat});
    } else {
        outerStartBat();
    }
}

// ---- Battle time

void BattleCom::setTimeScale(double scale) {
    clock_->setTimeScale(scale);
}

// A scale of 1.2 stored a hair low gives 119.9999999, which the nudge lifts past 120 before the
// floor, so the result is 1.2. A scale of 1.257 is cut to 1.25.
double BattleCom::getCurrentSpeed() const {
    // The nudge keeps a scale stored as 1.19999 at 1.2.
    return std::floor(clock_->getTimeScale() * 100 + 1e-6) * 0.01;
}

void BattleCom::setNodeScheduler(Node* node, bool recursive) {
    if (node) clock_->bind(*node, recursive);
}

// 15 frames give 0.5 seconds, and no value gives 10 / 30, about 0.33. An explicit 0 stays 0.
double BattleCom::timeFromFrame(std::optional<double> frames) {
    constexpr double kFramesPerSecond = 30;
    constexpr double kDefaultFrames = 10;
    return frames.value_or(kDefaultFrames) / kFramesPerSecond;
}

Ref<Spine> BattleCom::createSpine(std::string_view effectName) {
    return createSpine(effectName, {});
}

Ref<Spine> BattleCom::createSpine(std::string_view effectName, const SpineParams& params) {
    Ref<Spine> effect = Spine::create(effectName, params);
    clock_->bind(*effect, true);
    return effect;
}

// The parameters are taken by value, so marking them for battle leaves the caller's own set
// unchanged.
Ref<Actor> BattleCom::createActor(std::string_view file, ActorParams params) {
    params.isBattleActor = true;
    Ref<Actor> actor = make<Actor>(file, params);
    clock_->bind(*actor, true);
    return actor;
}

// ---- Presentation data

const SkillShow* BattleCom::getSkillData(int skillId) {
    if (skillTest() && skillId == 0) return previewShow_.get();
    const SkillRow* skill = SkillConfig.find(skillId);
    const std::string name = skill ? formatText("%s", skill->skill_show) : std::string();
    // The first four characters of the presentation's name pick the textures, so "1234ab" loads
    // those of "1234". An unknown skill has an empty name and loads nothing.
    checkLoadSkillRes(std::string_view(name).substr(0, 4));
    const SkillShow* show = skill_show::ofSkill(skillId);
    // An unknown skill is logged and null is returned, so callers must check the result.
    if (!show) printLog("BATTLE", "illegale SKILLID  : %s", skillId);
    return show;
}

void BattleCom::preloadTexture(const std::string& path) {
    // A path whose file is missing is not recorded, so a later call looks for it again.
    if (preloadSkill_.contains(path) || !files().isFileExist(path)) return;
    // Marks the path at once, so that it is asked for only once.
    preloadSkill_[path] = nullptr;
    pictures().loadInBackground(path, {this, [this, path] {
                                           // clearLoadSkillRes may have emptied the map during the
                                           // load; a path that is gone must not be put back.
                                           if (preloadSkill_.contains(path))
                                               preloadSkill_[path] = pictures().find(path);
                                       }});
}

void BattleCom::checkLoadSkillRes(std::string_view prefix) {
    // The prefix "1234" asks for battle/skill/1234tx1/skeleton.png up to 1234tx4. An empty prefix
    // would ask for paths that belong to no skill.
    if (prefix.empty()) return;
    for (int i = 1; i <= kSkillTextureCount; ++i)
        preloadTexture(formatText("battle/skill/%stx%s/skeleton.png", prefix, i));
}

void BattleCom::spacialLoadSkillRes() {
    for (const std::string_view path : kPlaybackTextures) preloadTexture(std::string(path));
}

void BattleCom::clearLoadSkillRes() {
    preloadSkill_.clear();
}

void BattleCom::refreshSkillEditorData() {
    constexpr std::string_view kPreviewFile = "battle/skillCfg/file_for_show";
    const std::optional<std::string> text =
        files().isFileExist(kPreviewFile) ? files().read(kPreviewFile) : std::nullopt;
    // The text is read in two ways: as a plain value for the editor and as a parsed presentation
    // for skill 0. Without the file both end up empty, and text that does not parse leaves
    // previewShow_ null.
    skillEditor_ = text ? common_util::unserialize(*text) : Value();
    std::optional<SkillShow> show = text ? skill_show::parse("file_for_show", *text) : std::nullopt;
    previewShow_ = show ? std::make_shared<const SkillShow>(std::move(*show)) : nullptr;
    refreshModelData();
}

void BattleCom::refreshModelData() {
    // The model table is an ordinary table, loaded with the others at start-up.
}

// ---- Popups

namespace {

/// Above the own side's cards, or below the enemy's, on any screen height.
float popupY(EBatSide side) {
    const double extra = getAdaptSpaceSize().height;
    constexpr double kOwnY = 300;
    constexpr double kEnemyY = 900;
    // With 100 of extra height the own popup sits at 300 - 50 = 250 and the enemy's at 900 + 100 =
    // 1000.
    return float(side == EBatSide::ME ? kOwnY - extra / 2 : kEnemyY + extra);
}

}  // namespace

// Only skills of the own side show their level.
void BattleCom::openSkillDescUI(int skillId, EBatSide side) {
    Game.attendantCom->openSkillDescUI(skillId, {.posY = popupY(side), .showLevel = side == EBatSide::ME});
}

void BattleCom::openTalSkillDescUI(int skillId, EBatSide side) {
    openSkillDescUI(skillId, side);
}

void BattleCom::openBuffDescUI(int buffId, EBatSide side) {
    Game.addLayer(make<buffDescUI>(buffId, popupY(side)));
}

void BattleCom::openBatAttDesc(const AttendantData& attendant, int exId, Vec2 worldPos, Task onClose) {
    Game.addLayer(make<CCBatAttDesc>(attendant, exId, worldPos, onClose));
}
