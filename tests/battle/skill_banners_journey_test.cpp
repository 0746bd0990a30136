/*
 * Plays whole fights through the real screens and checks the plates and banners that name skills.
 * The fixture replaces a monster row first; then each test walks from the dungeon button into
 * battle and polls one side's panels until they show. The first test follows them in order: enemy
 * plate, own plate, talisman banner. The second ends the battle while a plate is up and expects
 * none to remain.
 */
#include "config/BaseAttendantConfig.h"
#include "config/BaseTalismanConfig.h"
#include "config/MonsterConfig.h"
#include "engine/render/Pictures.h"
#include "engine/widget/Text.h"
#include "support/Journey.h"
#include "support/Screenshots.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleView.h"

namespace {

/// A talisman that battle draws in the main slot.
int mainTalisman() {
    // The first row in table order with is_master 0 wins; 0 comes back if the table holds none.
    for (const BaseTalismanRow& row : BaseTalismanConfig) {
        if (row.is_master == 0) return row.id;
    }
    return 0;
}

/// The demo player's next section is fought by a band that strikes first and brings its main talisman.
struct SkillBannersInAFight : Journey {
    SkillBannersInAFight() {
        // talisman is declared further down but has its value by now, since member initialisers
        // run before the constructor's body.
        MonsterConfig.substitute(formatText(
            R"({"id": 10015, "name": "试剑傀儡", "captain_ani": 103, "icon": 103, "spine_ani": 103, "uphand": 9999, )"
            R"("battle_unit": [[2108, 310810], [2201, 320110]], "talisman": [[%s, 500100]], "soldier": 400000, )"
            R"("lv": 40})",
            talisman));
    }

    const int talisman = mainTalisman();

    // Null stands for no view, no such widget and a hidden one alike, so the waits can poll this
    // before the battle screen exists.
    Node* shown(EBatSide side, std::string_view panel) {
        BattleView* view = Game.battleCom->getBattleView();
        Node* node = view ? view->findSideWidget(side, panel) : nullptr;
        return node && node->isVisible() ? node : nullptr;
    }
    std::string text(Node& panel, std::string_view label) { return panel.at<Text>(label).getString(); }
};

TEST_F(SkillBannersInAFight, TheSidesNameTheirSkillsAndTheMonstersTalismanFliesOut) {
    player.tap("btnDungeon").wait(1).tap("panDetail/btn/panel").wait(4).tap("btnBattle").tapText("确定");

    player.waitUntil([&] { return shown(EBatSide::ENEMY, "Panel_skill") != nullptr; }, 60).wait(0.4);
    player.shot("battle-enemy-skill");
    const std::string enemyPlate = text(*shown(EBatSide::ENEMY, "Panel_skill"), "txt_skillname");
    // The band has two units with a skill each, 310810 and 320110, so either name may come first.
    EXPECT_TRUE(enemyPlate == "黑风掌" || enemyPlate == "寒潮") << enemyPlate;

    player.waitUntil([&] { return shown(EBatSide::ME, "Panel_skill") != nullptr; }, 60).wait(0.4);
    player.shot("battle-own-skill");
    EXPECT_NE(text(*shown(EBatSide::ME, "Panel_skill"), "txt_skillname").find("·"), std::string::npos);

    player.waitUntil([&] { return shown(EBatSide::ENEMY, "_Panel_skill_fb") != nullptr; }, 90)
        .wait(0.8)
        .shot("battle-talisman-banner");
    Node& banner = *shown(EBatSide::ENEMY, "_Panel_skill_fb");
    EXPECT_EQ(banner.at("txt_skillname").at<Text>("txt_fbname").getString(), BaseTalismanConfig.at(talisman).name);
    // The lettering is filled with the banners' pictures, which the art catalogue paints: the talisman's skill shows
    // the azure of its picture, which no colour of its style gives.
    Text& skillName = banner.at<Text>("txt_skillname");
    // sideWidget finds a panel even when it is hidden, so the enemy plate's style can be read
    // after that plate has gone.
    const std::pair<Text*, const char*> fills[] = {
        {&Game.battleCom->getBattleView()->sideWidget(EBatSide::ENEMY, "Panel_skill").at<Text>("txt_skillname"),
         "uires/fonts/bar_fonteffect.png"},
        {&skillName, "uires/fonts/bar_fonteffect_tal.png"},
        {&skillName.at<Text>("txt_fbname"), "uires/fonts/bar_fonteffect_tal2.png"}};
    for (const auto& [label, path] : fills) {
        EXPECT_EQ(label->getStyle().fillPicture, path);
        EXPECT_TRUE(pictures().find(path)) << path << " has a recipe";
    }
    // This reads the screen as it is now, so it has to run before the wait below sees the banner
    // leave.
    EXPECT_GT(Screenshot().count(skillName.getGlobalFixedBoundingBox(), Color::rgb(0x4d94c8), 40), 20);
    player.waitUntil([&] { return shown(EBatSide::ENEMY, "_Panel_skill_fb") == nullptr; }, 10);
}

TEST_F(SkillBannersInAFight, AFightThatEndsMidSkillLeavesNoPlateOverTheResult) {
    player.tap("btnDungeon").wait(1).tap("panDetail/btn/panel").wait(4).tap("btnBattle").tapText("确定");
    player.waitUntil([&] { return shown(EBatSide::ENEMY, "Panel_skill") != nullptr; }, 60).wait(0.2);
    // Only 0.2 after the plate shows, the skill is still playing, so its own end has not yet taken
    // the plate away.
    Game.battleCom->battleEnd(0);
    player.wait(6).shot("battle-ended-mid-skill");
    EXPECT_TRUE(Game.battleCom->getIsGameFinish());
    for (const EBatSide side : {EBatSide::ME, EBatSide::ENEMY}) {
        EXPECT_EQ(shown(side, "Panel_skill"), nullptr);
        EXPECT_EQ(shown(side, "_Panel_skill_fb"), nullptr);
    }
}

}  // namespace
