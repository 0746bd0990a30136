#include "ui/equip/EquipDecomposeTips.h"

#include "Game.h"
#include "ui/common/decorator.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"

EquipDecomposeTips::EquipDecomposeTips(const EquipList& pieces) {
    loadLayout("ui/equip/EquipDecomposeTips", ViewType::partScr);
    decorator::fillCells(at("panRewards"), at("cell"), EquipDB::calcEquipLstDecomposeAward(pieces));
    std::vector<int64_t> ids;
    for (const EquipData& piece : pieces) ids.push_back(piece.id);
    onClick("btnDescompose", [this, ids] {
        Game.equipCom->reqDecompose(ids);
        destroy();
    });
}
