// The requests of the attendant, equipment, talisman and exchange views wait for the functions that those views stand
// behind: a new role is refused them, whatever they carry, and reaches their handlers once it has risen to them.
#include "data/GameSystemCom.h"
#include "protocol/attendant.h"
#include "protocol/equip.h"
#include "protocol/exchange.h"
#include "protocol/player.h"
#include "protocol/talisman.h"
#include "server/features/game_system.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "ui/wards/WardsCom.h"

namespace {

struct AttendantOpenings : Journey {
    AttendantOpenings() : Journey("") {}
};

const std::vector<std::pair<AnyCommand, SystemGate>> kBehindTheirFunctions = {
    {cmd::AttendantUpgrade, E_SYSTEM_TYPE::ATTENDANT_DETAIL},
    {cmd::AttendantChangeSkin, E_SYSTEM_TYPE::ATTENDANT},
    {cmd::AttendantReborn, E_SYSTEM_TYPE::ATTENDANT},
    {cmd::AttendantBreach, E_SYSTEM_ID::ATTENDANT_BREACH},
    {cmd::PelletActivate, E_SYSTEM_ID::ATTENDANT_PELLET},
    {cmd::PelletWash, E_SYSTEM_ID::ATTENDANT_PELLET},
    {cmd::EquipWear, E_SYSTEM_ID::ATTENDANT_EQUIP},
    {cmd::EquipOff, E_SYSTEM_ID::ATTENDANT_EQUIP},
    {cmd::EquipRefine, E_SYSTEM_ID::ATTENDANT_EQUIP},
    {cmd::EquipUpstep, E_SYSTEM_ID::ATTENDANT_EQUIP},
    {cmd::TalismanStreng, E_SYSTEM_TYPE::TALISMAN_DETAIL},
    {cmd::TalismanReset, E_SYSTEM_TYPE::TALISMAN_DETAIL},
    {cmd::TalismanShare, E_SYSTEM_TYPE::TALISMAN_DETAIL},
    {cmd::TalismanUpStar, E_SYSTEM_ID::TALISMAN_STAR},
    {cmd::TalismanSoulActive, E_SYSTEM_TYPE::TALISMAN_SOUL},
    {cmd::TalismanSoulUpgrade, E_SYSTEM_TYPE::TALISMAN_SOUL},
    {cmd::TalismanDecompose, E_SYSTEM_TYPE::TALISMAN_BAG},
    {cmd::TalismanLock, E_SYSTEM_TYPE::TALISMAN},
    {cmd::ExchangeLingbao, E_SYSTEM_TYPE::TAVEN_EXCHANGE},
};

TEST_F(AttendantOpenings, ANewRoleIsRefusedWhatTheViewsSendUntilTheirFunctionsOpen) {
    Bot bot(server, "apprentice");
    bot.ask(cmd::CreateRole, {Gender::Male, "初入仙途"});
    ASSERT_EQ(bot.lastCode(), 0);
    for (const auto& [command, gate] : kBehindTheirFunctions) {
        SCOPED_TRACE(command.id);
        ASSERT_FALSE(server::isFunctionOpen(bot.player(), gate.systemId().value()));
        bot.ask(Command<CodeReply>(command.id));
        EXPECT_EQ(bot.lastCode(), ResultCode::NotOpen);
    }
    for (const auto& [command, gate] : kBehindTheirFunctions) raiseToOpen(bot.player(), {gate});
    for (const auto& [command, gate] : kBehindTheirFunctions) {
        SCOPED_TRACE(command.id);
        bot.ask(Command<CodeReply>(command.id));
        EXPECT_NE(bot.lastCode(), ResultCode::NotOpen) << "the function is open";
    }
}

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
