/*
 * Taps a card, the main talisman and a buff icon in a running fight and checks that each opens its
 * popup and that a tap outside closes it. The fight comes from a simulated record pushed by the
 * server. It goes on while popups are read, so the test has to cope with buffs that come and go
 * and with a fight that may end meanwhile.
 */
#include "engine/scene/Director.h"
#include "server/features/battle.h"
#include "support/Journey.h"
#include "types/BattleType.h"
#include "ui/attendant/SkillDescUI.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/buffDescUI.h"
#include "ui/common/UIManager.h"

namespace {

constexpr int kMirror = 6011;

/// A running fight in which the player taps what stands on the screen to read about it.
class BattlePopupsJourney : public Journey {
protected:
    void pushFight() {
        arrange([&] {
            // The own side gets four cards and one talisman in the main place, so that both the
            // card and the orb have something to tell about.
            const server::FightSide own =
                server::playerSide(me(), {2101, 2102, 2103, 2108}, {{.tid = kMirror, .master = 0, .level = 5}});
            const server::FightSide foe = server::monsterSide(10005);
            server::pushFight(me(), server::simulateFight(own, foe, {.seed = 11}));
        });
        // The helpers below reach through the running battle without checking for null, so nothing
        // may use them before this wait has ended.
        player.waitUntil([] { return battle().getBatIsRunning(); }, 60);
    }
    static BattleCom& battle() { return *Game.battleCom; }
    static BattleView& view() { return *battle().getBattleView(); }
    template <typename T>
    static bool opened() {
        return Game.uiManager->isOpen<T>();
    }

    /// The first buff icon on either side, once one hangs there.
    static Node* buffIcon() {
        // Looks through both sides, as the buff may hang on either. The pointer belongs to the
        // live list and can go stale when the buff ends, so callers fetch it again instead of
        // keeping it.
        for (EBatSide side : AllSidesTab) {
            for (const Ref<Node>& icon : view().sideWidget(side, "_ListView_buff").getChildren()) {
                if (icon->getName().starts_with("Buff_") && icon->isVisible()) return icon.get();
            }
        }
        return nullptr;
    }
};

TEST_F(BattlePopupsJourney, ACardATalismanAndABuffIconEachOpenTheirPopup) {
    pushFight();

    player.tap(view().sideWidget(EBatSide::ME, "_head_1").at("infoNode/node")).shot("bv-popup-card");
    EXPECT_TRUE(opened<SkillDescUI>()) << "an own card tells of its first skill";
    player.tapOutside().wait(0.3);
    // Cards and talismans share one popup type. Had the first stayed open, the check after the
    // next tap would pass without a new popup.
    EXPECT_FALSE(opened<SkillDescUI>());

    player.tap(view().sideWidget(EBatSide::ME, "_fury")).shot("bv-popup-talisman");
    EXPECT_TRUE(opened<SkillDescUI>()) << "the main talisman tells of its skill";
    player.tapOutside().wait(0.3);
    EXPECT_FALSE(opened<SkillDescUI>());

    // The end of the fight also ends the wait, so a fight without a buff fails at the assertion
    // below instead of running into the time limit.
    player.waitUntil([] { return buffIcon() != nullptr || battle().getIsGameFinish(); }, 300);
    ASSERT_NE(buffIcon(), nullptr) << "the fight hung up a buff before its end";
    player.tap(*buffIcon()).shot("bv-popup-buff");
    EXPECT_TRUE(opened<buffDescUI>());
    player.tapOutside().wait(0.3);
    EXPECT_FALSE(opened<buffDescUI>());
    EXPECT_TRUE(battle().getBatIsRunning() || battle().getIsGameFinish()) << "the fight goes on after the popups";
}

}  // namespace
