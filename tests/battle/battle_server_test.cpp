/*
 * Checks the server's side of a fight, from the sides it builds to the records it pushes, keeps
 * and replays. Bots send requests as a client would, while arrange and transact change or read the
 * server's state directly. The line-up tests first set a role up, then build FightSides from it
 * and compare their attributes, and at last simulate fights to see that the numbers tell in
 * battle. Expected values are exact where the rules fix them, and fights are repeated over several
 * seeds where chance has a part.
 */
#include "config/DungeonConfig.h"
#include "protocol/comment.h"
#include "protocol/equip.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/player.h"
#include "server/features/talisman.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "types/DeployType.h"

namespace {

/// The server's fights seen from a second player, who has no battle screen.
struct BattleServer : Journey {
    BattleServer()
        : Journey("", [this](server::Feature& rules) {
              // The handler is handed over while the base class is being built, before
              // `battlesLeft` exists, so no BattleLeft may fire until construction is done.
              rules.onEvent<server::BattleLeft>(
                  [this](server::Player&, const server::BattleLeft& left) { battlesLeft.push_back(left.battleId); });
          }) {}

    std::vector<int64_t> battlesLeft;
};

TEST_F(BattleServer, AFightIsPushedKeptForItsReplayAndLeft) {
    Bot rival(server, "rival3");
    int64_t battleId = 0;
    server.world().transact([&] {
        server::Player& p = rival.player();
        const server::FightSide a = server::playerSide(p, server::strongestAttendants(p, 5), {});
        const server::FightSide b = server::monsterSide(10006);
        // The player is side a and the monsters are side b, which decides whose id each attend_id
        // below must hold. The id that pushFight returns ties together the push, the leave event
        // and the replay.
        battleId = server::pushFight(p, server::simulateFight(a, b, {.scene = 6, .seed = 5, .useQuickItem = 1}));
    });
    // The request carries 0 and not the fight's id, yet the event must name the fight that was
    // pushed.
    rival.ask(cmd::BattleLeave, {0});
    const std::vector<BattleReport> fights = rival.pushes(cmd::BattleFight);
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].id, battleId);
    EXPECT_EQ(fights[0].b_bat_info.attend_id, 10006);
    EXPECT_EQ(fights[0].a_bat_info.attend_id, rival.uid());
    EXPECT_FALSE(fights[0].a_atd_info.empty());
    EXPECT_EQ(battlesLeft, std::vector<int64_t>{battleId});

    const std::vector<BattleReport> replays = rival.ask(cmd::BattleReplay, {battleId, 0}).battle;
    ASSERT_EQ(replays.size(), 1u);
    const BattleReport& replay = replays.front();
    EXPECT_EQ(replay.id, battleId);
    EXPECT_EQ(replay.result, fights[0].result);
    EXPECT_EQ(replay.round_info.size(), fights[0].round_info.size());
    // The fight was simulated with useQuickItem = 1, so this shows that the replay leaves the
    // field unset while it keeps the id, the result and the rounds.
    EXPECT_FALSE(replay.use_quick_item.has_value());

    // An id 1000 past the one fight made here belongs to no kept fight, so the answer is an error
    // code.
    rival.ask(cmd::BattleReplay, {battleId + 1000, 0});
    EXPECT_EQ(rival.lastCode(), 17000001);
}

TEST_F(BattleServer, TheBarrageReadsTheDungeonsComments) {
    Bot rival(server, "rival2");
    // Counted first because the section may have comments already; the test then asks for exactly
    // one more.
    const size_t before = rival.ask(cmd::BattleCommentShorts, {0, 6}).content.size();
    rival.ask(cmd::CommentAdd, {toInt(CommentKind::Dungeon), 6, "这关先打掉boss"});
    const s2c_battle_comments shorts = rival.ask(cmd::BattleCommentShorts, {0, 6});
    ASSERT_EQ(shorts.content.size(), before + 1);
    // The new comment is taken from the end of the list, so this also relies on the server putting
    // the latest last.
    const int64_t mine = shorts.content.back().id;
    const s2c_battle_comments detail = rival.ask(cmd::BattleCommentDetail, {0, 6, mine});
    ASSERT_EQ(detail.content.size(), 1u);
    EXPECT_EQ(detail.content[0].content, "这关先打掉boss");
    // An unknown comment is answered with an error code, but a section that has no comments gives
    // an empty list.
    rival.ask(cmd::BattleCommentDetail, {0, 6, mine + 1000});
    EXPECT_EQ(rival.lastCode(), 12105001);
    EXPECT_TRUE(rival.ask(cmd::BattleCommentShorts, {0, 424242}).content.empty());
}

/// A role made a moment ago, at the second star with the two attendants of its opening, the first raised to level 6.
TEST_F(BattleServer, ANewRoleWinsTheFirstSectionWithWhatItsLineUpShows) {
    Bot fresh(server, "fresh-role");
    server::FightSide side;
    arrange([&] {
        server::Player& role = fresh.player();
        server::setValue(role, {E_BASE_ATTR::DH_ID, 300});
        server::placeAttendant(role, 2102, 6);
        server::placeAttendant(role, 2101, 1);
        server::refreshPower(role);
        // The role's own values are its rank's: its attendants' stay theirs, so a line-up counts them once.
        EXPECT_EQ(server::ownFightValues(role)[E_FIGHT_ATTR::HP], 600);
        EXPECT_EQ(server::ownFightValues(role)[E_FIGHT_ATTR::UPPER_HAND], 60);
        side = server::playerSide(role, {2102, 2101}, {});
    });
    // Sums over the cards, so the check does not depend on how the rank's and soldiers' values are
    // split between them. The totals must come to 1250 HP and 650 attack.
    const auto total = [&](E_FIGHT_ATTR attr) {
        double sum = 0;
        for (const server::AttendantFighter& card : side.cards) sum += card.attrs.at(attr);
        return sum;
    };
    // The attendants' own 480 HP and 460 attack, the rank's 600 and 150, and the 250 soldiers' 170 and 40.
    EXPECT_EQ(total(E_FIGHT_ATTR::HP), 480 + 600 + 170);
    EXPECT_EQ(total(E_FIGHT_ATTR::ATK), 460 + 150 + 40);
    EXPECT_EQ(side.upperHand, 60) << "the role strikes before the boss's 50";

    const server::FightSide boss = server::monsterSide(DungeonConfig.at(1).monster_id);
    // Twenty seeds, so that the win cannot rest on one lucky run of rolls.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        const BattleReport record = server::simulateFight(side, boss, {.scene = 1, .seed = seed});
        // Stops the test here when there are no rounds, since front() on an empty vector is
        // undefined.
        ASSERT_FALSE(record.round_info.empty());
        EXPECT_LT(record.round_info.front().b_hp, boss.hp) << "the first round hurts the boss, seed " << seed;
        EXPECT_EQ(record.result, 1) << "seed " << seed << " leaves the boss at " << record.b_left_hp;
    }
}

/// What the line-up counts in its power, its fight fights with: the talismans' attributes, shared out, and a piece of
/// equipment on the card at its position.
TEST_F(BattleServer, TalismansAndEquipmentStrengthenTheFightAsTheyRaiseThePower) {
    Bot fresh(server, "fresh-role");
    const int kind = toInt(E_DEPLOY_TYPE::ATTENDANT);
    constexpr int64_t kTalisman = 7;
    arrange([&] {
        server::Player& role = fresh.player();
        server::setValue(role, {E_BASE_ATTR::DH_ID, 300});
        server::placeAttendant(role, 2102, 6);
        server::placeAttendant(role, 2101, 1);
        // 符剑 at the seventh star: 1900 HP of its own and 2 % more attack.
        role.state<server::TalismanVault>().talismans[kTalisman] = {
            .id = kTalisman, .tid = 3001, .level = 5, .star = 7};
        role.grant({{E_ROLE_ATTR_TYPE::EQUIP, 180111, 1}}, E_SOURCE::GM);
        // Opens the equipment system before the EquipWear request below, which must come back with
        // code 0.
        raiseToOpen(role, {E_SYSTEM_ID::ATTENDANT_EQUIP});
        server::refreshPower(role);
    });
    // The server gives the piece its id when it is granted, so the bag has to be asked for it
    // before it can be worn.
    const s2c_equip_bag bag = fresh.ask(cmd::EquipBag);
    ASSERT_EQ(bag.item_list.size(), 1u);
    fresh.ask(cmd::EquipWear, {1, counted(std::vector<int64_t>{bag.item_list.front().id})});
    ASSERT_EQ(fresh.lastCode(), 0);

    server::FightSide bare, armed, swapped;
    int64_t shownPower = 0;
    arrange([&] {
        server::Player& role = fresh.player();
        // Built after the wrist guard was put on, so the guard is not what sets `bare` apart from
        // `armed`. That leaves the talisman as the source of what gain() measures.
        bare = server::playerSide(role, {2102, 2101}, {});
        // Zeros fill the places left empty, five for attendants and three for talismans. The
        // line-up has to be placed before fightingTalismans and lineUpOf read it back.
        server::placeLineUp(role, kind, {.attendants = {2102, 2101, 0, 0, 0}, .talismans = {kTalisman, 0, 0}});
        armed = server::playerSide(role, {2102, 2101}, server::fightingTalismans(role, kind));
        swapped = server::playerSide(role, {2101, 2102}, server::fightingTalismans(role, kind));
        // The fight's strength may differ from this by 0.2 % below: with a shown power of 10000,
        // by 20 either way.
        shownPower = server::troopPower(role, server::lineUpOf(role, kind));
    });
    ASSERT_EQ(armed.cards.size(), 2u);
    const auto gain = [&](size_t card, E_FIGHT_ATTR attr) {
        return armed.cards[card].attrs.at(attr) - bare.cards[card].attrs.at(attr);
    };
    EXPECT_GE(gain(0, E_FIGHT_ATTR::HP), 1900 / 2) << "each card takes half the talisman's own HP";
    EXPECT_EQ(gain(0, E_FIGHT_ATTR::HP), gain(1, E_FIGHT_ATTR::HP));
    EXPECT_GT(gain(1, E_FIGHT_ATTR::ATK), 0) << "the talisman's percentage raises every card's attack";
    // Attendant 2102 is card 0 in `armed` and card 1 in `swapped`. Making sure of that first means
    // the next check compares one attendant with itself at two positions, with the same talisman.
    ASSERT_EQ(swapped.cards.at(1).tid, 2102);
    EXPECT_EQ(armed.cards[0].attrs.at(E_FIGHT_ATTR::ATK) - swapped.cards[1].attrs.at(E_FIGHT_ATTR::ATK), 15)
        << "the wrist guard's 15 attack go to whoever stands at position 1";
    // The fight's strength is the one the line-up shows, but for the rounding of each card's share.
    EXPECT_NEAR(double(armed.force), double(shownPower), 0.002 * double(shownPower));

    EXPECT_GT(armed.force, bare.force);

    // So the line-up's first strike hurts more.
    const server::FightSide enemy = server::monsterSide(10006);
    // Adds up, over ten seeds, the HP damage of side 1's first attack in the first round. Both
    // line-ups meet the same enemy with the same seeds, so the sums can be compared.
    const auto firstStrikes = [&](const server::FightSide& side) {
        int64_t hurt = 0;
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            const BattleReport record = server::simulateFight(side, enemy, {.scene = 6, .seed = seed});
            for (const rec_bat_attack& attack : record.round_info.at(0).dam_settle) {
                // The enemy may strike first in a round, so its attacks are passed over until one
                // of side 1's turns up.
                if (attack.attend_part != 1) continue;
                for (const rec_bat_hit& hit : attack.dam_list)
                    hurt += hit.damage_type == toInt(EBatDamageType::HURT_HP) ? hit.damage : 0;
                // Leaves after that one attack, so later strikes in the round do not blur the
                // comparison.
                break;
            }
        }
        return hurt;
    };
    EXPECT_GT(firstStrikes(armed), firstStrikes(bare));
}

}  // namespace
