/*
 * Draws a mine's figure, decal and plate from its config row, and its gatherer from the cached
 * gathering record of the tile. updateInfo() must store the record before updateCollectName(),
 * which looks the tile up through it, and must place the name last, because adjustNamePosX()
 * depends on the texts and on whether the gatherer's label is visible.
 */
#include "ui/slg/slgActor/WorldMine.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/widget/Text.h"
#include "ui/common/Spine.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgMapCom.h"

namespace {
constexpr Vec2 kCollectEffectAt{0, 70};
constexpr int kCollectEffectZ = 100;
/// The gatherer's name follows the mine's, this far on.
constexpr double kCollectGap = 8;
constexpr double kCollectTrim = 5;
}  // namespace

void WorldMine::attachWidget() {
    MapActor::attachWidget();
    if (Node* plate = namePlate()) m_collectName = plate->find<Text>("txtCollectName");
}

void WorldMine::updateInfo(const WorldMineRecord* record) {
    if (!record) return;
    setData(*record);
    const WorldMineRow* row = WorldMineConfig.find(record->npc_id);
    if (!row) return;
    setActorSprite(row->imgName);
    showWorldAreaOf(record->pos, kAreaDecal);
    setName(row->desc);
    setLevel(row->lv);
    setNamePos(row->name_pos);
    setActorSpine(row->mine_type == SLG_MINE_TYPE::Precious ? kPreciousEffect : "");
    setNameBg(kPlate);
    updateCollectName();
    adjustNamePosX();
}

void WorldMine::updateCollectName() {
    const WorldMineRecord* mine = getData();
    const WorldCollectRecord* gathering = mine ? Game.slgMapCom->getWorldColoectData(mine->pos) : nullptr;
    if (!gathering) {
        if (m_collectName) m_collectName->setVisible(false);
        if (m_CollectEffect) m_CollectEffect->setVisible(false);
        return;
    }
    const int64_t league = Game.playerDB->getLeagueID();
    // The test above zero keeps a gatherer whose league id is 0 from passing as a guild mate of a
    // player whose id is 0 too.
    const bool friendly = Game.playerDB->isPlayerSelf(gathering->player_id) ||
                          (gathering->league_id > 0 && gathering->league_id == league);
    if (m_collectName) {
        m_collectName->setString(stringCfgCom.contentfmt("slg_collect_name", gathering->name));
        m_collectName->setColor(Color::rgb(friendly ? kFriendInk : kStrangerInk));
        m_collectName->setVisible(true);
    }
    // The effect is created at the first gathering seen and afterwards only hidden and shown
    // again.
    if (!m_CollectEffect) {
        m_CollectEffect = Spine::create(kCollectEffect);
        m_CollectEffect->setPosition(node().getContentWidth() / 2 + kCollectEffectAt.x, kCollectEffectAt.y);
        node().addChild(m_CollectEffect, kCollectEffectZ);
    }
    m_CollectEffect->setVisible(true);
}

bool WorldMine::isCollectEffectShown() const {
    return m_CollectEffect && m_CollectEffect->isVisible();
}

double WorldMine::calcNameContentWidth() const {
    double width = levelSlotWidth();
    if (const Text* name = nameLabel()) width += name->getContentWidth();
    // With a level slot of 30, a name of 60 and a gatherer's label of 45 the result is 30 + 60 +
    // 40 + 20 = 150; with the label hidden it is 110.
    if (m_collectName && m_collectName->isVisible()) width += m_collectName->getContentWidth() - kCollectTrim;
    return width + 20;
}

void WorldMine::adjustNamePosX() {
    MapActor::adjustNamePosX();
    if (!m_collectName || !m_collectName->isVisible()) return;
    double width = levelSlotWidth();
    if (const Text* name = nameLabel()) width += name->getContentWidth();
    // Anchored at its left edge, so the x set next is where the text starts: a level slot of 30
    // and a name of 60 put it at 98, whatever kNameLeft is.
    m_collectName->setAnchorPoint({0, 0.5});
    m_collectName->setPositionX(kNameLeft + width + kCollectGap - kNameLeft);
}
