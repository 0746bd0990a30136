#pragma once

#include "config/MysteryConfig.h"
#include "ui/mystery/mysteryLogic/entity/mysteryEntity.h"

/// An object that a tap picks up through the server; picking it up frees its node and walks the player onto it
/// (a jade award: once the jade view has closed).
class mysteryAward : public mysteryEntity {
public:
    mysteryAward(MS_ENTITY_TYPE type, int64_t logicId, const MysteryAwardRow& row);

    const MysteryAwardRow& getConfig() const { return m_tConfig; }
    bool isGeted() const { return m_bHasGeted; }
    std::optional<std::string> getEntityActionName(MS_ENTITY_ACT_TYPE type) const override;
    void onAddToDup(MysteryInstance& instance, int x, int y, int blockNode) override;
    void onBorn() override;
    void onEntityClick() override;
    void onEntityBlockCancle(int node) override;

private:
    void init();

    const MysteryAwardRow& m_tConfig;
    bool m_bHasGeted = false;
};
