#pragma once

#include "config/MysteryEntityConfig.h"
#include "ui/mystery/mysteryLogic/entity/mysteryEntity.h"

/// A scripted figure: it speaks, walks, follows the player, or as a carrier takes others across the map.
class mysteryNpc : public mysteryEntity {
public:
    mysteryNpc(MS_ENTITY_TYPE type, int64_t logicId, const MysteryNpcRow& row, int direction = 0);

    const MysteryNpcRow& getConfig() const { return m_tConfig; }
    bool isSortZOrder() const override { return m_tConfig.is_carry == 0; }
    bool isCarryEntity() const override { return m_tConfig.is_carry != 0; }
    /// Tells the server where it stands, rounded up; a carrier tells nothing.
    void saveCurPosition();

private:
    void init();

    const MysteryNpcRow& m_tConfig;
};
