#pragma once

#include <functional>

#include "protocol/slg.h"
#include "types/SlgType.h"
#include "ui/slg/slgActor/BaseActor.h"

struct WorldMonsterRow;

/// A monster on the map: its figure, halo and plate; it turns to an attacker, fights back for a while and, once the
/// server has removed it by that fight, dies with an effect and reports its tile to the layer.
class WorldMonster : public MapActor<WorldMonsterRecord> {
public:
    explicit WorldMonster(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::Monster) {}
    void attachWidget() override;
    void updateInfo(const WorldMonsterRecord* record) override;
    /// Draws the monster from its row.
    void updateWithConfig(const WorldMonsterRow& row);
    /// While it plays its attack, the layer keeps it on the map even when its tile leaves the view.
    bool isInAck() const { return m_beginAck; }
    /// Killed in a battle, it waits for its attack to end before it dies.
    bool isWaitToDie() const { return m_bWaitDie; }
    int getGridPos() const { return getData() ? getData()->pos : 0; }
    SLG_MON_TYPE getMonType() const { return m_nMonType; }
    /// Turns towards an attacker: 0, from the left, mirrors the figure.
    void updateDir(int dir);
    /// Fights back; when `dying`, it dies as the fight ends. A fight that runs keeps its end.
    void updateAckAction(bool dying = false);
    /// Called once, with the monster's tile, when its death has played.
    void setAttackCallBack(std::function<void(int)> callback) { m_AttackCallBack = std::move(callback); }
    void showMonster();
    void hideMonster();
    void removeFromParent() override;
    bool hasHalo() const { return m_apertureSpine != nullptr; }

    static constexpr double kFightSeconds = 3;
    static constexpr double kBoxFightSeconds = 1.2;
    /// Between two attacks.
    static constexpr double kAttackPause = 0.45;
    static constexpr std::string_view kHalo = "slg_mon_hallo";
    static constexpr std::string_view kDeath = "slgmondie";

private:
    void showDieEffect();
    void endDeath();

    SLG_MON_TYPE m_nMonType = SLG_MON_TYPE::None;
    bool m_beginAck = false;
    bool m_bWaitDie = false;
    std::function<void(int)> m_AttackCallBack;
    Ref<Node> m_apertureSpine;
    Ref<Node> m_DieSpine;
    Weak<Node> m_oProgress;
    Weak<Node> m_imgProgressbg;
};
