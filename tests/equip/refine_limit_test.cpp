#include "config/StringTable.h"
#include "support/Journey.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"
#include "ui/mainhall/CCBuildingCom.h"

namespace {

using RefineLimit = Journey;

TEST_F(RefineLimit, TheTipNamesTheSmithyLevelThatLiftsTheLimitOrAsksForTheSmithy) {
    const int limit = EquipDB::getCurrEquipLevelLimit();
    ASSERT_LT(limit, EquipDB::MaxLv());
    EXPECT_EQ(EquipCom::checkAndGetDHLimitTips(limit - 1), "") << "below the limit refining goes on";
    EXPECT_EQ(EquipCom::checkAndGetDHLimitTips(EquipDB::MaxLv()), stringCfgCom.content("equip_lv_max"));

    const std::string atLimit = EquipCom::checkAndGetDHLimitTips(limit);
    EXPECT_NE(atLimit.find("铁匠铺"), std::string::npos) << atLimit;
    EXPECT_NE(atLimit, stringCfgCom.content("equip_lv_tips1"));

    // With no smithy on record the tip asks for one instead of naming a level of a building that is not there.
    Game.ccBuildingCom->clear();
    EXPECT_EQ(EquipCom::checkAndGetDHLimitTips(limit), stringCfgCom.content("equip_lv_tips1"));
    EXPECT_EQ(EquipCom::checkAndGetDHLimitTips(limit), "建成铁匠铺后可继续精炼");
}

}  // namespace
