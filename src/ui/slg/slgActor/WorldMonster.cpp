/*
 * Runs a monster's fight and death as a small state machine on two flags. updateAckAction() raises
 * m_beginAck and starts a delay; when that ends, the monster goes back to idle or, if m_bWaitDie
 * was set at the start or during the fight, plays its death. endDeath() then clears both flags and
 * hands the tile to the callback. Actors are pooled, so drawing a new record also has to undo what
 * the last one left behind.
 */
#include "ui/slg/slgActor/WorldMonster.h"

#include "config/WorldMapConfig.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "ui/common/Spine.h"

namespace {
constexpr Vec2 kDeathAt{100, 0};
constexpr double kHaloY = -22;
constexpr double kHaloScale = 1.5;
constexpr int kHaloZ = -1;
constexpr int kLocatePlate = 103;
constexpr int kFirstPlate = 97;

// Gives null both for a missing node and for one that is not a Spine, so callers need a single
// test.
Spine* animatedOf(Node* node) {
    return dynamic_cast<Spine*>(node);
}
}  // namespace

void WorldMonster::attachWidget() {
    MapActor::attachWidget();
    m_oProgress = progressBar();
    m_imgProgressbg = progressBg();
}

void WorldMonster::updateInfo(const WorldMonsterRecord* record) {
    if (!record) return;
    const WorldMonsterRow* row = WorldMonsterConfig.find(record->npc_id);
    if (!row) return;
    // Stored only once the row is found: an unknown npc_id leaves the former record and its
    // drawing together.
    setData(*record);
    updateWithConfig(*row);
    setProgressVisible(false);
}

void WorldMonster::updateWithConfig(const WorldMonsterRow& row) {
    m_nMonType = row.type;
    setActorSpine(row.spine_name, row.offsety);
    if (Spine* figure = animatedOf(spineNode())) {
        // updateDir() may have left the figure mirrored in an earlier fight.
        figure->setFlippedX(false);
        figure->changeAnimation(row.idle, true);
    }
    // The row holds a percentage, so 150 becomes 1.5; dividing by 100.0 keeps the fraction.
    setActorSpineScale(row.map_scale / 100.0);
    // Undoes the hideMonster() of an earlier death, which hid both figure and plate.
    showMonster();
    setName(row.name);
    setLevel(row.lv);
    setNamePos(row.name_pos);
    // An ordinary monster of subtype 2 gets icon_99.png, as 97 + 2, while a Locate monster gets
    // icon_103.png whatever its subtype.
    const int plate = row.type == SLG_MON_TYPE::Locate ? kLocatePlate : kFirstPlate + row.subtype;
    setNameBg("icon_" + std::to_string(plate) + ".png");
    adjustNamePosX();
    const bool haloed = row.type == SLG_MON_TYPE::Locate || row.type == SLG_MON_TYPE::TreasureMon;
    if (haloed && !m_apertureSpine) {
        m_apertureSpine = Spine::create(kHalo);
        m_apertureSpine->setAnchorPoint({0.5, 0.5});
        m_apertureSpine->setPosition(node().getContentWidth() / 2, kHaloY);
        m_apertureSpine->setScale(kHaloScale);
        node().addChild(m_apertureSpine, kHaloZ);
    }
    // A pooled actor that shows another kind of monster now keeps no halo of the last one.
    if (!haloed && m_apertureSpine) std::exchange(m_apertureSpine, nullptr)->removeFromParent();
}

void WorldMonster::updateDir(int dir) {
    if (Spine* figure = animatedOf(spineNode())) figure->setFlippedX(dir == 0);
}

void WorldMonster::updateAckAction(bool dying) {
    // Noted before the early return, so that a deadly blow during a running fight is still found
    // when that fight's delay ends.
    if (dying) m_bWaitDie = true;
    if (m_beginAck) return;
    const WorldMonsterRecord* record = getData();
    const WorldMonsterRow* row = record ? WorldMonsterConfig.find(record->npc_id) : nullptr;
    m_beginAck = true;
    Spine* figure = animatedOf(spineNode());
    if (figure && row && !row->attack.empty()) {
        const int first = int(service<Random>().between(1, int64_t(row->attack.size())));
        figure->loopPlayAnimation(row->attack, first, row->idle, kAttackPause);
    }
    const double seconds = m_nMonType == SLG_MON_TYPE::TreasureBox ? kBoxFightSeconds : kFightSeconds;
    node().stopAllActions();
    node().doSthDelay(Task(&node(),
                           [this, idle = row ? row->idle : std::string("idle")] {
                               if (Spine* shown = animatedOf(spineNode())) shown->stopAllActions();
                               // m_beginAck stays set on this path until endDeath(), so isInAck()
                               // holds through the death effect as well.
                               if (m_bWaitDie) return showDieEffect();
                               m_beginAck = false;
                               if (Spine* shown = animatedOf(spineNode())) shown->changeAnimation(idle, true);
                           }),
                      seconds);
}

void WorldMonster::showDieEffect() {
    hideMonster();
    // A treasure box only disappears; it still reports its end, so that the layer lets its tile go.
    if (m_nMonType == SLG_MON_TYPE::TreasureBox) return endDeath();
    // Built at the first death and kept hidden between deaths, so a reused actor plays the same
    // node again.
    if (!m_DieSpine) {
        m_DieSpine = Spine::create(kDeath, {.isLoop = false});
        m_DieSpine->setPosition(kDeathAt);
        m_DieSpine->setVisible(false);
        node().addChild(m_DieSpine);
    }
    Spine& death = static_cast<Spine&>(*m_DieSpine);
    death.setVisible(true);
    death.hideFirstFrame();
    death.playAnimationOnce("animation", false,
                            Task(&node(), [this] { node().doSthDelay(Task(&node(), [this] { endDeath(); }), 0); }));
}

void WorldMonster::endDeath() {
    m_beginAck = false;
    m_bWaitDie = false;
    if (m_DieSpine) m_DieSpine->setVisible(false);
    const int key = getGridPos();
    // The callback is moved out before it runs. It therefore fires once, and a callback that
    // removes this actor or sets a new callback does not overwrite the function being run.
    if (const std::function<void(int)> done = std::exchange(m_AttackCallBack, {})) done(key);
}

void WorldMonster::showMonster() {
    if (Node* figure = spineNode()) figure->setVisible(true);
    if (Node* plate = namePlate()) plate->setVisible(true);
}

void WorldMonster::hideMonster() {
    if (Node* figure = spineNode()) figure->setVisible(false);
    if (Node* plate = namePlate()) plate->setVisible(false);
}

void WorldMonster::removeFromParent() {
    m_beginAck = m_bWaitDie = false;
    // A monster taken off the map in mid-fight drops its callback, so its death is not reported.
    m_AttackCallBack = {};
    node().stopAllActions();
    if (m_apertureSpine) std::exchange(m_apertureSpine, nullptr)->removeFromParent();
    MapActor::removeFromParent();
}
