#include "support/GameTest.h"
#include "ui/battle/BattleResultUI.h"
#include "ui/battle/BattleView.h"

using BattleViewLayout = GameTest;

TEST_F(BattleViewLayout, EveryKeyOfTheWidgetMapNamesAWidgetOfTheLayout) {
    const Ref<BattleView> view = make<BattleView>();
    for (const char* key : {"Panel_ForSkill", "Panel_scene", "pan_bg_mask", "temp_buff", "temp_shout_txt", "btnJiaSu",
                            "m_Panel_show", "e_Panel_show", "m__head_5", "e__fury", "m__HP_txt", "e__Panel_skill_fb"}) {
        EXPECT_NE(view->findWidget(key), nullptr) << key;
    }
    EXPECT_EQ(view->findWidget("m_nothing"), nullptr);
}
