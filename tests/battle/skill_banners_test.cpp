/*
 * Drives the name plate and the talisman banner directly, without playing a fight. The fixture
 * stores a report in which side a holds a talisman and side b is a monster without one, and the
 * names, titles and figures shown follow from that report. Some effects come at once and others
 * only with time, so the checks sit on both sides of the waits.
 */
#include "config/BaseAttendantConfig.h"
#include "config/BaseTalismanConfig.h"
#include "engine/widget/Text.h"
#include "support/GameTest.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/Skill.h"
#include "ui/battle/SkillBanners.h"

namespace {

struct SkillBanners : GameTest {
    SkillBanners() {
        BattleReport record;
        record.a_bat_info = {.type = 1, .attend_id = 7, .hp = 100, .max_hp = 100};
        record.b_bat_info = {.type = 2, .attend_id = 10006, .hp = 100, .max_hp = 100};
        record.a_ts_info = {{.tal_tid = talisman, .master = 0, .step = 2}};
        Game.battleDB->setReport(record);
        view = make<BattleView>();
        stage().addChild(view);
        stage().addChild(skill);
    }

    std::string plate(EBatSide side) {
        return view->sideWidget(side, "Panel_skill").at<Text>("txt_skillname").getString();
    }

    const int talisman = BaseTalismanConfig.getIds().front();
    Ref<BattleView> view;
    Ref<Skill> skill = make<Skill>();
};

TEST_F(SkillBanners, TheNamePlateNamesTheAttendantExceptOnAMonstersSide) {
    skill_banner::showName(*view, EBatSide::ME, 220100, 2201);
    EXPECT_TRUE(view->sideWidget(EBatSide::ME, "Panel_skill").isVisible());
    // Side a is of type 1, so the attendant's name and a dot precede the skill's name; side b is
    // of type 2 and gets the skill's name alone.
    EXPECT_EQ(plate(EBatSide::ME), BaseAttendantConfig.at(2201).name + "·潮汐咒");
    skill_banner::showName(*view, EBatSide::ENEMY, 310810, 2108);
    EXPECT_EQ(plate(EBatSide::ENEMY), "黑风掌");
    wait(0.5);
    EXPECT_DOUBLE_EQ(view->sideWidget(EBatSide::ENEMY, "Panel_skill").getScale(), 1);
    skill_banner::hideName(*view, EBatSide::ME);
    EXPECT_FALSE(view->sideWidget(EBatSide::ME, "Panel_skill").isVisible());
}

TEST_F(SkillBanners, TheTalismanBannerFliesOutWithItsTitleAndKeepsItsFigure) {
    Node& banner = view->sideWidget(EBatSide::ME, "_Panel_skill_fb");
    Text& name = banner.at<Text>("txt_skillname");
    skill_banner::showTalisman(*skill, *view, EBatSide::ME, 500100);
    EXPECT_TRUE(banner.isVisible());
    // The title is still hidden when the banner starts to fly out, yet its child txt_fbname
    // already carries the talisman's name.
    EXPECT_FALSE(name.isVisible());
    EXPECT_EQ(name.at<Text>("txt_fbname").getString(), BaseTalismanConfig.at(talisman).name);
    const size_t figures = banner.at("img").getChildren().size();
    EXPECT_GT(figures, 0u);
    wait(0.6);
    EXPECT_TRUE(name.isVisible());
    EXPECT_EQ(name.getString(), "镇魂钟");
    skill_banner::hideTalisman(*skill, *view, EBatSide::ME);
    wait(1);
    EXPECT_FALSE(banner.isVisible());
    // A second show must not add another figure: one more on each show would raise the child
    // count.
    skill_banner::showTalisman(*skill, *view, EBatSide::ME, 500100);
    EXPECT_EQ(banner.at("img").getChildren().size(), figures);

    Node& enemyBanner = view->sideWidget(EBatSide::ENEMY, "_Panel_skill_fb");
    skill_banner::showTalisman(*skill, *view, EBatSide::ENEMY, 500100);
    // The report gives side b no talisman, so the banner falls back to a general title and draws
    // no figure.
    EXPECT_EQ(enemyBanner.at<Text>("txt_fbname").getString(), "法宝");
    EXPECT_TRUE(enemyBanner.at("img").getChildren().empty());
}

}  // namespace
