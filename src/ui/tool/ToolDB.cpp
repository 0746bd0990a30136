#include "ui/tool/ToolDB.h"

GAME_MODULE(ToolDB)

int64_t ToolDB::getToolNum(int /*tid*/) const {
    notYetBuilt("ToolDB::getToolNum");
    return 0;
}
