/*
 * Puts a BattleActor on a bare stage, calls its battle reactions directly and reads the results
 * back from its state, display node, skeleton and shader values. Reactions that take time are
 * followed by step or wait before their outcome is checked. Battle speed and the killing-blow flag
 * come from the shared Game.battleCom, so the same call on an actor can end differently depending
 * on them.
 */
#include "engine/art/ArtSource.h"
#include "engine/render/ProgramState.h"
#include "support/GameTest.h"
#include "types/BattleType.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleCom.h"

namespace {

constexpr std::string_view kModel = "battle/model/2105/skeleton";

class BattleActors : public GameTest {
protected:
    BattleActors() { installArt(); }
    // Both values belong to Game.battleCom rather than to an actor, so dropping the actor does not
    // undo what a test set there.
    ~BattleActors() override {
        if (Game.battleCom) {
            Game.battleCom->setTimeScale(1);
            Game.battleCom->setTheEndAtk(false);
        }
    }

    BattleActor& actor() { return stage().emplace<BattleActor>(kModel, ActorParams{.ani = "idle"}); }
    // Counts direct children only, and takes a plain Node so that it also serves the talisman,
    // which is no BattleActor.
    static int bodies(const Node& node) {
        return int(std::ranges::count_if(
            node.getChildren(), [](const Ref<Node>& child) { return child->getName().starts_with("bodyeff_"); }));
    }
};

TEST_F(BattleActors, AHurtReturnsToIdleExceptUnderTheKillingBlow) {
    BattleActor& lead = actor();
    step();
    lead.onHurt();
    EXPECT_EQ(lead.getState(), "idle");
    EXPECT_DOUBLE_EQ(lead.getDisplayNode()->getTimeScale(), 1);
    EXPECT_TRUE(lead.isBrighting());
    // The shake ends where it began.
    wait(0.5);
    EXPECT_NEAR(lead.getPositionX(), 0, 1e-6);

    Game.battleCom->setTheEndAtk(true);
    lead.onHurt();
    EXPECT_EQ(lead.getState(), "hurt");
    EXPECT_DOUBLE_EQ(lead.getDisplayNode()->getTimeScale(), BatSpeed::SpeedKillSlow);
}

TEST_F(BattleActors, ADodgeComesBackAfterItsTimeOnTheBattleClock) {
    BattleActor& lead = actor();
    step();
    Game.battleCom->setTimeScale(BatSpeed::SpeedThree);
    lead.playDodge(EBatSide::ME);
    EXPECT_TRUE(lead.isDodging());
    // A second dodge while away only renews the time.
    wait(0.1);
    lead.playDodge(EBatSide::ME);
    // By now 0.22 s have passed since the first dodge, more than its 0.2 s, so still dodging
    // proves that the second call restarted the time.
    wait(0.12);
    EXPECT_TRUE(lead.isDodging());
    // 0.6 s of battle time are 0.2 s at speed 3, counted in steps of 0.1 s.
    wait(0.12);
    EXPECT_FALSE(lead.isDodging());
    wait(0.2);
    EXPECT_NEAR(lead.getDisplayNode()->getPositionX(), lead.getContentWidth() / 2, 1);
}

TEST_F(BattleActors, FreezingTwiceLeavesOneIceAndThawingLeavesNone) {
    BattleActor& lead = actor();
    // Thawing a figure that was never frozen must not create a shader state.
    lead.setFreeze(false);
    EXPECT_FALSE(lead.getShaderState());

    lead.setFreeze(true);
    lead.setFreeze(true);
    EXPECT_EQ(bodies(lead), 1);
    EXPECT_TRUE(lead.isPaused());
    EXPECT_GT(lead.getShaderState()->getUniformVec4("u_freeze")[2], 0.8);

    lead.setFreeze(false);
    EXPECT_EQ(bodies(lead), 0);
    EXPECT_FALSE(lead.isPaused());
    // The shader state outlives the thaw; only its values go back.
    EXPECT_EQ(lead.getShaderState()->getUniformVec4("u_freeze")[0], 0);

    // A talisman's figure is no battle actor, and freezes alike.
    Node& talisman = stage().emplace<Node>();
    BattleActor::setFreeze(talisman, true);
    EXPECT_EQ(bodies(talisman), 1);
    EXPECT_TRUE(talisman.isPaused());
}

TEST_F(BattleActors, ModelTwelveSwingsEitherWayAndOthersAttack) {
    BattleActor& lead = actor();
    std::set<std::string> swings;
    // Were both swings equally likely, twenty draws would miss one of them about twice in a
    // million runs.
    for (int i = 0; i < 20; ++i) {
        lead.onAttack(12);
        swings.insert(std::string(lead.getSkeleton().getCurrentAnimation()));
    }
    EXPECT_EQ(swings, (std::set<std::string>{"attack1", "attack2"}));
    lead.onAttack(2105);
    EXPECT_EQ(lead.getSkeleton().getCurrentAnimation(), "attack");
    EXPECT_EQ(lead.getState(), "idle");
}

TEST_F(BattleActors, AnEffectIsPlacedByTheDesignAndLooksAsItsTimelineAsks) {
    Node& layer = stage().emplace<Node>();
    layer.setPosition(20, 30);
    BattleActor& blow = layer.emplace<BattleActor>("battle/skill/sk_slash_azure/skeleton");
    // The layer's own offset is taken out: 320 - 20 gives x 300. On a stage 1136 high the height
    // correction is zero, and y is 880 - 30 = 850.
    blow.setPosFromEditor({320, 880});
    EXPECT_NEAR(blow.getPositionX(), 300, 1e-6);
    EXPECT_NEAR(blow.getPositionY() + 30, 880 + stage().getContentHeight() / 2 - 568, 1e-6);
    blow.doActBright(0.3, 0.4);
    EXPECT_FLOAT_EQ(blow.getShaderState()->getUniformFloat("u_brightness"), 0.4f);
    blow.setFlip(true);
    EXPECT_LT(blow.getDisplayNode()->getScaleX(), 0);
    EXPECT_LT(blow.getDisplayNode()->getScaleY(), 0);
    blow.setLvSeEnable(true);
    EXPECT_TRUE(blow.getSkeleton().isAdditive());
}

}  // namespace
