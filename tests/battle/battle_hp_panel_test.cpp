/*
 * Drives the HP bars and the fury orb of an open battle screen by changing the battle model, then
 * measures the widgets as time passes. A hit goes into the model through onDamage, which leads the
 * panel to queue a change; the front bar plays it and the trailing bar follows later. Fury is set
 * in the model too, but reaches the screen through an explicit refresh. The expected values depend
 * on elapsed time, so the waits add up within a test and can't be changed one by one.
 */
#include "battle/BattleStage.h"
#include "engine/widget/Text.h"
#include "protocol/battle.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleHpPanel.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/FuryOrb.h"

namespace {

/// An open battle screen and its HP bars, with the fight not yet loaded.
class HpBars : public BattleStage {
protected:
    // The enemy gets 800 HP, so a hit of 80 is a tenth of its bar. The wait lets the screen settle
    // before a test measures it.
    HpBars() {
        open(oneCardFight({{}}, 800));
        wait(1);
    }

    BattleHpPanel& bars() { return view->hpPanel(); }
    double front(EBatSide side) { return view->sideWidget(side, "_HP").getContentWidth(); }
    double back(EBatSide side) { return view->sideWidget(side, "_HP_back").getContentWidth(); }
    double full(EBatSide side) { return view->sideWidget(side, "Panel_HP").getContentWidth(); }
    std::string text(EBatSide side) { return view->sideWidget(side, "_HP_txt").as<Text>().getString(); }
    // The side's enum value doubles as the damage_part of the record, and damage_type 1 takes HP
    // away, where the heal further down uses 2.
    void hit(EBatSide side, int64_t damage) {
        Game.battleDB->onDamage(rec_bat_hit{.damage_part = int(side), .damage_type = 1, .damage = damage});
    }
};

TEST_F(HpBars, HitsQueueAndTheTrailingBarFollows) {
    const double width = full(EBatSide::ENEMY);
    ASSERT_GT(width, 0);
    for (int i = 0; i < 3; ++i) hit(EBatSide::ENEMY, 80);
    // Three changes within a frame play one after another, each over five frames.
    EXPECT_EQ(bars().queued(EBatSide::ENEMY), 2U);
    // One change has played by now, so the bar has gone from full to 90%, though the model already
    // stands at 560 of 800. The wide tolerance allows for a frame more or less.
    wait(5.0 / 30);
    EXPECT_NEAR(front(EBatSide::ENEMY), width * 0.9, 8);
    wait(10.0 / 30);
    EXPECT_NEAR(front(EBatSide::ENEMY), width * 0.7, 2);
    // The trailing bar waits three changes' time before it follows.
    EXPECT_GT(back(EBatSide::ENEMY), width * 0.9 - 1);
    wait(1);
    // By now the trail has caught up with the front: 800 - 3 * 80 = 560, and 560 / 800 is 70%.
    EXPECT_NEAR(back(EBatSide::ENEMY), width * 0.7, 1e-6);
    EXPECT_EQ(text(EBatSide::ENEMY), "70.00%");
}

TEST_F(HpBars, AnEmptiedBarTakesItsTrailAtOnceAndAHealDrawsNoMoreThanTheFrame) {
    const double width = full(EBatSide::ME);
    // The own side has 1000 HP, as the 150% for 1500 below shows, so this hit empties the bar
    // exactly and the heal starts from zero.
    hit(EBatSide::ME, 1000);
    wait(0.2);
    EXPECT_NEAR(front(EBatSide::ME), 0, 1e-6);
    EXPECT_NEAR(back(EBatSide::ME), 0, 1e-6);

    Game.battleDB->onDamage(rec_bat_hit{.damage_part = 1, .damage_type = 2, .damage = 1500});
    wait(2);
    EXPECT_NEAR(front(EBatSide::ME), width, 1e-6);
    EXPECT_NEAR(back(EBatSide::ME), width, 1e-6);
    // The model and the text keep the HP past the full bar.
    EXPECT_EQ(Game.battleDB->getCurHP(EBatSide::ME), 1500);
    EXPECT_EQ(text(EBatSide::ME), "150.00%");
}

TEST_F(HpBars, ARefreshToTheFractionShownChangesNothing) {
    hit(EBatSide::ENEMY, 400);
    wait(2);
    const double shown = front(EBatSide::ENEMY);
    // The hit of 400 has finished playing, so the bar already shows the half that the model holds.
    // The refresh must queue nothing, or the side would count as busy.
    bars().refreshHP(EBatSide::ENEMY);
    EXPECT_FALSE(bars().isBusy(EBatSide::ENEMY));
    wait(0.5);
    EXPECT_EQ(front(EBatSide::ENEMY), shown);
}

TEST_F(HpBars, TheStartFillEmptiesBothBarsAndFillsThemFromTheDelay) {
    bars().runHPBarZeroToFull(0.5);
    step();
    EXPECT_NEAR(front(EBatSide::ME), 0, 1e-6);
    EXPECT_NEAR(front(EBatSide::ENEMY), 0, 1e-6);
    // Half a second of delay and half a second of filling: the bar has left zero but isn't full
    // yet. One more second completes it.
    wait(0.5 + 0.5);
    EXPECT_GT(front(EBatSide::ME), 0);
    EXPECT_LT(front(EBatSide::ME), full(EBatSide::ME));
    wait(1);
    EXPECT_NEAR(front(EBatSide::ME), full(EBatSide::ME), 1e-6);
    // The fill is for show and leaves the HP in the model as it was.
    EXPECT_EQ(Game.battleDB->getCurHP(EBatSide::ENEMY), 800);
}

TEST_F(HpBars, AFullOrbGlowsOnceAndLosesItsGlowWhenItDrains) {
    Node& orb = view->sideWidget(EBatSide::ME, "_fury");
    const auto glows = [&] {
        return std::ranges::count_if(orb.getChildren(),
                                     [](const Ref<Node>& child) { return child->getName() == "spineFullIdle"; });
    };
    Game.battleDB->setCurFury(EBatSide::ME, 100);
    // The second refresh at the same full value is the point here: it must not hang a second glow
    // on the orb.
    view->refreshFury(EBatSide::ME);
    view->refreshFury(EBatSide::ME);
    wait(1.1);
    EXPECT_EQ(glows(), 1);
    EXPECT_TRUE(view->widget("Panel_guide_8").isVisible());
    Node& water = *view->findWidget("m__furyWaterSpine");
    // The water stands 0.88 high for each point of fury: 88 at 100 and 44 at 50, once its movement
    // has had 1.1 seconds.
    EXPECT_NEAR(water.getPositionY(), 88, 1);

    Game.battleDB->setCurFury(EBatSide::ME, 50);
    view->refreshFury(EBatSide::ME);
    // The glow and the guide panel go within the refresh itself, while the water still needs time
    // to sink.
    EXPECT_EQ(glows(), 0);
    EXPECT_FALSE(view->widget("Panel_guide_8").isVisible());
    wait(1.1);
    EXPECT_NEAR(water.getPositionY(), 44, 1);
}

}  // namespace
