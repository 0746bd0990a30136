// The gates that the client checks before it sends a request, against the server's own refusal of the same
// request: a player whom the screen lets through is taken and charged once, and one whom it stops is refused.
#include <functional>

#include "config/ActivityContentConfig.h"
#include "config/AttendantRules.h"
#include "config/BaseAttendantConfig.h"
#include "config/DailyDungeonConfig.h"
#include "config/DhConfig.h"
#include "config/FightSkip.h"
#include "config/GameSystemConfig.h"
#include "config/MysteryConfig.h"
#include "config/RequestWaits.h"
#include "config/RechargeConfig.h"
#include "config/ShopConfig.h"
#include "config/SystemParamConfig.h"
#include "config/TaskConfig.h"
#include "config/TalismanRules.h"
#include "config/VipOrCave.h"
#include "config/WorldMapConfig.h"
#include "data/GameSystemCom.h"
#include "lib/NetCom.h"
#include "lib/TimeEx.h"
#include "protocol/activity.h"
#include "protocol/bow.h"
#include "protocol/chat.h"
#include "protocol/daily_dungeon.h"
#include "protocol/dungeon.h"
#include "protocol/equip.h"
#include "protocol/ghost_dup.h"
#include "protocol/league.h"
#include "protocol/mail.h"
#include "protocol/monster_dup.h"
#include "protocol/mystery.h"
#include "protocol/player.h"
#include "protocol/shop.h"
#include "protocol/slg.h"
#include "protocol/talisman.h"
#include "protocol/task.h"
#include "protocol/team.h"
#include "server/features/attendant.h"
#include "server/features/bow.h"
#include "server/features/daily_dungeon.h"
#include "server/features/deploy.h"
#include "server/features/dungeon.h"
#include "server/features/equipment.h"
#include "server/features/ghost_dup.h"
#include "server/features/mystery.h"
#include "server/features/player.h"
#include "server/features/shop.h"
#include "server/features/social.h"
#include "server/features/talisman.h"
#include "server/features/task.h"
#include "server/features/world.h"
#include "server/http/operator.h"
#include "slg/OpenTroops.h"
#include "support/Friends.h"
#include "support/Openings.h"
#include "support/RawRequests.h"
#include "support/TeamMonsters.h"
#include "types/SystemFuncType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/battle/BattleView.h"
#include "ui/bow/BowDB.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/ChatDB.h"
#include "ui/chat/FriendCom.h"
#include "ui/chat/FriendDB.h"
#include "ui/chat/delegateChatUI.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/deploy/deployParams.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/equip/EquipDB.h"
#include "ui/mail/MailCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/team/CCTeamCom.h"
#include "ui/tool/ToolDB.h"

namespace {

constexpr int kEliteSweepSection = 1;
constexpr int kEliteFightSection = 3;
constexpr int kNextMainSection = 15;
constexpr int kDailyGroup = 1003;
constexpr int kDailyTask = 100;
/// The mid-game account has passed two difficulties of each six-path group.
constexpr int kDailyPassed = 2;
constexpr int kNextMonsterFloor = 3;
constexpr int kLadderPlaceBelow = 15;
/// The common mystery shop's goods of a talisman's chip, which sell only to the talisman's owner.
constexpr int kChipGoods = 150;

const AttrTriple kMana{E_ROLE_RECOVER_ATTR::MANA};
const AttrTriple kTicket = AttrTriple::item(DungeonRule::kSweepTicket);
const AttrTriple kLadderFights{E_ROLE_RECOVER_ATTR::BOS_SS_TIMES};
/// An exchange of the hub's time-limited exchange activity, paid in items.
constexpr int kHubExchange = 2001701;
/// A march on a guild mate's castle.
constexpr int kGuildMateCode = 31101005;

/// One gate: how the player meets it or misses it, what the client's own check says, and the request it guards.
struct Gate {
    const char* what;
    std::function<void(bool meets)> stand;
    std::function<bool()> clientLets;
    AnyCommand command;
    Payload payload;
    /// The refusal of a player who misses it.
    int code;
    /// What a player who meets it pays for the request, once.
    AttrList cost;
    /// What it spends that is no thing held, such as the spirit of a troop's attendants, as the server counts it, and
    /// how much of it a player who meets it pays.
    std::function<int64_t()> gauge = {};
    int64_t gaugeTaken = 0;
};

/// Asked over the client's own connection, whose stores the client's checks read.
class SharedGates : public RawRequests {
protected:
    /// With the tokens and tickets that the perk's requests spend at hand, so that only the levels decide.
    void setPerkLevels(int64_t vip, int64_t caveLevel) {
        server::setValue(me(), {E_ROLE_ATTR::VIP, vip});
        setHolding({E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::DONGFU), caveLevel});
        setHolding(kTicket.withNum(5));
    }
    /// The perk's own VIP level with the cave below it, or a VIP level short of it.
    void standByVip(int parameter, bool meets) {
        const VipOrCave perk = VipOrCave::ofParam(parameter);
        arrange([&] { setPerkLevels(meets ? perk.vip : perk.vip - 1, std::max<int64_t>(perk.caveLevel - 1, 1)); });
    }
    /// The perk's own cave level with the VIP level below it, or a cave short of it.
    void standByCave(int parameter, bool meets) {
        const VipOrCave perk = VipOrCave::ofParam(parameter);
        arrange(
            [&] { setPerkLevels(std::max<int64_t>(perk.vip - 1, 0), meets ? perk.caveLevel : perk.caveLevel - 1); });
    }
    rec_hard_dup& elite(int section) {
        rec_hard_dup& record = me().state<server::DungeonProgress>().elite[section];
        record.id = section;
        return record;
    }
    /// The elite section's challenges of the day used up to the plain allowance, with what its runs cost at hand.
    void eliteUsedUp(int section) {
        elite(section).beat_time = DungeonRule::kEliteChallenges;
        me().push(cmd::DungeonHardUpdate, {.hard_dup = elite(section)});
        setHolding(kTicket.withNum(5));
    }
    void buyMonthCard() { me().announce(server::TestPurchase{.productId = std::to_string(kMonthCardProduct)}); }
    bool skipAllowed(deployParams params) {
        return delegateDeploy(std::make_shared<deployParams>(std::move(params))).isVipOrDonfuSkip().allowed;
    }
    server::GhostTower& tower() { return me().state<server::GhostTower>(); }

    /// The two ordinary monsters nearest the castle, whose tiles the marches on a monster take.
    std::pair<int, int> monsterTiles() {
        if (!tiles_) {
            const int home = server::readSide(me()).pos;
            std::vector<std::pair<int, int>> near;
            for (const auto& [grid, monsters] : server::readObjects(server.world()).monsters) {
                for (const auto& [key, monster] : monsters) {
                    const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
                    if (row && row->type == SLG_MON_TYPE::Nomarl) near.emplace_back(calcGridDistance(key, home), key);
                }
            }
            std::ranges::sort(near);
            EXPECT_GE(near.size(), 2u);
            tiles_ = near.size() >= 2 ? std::pair{near[0].second, near[1].second} : std::pair{0, 0};
        }
        return *tiles_;
    }
    /// The lowest or highest level row of the monster type, with a level above 1.
    static const WorldMonsterRow& monsterRow(SLG_MON_TYPE type, bool highest) {
        const WorldMonsterRow* found = nullptr;
        for (const WorldMonsterRow& row : WorldMonsterConfig) {
            if (row.type != type || row.lv < 2) continue;
            if (!found || (highest ? row.lv > found->lv : row.lv < found->lv)) found = &row;
        }
        if (!found) throw std::runtime_error("no monster of the type");
        return *found;
    }
    /// The second troop, which the first's march leaves free, takes an attendant that the first does not.
    void secondTroopTakesAnAttendant() {
        auto& troops = me().state<server::LineUps>().troops;
        if (std::ranges::any_of(troops[2].attendants, [](int tid) { return tid != 0; })) return;
        for (const int tid : server::strongestAttendants(me())) {
            if (std::ranges::find(troops[1].attendants, tid) == troops[1].attendants.end()) {
                troops[2].attendants.at(0) = tid;
                return;
            }
        }
    }
    /// The monster stands on the tile, and the player has killed monsters up to the level.
    void standBefore(int tile, const WorldMonsterRow& monster, int killedLevel) {
        arrange([&] {
            placeMonster(server.world(), tile, monster.id);
            server::WorldSide& side = server::sideOf(me());
            side.killLv = killedLevel;
            me().push(cmd::SlgMonKillInfo, {.kill_ids = {side.killed.begin(), side.killed.end()}, .lv = side.killLv});
        });
    }

    // ---- The world map's costs and conditions
    /// The troop takes attendants that no other troop has, so that it marches on its own.
    void troopTakesAttendants(int team, size_t count) {
        auto& troops = me().state<server::LineUps>().troops;
        if (std::ranges::any_of(troops[team].attendants, [](int tid) { return tid != 0; })) return;
        troopTakesFreeAttendants(me(), team, count);
    }
    std::vector<int> troopAttendants(int team) { return server::attendantsOf(server::troopOf(me(), team)); }
    int64_t troopSpirit(int team) {
        int64_t sum = 0;
        for (const int tid : troopAttendants(team)) sum += server::spiritOf(me(), tid);
        return sum;
    }
    /// The first attendant of the troop at no spirit, or each of them full.
    void troopSpiritFor(int team, bool meets) {
        arrange([&] {
            for (const int tid : troopAttendants(team)) {
                server::attendantOf(me(), tid).spirit = {AttendantRules::maxSpirit(), server.world().now()};
                server::pushAttendant(me(), tid);
            }
            if (!meets) server::spendSpirit(me(), troopAttendants(team).front(), AttendantRules::maxSpirit());
        });
    }
    bool clientLetsTroopMarch(int team) {
        return std::ranges::all_of(troopAttendants(team), [](int tid) {
            const AttendantData* attendant = Game.attendantDB->findAttendant(tid);
            return attendant && AttendantRules::mayMarchWithSpirit(attendant->cur_sprite);
        });
    }
    /// The player in the guild, or in none, as a join or a leave tells the client.
    void standInGuild(int64_t guild) {
        arrange([&] {
            server::setLeague(me(), guild);
            me().push(cmd::LeagueMineChanged, {{int(E_LEAGUE_UPDATE_ID::LEAGUE_ID)}});
        });
    }
    int mineTile() {
        const int home = server::readSide(me()).pos;
        std::optional<int> best;
        for (const auto& [grid, mines] : server::readObjects(server.world()).mines) {
            for (const auto& [key, mine] : mines) {
                if (mine.player_id != 0 || findInBuckets(server::readObjects(server.world()).collects, key))
                    continue;
                if (!best || calcGridDistance(key, home) < calcGridDistance(*best, home)) best = key;
            }
        }
        return best.value_or(0);
    }
    int castleOf(const std::string& name) { return server::readSide(server.player(name)).pos; }
    /// The troop's function opened by its first condition, or left one short of it.
    void troopOpen(int team, bool meets) {
        const AttrTriple condition = GameSystemConfig.get(TEAM_DEPLOY_SYSTEM(team)).condition.front();
        arrange([&] { setHolding(condition.withNum(condition.num - (meets ? 0 : 1))); });
    }
    int fairyLandTile() {
        const WorldFairyLandRow& land = WorldFairyLandConfig.at(1);
        return convetGridToKey(land.pos.x, land.pos.y);
    }
    /// The cave at the level that opens the function, or one short of it.
    void standAtOpening(SystemGate gate, bool meets) {
        const GameSystemRow& row = GameSystemConfig.at(*gate.systemId());
        const auto cave = std::ranges::find_if(row.condition, [](const AttrTriple& condition) {
            return condition.is(AttrTriple(E_BUILDING_TYPE::DONGFU));
        });
        ASSERT_NE(cave, row.condition.end()) << row.id << " opens with the cave";
        setHolding(cave->withNum(meets ? cave->num : cave->num - 1));
    }
    /// Whether what the screen does sends the request: the client's own checks stop it otherwise.
    bool sends(AnyCommand command, FunctionRef<void()> tap) {
        const size_t before = server.received(command.id).size();
        tap();
        player.wait(0.5);
        return server.received(command.id).size() > before;
    }
    /// A rival whom the player has not added as a friend, and who has not blocked the player.
    int64_t stranger() {
        for (int number = server::World::kRivalCount; number >= 1; --number) {
            server::Player& rival = server.world().rival(number);
            if (!Game.friendDB->isFriendToMine(rival.uid()) && !server::hasBlocked(rival, me())) return rival.uid();
        }
        throw std::runtime_error("every rival is a friend");
    }

    // ---- Attendants, talismans, the role and the arena

    /// The unlocked talisman at star 1 and level 0 of the mid-game account.
    int64_t plainTalisman() {
        for (const auto& [id, talisman] : me().state<server::TalismanVault>().talismans) {
            if (talisman.tid == kPlainTalisman) return id;
        }
        throw std::runtime_error("no plain talisman");
    }
    /// The talisman goes into the troop's slot of its position and out of every other troop, and the client hears
    /// of the troop's line-up as its editor asks for it.
    void carryTalisman(int troop, int64_t id) {
        arrange([&] {
            for (auto& [each, lineUp] : me().state<server::LineUps>().troops) std::ranges::replace(lineUp.talismans, id, 0);
            me().state<server::LineUps>().troops[troop].talismans.at(size_t(TalismanRules::positionOf(kPlainTalisman) - 1)) =
                id;
        });
        for (int each = 1; each <= TalismanRules::kWorldTroops; ++each) Game.deployCom->reqSLGDeployTroopsData(each);
    }
    /// A season match of a player, by a score that a rival shares, or of a monster, by a score that nobody's is near.
    void matchInSeason(bool player) {
        arrange([&] { server::setSeasonScore(me(), player ? server::seasonScoreOf(server.player("rival3")) : 9'000'000); });
        ASSERT_EQ(ask(cmd::BowMatch, {0}), 0);
    }

    /// An attendant that the player lacks and that a rank above the player's offers for recruiting, with that rank.
    std::pair<int, int> recruitAbove() {
        for (const DhRow& rank : DhConfig) {
            for (const int tid : rank.att_recruit) {
                if (rank.id > server::rankOf(me()) && !me().state<server::Attendants>().owned.contains(tid))
                    return {tid, rank.id};
            }
        }
        throw std::runtime_error("no rank above offers an attendant");
    }

    // ---- The chat's lines, the waits between requests, a rename's characters and the equipment bag's room

    /// Speaking open.
    void readyToChat() {
        arrange([&] { raiseToOpen(me(), {E_SYSTEM_ID::CHAT_INPUT}); });
    }
    static Payload worldLine(const std::string& text) {
        return {0, E_CHAT_CHANNEL::CN_WORLD, text, E_MSG_TYPE::PERSONAL, counted(std::vector<ContentParam>{})};
    }
    /// The request that starts a wait is made by the client, as its screen makes it, so that both ends keep the time;
    /// then the wait is left to run for as long as the gate asks.
    void madeBeforeBy(const RequestWait& wait, FunctionRef<void()> request, double then) {
        passTime(wait.seconds + 1);
        request();
        player.wait(0.2);
        passTime(then);
    }
    static bool clientWaitOver(const RequestWait& wait, double last) {
        return wait.isOverAt(last, TimeUtil.getCurTimeStamp());
    }
    /// The equipment bag with that many slots free: filled with pieces, or with some of them broken up.
    void freeSlots(int64_t free) {
        const int64_t more = server::freeEquipmentSlots(me()) - free;
        if (more > 0) arrange([&] { me().grant({{E_ROLE_ATTR_TYPE::EQUIP, kBagFiller, more}}); });
        std::vector<int64_t> broken;
        for (const auto& piece : Game.equipDB->getEquipLst()) {
            if (int64_t(broken.size()) < -more && piece.tid == kBagFiller) broken.push_back(piece.id);
        }
        if (!broken.empty()) ASSERT_EQ(ask(cmd::EquipDecompose, {counted(broken)}), 0);
        player.wait(0.2);
        ASSERT_EQ(server::freeEquipmentSlots(me()), free);
    }

    static constexpr int kBagFiller = 180111;
    static constexpr int kPlainTalisman = 6012;
    /// An exploration dungeon whose cave level is the one above the mid-game account's own, so that the gate missed
    /// leaves the cave where the account starts.
    static constexpr int kNextExploration = 10;
    static constexpr int kMarchingTroop = 2;

    std::vector<Gate> gates();

    std::optional<std::pair<int, int>> tiles_;
    int listsMade_ = 0;
};

std::vector<Gate> SharedGates::gates() {
    const auto skipOf = [](E_BATTLE_TYPE type) { return deployParams{.battle_type = type}; };
    const int plainTile = monsterTiles().first;
    const int strongTile = monsterTiles().second;
    const WorldMonsterRow* plain = &monsterRow(SLG_MON_TYPE::Nomarl, false);
    const WorldMonsterRow* strongest = &monsterRow(SLG_MON_TYPE::Nomarl, true);
    const WorldMonsterRow* treasure = &monsterRow(SLG_MON_TYPE::TreasureMon, true);
    const int64_t rival = stranger();
    const AttrList guildCost = systemParam<AttrList>(LeagueRule::kCreateCostParam);
    const int64_t seal = plainTalisman();
    const std::pair<int, int> recruit = recruitAbove();
    const ShopRow& teamGoods = *std::ranges::find(ShopConfig, toInt(E_SHOP_TYPE::MKTEAM), &ShopRow::page);
    // The gates are missed first and met after: a rename to Chinese characters with a half-width space, then to
    // full-width letters and digits and an emoji; a line too long, then one as long as it may be; a line of brackets
    // alone, then a word.
    const bool missing = listsMade_ == 0;
    const std::string wideRename = missing ? "云游 道人" : "ＷＡＮＤ１😀";
    const std::string longLine =
        missing ? "[001][002][003][004][005][006][007][008]a" : "[001][002][003][004]" + std::string(20, 'a');
    const std::string emptyLine = missing ? "[][]" : "道友请留步";
    const int quickFightPieces = int(DungeonRule::idlePieces(DungeonRule::kQuickFightSeconds));
    const std::vector<int64_t> friends = rivalFriendsOf(me(), 2);
    // The gates are missed first and met after: a rename to Latin letters, then to Chinese characters.
    const std::string rename = listsMade_++ == 0 ? "Wander" : "云游散人";
    return {
        {"a march on an ordinary monster one level above the killed level, or two",
         [this, plainTile, plain](bool meets) { standBefore(plainTile, *plain, plain->lv - (meets ? 1 : 2)); },
         [plain] { return Game.slgCom->checkCanMarchOnMon(plain->id); },
         cmd::SlgWar,
         {plainTile, 1},
         SlgCode::MonsterTooStrong,
         {}},
        {"a march on a treasure monster far above the killed level, or an ordinary one as high",
         [this, strongTile, strongest, treasure](bool meets) {
             standBefore(strongTile, meets ? *treasure : *strongest, 0);
             arrange([&] { secondTroopTakesAnAttendant(); });
         },
         [this, strongTile] { return Game.slgCom->checkCanMarchOnMon(server::unitAt(server.world(), strongTile).id); },
         cmd::SlgWar,
         {strongTile, 2},
         SlgCode::MonsterTooStrong,
         {}},
        {"an elite sweep past the plain allowance, with and without the month card",
         [&](bool meets) {
             arrange([&] {
                 eliteUsedUp(kEliteSweepSection);
                 if (meets) buyMonthCard();
             });
         },
         [&] {
             return Game.dungeonCom->bCanWipeOut(kEliteSweepSection) &&
                    Game.dungeonCom->getRemainTimes(kEliteSweepSection) > 0;
         },
         cmd::DungeonWipeOut,
         {kEliteSweepSection},
         DungeonCode::NoChallengeLeft,
         {kTicket.withNum(1), kMana.withNum(6)}},
        {"an elite challenge past the plain allowance, with and without the month card",
         [&](bool meets) {
             arrange([&] {
                 eliteUsedUp(kEliteFightSection);
                 if (meets) buyMonthCard();
             });
         },
         [&] { return Game.dungeonCom->getRemainTimes(kEliteFightSection) > 0; },
         cmd::DungeonChallenge,
         {1, kEliteFightSection, 0},
         DungeonCode::NoChallengeLeft,
         {}},
        {"a daily sweep, with and without a sweep ticket",
         [&](bool meets) { arrange([&] { setHolding(kTicket.withNum(meets ? 5 : 0)); }); },
         [&] {
             const int section = *DailyDungeonConfig.at(kDailyGroup).sectionOf(kDailyPassed);
             return Game.dungeonCom->bCanWipeOut(section) && Game.dungeonCom->getCmRemainTimes(section) > 0 &&
                    Game.toolDB->getToolNum(DungeonRule::kSweepTicket) > 0;
         },
         cmd::DailyDupWipeOut,
         {kDailyGroup, kDailyPassed},
         ResultCode::LacksItems,
         {kTicket.withNum(1)}},
        {"a skipped daily fight of the next difficulty, by VIP",
         [&](bool meets) {
             standByVip(Perk::kDailyDungeonSkip, meets);
             arrange([&] {
                 server::LineUp lineUp;
                 const std::vector<int> strongest = server::strongestAttendants(me(), 5);
                 std::copy(strongest.begin(), strongest.end(), lineUp.attendants.begin());
                 server::placeLineUp(me(), kDailyGroup * 100, lineUp);
             });
         },
         [&] { return skipAllowed(skipOf(E_BATTLE_TYPE::DAILY_DUP)); },
         cmd::DailyDupChallenge,
         {0, kDailyGroup, kDailyPassed + 1, 0},
         ResultCode::PerkLocked,
         skipCost()},
        {"a skipped main-line fight, by the cave",
         [&](bool meets) { standByCave(Perk::kMainDungeonSkip, meets); },
         [&] { return skipAllowed(skipOf(E_BATTLE_TYPE::NORMAL_DUP)); },
         cmd::DungeonChallenge,
         {0, kNextMainSection, 0},
         ResultCode::PerkLocked,
         skipCost()},
        {"a skipped main-line fight, with and without the skip token",
         [&](bool meets) {
             standByVip(Perk::kMainDungeonSkip, true);
             arrange([&] { setHolding(kTicket.withNum(meets ? 5 : 0)); });
         },
         [&] {
             return skipAllowed(skipOf(E_BATTLE_TYPE::NORMAL_DUP)) &&
                    Game.toolDB->getToolNum(BattleView::kSkipItem) > 0;
         },
         cmd::DungeonChallenge,
         {0, kNextMainSection, 0},
         ResultCode::LacksItems,
         skipCost()},
        {"a skipped monster-dungeon fight, by VIP",
         [&](bool meets) { standByVip(Perk::kMonsterDungeonSkip, meets); },
         [&] { return skipAllowed(skipOf(E_BATTLE_TYPE::MONSTER_II_DUP)); },
         cmd::MonsterDupFight,
         {0, kNextMonsterFloor, 0},
         ResultCode::PerkLocked,
         skipCost()},
        {"a skipped debate round that was won before, by VIP",
         [&](bool meets) {
             standByVip(Perk::kDebateSkip, meets);
             arrange([&] { server::setDebateBestRound(me(), 9); });
         },
         [&] { return skipAllowed(skipOf(E_BATTLE_TYPE::LING_SHAN)); },
         cmd::LingShanBattle,
         {0},
         ResultCode::PerkLocked,
         skipCost()},
        {"a skipped tower floor, within the best floor's skippable ones or not",
         [&](bool meets) {
             if (tower().floor == 0) ASSERT_EQ(ask(cmd::GhostDupStart, {0}), 0);
             arrange([&] {
                 tower().state = toInt(E_GHOST_DUP_STATE::NORMAL);
                 tower().floor = 1;
                 tower().best = meets ? 6 : 0;
                 server::pushGhostRun(me());
             });
         },
         [&] {
             deployParams params = skipOf(E_BATTLE_TYPE::GHOST_DUP);
             params.ghost_dup_id = 1;
             return skipAllowed(params);
         },
         cmd::GhostDupBattle,
         {0, 1},
         GhostDupCode::CannotSkip,
         skipCost()},
        {"a ladder wipe-out, by VIP",
         [&](bool meets) { standByVip(Perk::kLadderWipeOut, meets); },
         [&] { return Game.bowDB->checkCanUseWipe(); },
         cmd::BowSsWipe,
         {kLadderPlaceBelow, 0},
         ResultCode::PerkLocked,
         {kTicket.withNum(1), kLadderFights.withNum(1)}},
        {"a season-arena double match, by the cave",
         [&](bool meets) { standByCave(Perk::kDoubleMatch, meets); },
         [&] { return Game.playerDB->getSysCondtionState(Perk::kDoubleMatch).met; },
         cmd::BowMatch,
         {1},
         ResultCode::PerkLocked,
         {}},

        // The home city, recharge and VIP, shops, rank and tasks.
        {"claiming every finished daily at once, by VIP",
         [&](bool meets) {
             standByVip(Perk::kClaimAll, meets);
             arrange([&] {
                 server::TaskList& dailies = me().state<server::TaskBook>().daily;
                 ASSERT_FALSE(dailies.accepted.empty());
                 dailies.accepted.begin()->second.state = TaskState::CanSubmit;
             });
         },
         [&] { return Game.playerDB->getSysCondtionState(Perk::kClaimAll).met; },
         cmd::TaskSubmit,
         {int(TaskType::Daily), 0},
         ResultCode::PerkLocked,
         {}},
        {"a talisman's chip of the mystery shop, with and without the talisman",
         [&](bool meets) {
             arrange([&] {
                 me().state<server::MysteryShops>().deals[0].entries = {{.id = kChipGoods, .state = 1, .pos = 1}};
                 server::TalismanVault& vault = me().state<server::TalismanVault>();
                 const int needed = *steryTalismanNeeded(SteryShopConfig.at(kChipGoods));
                 std::erase_if(vault.talismans, [&](const auto& each) { return each.second.tid == needed; });
                 if (meets) {
                     const int64_t id = server.world().newId();
                     vault.talismans[id] = {.id = id, .tid = needed};
                 }
                 s2c_talisman_list list{.tal_max_num = vault.capacity};
                 for (const auto& [id, talisman] : vault.talismans) list.tals.push_back(talisman);
                 me().push(cmd::TalismanList, list);
                 const AttrTriple price = SteryShopConfig.at(kChipGoods).price.front();
                 setHolding(price.withNum(price.num * 2));
             });
         },
         [&] { return ShopCom::maySellMysteryGoods(0, kChipGoods); },
         cmd::ShopBuy,
         {toInt(E_SHOP_TYPE::RANDOM), 1},
         ShopCode::Locked,
         {SteryShopConfig.at(kChipGoods).price.front()}},
        // ---- The world map (worldcost): spirit, the spy's price, a guild mate's castle, a fairy land's guild
        {"a march on a mine, each attendant with spirit or one at none",
         [&](bool meets) {
             troopOpen(3, true);
             arrange([&] { troopTakesAttendants(3, 2); });
             troopSpiritFor(3, meets);
         },
         [&] { return clientLetsTroopMarch(3); },
         cmd::SlgWar,
         {mineTile(), 3},
         AttendantCode::LacksSpirit,
         {},
         [&] { return troopSpirit(3); },
         2 * AttendantRules::kMarchSpirit},
        {"a spy, with its price or short of it",
         [&](bool meets) {
             arrange([&] { setHolding(spyPrice().front().withNum(spyPrice().front().num - (meets ? 0 : 1))); });
         },
         [] { return std::ranges::all_of(spyPrice(), [](const AttrTriple& thing) { return Game.checkEnough(thing); }); },
         cmd::SlgSpy,
         {castleOf("rival3")},
         ResultCode::LacksSilver,
         spyPrice()},
        {"a march on a castle, of another guild or of a guild mate",
         [&](bool meets) {
             arrange([&] { troopTakesAttendants(server::kDefenceTroop, 1); });
             troopSpiritFor(server::kDefenceTroop, true);
             standInGuild(meets ? 0 : server::leagueOf(server.player("rival2")));
         },
         [&] { return mayAttackCastle(Game.playerDB->getLeagueID(), server::leagueOf(server.player("rival2"))); },
         cmd::SlgWar,
         {castleOf("rival2"), server::kDefenceTroop},
         kGuildMateCode,
         {}},
        {"a spy on a fairy land, in a guild or in none",
         [&](bool meets) {
             standInGuild(meets ? server::leagueOf(server.player("rival6")) : 0);
             arrange([&] {
                 raiseToOpen(me(), {E_SYSTEM_ID::SLG_CAVE_MAIN + 1});
                 setHolding(spyPrice().front().withNum(spyPrice().front().num));
             });
         },
         [&] { return mayContestFairyLand(Game.playerDB->getLeagueID()); },
         cmd::SlgSpy,
         {fairyLandTile()},
         LeagueCode::NotInLeague,
         spyPrice()},
        // ---- gshop: a shop page whose own shop's function is shut, while the shops are open.
        {"a purchase on the team shop's page, before the team shop has opened or once it has",
         [this, &teamGoods](bool meets) {
             standAtOpening(E_SYSTEM_TYPE::SCORE_SHOP_TEAM, meets);
             const AttrTriple price = *teamGoods.priceAfter(0);
             arrange([&] { setHolding(price.withNum(price.num * 2)); });
         },
         [&teamGoods] {
             const ShopItemData* goods = Game.shopDB->getShopItemDataById(teamGoods.id);
             return goods && Game.shopCom->checkShopCanBuy(*goods).ok;
         },
         cmd::ShopBuy,
         {teamGoods.page, teamGoods.id, 1},
         ResultCode::NotOpen,
         {*teamGoods.priceAfter(0)}},
        // ---- Open: the functions that the chat, mail, friends, guild and team screens stand behind. The cave that
        // opens each is lowered to one short of it, and the last leaves it high enough for the rows above.
        {"a word in the world's chat, before speaking has opened or once it has",
         [this](bool meets) { standAtOpening(E_SYSTEM_ID::CHAT_INPUT, meets); },
         [] { return delegateChatUI::isLevelEnough(); },
         cmd::Chat,
         {0, E_CHAT_CHANNEL::CN_WORLD, "道友好", E_MSG_TYPE::PERSONAL, counted(std::vector<ContentParam>{})},
         ResultCode::NotOpen,
         {}},
        {"a mail to a rival, before the mail has opened or once it has",
         [this](bool meets) { standAtOpening(E_SYSTEM_TYPE::MAIL, meets); },
         [this, rival] {
             const bool sent = sends(cmd::MailSend, [&] { Game.mailCom->reqToSendMail({rival}, "道友安好", "问候"); });
             // The letter sent starts the wait between letters, which the same letter asked below keeps.
             passTime(RequestWaits::kLetter.seconds);
             return sent;
         },
         cmd::MailSend,
         {counted(std::vector<int64_t>{rival}), "问候", "道友安好"},
         ResultCode::NotOpen,
         {}},
        {"a friend added, before the friends have opened, a function whose row is not its type's number",
         [this](bool meets) { standAtOpening(E_SYSTEM_TYPE::FRIEND, meets); },
         [this, rival] { return sends(cmd::FriendAdd, [&] { Game.friendCom->addToFriendlist(rival); }); },
         cmd::FriendAdd,
         {rival},
         ResultCode::NotOpen,
         {}},
        {"a guild founded, before the guilds have opened or once they have, and paid for once",
         [this, guildCost](bool meets) {
             standInGuild(0);
             standAtOpening(E_SYSTEM_TYPE::LEAGUE, meets);
             grant(guildCost);
         },
         [] { return Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::LEAGUE); },
         cmd::LeagueCreate,
         {"云路新盟"},
         ResultCode::NotOpen,
         guildCost},
        {"a group team made, before the group team has opened or once it has",
         [this](bool meets) {
             standAtOpening(E_SYSTEM_TYPE::MK_TEAM, meets);
             // Out of the team that the invitations below made in the pass before.
             if (meets) ask(cmd::TeamQuit, {0});
         },
         [] { return Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::MK_TEAM); },
         cmd::TeamOpt,
         {E_TEAM_OPT::CREATE_WITH_LV, 1},
         ResultCode::NotOpen,
         {}},
        // ---- Tasks and the bag: a request that serves several pages refuses only the part behind a closed one.
        {"a daily task claimed, before the daily tasks have opened or once they have",
         [this](bool meets) {
             arrange([&] {
                 server::TaskList& daily = me().state<server::TaskBook>().daily;
                 daily.taken.erase(kDailyTask);
                 daily.accepted[kDailyTask] = TaskData{.id = kDailyTask, .state = TaskState::CanSubmit, .progress = 1};
             });
             standAtOpening(TaskSystem::Daily, meets);
         },
         [] { return Game.gameSystemCom->checkSystemOpenBySysId(taskSystemOf(TaskType::Daily, kDailyTask)); },
         cmd::TaskSubmit,
         {int(TaskType::Daily), kDailyTask},
         ResultCode::NotOpen,
         {}},
        // ---- gact: the activities' screens, which open with the cave.
        {"an exchange in the activity hub, before the hub has opened or once it has, and paid for once",
         [this](bool meets) { standAtOpening(E_SYSTEM_TYPE::ACTIVITY, meets); },
         [] { return Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::ACTIVITY); },
         cmd::ActivityExchange,
         {kHubExchange, int64_t(1)},
         ResultCode::NotOpen,
         ActivityContentConfig.at(kHubExchange).costs()},
        // Last, since opening the fourth troop raises the cave.
        {"a march with a troop whose function is open, or not yet",
         [&](bool meets) {
             troopOpen(4, meets);
             arrange([&] { troopTakesAttendants(4, 1); });
             troopSpiritFor(4, true);
         },
         [&] { return Game.gameSystemCom->checkSystemOpenBySysId(TEAM_DEPLOY_SYSTEM(4)); },
         cmd::SlgWar,
         {mineTile(), 4},
         ResultCode::NotOpen,
         {}},
        // ---- walk: attendants, talismans, the role and the arena.
        {"breaking up a talisman that a marching troop carries, or one that the defence keeps at home",
         [this, seal](bool meets) { carryTalisman(meets ? TalismanRules::kDefenceTroop : kMarchingTroop, seal); },
         [seal] {
             const TalismanData* talisman = Game.talismanDB->getTailsmanDataById(seal);
             return talisman && !talisman->is_deploy;
         },
         cmd::TalismanDecompose,
         {counted(std::vector<int64_t>{seal})},
         TalismanCode::InTroop,
         {{E_ROLE_ATTR_TYPE::TALISMAN, kPlainTalisman, 1}}},
        {"a rename to Chinese characters, or to Latin letters",
         [&](bool) { arrange([&] { setHolding(AttrTriple::item(kRenameCard, 1)); }); },
         [rename] { return isRenameText(rename); },
         cmd::Rename,
         {rename},
         PlayerCode::NameNotChinese,
         {AttrTriple::item(kRenameCard, 1)}},
        {"recruiting an attendant at the rank that offers it, or below it",
         [this, recruit](bool meets) {
             arrange([&] {
                 grant(BaseAttendantConfig.at(recruit.first).recruit_cost);
                 if (meets) server::setValue(me(), {E_BASE_ATTR::DH_ID, recruit.second});
             });
         },
         [recruit] { return mayRecruitAtRank(recruit.first, Game.playerDB->getCurDHId()); },
         cmd::AttendantRecruit,
         {recruit.first},
         ResultCode::RankTooLow,
         BaseAttendantConfig.at(recruit.first).recruit_cost},
        {"entering an exploration dungeon that follows a passed one, with the cave at its level or one below",
         [&](bool meets) {
             const MysteryRow& dungeon = MysteryConfig.at(kNextExploration);
             arrange([&] {
                 me().state<server::MysteryProgress>().records[dungeon.pre_id].thru = 1;
                 setHolding({E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::DONGFU),
                             meets ? dungeon.unlock : dungeon.unlock - 1});
             });
         },
         [] {
             return MysteryConfig.at(kNextExploration)
                 .caveLets(Game.ccBuildingCom->getBuildingLvByType(int(E_BUILDING_TYPE::DONGFU)));
         },
         cmd::MysteryEnter,
         {kNextExploration},
         MysteryCode::Locked,
         {}},
        {"a bought change of a season opponent who is a player, or a monster",
         [this](bool meets) { matchInSeason(meets); },
         [] {
             const std::optional<BowMatchData>& match = Game.bowDB->getMatchData();
             return mayChangeOpponent(match.has_value(), match && match->is_monster == 1);
         },
         cmd::ShopBuy,
         {ShopConfig.at(kChangeOpponentGoods).page, kChangeOpponentGoods, 1},
         BowCode::NothingToChange,
         {*ShopConfig.at(kChangeOpponentGoods).priceAfter(0)}},
        // ---- misc: what a chat line may hold, the waits that the client keeps between requests, a rename's
        // characters, and the room that a quick fight's and an idle pile's pieces need.
        {"a chat line of eight emoji and a letter, or of four emoji and twenty letters",
         [this](bool) { readyToChat(); },
         [longLine] { return delegateChatUI::checkContentLegal(longLine); },
         cmd::Chat,
         worldLine(longLine),
         ResultCode::TooLong,
         {}},
        {"a chat line of brackets alone, or a word",
         [this](bool) { readyToChat(); },
         [emptyLine] { return delegateChatUI::checkContentLegal(emptyLine); },
         cmd::Chat,
         worldLine(emptyLine),
         ChatCode::EmptyText,
         {}},
        {"a battle record shared less than twenty seconds after the last, or twenty",
         [this](bool meets) {
             readyToChat();
             madeBeforeBy(
                 RequestWaits::kRecordShare,
                 [] { Game.chatCom->reqToShareRecord(E_SHARE_REOCRD_TYPE::BOW, E_CHAT_CHANNEL::CN_WORLD, 7); },
                 meets ? RequestWaits::kRecordShare.seconds : 10);
         },
         [] { return clientWaitOver(RequestWaits::kRecordShare, Game.chatDB->getShareCD()); },
         cmd::ChatShareRecord,
         {E_SHARE_REOCRD_TYPE::BOW, E_CHAT_CHANNEL::CN_WORLD, 7},
         ResultCode::CoolingDown,
         {}},
        {"an invitation of two friends at once less than ten seconds after the last, or ten",
         [this, friends](bool meets) {
             arrange([&] { raiseToOpen(me(), {E_SYSTEM_TYPE::MK_TEAM}); });
             ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 1});
             madeBeforeBy(
                 RequestWaits::kTeamInvitation, [&] { Game.teamCom->reqInvite(friends); },
                 meets ? RequestWaits::kTeamInvitation.seconds : 5);
         },
         [] { return clientWaitOver(RequestWaits::kTeamInvitation, Game.teamCom->getInviteTimeStamp()); },
         cmd::TeamInvite,
         {counted(friends)},
         ResultCode::CoolingDown,
         {}},
        {"a letter less than a minute after the last, or a minute",
         [this, rival](bool meets) {
             arrange([&] { raiseToOpen(me(), {E_SYSTEM_TYPE::MAIL}); });
             madeBeforeBy(
                 RequestWaits::kLetter, [&] { Game.mailCom->reqToSendMail({rival}, "后会有期", "再会"); },
                 meets ? RequestWaits::kLetter.seconds : 30);
         },
         [] { return clientWaitOver(RequestWaits::kLetter, Game.mailCom->getLastSendTime()); },
         cmd::MailSend,
         {counted(std::vector<int64_t>{rival}), "再会", "后会有期"},
         ResultCode::CoolingDown,
         {}},
        {"a rename to Chinese characters with a half-width space, or to full-width letters, a digit and an emoji",
         [&](bool) { arrange([&] { setHolding(AttrTriple::item(kRenameCard, 1)); }); },
         [wideRename] { return isRenameText(wideRename); },
         cmd::Rename,
         {wideRename},
         PlayerCode::NameNotChinese,
         {AttrTriple::item(kRenameCard, 1)}},
        {"a quick fight with a free slot short of each piece it brings, or one for each",
         [this, quickFightPieces](bool meets) {
             arrange([&] { raiseToOpen(me(), {DungeonRule::kQuickFightSystem}); });
             freeSlots(meets ? quickFightPieces : quickFightPieces - 1);
         },
         [quickFightPieces] {
             return DungeonRule::bagTakesPieces(Game.equipDB->getSlotEmptyCnt(), quickFightPieces);
         },
         cmd::DungeonQuickFight,
         {1},
         ResultCode::BagIsFull,
         {}},
    };
}

TEST_F(SharedGates, ThePlayerWhomTheClientLetsThroughIsTakenAndChargedOnceAndTheOneItStopsIsRefused) {
    arrange([&] { grant({kTicket.withNum(20), kMana.withNum(100)}); });
    // Every gate is missed before any is met, since meeting one (the month card) may meet another.
    for (const bool meets : {false, true}) {
        for (const Gate& gate : gates()) {
            SCOPED_TRACE(std::string(gate.what) + (meets ? ": met" : ": missed"));
            gate.stand(meets);
            player.wait(0.5);
            EXPECT_EQ(gate.clientLets(), meets) << "the client's own check";
            std::vector<int64_t> before;
            for (const AttrTriple& thing : gate.cost) before.push_back(me().holds(thing));
            const int64_t gaugeBefore = gate.gauge ? gate.gauge() : 0;
            EXPECT_EQ(ask(gate.command, gate.payload), meets ? 0 : gate.code);
            for (size_t i = 0; i < gate.cost.size(); ++i) {
                EXPECT_EQ(me().holds(gate.cost[i]), before[i] - (meets ? gate.cost[i].num : 0))
                    << "charged once, and only when taken: " << gate.cost[i].subtype;
            }
            if (gate.gauge) EXPECT_EQ(gate.gauge(), gaugeBefore - (meets ? gate.gaugeTaken : 0)) << "spent once";
            player.wait(0.5);
        }
    }
}

}  // namespace
