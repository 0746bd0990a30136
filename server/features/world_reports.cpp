// The world's war and spy reports: the battles of a march told to both sides, what a spy saw at a target, each
// mailed into the reports box, read back by id (31110, 31111) and shared into chat (12007).
#include "config/DungeonConfig.h"
#include "config/MonsterConfig.h"
#include "config/WorldMapConfig.h"
#include "protocol/mail.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "server/features/social.h"
#include "server/features/world.h"

namespace server {

namespace code {
constexpr int NoSuchMail = 19002001;
constexpr int NotAReport = 12007001;
constexpr int NoLeague = 12007002;
}  // namespace code

namespace {

/// The reports the world keeps; the oldest make room. A player keeps no more than a mail box holds, so that one
/// player's marches never push out another's reports.
constexpr size_t kReportsKept = 400;
// Tied to the mail box size, because a report is opened through its mail: keeping more of them for
// one player than the box can hold would serve nobody.
constexpr size_t kReportsKeptByOne = kMailBoxSize;
constexpr std::array kResources = {E_BUILDING_SOURCE::SPRING, E_BUILDING_SOURCE::LEAF, E_BUILDING_SOURCE::GRASS,
                                   E_BUILDING_SOURCE::CRYSTAL};

/// Every report by id, with its owner, and whether it was shared so that others may read it.
struct KeptReports {
    struct War {
        // The uid of the player whose box got the mail. makeRoom counts reports by it, and mayRead
        // compares it with the reader.
        int64_t owner = 0;
        bool shared = false;
        s2c_slg_war_report report;
        FIELDS(owner, shared, report)
    };
    struct Spy {
        int64_t owner = 0;
        bool shared = false;
        s2c_slg_spy_report report;
        FIELDS(owner, shared, report)
    };
    // Both maps are ordered by id, and makeRoom relies on that: begin() is the lowest id, which is
    // the oldest report as long as ids are handed out in rising order.
    std::map<int64_t, War> wars;
    std::map<int64_t, Spy> spies;
    FIELDS(wars, spies)
};

KeptReports& keptOf(World& world) {
    return world.state<KeptReports>();
}

// Called after a report is stored, so the new one counts towards both limits. The owner's own
// surplus goes first, then the lowest ids of the whole map until the world's limit is met.
template <class Map>
void makeRoom(Map& reports, int64_t owner) {
    // The ids are collected before anything is erased, since erasing the current entry inside the
    // range loop would invalidate its iterator.
    std::vector<int64_t> owned;
    for (const auto& [id, report] : reports) {
        if (report.owner == owner) owned.push_back(id);
    }
    // The limit is added to i rather than subtracted from the size, because an unsigned
    // subtraction would wrap around for an owner below the limit. With a limit of 100 and 102
    // owned reports, i = 0 and i = 1 pass and the two lowest ids go.
    for (size_t i = 0; i + kReportsKeptByOne < owned.size(); ++i) reports.erase(owned[i]);
    while (reports.size() > kReportsKept) reports.erase(reports.begin());
}

/// A report read from a mail (0) must be the reader's own; from a link (1), it must have been shared or be the
/// reader's. Anything else reads as gone.
template <class Kept>
bool mayRead(const Kept& kept, Player& reader, int fromLink) {
    return kept.owner == reader.uid() || (fromLink == 1 && kept.shared);
}

// Words the title from the side of the report's owner, so the same outcome reads as a victory to
// one side and a defeat to the other.
std::string titleOfWar(const s2c_slg_war_report& report) {
    const bool attacked = report.bat_report_part == 1;
    // bat_result is 1 when the attacker won, whichever side reads the report. For a defender (part
    // 2) with result 0, both comparisons are false and therefore equal, so the defence counts as
    // won.
    const bool won = (report.bat_result == 1) == attacked;
    const UnitInfo& other = attacked ? report.def_unit : report.ack_unit;
    std::string name = other.name;
    if (other.opp_type == SLG_UNIT_TYPE::Monster || other.opp_type == SLG_UNIT_TYPE::MonInvade) {
        // Monsters are named from their config row; without a row the unit's own name stays.
        if (const WorldMonsterRow* row = WorldMonsterConfig.find(other.id)) name = row->name;
    }
    if (attacked) return "战报：进攻" + name + (won ? "获胜" : "失利");
    return "战报：" + name + (won ? "来犯，防守成功" : "来犯，防守失败");
}

// Monsters and mines take their names from config, other targets from the unit itself. A target
// that ends up nameless is titled as empty ground.
std::string titleOfSpy(const s2c_slg_spy_report& report) {
    const UnitInfo& target = report.unit_info;
    std::string name = target.name;
    if (target.opp_type == SLG_UNIT_TYPE::Monster) {
        if (const WorldMonsterRow* row = WorldMonsterConfig.find(target.id)) name = row->name;
    } else if (target.opp_type == SLG_UNIT_TYPE::Mine) {
        if (const WorldMineRow* row = WorldMineConfig.find(target.id)) name = row->desc;
    }
    return "侦查报告：" + (name.empty() ? std::string("空地") : name);
}

// Builds a snapshot of the tile as it stands now and gives it a fresh id, but neither stores nor
// mails it; fileSpyReport and seedReports do that.
s2c_slg_spy_report spyOn(Player& spy, int key) {
    World& world = spy.world;
    const UnitInfo target = unitAt(world, key);
    s2c_slg_spy_report report{.id = world.newId(), .time = world.now(), .unit_info = target};
    switch (target.opp_type) {
        case SLG_UNIT_TYPE::Castle: {
            Player& owner = world.player(target.player_id);
            if (leagueOf(owner) != 0) report.league_name = leagueNameOf(world, leagueOf(owner));
            report.guider_info.push_back({.name = nameOf(owner)});
            for (const SlgHelper& helper : readSide(owner).helpers) report.guider_info.push_back({.name = helper.name});
            const ReportTroop defence = reportTroopOf(owner, 5);
            // A castle without attendants in troop 5 gets an empty def_queue instead of a troop
            // with nobody in it. The fallback of castleFighters is not applied here, so a spy may
            // see no defence where a battle would still meet fighters.
            if (!defence.att_queue.empty()) report.def_queue.push_back(defence);
            for (const E_BUILDING_SOURCE resource : kResources) {
                report.resource_info.push_back({.id = int(resource), .num = owner.holds(AttrTriple(resource))});
            }
            break;
        }
        case SLG_UNIT_TYPE::Cave: {
            // A land names the guild that holds it, and its resource as much as its standing hit points are worth.
            const int landId = target.id % 10;
            if (const int64_t holder = fairyLandHolder(world, landId); holder != 0)
                report.league_name = leagueNameOf(world, holder);
            if (const WorldFairyLandRow* land = WorldFairyLandConfig.find(landId)) {
                report.resource_info.push_back(
                    {.id = land->res_type,
                     .num = fairyLandWorth(world, landId, target.reduce_prosperity, target.totle_prosperity)});
            }
            break;
        }
        case SLG_UNIT_TYPE::Mine:
            // A player_id of 0 means that nobody holds the mine, so there is no guild to look up.
            if (target.player_id != 0) {
                Player& holder = world.player(target.player_id);
                if (leagueOf(holder) != 0) report.league_name = leagueNameOf(world, leagueOf(holder));
            }
            if (const WorldMineRow* row = WorldMineConfig.find(target.id)) {
                // The amount shown is three times the row's base speed, whatever has been gathered
                // so far: a speed of 200 shows as 600.
                report.resource_info.push_back({.id = row->base_speed.subtype, .num = row->base_speed.num * 3});
            }
            break;
        // Monsters, empty tiles and the remaining kinds are described by unit_info alone.
        default: break;
    }
    return report;
}

// Shares a report by way of the player's own mail: the mail's first parameter gives the kind of
// report and its id. The checks come first, so a refused channel or a missing guild leaves the
// report unshared.
void shareReport(Player& p, E_CHAT_CHANNEL channel, int64_t mailId) {
    const MailRecord* mail = reportMailOf(p, mailId);
    require(mail != nullptr, code::NoSuchMail);
    require(!mail->param.empty(), code::NotAReport);
    const ContentParam& param = mail->param.front();
    require(channel == E_CHAT_CHANNEL::CN_WORLD || channel == E_CHAT_CHANNEL::CN_LEAGUE, ResultCode::Failed);
    require(channel != E_CHAT_CHANNEL::CN_LEAGUE || leagueOf(p) != 0, code::NoLeague);
    const int64_t id = param.number(1);
    KeptReports& kept = keptOf(p.world);
    if (param.type == E_CONTENT_TYPE::SLG_BAT_ID) {
        // A mail can outlast its report, since makeRoom may have dropped it in the meantime; such
        // a mail is answered with NotAReport.
        KeptReports::War& war = found(kept.wars, id, code::NotAReport);
        // Set on the kept report itself, because mayRead looks at this flag when someone else
        // follows the chat link.
        war.shared = true;
        // The last value is "1" here and "0" in the mails, the same two values by which mayRead
        // tells a link from a mail.
        sayInChat(p, channel, "我分享了一份战报：[1]",
                  {{E_CONTENT_TYPE::SLG_BAT_ID, {std::to_string(id), "【" + titleOfWar(war.report) + "】", "1"}}});
    } else if (param.type == E_CONTENT_TYPE::SLG_SPY_ID) {
        KeptReports::Spy& spy = found(kept.spies, id, code::NotAReport);
        spy.shared = true;
        sayInChat(p, channel, "我分享了一份侦查报告：[1]",
                  {{E_CONTENT_TYPE::SLG_SPY_ID, {std::to_string(id), "【" + titleOfSpy(spy.report) + "】"}}});
    } else {
        refuse(code::NotAReport);
    }
}

/// The attendants a rival's castle fought with: its defence troop's, else its first troop's, else its best three.
std::vector<int> castleFighters(Player& owner) {
    // Team 5 is the defence troop. fightersOf drops attendants the owner does not have, so a troop
    // that lists nobody else counts as empty and the next choice is tried.
    std::vector<int> attendants = fightersOf(owner, 5);
    if (attendants.empty()) attendants = fightersOf(owner, 1);
    return attendants.empty() ? strongestAttendants(owner, 3) : attendants;
}

// Keeps the name, power and soldiers of troop 5 but replaces its attendants with those
// castleFighters picks, so that the report lists who really fought even when that troop is empty.
ReportTroop defendersOf(Player& owner) {
    ReportTroop troop = reportTroopOf(owner, 5);
    troop.att_queue.clear();
    for (const int tid : castleFighters(owner)) troop.att_queue.push_back({.att_id = tid});
    return troop;
}

/// The mid-game account has attacked a rival's castle and spied on another, both read already, and a rival's attack
/// on its own castle waits unread.
void seedReports(Player& p) {
    World& world = p.world;
    const int home = readSide(p).pos;
    Player& target = world.rival(3);
    // Position 0 means that the rival has no castle on the map, so there is nothing to attack and
    // this report is left out.
    if (readSide(target).pos != 0) {
        s2c_slg_war_report attack{.id = world.newId(),
                                  .time = world.now() - 3600,
                                  .bat_result = 1,
                                  .ack_unit = unitAt(world, home),
                                  .def_unit = unitAt(world, readSide(target).pos)};
        // With no attendants on either side there is no fight: the preset victory then stands and
        // battle_list stays empty.
        if (const std::optional<BattleReport> fight =
                fightOnTheMap(p, 1, playerSide(target, castleFighters(target), {}), 0)) {
            const ReportTroop troop = reportTroopOf(p, 1);
            // Reduces the simulation's result to the report's two values, so anything but 1 counts
            // as a loss for the attacker.
            attack.bat_result = fight->result == 1 ? 1 : 0;
            attack.battle_list.push_back(
                {.bat_replay_id = fight->id.value_or(0),
                 .bat_result = attack.bat_result,
                 // As every fight on the map, it took no soldiers from either troop.
                 .soldier_info = {{.battle_part = 1, .queue = {troop}, .soldier_dec = 0},
                                  {.battle_part = 2, .queue = {defendersOf(target)}, .soldier_dec = 0}}});
        }
        if (attack.bat_result == 1) {
            attack.def_prosperity_dec = 500;
            attack.awards = {AttrTriple(E_BUILDING_SOURCE::SPRING, 800), AttrTriple(E_BUILDING_SOURCE::LEAF, 650),
                             AttrTriple::item(10212, 1)};
        }
        // Stored directly instead of through fileWarReport, which would overwrite the backdated
        // time with the present one.
        keptOf(world).wars[attack.id] = {.owner = p.uid(), .report = attack};
        mailReport(p, titleOfWar(attack), {E_CONTENT_TYPE::SLG_BAT_ID, {std::to_string(attack.id), "", "0"}}, true);
    }
    Player& rival = world.rival(1);
    // Part 2 with result 0 makes this a defence that held, and titleOfWar words it so. No battle
    // is simulated, so the report has no replay to show.
    s2c_slg_war_report held{.id = world.newId(),
                            .time = world.now() - 7200,
                            .bat_report_part = 2,
                            .bat_result = 0,
                            .ack_unit = unitAt(world, readSide(rival).pos),
                            .def_unit = unitAt(world, home)};
    // Name and uid are set by hand, so the title names the rival whatever unitAt returned for the
    // tile.
    held.ack_unit.name = nameOf(rival);
    held.ack_unit.player_id = rival.uid();
    keptOf(world).wars[held.id] = {.owner = p.uid(), .report = held};
    mailReport(p, titleOfWar(held), {E_CONTENT_TYPE::SLG_BAT_ID, {std::to_string(held.id), "", "0"}}, true);
    if (readSide(world.rival(2)).pos != 0) {
        s2c_slg_spy_report spied = spyOn(p, readSide(world.rival(2)).pos);
        // spyOn stamps the present time, so the report is moved back half an hour before it is
        // stored.
        spied.time = world.now() - 1800;
        keptOf(world).spies[spied.id] = {.owner = p.uid(), .report = spied};
        mailReport(p, titleOfSpy(spied), {E_CONTENT_TYPE::SLG_SPY_ID, {std::to_string(spied.id)}}, true);
    }
}

}  // namespace

// Turns a troop into the form that reports show. Attendants carry their ids only, and talismans
// are shown at level 1 and star 1 whatever they really have. A troop without a name goes by its
// player's.
ReportTroop reportTroopOf(Player& player, int team) {
    const WorldTroop& troop = troopOf(player, team);
    ReportTroop shown{.name = troop.info.name.empty() ? nameOf(player) : troop.info.name,
                      .power = troop.info.power,
                      .soldier_num = troop.info.soldier_num,
                      .max_soldier = troop.info.max_soldier,
                      .restain_open = 1};
    for (const SlgTeamAtt& attendant : troop.info.att_queue) shown.att_queue.push_back({.att_id = attendant.att_id});
    for (const SlgTeamTalisman& talisman : troop.info.tal_info) {
        shown.tal_info.push_back({.id = talisman.id, .tid = talisman.tid, .level = 1, .star = 1, .is_lock = 0});
    }
    return shown;
}

// Returns the troop's attendants in queue order, without those missing from the owner's own list.
// The result may be empty, and callers must be ready for that.
std::vector<int> fightersOf(Player& owner, int team) {
    const std::vector<int> owned = strongestAttendants(owner);
    std::vector<int> attendants;
    for (const SlgTeamAtt& attendant : troopOf(owner, team).info.att_queue) {
        if (std::ranges::find(owned, attendant.att_id) != owned.end()) attendants.push_back(attendant.att_id);
    }
    return attendants;
}

// Simulates one fight, keeps its replay under the attacker's uid and returns the report with the
// replay's id filled in. The attacker fights with the troop's talismans.
std::optional<BattleReport> fightOnTheMap(Player& attacker, int team, const FightSide& defender, int scene) {
    const std::vector<int> attendants = fightersOf(attacker, team);
    // Leaves before a seed is drawn or a replay kept, so a fight that cannot take place does not
    // advance the world's random numbers.
    if (attendants.empty() || defender.cards.empty()) return {};
    BattleReport fight = simulateFight(playerSide(attacker, attendants, troopTalismans(attacker, team)), defender,
                                       {.scene = scene, .seed = attacker.world.random.next()});
    fight.id = keepReplay(attacker.world, fight, attacker.uid());
    return fight;
}

// The wave counts from 0: a monster with three dup_id entries has waves 0 to 2. Wave 3, an unknown
// monster, a missing dungeon row or an unknown dungeon monster gives no side at all.
std::optional<FightSide> monsterDefenders(int monsterId, size_t wave) {
    const WorldMonsterRow* row = WorldMonsterConfig.find(monsterId);
    const DungeonRow* dungeon = row && wave < row->dup_id.size() ? DungeonConfig.find(row->dup_id[wave]) : nullptr;
    if (!dungeon || !MonsterConfig.contains(dungeon->monster_id)) return {};
    return monsterSide(dungeon->monster_id, row->recom_power);
}

// The outcome is passed separately because there may be no fight to read it from. In that case the
// replay id and the monster's losses are both 0.
WarBattleRecord monsterBattle(const ReportTroop& troop, const std::optional<BattleReport>& fight, bool won) {
    return {.bat_replay_id = fight ? fight->id.value_or(0) : 0,
            .bat_result = won ? 1 : 0,
            // A fight on the map takes no soldiers from the troop; the monster's soldiers are its HP.
            .soldier_info = {{.battle_part = 1, .queue = {troop}, .soldier_dec = 0},
                             {.battle_part = 2, .soldier_dec = fight ? fight->b_lose_hp : 0}}};
}

// Four fifths of the recommended power is enough. Against 1000, a power of 800 wins (4000 >= 4000)
// and 799 does not (3995 < 4000). Multiplying both sides avoids the rounding of an integer
// division.
bool winsUnfought(int64_t power, int64_t recommended) {
    return power * 5 >= recommended * 4;
}

void fileWarReport(Player& owner, s2c_slg_war_report report) {
    World& world = owner.world;
    // An id already set by the caller is kept. Reports are stored by id alone, so the two sides of
    // a battle need separate ids, or the second report filed would replace the first.
    if (report.id == 0) report.id = world.newId();
    report.time = world.now();
    // A report whose mail finds no room is not kept, since nothing could open it.
    if (!mailReport(owner, titleOfWar(report), {E_CONTENT_TYPE::SLG_BAT_ID, {std::to_string(report.id), "", "0"}}))
        return;
    KeptReports& kept = keptOf(world);
    kept.wars[report.id] = {.owner = owner.uid(), .report = report};
    // Runs after the insertion, so that the limits hold once the new report is counted.
    makeRoom(kept.wars, owner.uid());
}

// Unlike fileWarReport, which silently drops a report that finds no room, this refuses the whole
// request. The mail goes first, so a refused report is not stored.
void fileSpyReport(Player& spy, int key) {
    const s2c_slg_spy_report report = spyOn(spy, key);
    // A spy buys nothing but its report: one that its box has no room for is refused, and what it paid goes back with
    // the rest of the request.
    require(mailReport(spy, titleOfSpy(report), {E_CONTENT_TYPE::SLG_SPY_ID, {std::to_string(report.id)}}),
            SlgCode::ReportBoxIsFull);
    KeptReports& kept = keptOf(spy.world);
    kept.spies[report.id] = {.owner = spy.uid(), .report = report};
    makeRoom(kept.spies, spy.uid());
}

FEATURE(WorldReports) {
    after("World");
    after("Mail");
    after("Deploy");
    after("League");
    onSeed(Profile::MidGame, seedReports);
    // An unknown, dropped or forbidden id is answered with an empty report instead of an error, so
    // the reader cannot tell these cases apart.
    on(cmd::SlgBattleReport, [](Player& p, int64_t reportId, int fromLink) {
        const auto found = keptOf(p.world).wars.find(reportId);
        if (found == keptOf(p.world).wars.end() || !mayRead(found->second, p, fromLink)) return s2c_slg_war_report{};
        return found->second.report;
    });
    on(cmd::SlgSpyReport, [](Player& p, int64_t reportId, int fromLink) {
        const auto found = keptOf(p.world).spies.find(reportId);
        if (found == keptOf(p.world).spies.end() || !mayRead(found->second, p, fromLink)) return s2c_slg_spy_report{};
        return found->second.report;
    });
    on(cmd::SlgShareReport, shareReport);
}

}  // namespace server
