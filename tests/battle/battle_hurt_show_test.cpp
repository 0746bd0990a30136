/*
 * Feeds hit records to the part of the battle screen that shows damage and reads back the floating
 * numbers, their pool, their positions and the effects around them. onSelfHurt and onEnemyHurt
 * take a whole record and work out number, marks and side effects, while hpEffect shows a plain
 * number and getRandomPos gives out a place for one. Numbers leave the screen by themselves and
 * return to a pool, so the tests wait 1.5 seconds wherever a later check needs them gone.
 */
#include "battle/BattleStage.h"
#include "engine/widget/Text.h"
#include "protocol/battle.h"
#include "types/BattleType.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleHurtShow.h"
#include "ui/battle/BattleView.h"

namespace {

/// The numbers, edges and shakes of an open battle screen.
class HitNumbers : public BattleStage {
protected:
    HitNumbers() { open(oneCardFight()); }

    BattleHurtShow& show() { return view->hurtShow(); }
    Node& area(EBatSide side) { return view->sideWidget(side, "Panel_hpeffc"); }
    /// The numbers floating on a side, each as the player reads it.
    std::vector<std::string> numbers(EBatSide side) {
        std::vector<std::string> shown;
        // Each number carries all the panels and marks at once and differs from the others just in
        // which are visible, so one node can add several entries, such as "-99" and "block".
        for (const Ref<Node>& number : area(side).getChildren()) {
            for (const char* panel : {"Panel_hurt", "Panel_add", "Panel_absorb"}) {
                Node& part = number->at(panel);
                if (part.isVisible()) shown.push_back(part.at<Text>("txt").getString());
            }
            if (number->at("Panel_dodge").isVisible()) shown.push_back("dodge");
            if (number->at("Panel_block").isVisible()) shown.push_back("block");
            if (number->at("img_retraint").isVisible()) shown.push_back("restrain");
        }
        return shown;
    }
};

TEST_F(HitNumbers, EachKindOfHitShowsItsNumberAndMarks) {
    struct Case {
        rec_bat_hit hit;
        std::vector<std::string> shown;
    };
    // The rows pin down how fields become marks: damage_type 2 turns the sign to plus, damage_res
    // 4 is a block and 3 a dodge, which still shows its "-0". Of the two retraint values, 1 brings
    // the mark and 3 doesn't. Absorbed damage gets an unsigned number of its own next to the hit.
    const Case cases[] = {
        {{.damage_part = 2, .damage = 120}, {"-120"}},
        {{.damage_part = 2, .damage_type = 2, .damage = 45}, {"+45"}},
        {{.damage_part = 2, .damage = 99, .damage_res = 4}, {"-99", "block"}},
        {{.damage_part = 2, .damage = 0, .damage_res = 3}, {"-0", "dodge"}},
        {{.damage_part = 2, .damage = 80, .param = "retraint=1"}, {"-80", "restrain"}},
        {{.damage_part = 2, .damage = 80, .param = "retraint=3"}, {"-80"}},
        {{.damage_part = 2, .damage = 70, .absorb = 30}, {"-70", "30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.front());
        show().onEnemyHurt(Value::map(), &c.hit);
        auto shown = numbers(EBatSide::ENEMY);
        // Both lists are sorted because the order in which the helper finds the panels isn't part
        // of what is tested.
        std::ranges::sort(shown);
        auto wanted = c.shown;
        std::ranges::sort(wanted);
        EXPECT_EQ(shown, wanted);
        // The number has to be gone before the next row, or it would be read together with that
        // row's own.
        wait(1.5);
        EXPECT_TRUE(numbers(EBatSide::ENEMY).empty());
    }
    // Without a hit, nothing.
    show().onSelfHurt(Value::map(), nullptr);
    EXPECT_TRUE(numbers(EBatSide::ME).empty());
}

TEST_F(HitNumbers, NumbersComeFromAPoolOfEight) {
    for (int i = 0; i < 8; ++i) show().hpEffect(EBatSide::ENEMY, 10, 1, {100, 100});
    // The count is still eight after eight numbers shown together; a ninth finds the pool used up
    // and has to be made.
    EXPECT_EQ(show().madeCount(), 8U);
    show().hpEffect(EBatSide::ENEMY, 10, 1, {100, 100});
    EXPECT_EQ(show().madeCount(), 9U);
    wait(1.5);
    // The extra number stays in the pool as well, so the nine that follow on the other side need
    // no new one.
    EXPECT_EQ(show().pooledCount(), 9U);
    for (int i = 0; i < 9; ++i) show().hpEffect(EBatSide::ME, 10, 2, {100, 100});
    EXPECT_EQ(show().madeCount(), 9U);
    // Another kind shows nothing: the number made for it goes back at once.
    show().hpEffect(EBatSide::ME, 10, 3, {100, 100});
    EXPECT_EQ(show().madeCount(), 10U);
    EXPECT_EQ(show().pooledCount(), 1U);
}

TEST_F(HitNumbers, PositionsClimbOnOneCursorAndAStrikePointWrapsIntoTheOwnArea) {
    const Size size{600, 100};
    std::vector<double> heights;
    for (int i = 0; i < 5; ++i) heights.push_back(show().getRandomPos(size).y);
    // The cursor climbs by 30 and starts again at 0 once it would leave the height of 100: after
    // 90 comes 0, not 120 and not the remainder 20.
    EXPECT_EQ(heights, (std::vector<double>{30, 60, 90, 0, 30}));
    for (int i = 0; i < 20; ++i) {
        // The x is random, so repeated draws test the range: the left edge may be hit, the right
        // edge may not.
        const Vec2 at = show().getRandomPos(size, {.leftEdge = 60, .rightEdge = 500});
        EXPECT_GE(at.x, 60);
        EXPECT_LT(at.x, 500);
    }

    const rec_bat_hit hit{.damage_part = 1, .damage = 5};
    // A point 10 left of and 20 below the own area, given in world coordinates as a strike
    // position is. Wrapping adds one width and one height: in an area of 300 by 200 it would land
    // at 290, 180.
    const Vec2 below = area(EBatSide::ME).convertToWorldSpace({-10, -20});
    const Value act = Value::map(
        {{"ED_enemy_effct", Value::map({{"skill1", Value::map({{"ED_pos", Value::list({below.x, below.y})}})}})}});
    show().onSelfHurt(act, &hit);
    // The newest number is the last child of the area.
    const Node& number = *area(EBatSide::ME).getChildren().back();
    wait(0.5);
    const Size own = area(EBatSide::ME).getContentSize();
    EXPECT_NEAR(number.getPositionX(), own.width - 10, 1e-6);
    EXPECT_NEAR(number.getPositionY(), own.height - 20, 1e-6);
}

TEST_F(HitNumbers, AHitOnTheOwnSideReddensTheEdgesAndADodgeStepsAside) {
    // One record serves both checks: it lands on the own side, which colours the edges, and its
    // damage_res 3 makes the figure dodge.
    const rec_bat_hit hit{.damage_part = 1, .damage = 5, .damage_res = 3};
    show().onSelfHurt(Value::map(), &hit);
    wait(0.1);
    EXPECT_GT(view->widget("hurtImgL").getOpacity(), 0);
    EXPECT_TRUE(view->getShowPlayer(EBatSide::ME)->isDodging());
    // The edges must have faded out completely here, since the enemy's hit is judged by the same
    // images staying at zero.
    wait(0.5);
    EXPECT_EQ(view->widget("hurtImgR").getOpacity(), 0);
    // The enemy's hits leave the edges alone.
    const rec_bat_hit onEnemy{.damage_part = 2, .damage = 5};
    show().onEnemyHurt(Value::map(), &onEnemy);
    wait(0.1);
    EXPECT_EQ(view->widget("hurtImgL").getOpacity(), 0);
}

}  // namespace
