#include "ui/battle/BattleCom.h"

#include <cmath>

#include "engine/core/Findings.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Node.h"
#include "ui/battle/BarrageElement.h"

GAME_MODULE(BattleCom)

BattleCom::BattleCom() : clock_(make<Clock>()) {}

BattleCom::~BattleCom() = default;

BattleDB& BattleCom::getBattleDB() const {
    fail("the battle model is not there yet");
}

BattleView* BattleCom::getBattleView() const {
    return battleView_.get();
}

void BattleCom::setBattleView(BattleView* view) {
    notYetBuilt("BattleCom::setBattleView");
    (void)view;
}

Skill* BattleCom::getSkill() const {
    return skill_.get();
}

Buff* BattleCom::getBuff() const {
    return buff_.get();
}

void BattleCom::setTimeScale(double scale) {
    clock_->setTimeScale(scale);
}

double BattleCom::getCurrentSpeed() const {
    // Rounded to a hundredth first, so that a scale stored as 1.19999 still reads as 1.2.
    return std::floor(clock_->getTimeScale() * 100 + 1e-6) * 0.01;
}

void BattleCom::setNodeScheduler(Node* node, bool recursive) {
    if (node) clock_->bind(*node, recursive);
}

double BattleCom::timeFromFrame(std::optional<double> frames) {
    constexpr double kFramesPerSecond = 30;
    constexpr double kDefaultFrames = 10;
    return frames.value_or(kDefaultFrames) / kFramesPerSecond;
}

void BattleCom::revBattleData(const BattleReport& /*record*/, int /*cmd*/) {
    notYetBuilt("BattleCom::revBattleData");
}

void BattleCom::EnterBattleScene() {
    notYetBuilt("BattleCom::EnterBattleScene");
}

void BattleCom::onBattleLoadingFinish() {
    notYetBuilt("BattleCom::onBattleLoadingFinish");
}

void BattleCom::onSceneAppear() {
    notYetBuilt("BattleCom::onSceneAppear");
}

void BattleCom::battlePrepare() {
    notYetBuilt("BattleCom::battlePrepare");
}

void BattleCom::exitBat() {
    notYetBuilt("BattleCom::exitBat");
}

void BattleCom::doRePlay() {
    notYetBuilt("BattleCom::doRePlay");
}

SkillEditorCom* BattleCom::getEditorCom() const {
    notYetBuilt("BattleCom::getEditorCom");
    return {};
}

int BattleCom::getBPlayerType() const {
    notYetBuilt("BattleCom::getBPlayerType");
    return 0;
}

Skill& BattleCom::initSkillNode() {
    notYetBuilt("BattleCom::initSkillNode");
    fail("the skill player is not there yet");
}

Buff& BattleCom::initBuffNode() {
    notYetBuilt("BattleCom::initBuffNode");
    fail("the buff display is not there yet");
}

void BattleCom::doSkill(int /*skillId*/, EBatSide /*side*/, Task /*onEnd*/) {
    notYetBuilt("BattleCom::doSkill");
}

int BattleCom::getCurrentSkillId() const {
    notYetBuilt("BattleCom::getCurrentSkillId");
    return 0;
}

void BattleCom::outerStartBat() {
    notYetBuilt("BattleCom::outerStartBat");
}

void BattleCom::setOuterPauseTaliAtk() {
    notYetBuilt("BattleCom::setOuterPauseTaliAtk");
}

void BattleCom::outerStartTaliAtk() {
    notYetBuilt("BattleCom::outerStartTaliAtk");
}

void BattleCom::replaceAttendant(EBatSide /*side*/, int /*exId*/, int /*oldTid*/) {
    notYetBuilt("BattleCom::replaceAttendant");
}

Ref<Spine> BattleCom::createSpine(std::string_view /*effectName*/) {
    notYetBuilt("BattleCom::createSpine");
    return {};
}

Ref<Actor> BattleCom::createActor(std::string_view /*file*/, const ActorParams& /*params*/) {
    notYetBuilt("BattleCom::createActor");
    return {};
}

const SkillShow* BattleCom::getSkillData(int /*skillId*/) {
    notYetBuilt("BattleCom::getSkillData");
    return {};
}

void BattleCom::checkLoadSkillRes(std::string_view /*prefix*/) {
    notYetBuilt("BattleCom::checkLoadSkillRes");
}

void BattleCom::spacialLoadSkillRes() {
    notYetBuilt("BattleCom::spacialLoadSkillRes");
}

void BattleCom::clearLoadSkillRes() {
    notYetBuilt("BattleCom::clearLoadSkillRes");
}

void BattleCom::refreshSkillEditorData() {
    notYetBuilt("BattleCom::refreshSkillEditorData");
}

void BattleCom::refreshModelData() {
    notYetBuilt("BattleCom::refreshModelData");
}

void BattleCom::openSkillDescUI(int /*skillId*/, EBatSide /*side*/) {
    notYetBuilt("BattleCom::openSkillDescUI");
}

void BattleCom::openTalSkillDescUI(int /*skillId*/, EBatSide /*side*/) {
    notYetBuilt("BattleCom::openTalSkillDescUI");
}

void BattleCom::openBuffDescUI(int /*buffId*/, EBatSide /*side*/) {
    notYetBuilt("BattleCom::openBuffDescUI");
}

void BattleCom::openBatAttDesc(const AttendantData& /*attendant*/, int /*exId*/, Vec2 /*worldPos*/, Task /*onClose*/) {
    notYetBuilt("BattleCom::openBatAttDesc");
}

void BattleCom::turnBattleShow(int /*step*/, bool /*resumed*/) {
    notYetBuilt("BattleCom::turnBattleShow");
}

void BattleCom::nextTurnShow() {
    notYetBuilt("BattleCom::nextTurnShow");
}

void BattleCom::onSkillFinish() {
    notYetBuilt("BattleCom::onSkillFinish");
}

void BattleCom::doPlayerAtk(const rec_bat_attack& /*attack*/) {
    notYetBuilt("BattleCom::doPlayerAtk");
}

void BattleCom::doFabaoAtk(const rec_bat_attack& /*attack*/) {
    notYetBuilt("BattleCom::doFabaoAtk");
}

void BattleCom::resetVar() {
    notYetBuilt("BattleCom::resetVar");
}

const rec_bat_round* BattleCom::getRoundWithIdx(int /*index*/) const {
    notYetBuilt("BattleCom::getRoundWithIdx");
    return {};
}

const rec_bat_round* BattleCom::getCurrentRound() const {
    notYetBuilt("BattleCom::getCurrentRound");
    return {};
}

const rec_bat_attack* BattleCom::getCurrentAtkInfo() const {
    notYetBuilt("BattleCom::getCurrentAtkInfo");
    return {};
}

std::optional<EBatSide> BattleCom::getCurrentAtkSide() const {
    notYetBuilt("BattleCom::getCurrentAtkSide");
    return {};
}

void BattleCom::setCurrentAtkInfo(const rec_bat_attack* /*attack*/, EBatAtkType /*kind*/) {
    notYetBuilt("BattleCom::setCurrentAtkInfo");
}

void BattleCom::resetCurrentAtkInfo() {
    notYetBuilt("BattleCom::resetCurrentAtkInfo");
}

void BattleCom::clearCurDoubleAtkInfo() {
    notYetBuilt("BattleCom::clearCurDoubleAtkInfo");
}

void BattleCom::clearCurLeadAtkInfo() {
    notYetBuilt("BattleCom::clearCurLeadAtkInfo");
}

void BattleCom::clearCurFabaoAtkInfo() {
    notYetBuilt("BattleCom::clearCurFabaoAtkInfo");
}

const std::vector<rec_bat_attack>* BattleCom::getCurLeadAtk() const {
    notYetBuilt("BattleCom::getCurLeadAtk");
    return {};
}

const std::vector<rec_bat_attack>* BattleCom::getCurTalismanAtk() const {
    notYetBuilt("BattleCom::getCurTalismanAtk");
    return {};
}

const std::vector<rec_bat_attack>* BattleCom::getCurDoubleDmgInfo() const {
    notYetBuilt("BattleCom::getCurDoubleDmgInfo");
    return {};
}

const std::vector<rec_bat_attack>* BattleCom::getCurMultyAtkInfo() const {
    notYetBuilt("BattleCom::getCurMultyAtkInfo");
    return {};
}

std::string BattleCom::getCurAtkParas() const {
    notYetBuilt("BattleCom::getCurAtkParas");
    return {};
}

std::optional<std::map<std::string, std::string>> BattleCom::getCurAtkParasArray() const {
    notYetBuilt("BattleCom::getCurAtkParasArray");
    return {};
}

int BattleCom::countCurrentAtk() const {
    notYetBuilt("BattleCom::countCurrentAtk");
    return 0;
}

const std::vector<rec_bat_buff>* BattleCom::getRoundBuffSettle() const {
    notYetBuilt("BattleCom::getRoundBuffSettle");
    return {};
}

int BattleCom::getDamInfoLenth() const {
    notYetBuilt("BattleCom::getDamInfoLenth");
    return 0;
}

const rec_bat_hit* BattleCom::getCurrentDamInfo() const {
    notYetBuilt("BattleCom::getCurrentDamInfo");
    return {};
}

void BattleCom::resetRoundVar() {
    notYetBuilt("BattleCom::resetRoundVar");
}

void BattleCom::onDamage(const Value& /*hurt*/, EBatSide /*side*/) {
    notYetBuilt("BattleCom::onDamage");
}

void BattleCom::setFuryValue() {
    notYetBuilt("BattleCom::setFuryValue");
}

bool BattleCom::isTheEndRound() const {
    notYetBuilt("BattleCom::isTheEndRound");
    return false;
}

bool BattleCom::checkIsLastRnd() const {
    notYetBuilt("BattleCom::checkIsLastRnd");
    return false;
}

bool BattleCom::checkRndIdxFinish() const {
    notYetBuilt("BattleCom::checkRndIdxFinish");
    return false;
}

bool BattleCom::checkEnemyIsDie() const {
    notYetBuilt("BattleCom::checkEnemyIsDie");
    return false;
}

bool BattleCom::checkSelfIsDie() const {
    notYetBuilt("BattleCom::checkSelfIsDie");
    return false;
}

bool BattleCom::checkIsInState(EBatSide /*side*/, int /*buffState*/) const {
    notYetBuilt("BattleCom::checkIsInState");
    return false;
}

void BattleCom::setIsLastDmgPart(bool /*last*/) {
    notYetBuilt("BattleCom::setIsLastDmgPart");
}

void BattleCom::checkTheEndAtk(EBatAtkType /*kind*/) {
    notYetBuilt("BattleCom::checkTheEndAtk");
}

void BattleCom::doSetTheEndAtk() {
    notYetBuilt("BattleCom::doSetTheEndAtk");
}

void BattleCom::refreshTheEndHurtStep() {
    notYetBuilt("BattleCom::refreshTheEndHurtStep");
}

void BattleCom::preRoundBegin() {
    notYetBuilt("BattleCom::preRoundBegin");
}

void BattleCom::onAfterAtkBuff() {
    notYetBuilt("BattleCom::onAfterAtkBuff");
}

void BattleCom::onDamAtkBuff() {
    notYetBuilt("BattleCom::onDamAtkBuff");
}

void BattleCom::onDie(EBatSide /*side*/) {
    notYetBuilt("BattleCom::onDie");
}

void BattleCom::playSkill() {
    notYetBuilt("BattleCom::playSkill");
}

void BattleCom::stopAllSkillAct() {
    notYetBuilt("BattleCom::stopAllSkillAct");
}

void BattleCom::preFinish() {
    notYetBuilt("BattleCom::preFinish");
}

void BattleCom::showFinishAct() {
    notYetBuilt("BattleCom::showFinishAct");
}

void BattleCom::onBatRestart() {
    notYetBuilt("BattleCom::onBatRestart");
}

void BattleCom::addBattleResultUI() {
    notYetBuilt("BattleCom::addBattleResultUI");
}

bool BattleCom::checkCanSpeedUp(double /*speed*/, bool /*showTip*/) {
    notYetBuilt("BattleCom::checkCanSpeedUp");
    return false;
}

bool BattleCom::checkCanTiaoguo(bool /*showTip*/) {
    notYetBuilt("BattleCom::checkCanTiaoguo");
    return false;
}

bool BattleCom::checkSkipCondition(bool /*showTip*/) {
    notYetBuilt("BattleCom::checkSkipCondition");
    return false;
}

void BattleCom::battleEnd(double /*delay*/) {
    notYetBuilt("BattleCom::battleEnd");
}

void BattleCom::checkSkipBattle(bool /*skip*/, Task /*then*/, int /*cmd*/) {
    notYetBuilt("BattleCom::checkSkipBattle");
}

std::optional<double> BattleCom::getSavedSpeed() {
    notYetBuilt("BattleCom::getSavedSpeed");
    return {};
}

void BattleCom::saveSpeed(double /*speed*/) {
    notYetBuilt("BattleCom::saveSpeed");
}

void BattleCom::refreshIsOpenBarrage() {
    notYetBuilt("BattleCom::refreshIsOpenBarrage");
}

void BattleCom::setOpenBarrageValue(bool /*on*/) {
    notYetBuilt("BattleCom::setOpenBarrageValue");
}

void BattleCom::setIsOpenBarrage(bool /*on*/) {
    notYetBuilt("BattleCom::setIsOpenBarrage");
}

void BattleCom::queryCommentShortInfo() {
    notYetBuilt("BattleCom::queryCommentShortInfo");
}

void BattleCom::queryNextCommentDetail() {
    notYetBuilt("BattleCom::queryNextCommentDetail");
}

void BattleCom::showComment(const BarrageMessage& /*comment*/) {
    notYetBuilt("BattleCom::showComment");
}

std::vector<BarrageElement> BattleCom::parseMsgContentForCommen(const BarrageMessage& /*comment*/) const {
    notYetBuilt("BattleCom::parseMsgContentForCommen");
    return {};
}

BarrageElement BattleCom::parseElementByType(int /*fontSize*/, int /*kind*/, std::string /*content*/, Color /*color*/) {
    notYetBuilt("BattleCom::parseElementByType");
    return {};
}

void BattleCom::trueBattlePlay() {
    notYetBuilt("BattleCom::trueBattlePlay");
}

void BattleCom::startNewPlay() {
    notYetBuilt("BattleCom::startNewPlay");
}

void BattleCom::unlockBatSvrLock() {
    notYetBuilt("BattleCom::unlockBatSvrLock");
}

void BattleCom::takeRecord(const BattleReport& /*record*/, int /*cmd*/) {
    notYetBuilt("BattleCom::takeRecord");
}

void BattleCom::onGuideCommand(const Value& /*data*/) {
    notYetBuilt("BattleCom::onGuideCommand");
}

void BattleCom::runStep(int /*step*/) {
    notYetBuilt("BattleCom::runStep");
}

void BattleCom::roundBegin() {
    notYetBuilt("BattleCom::roundBegin");
}

void BattleCom::attackBegin() {
    notYetBuilt("BattleCom::attackBegin");
}

void BattleCom::skillStep() {
    notYetBuilt("BattleCom::skillStep");
}

void BattleCom::cardBackStep() {
    notYetBuilt("BattleCom::cardBackStep");
}

void BattleCom::leaderStep() {
    notYetBuilt("BattleCom::leaderStep");
}

void BattleCom::talismanStep() {
    notYetBuilt("BattleCom::talismanStep");
}

void BattleCom::increaseRound() {
    notYetBuilt("BattleCom::increaseRound");
}

void BattleCom::afterOnSkillPanel(double /*seconds*/, Task /*task*/) {
    notYetBuilt("BattleCom::afterOnSkillPanel");
}

const rec_bat_attack* BattleCom::baseAttack() const {
    notYetBuilt("BattleCom::baseAttack");
    return {};
}

void BattleCom::clearFinishSchedule() {
    notYetBuilt("BattleCom::clearFinishSchedule");
}

void BattleCom::onCommentShorts(const s2c_battle_comments& /*reply*/) {
    notYetBuilt("BattleCom::onCommentShorts");
}

void BattleCom::onCommentDetail(const s2c_battle_comments& /*reply*/) {
    notYetBuilt("BattleCom::onCommentDetail");
}

int BattleCom::commentSceneId() const {
    notYetBuilt("BattleCom::commentSceneId");
    return 0;
}

bool BattleCom::commentsAllowed() const {
    notYetBuilt("BattleCom::commentsAllowed");
    return false;
}

std::map<std::string, std::string> BattleCom::paramSplit(std::string_view /*text*/) {
    notYetBuilt("BattleCom::paramSplit");
    return {};
}
