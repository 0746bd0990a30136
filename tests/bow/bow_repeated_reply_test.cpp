// The season arena when the server's match reply arrives twice: the opponent's figure is built again at once, and the
// first figure's delayed placing must go with it.
#include "config/GameSystemConfig.h"
#include "data/JumpTable.h"
#include "protocol/bow.h"
#include "support/Journey.h"
#include "ui/bow/BowDB.h"
#include "ui/bow/BowRecordUI.h"
#include "ui/bow/BowUI.h"
#include "ui/common/Actor.h"
#include "ui/common/UIManager.h"

namespace {

constexpr int kArenaHubRow = 76;

class RepeatedMatch : public Journey {};

TEST_F(RepeatedMatch, TheOpponentsFigureIsPlacedOnceWhenTheMatchArrivesTwice) {
    jumpTo(GameSystemConfig.at(kArenaHubRow), {});
    player.wait(0.5).tap("item2").wait(1);
    BowUI* view = Game.uiManager->getLayer<BowUI>();
    ASSERT_NE(view, nullptr);
    // A lost defence opens its records first.
    if (Game.uiManager->isOpen<BowRecordUI>()) player.tapOutside().wait(0.5);
    server.mishaps.repeat(cmd::BowMatch.id);
    player.tap("btnMatch").wait(1);
    ASSERT_TRUE(Game.bowDB->getMatchData());
    const Node& area = view->at("panEnemy/panFig");
    ASSERT_EQ(area.getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<const Actor*>(&*area.getChildren().front()), nullptr);
    EXPECT_TRUE(area.getChildren().front()->isVisible());
    EXPECT_TRUE(player.finds("btnFight"));
}

}  // namespace
