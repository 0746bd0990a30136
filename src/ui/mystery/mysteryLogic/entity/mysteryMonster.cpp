/*
 * Takes a dungeon monster from click to removal. A click passes several checks, then either
 * requests the kill directly, if the monster already counts three stars, or opens the battle
 * deployment. A granted kill or a fight that brought stars leads to bePlayerKill, which lets the
 * owner strike and calls die after kStrikeDelay; onDie then plays the effects and the death action
 * and informs the instance. m_beginAck blocks further challenges while one is pending and is
 * released after a fight without stars.
 */
#include "ui/mystery/mysteryLogic/entity/mysteryMonster.h"

#include "Game.h"
#include "config/MysteryConfig.h"
#include "config/StringTable.h"
#include "types/CommType.h"
#include "ui/common/Spine.h"
#include "ui/deploy/DeployCom.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "util/track_util.h"

mysteryMonster::mysteryMonster(MS_ENTITY_TYPE type, int64_t logicId, const MysteryMonsterRow& row, int direction)
    : mysteryEntity(type, logicId, direction), m_tConfig(row) {
    // The size comes first because init places the name by it and setClickHandle shapes the click
    // panel from it.
    setEntitySize(sizeOfRow(row.size));
    init();
    setClickHandle();
}

void mysteryMonster::init() {
    setFigureActions(m_tConfig.born, m_tConfig.idle, m_tConfig.run, m_tConfig.die);
    setEntitySpine(m_tConfig.spine_name);
    fitBattleFigure(m_tConfig.spine_name);
    initEntityName();
    setName(m_tConfig.name, Color{255, 89, 50}, Color{26, 6, 2});
}

void mysteryMonster::initMonsterStar() {
    // Stays empty if the scene has no template to copy, which is why showMonsterStar tests it
    // again.
    if (!m_oStarCompent)
        m_oStarCompent = copySceneTemplate(&CCMysteryScene::getMonsterStarCompent, getContentHeight() + 15, 999);
}

void mysteryMonster::showMonsterStar() {
    if (!m_oDupIntance) return;
    const int stars = m_oDupIntance->getKillMonsterStar(m_nLogicId);
    // A monster not yet beaten has no stars, and no star display is built for it.
    if (stars <= 0) return;
    initMonsterStar();
    if (!m_oStarCompent) return;
    m_oStarCompent->show();
    for (int i = 1; i <= 3; ++i) {
        // With 2 stars img1 and img2 show and img3 is hidden.
        if (Node* star = m_oStarCompent->getChildByName(formatText("img%d", i))) star->setVisible(i <= stars);
    }
}

void mysteryMonster::onBorn() {
    mysteryEntity::onBorn();
    // The stars can be read here because onAddToDup sets the instance before it calls onBorn.
    showMonsterStar();
}

void mysteryMonster::onEntityClick() {
    // A dying monster stays on the map until its animation ends and can still be clicked.
    if (m_nCurActionType == MS_ENTITY_ACT_TYPE::eDie || !m_bAlive || !m_oDupIntance) return;
    if (m_oDupIntance->checkInstanceFails()) return;
    const mysteryPlayer* owner = m_oDupIntance->getOwner();
    // A monster that blocks a node can be challenged only from near that node, and a missing owner
    // counts as too far away. One that blocks nothing skips this test.
    if (m_nBlockPosId > 0 &&
        (!owner || !m_oDupIntance->getConfig().checkIsNearNode(owner->getCurPosId(), m_nBlockPosId))) {
        Game.tipMsg(stringCfgCom.content("mystery_dup_tips1"));
        return;
    }
    if (m_beginAck) return;
    if (m_oDupIntance->getKillMonsterStar(m_nLogicId) >= 3) {
        recodeKillMonster();
        // Set before the request goes out, so a second click cannot send another while the answer
        // is awaited.
        m_beginAck = true;
        Game.mysteryLogicCom->reqMysteryKillMonster(m_nLogicId, {this, [this](int) {
                                                                     // Something else may have killed the monster before
                                                                     // the answer came.
                                                                     if (m_bAlive) bePlayerKill();
                                                                 }});
        return;
    }
    auto params = std::make_shared<deployParams>();
    params->battle_type = E_BATTLE_TYPE::MYSTERY_DUP;
    params->dup_id = m_tConfig.dupId;
    params->logicId = m_nLogicId;
    // Set by the callback and not on opening, so that merely opening the deployment does not lock
    // the monster.
    params->beginAck = {this, [this] { m_beginAck = true; }};
    params->cb = {this, [this](int) {
                      // The outcome is passed on to a callback of the PLATEFORM scene instead of
                      // being handled inside the fight's own callback.
                      Game.addSceneCallBackFunc(SCENCE_ID::PLATEFORM, {this, [this] { onFightAnswered(); }});
                  }};
    Game.deployCom->openBattleFightDelayDeploy(params);
}

void mysteryMonster::onFightAnswered() {
    // Tracked for lost fights too, and before the check for a monster that has died meanwhile.
    recodeKillMonster();
    if (!m_bAlive) return;
    const int stars = m_oDupIntance ? m_oDupIntance->getKillMonsterStar(m_nLogicId) : 0;
    if (stars > 0) {
        bePlayerKill();
    } else {
        // A lost fight: the monster may be challenged again.
        m_beginAck = false;
    }
}

void mysteryMonster::recodeKillMonster() {
    const int dungeon = Game.mysteryLogicCom->getCurMysteryId();
    if (dungeon == 0) return;
    const MysteryRow* row = MysteryConfig.find(dungeon);
    track_util::pushActionTrack(TRACK_SYS_ID::Mystery, TRACK_TYPE::eMystery_ack_mon,
                                {dungeon, row ? row->name : std::string(), m_tConfig.id, m_tConfig.name,
                                 m_oDupIntance ? m_oDupIntance->getKillMonsterStar(m_nLogicId) : 0});
}

void mysteryMonster::bePlayerKill() {
    if (m_oDupIntance) {
        if (mysteryPlayer* owner = m_oDupIntance->getOwner()) owner->doAttackAction();
    }
    m_panSpine->doSthDelay({this,
                            [this] {
                                // Checked again after the delay, since a second kill or another
                                // cause may have ended the monster by then.
                                if (m_bAlive) die();
                            }},
                           kStrikeDelay);
}

void mysteryMonster::initEffect() {
    // Each effect is made once and stays hidden until onDie plays it. Their z-orders of 500 and
    // 400 put them over the skeleton at 100 and the name at 200.
    if (!m_DieSpine) {
        m_DieSpine = Spine::create("slgmondie", {.isLoop = false});
        m_DieSpine->setPosition(getContentWidth() / 2, -20);
        m_DieSpine->hide();
        addChild(m_DieSpine, 500);
    }
    if (!m_beAckSpine) {
        m_beAckSpine = Spine::create("mystery_thunder1", {.isLoop = false});
        m_beAckSpine->setPosition(getContentWidth() / 2, 0);
        m_beAckSpine->hide();
        addChild(m_beAckSpine, 400);
    }
}

void mysteryMonster::onDie() {
    // A monster killed while walking stops where it is: its death must not wait for a walk.
    endWalk();
    initEffect();
    m_beAckSpine->hideFirstFrame();
    m_beAckSpine->playAnimationOnce("trigger_act");
    m_DieSpine->hideFirstFrame();
    m_DieSpine->playAnimationOnce("animation");
    m_panSpine->doSthDelay({this,
                            [this] {
                                // A walk may have begun during the delay, and doAction would then
                                // ignore the death along with the removal that hangs on it.
                                endWalk();
                                doAction(MS_ENTITY_ACT_TYPE::eDie, false,
                                         {this, [this] {
                                              // The local copy serves all the steps below, even if
                                              // one of them takes the entity off the map and so
                                              // clears the member.
                                              MysteryInstance* instance = m_oDupIntance;
                                              if (!instance) return;
                                              // The death is recorded before the pass check, so
                                              // that the check can take it into account.
                                              instance->updateEntityExtData(m_nLogicId, MS_ENTITY_STATE::eDie, 2);
                                              instance->checkPassCdn();
                                              instance->dispatchConditionListeners(MS_CONDITION_TYPE::eMonster_Die,
                                                                                   Value(m_nLogicId));
                                              // Freed while the instance is still set, because
                                              // onEntityBlockCancle needs it to send the owner to
                                              // the node. The removal comes last, as the entity
                                              // may not outlive it.
                                              setBlockPosId(0);
                                              instance->removeEntityByLogicId(m_nLogicId);
                                          }});
                            }},
                           kStrikeDelay);
}

void mysteryMonster::onEntityBlockCancle(int node) {
    if (!m_oDupIntance) return;
    mysteryPlayer* owner = m_oDupIntance->getOwner();
    // setBlockPosId has already released this monster's hold, so a node still blocked is held by
    // something else and the owner stays put.
    if (!owner || m_oDupIntance->checkNodeIsBlock(node)) return;
    owner->moveToNode2(node, true);
}
