/*
 * Loads the battle layout without a running fight and checks the names and sizes that the battle
 * code depends on. A widget renamed in the layout then fails here by name instead of in the middle
 * of a fight.
 */
#include "engine/layout/LayoutLoader.h"
#include "support/GameTest.h"
#include "ui/battle/BattleBarrage.h"
#include "ui/battle/BattleView.h"

using BattleViewLayout = GameTest;

TEST_F(BattleViewLayout, EveryKeyOfTheWidgetMapNamesAWidgetOfTheLayout) {
    const Ref<Node> root = layoutLoader().load("ui/battle/battle_main");
    const BattleView::WidgetMap widgets = BattleView::bindWidgetMap(*root);
    for (const char* key : {"Panel_ForSkill", "Panel_scene", "pan_bg_mask", "temp_buff", "temp_shout_txt", "btnJiaSu",
                            "m_Panel_show", "e_Panel_show", "m__head_5", "e__fury", "m__HP_txt", "e__Panel_skill_fb"}) {
        // The key is printed on failure, and the loop goes on, so one run lists every missing
        // name.
        EXPECT_TRUE(widgets.contains(key)) << key;
    }
    // The skill and buff players find these children of the map's widgets.
    for (const char* path : {"Panel_temp/temp_buff/img_hightlight", "Panel_temp/temp_shout_txt/txt",
                             "Panel_forclip/Panel_skill_fb/txt_skillname/txt_fbname",
                             "Panel_forclip/Panel_top_actors/Panel_skill/txt_skillname",
                             "Panel_forclip/Panel_bottom/Panel_fury/talSpine"}) {
        EXPECT_NE(root->find<Node>(path), nullptr) << path;
    }
}

TEST_F(BattleViewLayout, TheCommentPanelHoldsEveryRowOfTheBarrage) {
    const Ref<Node> root = layoutLoader().load("ui/battle/battle_main");
    const Node* panel = root->find<Node>("Panel_comment");
    ASSERT_NE(panel, nullptr);
    // The barrage stacks its rows by a fixed height, so the panel must be at least kRows times
    // kRowHeight high.
    EXPECT_GE(panel->getContentSize().height, BattleBarrage::kRows * BattleBarrage::kRowHeight);
}
