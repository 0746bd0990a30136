/*
 * Builds a map figure from its config row (size, shadow, actions, spine, name and scale) and
 * reports its position to the server unless the figure is a carrier.
 */
#include "ui/mystery/mysteryLogic/entity/mysteryNpc.h"

#include <cmath>

#include "Game.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

// The row is kept by reference, so it has to outlive the figure.
mysteryNpc::mysteryNpc(MS_ENTITY_TYPE type, int64_t logicId, const MysteryNpcRow& row, int direction)
    : mysteryEntity(type, logicId, direction), m_tConfig(row) {
    setEntitySize(sizeOfRow(row.size));
    setAddShadow(row.add_shadow != 0);
    init();
}

void mysteryNpc::init() {
    setFigureActions(m_tConfig.born, m_tConfig.idle, m_tConfig.run, m_tConfig.die);
    setEntitySpine(m_tConfig.spine_name);
    initEntityName();
    setName(m_tConfig.name, Color{158, 255, 71}, Color{3, 37, 12});
    fitBattleFigure(m_tConfig.spine_name, m_tConfig.spine_scale);
}

void mysteryNpc::saveCurPosition() {
    if (isCarryEntity()) return;
    // Rounding is towards positive infinity: 10.2 is sent as 11, and -10.2 as -10.
    Game.mysteryLogicCom->reqUpdateEntity(m_nLogicId, int(std::ceil(getPositionX())), int(std::ceil(getPositionY())));
}
