/*
 * Decides how an award looks and reacts from whether it was taken before it joined the instance. A
 * tap beside it sends the request, the reply lets the entity die, and the player is then moved
 * according to the kind of award. The taken flag is set only on joining, so a pickup ends in die()
 * and not in the taken look.
 */
#include "ui/mystery/mysteryLogic/entity/mysteryAward.h"

#include "Game.h"
#include "ui/common/Spine.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

mysteryAward::mysteryAward(MS_ENTITY_TYPE type, int64_t logicId, const MysteryAwardRow& row)
    : mysteryEntity(type, logicId), m_tConfig(row) {
    setEntitySize(sizeOfRow(row.size));
    init();
    setClickHandle();
}

void mysteryAward::init() {
    setEntityActionName({{MS_ENTITY_ACT_TYPE::eBorn, m_tConfig.born},
                         {MS_ENTITY_ACT_TYPE::eIdle, m_tConfig.idle},
                         {MS_ENTITY_ACT_TYPE::eIdle_geted, m_tConfig.idle_geted},
                         {MS_ENTITY_ACT_TYPE::eDie, m_tConfig.die}});
    setEntitySpine(m_tConfig.spine_name);
}

std::optional<std::string> mysteryAward::getEntityActionName(MS_ENTITY_ACT_TYPE type) const {
    // Callers ask for eIdle in both cases and get the name of the taken look where it applies.
    if (type == MS_ENTITY_ACT_TYPE::eIdle && m_bHasGeted) {
        return mysteryEntity::getEntityActionName(MS_ENTITY_ACT_TYPE::eIdle_geted);
    }
    return mysteryEntity::getEntityActionName(type);
}

void mysteryAward::onAddToDup(MysteryInstance& instance, int x, int y, int blockNode) {
    // Set before the base call, so that whatever the base starts already sees it. Kinds other than
    // eNormal join as not taken, whatever the instance has recorded.
    m_bHasGeted = instance.isAwardGeted(m_nLogicId) && m_tConfig.type == int(MS_AWARD_TYPE::eNormal);
    mysteryEntity::onAddToDup(instance, x, y, blockNode);
}

void mysteryAward::onBorn() {
    if (!m_Spine) return;
    m_Spine->hideFirstFrame();
    if (m_bHasGeted) {
        doAction(MS_ENTITY_ACT_TYPE::eIdle, true);
        setClickEnabled(false);
        return;
    }
    // Taps are enabled before the birth action ends, but onEntityClick drops them until the
    // current action is eIdle.
    setClickEnabled(true);
    doAction(MS_ENTITY_ACT_TYPE::eBorn, false, {this, [this] { onAfterBorn(); }});
}

void mysteryAward::onEntityClick() {
    if (m_nCurActionType != MS_ENTITY_ACT_TYPE::eIdle || !m_oDupIntance) return;
    mysteryPlayer* owner = m_oDupIntance->getOwner();
    // A block position of 0 means no node is held, and the distance check is left out.
    if (m_nBlockPosId > 0 &&
        (!owner || !m_oDupIntance->getConfig().checkIsNearNode(owner->getCurPosId(), m_nBlockPosId))) {
        return;
    }
    if (m_bHasGeted) {
        setBlockPosId(0);
        if (owner) owner->doWaitMovePos();
        return;
    }
    Game.mysteryLogicCom->reqMysteryGetAward(m_nLogicId, {this, [this] {
                                                              // The entity may have died while the request was
                                                              // under way.
                                                              if (m_bAlive) die();
                                                          }});
}

void mysteryAward::onEntityBlockCancle(int node) {
    if (!m_oDupIntance) return;
    mysteryPlayer* owner = m_oDupIntance->getOwner();
    if (!owner) return;
    if (m_tConfig.type == int(MS_AWARD_TYPE::eJade)) {
        owner->waitToMove(node);
    } else {
        owner->moveToNode2(node, true);
    }
}
