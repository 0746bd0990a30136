#pragma once

#include "config/MysteryEntityConfig.h"
#include "ui/mystery/mysteryLogic/entity/mysteryEntity.h"

/// A monster that blocks the way until it is beaten: a tap beside it opens the fight (a three-star record kills it
/// unfought), and a won fight strikes it down and walks the player onto its node.
class mysteryMonster : public mysteryEntity {
public:
    mysteryMonster(MS_ENTITY_TYPE type, int64_t logicId, const MysteryMonsterRow& row, int direction = 0);

    const MysteryMonsterRow& getConfig() const { return m_tConfig; }
    void initMonsterStar();
    void showMonsterStar();
    Node* getStarComponent() const { return m_oStarCompent.get(); }
    void onEntityClick() override;
    void recodeKillMonster();
    /// The figure strikes; the monster dies 0.8 seconds later.
    void bePlayerKill();
    void onBorn() override;
    void onDie() override;
    void onEntityBlockCancle(int node) override;
    /// A fight or kill has been sent and no lost fight has come back.
    bool isBeginAck() const { return m_beginAck; }
    /// What the fight's answer does once the main scene is back.
    void onFightAnswered();

    /// From the strike to the effects, and from the effects to the death.
    static constexpr double kStrikeDelay = 0.8;

private:
    void init();
    void initEffect();

    const MysteryMonsterRow& m_tConfig;
    Ref<Node> m_oStarCompent;
    bool m_beginAck = false;
    Ref<Spine> m_DieSpine;
    Ref<Spine> m_beAckSpine;
};
