#include "ui/tool/ToolDB.h"

#include "config/ItemConfig.h"

GAME_MODULE(ToolDB)

int64_t ToolDB::getToolNum(int /*tid*/) const {
    notYetBuilt("ToolDB::getToolNum");
    return 0;
}

std::string ToolDB::getToolName(int tid) const {
    return ItemConfig.get(tid).name;
}

Color ToolDB::getToolNameColor(int tid) const {
    return ItemConfig.get(tid).nameColor();
}

int ToolDB::getCardToTalismanId(int tid) {
    const AttrList& gifts = ItemConfig.get(tid).effect_param;
    return gifts.empty() ? 0 : gifts.front().subtype;
}
