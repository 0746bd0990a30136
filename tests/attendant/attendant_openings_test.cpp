// The exchange view waits for its function on the client as the server's exchange does (the requests of the
// attendant, equipment, talisman and exchange views are held with the others in the system openings' table).
#include "data/GameSystemCom.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "ui/wards/WardsCom.h"

namespace {

struct AttendantOpenings : Journey {
    AttendantOpenings() : Journey("") {}
};

/// The exchange view opens with its function, from the tavern's button as from a jump.
TEST_F(AttendantOpenings, TheExchangeViewTellsItsOpeningUntilItsFunctionOpens) {
    login("novice");
    ASSERT_FALSE(Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::TAVEN_EXCHANGE));
    Game.wardsCom->openExchangeUI();
    player.wait(0.5);
    EXPECT_FALSE(player.finds("exchangeUI"));
    EXPECT_FALSE(toasts().empty());
    arrange([&] { raiseToOpen(me(), {E_SYSTEM_TYPE::TAVEN_EXCHANGE}); });
    player.wait(0.5);
    Game.wardsCom->openExchangeUI();
    player.wait(0.5);
    EXPECT_TRUE(player.finds("exchangeUI"));
}

}  // namespace
