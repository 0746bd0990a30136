#include "battle/BattleStage.h"
#include "protocol/battle.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCardShow.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/BattleViewCardSlot.h"

namespace {

/// The enemy's one card in an attack.
class CardFlight : public BattleStage {
protected:
    CardFlight() { open(oneCardFight({{.dam_settle = {{.attend_part = 2, .atd_id = 2108, .skill_id = 210800}}}, {}})); }

    BattleCardShow& cards() { return view->cardShow(); }
    Node& slot() { return *view->findCardSlot(EBatSide::ENEMY, 2108); }
    BattleViewCardSlot& data() { return *BattleViewCardSlot::of(slot()); }
};

TEST_F(CardFlight, TheCardLightsFliesOutAndComesBackLitAsTheNextAttacker) {
    ASSERT_TRUE(view->findCardSlot(EBatSide::ENEMY, 2108));
    EXPECT_FALSE(data()._lightStatus);
    cards().cardFlyOut(EBatSide::ENEMY);
    EXPECT_TRUE(data()._lightStatus);
    EXPECT_EQ(cards().flyOutTag(EBatSide::ENEMY), 2108);
    wait(3);
    EXPECT_FALSE(slot().isVisible());

    cards().cardBack(EBatSide::ENEMY);
    EXPECT_TRUE(slot().isVisible());
    EXPECT_EQ(slot().getPosition(), data()._cardPos);
    // A side of one card lights the same card again as the next attacker.
    EXPECT_TRUE(data()._lightStatus);
    EXPECT_FALSE(cards().flyOutTag(EBatSide::ENEMY));
    // Nothing is out now: another return changes nothing.
    cards().cardBack(EBatSide::ENEMY);
    cards().onAfterAllBackHead(EBatSide::ENEMY);
    EXPECT_FALSE(data()._lightStatus);
}

}  // namespace
