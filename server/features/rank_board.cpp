/*
 * Ranks players or guilds on demand, and answers with a page of the board and the asker's own
 * entry. No ranking is stored: a request collects a `Standing` for each player or guild that
 * counts, sorts them, cuts the list to the board's length and turns the places asked for into wire
 * entries. `boardPage` first announces a `BoardQuery`, and ranks by itself only if that goes
 * unanswered. Most figures are read from other features' state; those in `BoardScores` arrive
 * through `setBoardScore`. The seeds give the mid-game and rival accounts their scores, and the
 * rivals a talisman each.
 */
#include "server/features/rank_board.h"

#include <algorithm>

#include "config/BaseTalismanConfig.h"
#include "config/DungeonConfig.h"
#include "config/RankConfig.h"
#include "config/TalismanRules.h"
#include "protocol/rank_board.h"
#include "protocol/record_text.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/dungeon.h"
#include "server/features/ghost_dup.h"
#include "server/features/league.h"
#include "server/features/monster_dungeon.h"
#include "server/features/player.h"
#include "server/features/talisman.h"
#include "types/AttrType.h"
#include "types/ContentType.h"
#include "types/RankType.h"

namespace server {
namespace {

using enum E_RANK_TYPE;

/// Places that a board without a row ranks.
constexpr int kDefaultPlaces = 300;
/// The most places that one request may ask for.
constexpr int kMostPlacesAsked = 300;

/// Scores that no other feature keeps yet, by board type.
struct BoardScores {
    std::map<int, int64_t> scores;
    FIELDS(scores)
};

/// The guild's tokens as the guilds keep them.
int64_t guildTokens(World& world, int64_t guild) {
    for (const LeagueTokens& standing : leagueTokenStandings(world)) {
        if (standing.id == guild) return standing.tokens;
    }
    return 0;
}

/// What one player (or guild) stands on with a board, and how it is ranked: by `score`, then `tie`, both descending.
struct Standing {
    int64_t uid = 0;
    Value value = "";
    Value subvalue = "";
    std::vector<ContentParam> param;
    int64_t score = 0;
    int64_t tie = 0;
};

/// The seven-day event's days rank what the everyday boards rank.
constexpr std::array<E_RANK_TYPE, 7> kSevenDayBoards = {POWER, DH, AttendantCount, DUNGON_DUP, TALISMAN, BOW, DONGFU};

// Turns a day of the seven-day event into the board it ranks: `kSevenDayFirst` gives POWER,
// `kSevenDayFirst` + 2 gives AttendantCount and + 6 gives DONGFU. Any other number passes through
// as it stands, even one that the enum lacks, for which `standingOf` ranks nobody. A value always
// comes back, so `playerBoard` reads it unchecked.
std::optional<E_RANK_TYPE> baseBoardOf(int boardType) {
    const int day = boardType - RankBoards::kSevenDayFirst;
    if (day >= 0 && day < int(kSevenDayBoards.size())) return kSevenDayBoards.at(size_t(day));
    return E_RANK_TYPE(boardType);
}

// A board without a posted score reads as 0, which keeps the player off it.
int64_t storedScore(const Player& p, E_RANK_TYPE board) {
    const auto& scores = p.state<BoardScores>().scores;
    const auto found = scores.find(toInt(board));
    return found == scores.end() ? 0 : found->second;
}

ContentParam talismanParam(const TalismanWireRecord& talisman) {
    Value souls = Value::list({});
    // Each soul becomes a list in the order type, three indices, experience. The whole table is
    // then written as one text, the last of the five parameters, so the order is part of what the
    // reader relies on.
    for (const SoulWireEntry& soul : talisman.t_soul_list)
        souls.push(Value::list({soul.type, soul.idx_1, soul.idx_2, soul.idx_3, soul.exp}));
    return {E_CONTENT_TYPE::TALISMAN,
            {std::to_string(talisman.tid), std::to_string(talisman.level), std::to_string(talisman.star),
             std::to_string(talisman.t_soul_level), common_util::tableToString(souls, true)}};
}

int64_t talismanPower(const TalismanWireRecord& talisman) {
    return TalismanRules::getTalismanPower(
        talisman.tid, talisman.star, talisman.level,
        TalismanRules::parseSoulList(talisman.t_soul_list, talisman.t_soul_level, talisman.tid));
}

std::optional<Standing> talismanStanding(const Player& p) {
    const TalismanWireRecord* best = nullptr;
    int64_t bestPower = 0;
    for (const auto& [id, talisman] : p.state<TalismanVault>().talismans) {
        const int64_t power = talismanPower(talisman);
        // `!best` lets the first talisman in whatever its power, so a player who has one is always
        // ranked. After that only a higher power replaces it: of 80, 120 and 120 the second stays.
        if (!best || power > bestPower) best = &talisman, bestPower = power;
    }
    if (!best) return std::nullopt;
    return Standing{.value = BaseTalismanConfig.get(best->tid).name,
                    .subvalue = bestPower,
                    .param = {talismanParam(*best)},
                    .score = bestPower};
}

/// None for a player whom the board does not rank.
std::optional<Standing> standingOf(const Player& p, E_RANK_TYPE board) {
    // A score of 0 or less keeps the player off the board. The score is also what the entry shows;
    // the tie only sorts and is not shown.
    const auto scored = [](int64_t score, int64_t tie = 0) -> std::optional<Standing> {
        if (score <= 0) return std::nullopt;
        return Standing{.subvalue = score, .score = score, .tie = tie};
    };
    switch (board) {
        case POWER: return scored(powerOf(p));
        case DH: {
            const int64_t days = p.holds({E_BASE_ATTR::DH_EXP});
            // This passes by `scored`, so even a player without experience has a standing.
            // Experience decides between equal ranks: rank 2100 with 500 stands below rank 2100
            // with 600, but above rank 1300 with 900.
            return Standing{.value = rankOf(p), .subvalue = days, .score = rankOf(p), .tie = days};
        }
        case AttendantCount: return scored(int64_t(p.state<Attendants>().owned.size()), powerOf(p));
        case AttendantLevel: {
            int64_t levels = 0;
            // The levels are added up: attendants of levels 10, 20 and 5 score 35.
            for (const auto& [tid, attendant] : p.state<Attendants>().owned) levels += attendant.level;
            return scored(levels, powerOf(p));
        }
        case DUNGON_DUP: return scored(beatenSection(p));
        case TALISMAN: return talismanStanding(p);
        case GHOST_DUP: {
            const int floor = p.state<GhostTower>().best;
            if (floor <= 0) return std::nullopt;
            // The floor is shown as the value and the power beside it, whereas the boards that go
            // through `scored` keep a power used as the tie out of the entry.
            return Standing{.value = floor, .subvalue = powerOf(p), .score = floor, .tie = powerOf(p)};
        }
        case DONGFU: return scored(p.holds({E_ROLE_ATTR_TYPE::BUILDING, E_BUILDING_TYPE::DONGFU}), powerOf(p));
        case ACH:
        case BOW:
        case BOW_SS_DAILY:
        case BOW_SS_WEEKLY:
        // The posted scores have no tie value, so equal ones are ordered by uid alone.
        case MONSTER_DUP: return scored(storedScore(p, board));
        case MONSTER_II_DUP: return scored(p.state<MonsterDungeon>().mk_id, powerOf(p));
        default: return std::nullopt;
    }
}

std::vector<Standing> playerBoard(World& world, int boardType) {
    std::vector<Standing> board;
    const std::optional<E_RANK_TYPE> base = baseBoardOf(boardType);
    for (const Player& player : world.players()) {
        // A player who has not chosen a name yet has nothing to be listed under, and stays off
        // every player board.
        if (nameOf(player).empty()) continue;
        if (std::optional<Standing> standing = standingOf(player, *base)) {
            standing->uid = player.uid();
            board.push_back(std::move(*standing));
        }
    }
    return board;
}

std::vector<Standing> guildBoard(World& world) {
    std::vector<Standing> board;
    // No score is filtered out here: a guild that the standings list with 0 tokens gets a place
    // too.
    for (const LeagueTokens& guild : leagueTokenStandings(world))
        board.push_back({.uid = guild.id, .subvalue = guild.tokens, .score = guild.tokens});
    return board;
}

/// Best first; equals by the older uid.
std::vector<Standing> ranked(World& world, int boardType) {
    std::vector<Standing> board =
        boardType == RankBoards::kGuildTokens ? guildBoard(world) : playerBoard(world, boardType);
    std::ranges::sort(board, [](const Standing& a, const Standing& b) {
        // Score and tie are swapped between the two sides, so they sort downwards, while the uid
        // sorts upwards. Of two standings at 50 points with ties 9 and 7, the 9 comes first; with
        // equal ties, uid 3 comes before uid 8.
        return std::tie(b.score, b.tie, a.uid) < std::tie(a.score, a.tie, b.uid);
    });
    const RankRow* row = RankConfig.find(boardType);
    // The cut follows the sort, so it is the best that stay. `min` keeps `resize` from padding a
    // short board with blank standings.
    board.resize(std::min(board.size(), size_t(row ? row->rank_num : kDefaultPlaces)));
    return board;
}

// A player without a guild gets 0, which matches no guild, so `placeOf` finds him unranked.
int64_t ownId(Player& p, int boardType) {
    return boardType == RankBoards::kGuildTokens ? leagueOf(p) : p.uid();
}

rec_rank_entry entryOf(World& world, int boardType, const Standing& standing, int place) {
    rec_rank_entry entry{.type = boardType,
                         .player_id = standing.uid,
                         .rank = place,
                         .value = standing.value,
                         .subvalue = standing.subvalue,
                         .param = standing.param};
    if (boardType == RankBoards::kGuildTokens) {
        // `uid` holds a guild's id on this board, so it must not go out as a player's. The guild
        // is told by its name, and the fields of a player's head stay unset.
        entry.player_id = 0;
        for (const LeagueTokens& guild : leagueTokenStandings(world)) {
            if (guild.id == standing.uid) entry.nick = guild.name;
        }
        return entry;
    }
    const PlayerHeadInfo head = headOf(std::as_const(world).player(standing.uid));
    entry.nick = head.name;
    entry.dh = head.dh;
    entry.avatar = head.avatar;
    entry.pendant = head.pendant;
    entry.title = head.title;
    return entry;
}

// Places count from 1, so index 4 is place 5. The board is already cut to its length, and whoever
// fell past the end counts as unranked.
int placeOf(const std::vector<Standing>& board, int64_t id) {
    const auto found = std::ranges::find(board, id, &Standing::uid);
    return found == board.end() ? kRankNone : int(found - board.begin()) + 1;
}

void requireBoard(int boardType) {
    require(boardType > 0, ResultCode::Failed);
}

s2c_rank_list boardPage(Player& p, int boardType, int first, int last) {
    requireBoard(boardType);
    // Both ends are included: 1 to 300 passes and 1 to 301 is refused. Both are known to be at
    // least 1 before the subtraction, so it cannot overflow.
    require(first >= 1 && last >= first && last - first < kMostPlacesAsked, ResultCode::Failed);
    bool answered = false;
    std::vector<rec_rank_entry> entries;
    rec_rank_self asker{.rank = kRankNone};
    // The query holds references to these locals, so the feature that answers writes straight into
    // them. It has to supply the whole board, because `len` and the page are both taken from it
    // here.
    p.announce(BoardQuery{.boardType = boardType, .answered = answered, .entries = entries, .self = asker});
    if (answered) {
        s2c_rank_list reply{.len = int(entries.size())};
        // Asking for places 11 to 20 of a board of 14 gives four entries. A start past the end
        // gives none, while `len` still says 14.
        for (int place = first; place <= std::min(last, int(entries.size())); ++place)
            reply.info.push_back(entries.at(size_t(place - 1)));
        reply.self_info.push_back(std::move(asker));
        return reply;
    }
    const std::vector<Standing> board = ranked(p.world, boardType);
    s2c_rank_list reply{.len = int(board.size())};
    for (int place = first; place <= std::min(last, int(board.size())); ++place)
        reply.info.push_back(entryOf(p.world, boardType, board.at(size_t(place - 1)), place));
    const int64_t own = ownId(p, boardType);
    rec_rank_self self{.rank = placeOf(board, own)};
    // The asker's figures are worked out afresh instead of being looked up on the board, so a
    // player beyond the last place still sees his score, just without a place. On the guild board
    // a player without a guild gets no figures.
    std::optional<Standing> standing;
    if (boardType != RankBoards::kGuildTokens) {
        if (const std::optional<E_RANK_TYPE> base = baseBoardOf(boardType)) standing = standingOf(p, *base);
    } else if (own != 0) {
        standing = Standing{.subvalue = guildTokens(p.world, own)};
    }
    if (standing) {
        self.value = standing->value;
        self.subvalue = standing->subvalue;
        self.param = standing->param;
    }
    reply.self_info.push_back(std::move(self));
    return reply;
}

s2c_rank_mine ownPlace(Player& p, int boardType) {
    requireBoard(boardType);
    // This collects and sorts the whole board to find a single place, so its cost grows with the
    // number of players.
    return {.rank = placeOf(ranked(p.world, boardType), ownId(p, boardType))};
}

// ---- Seeds

struct SeededScores {
    int64_t achievements;
    int64_t arena;
    int64_t ladderDaily;
    int64_t ladderWeekly;
    int64_t monsters;
    /// The highest floor of the monster dungeon passed, for the rivals, who have never been asked to fight there.
    int monsterFloor;
};

// The monster dungeon seeds the mid-game account's own floor.
constexpr SeededScores kMidGameScores{1280, 1650, 920, 5400, 12, 0};
// The row is the rival's number less one, and the figures follow the field order of
// `SeededScores`: rival 1 has 300 for achievements, 1000 for the arena and no monster floor.
constexpr std::array<SeededScores, World::kRivalCount> kRivalScores = {{
    {300, 1000, 200, 1100, 2, 0},
    {460, 1120, 310, 1800, 3, 1},
    {610, 1240, 420, 2500, 5, 2},
    {820, 1380, 560, 3300, 7, 3},
    {1050, 1520, 730, 4200, 9, 4},
    {1400, 1700, 980, 5900, 13, 7},
    {1760, 1890, 1240, 7200, 16, 9},
    {2300, 2150, 1600, 9100, 20, 9},
}};

void seedScores(Player& p, const SeededScores& seeded) {
    setBoardScore(p, toInt(ACH), seeded.achievements);
    setBoardScore(p, toInt(BOW), seeded.arena);
    setBoardScore(p, toInt(BOW_SS_DAILY), seeded.ladderDaily);
    setBoardScore(p, toInt(BOW_SS_WEEKLY), seeded.ladderWeekly);
    setBoardScore(p, toInt(MONSTER_DUP), seeded.monsters);
}

/// Each rival holds a talisman with activated soul types, so that the talisman board shows their cells.
struct SeededTalisman {
    int tid;
    int level;
    int star;
    int soulLevel;
    std::vector<SoulWireEntry> souls;
};

// The table is built on the first call and shared from then on. Its rows go by the rival's number
// less one, as in `kRivalScores`, and soul fields that are not named keep their defaults.
const std::array<SeededTalisman, World::kRivalCount>& rivalTalismans() {
    static const std::array<SeededTalisman, World::kRivalCount> talismans = {{
        {6011, 10, 1, 0, {}},
        {6012, 20, 2, 1, {{.type = 1, .idx_1 = 1}}},
        {3020, 25, 2, 1, {{.type = 1, .idx_1 = 2, .idx_2 = 1}}},
        {6013, 30, 3, 1, {{.type = 1, .idx_1 = 2, .idx_2 = 2, .idx_3 = 1}}},
        {3021, 40, 3, 2, {{.type = 1, .idx_1 = 3, .idx_2 = 2, .idx_3 = 2, .exp = 5}, {.type = 2, .idx_1 = 1}}},
        {6014, 50, 4, 2, {{.type = 1, .idx_1 = 4, .idx_2 = 3, .idx_3 = 3}, {.type = 2, .idx_1 = 2, .idx_2 = 1}}},
        {3014, 60, 5, 2, {{.type = 1, .idx_1 = 5, .idx_2 = 4, .idx_3 = 4}, {.type = 2, .idx_1 = 3, .idx_2 = 2}}},
        {6015,
         80,
         6,
         3,
         {{.type = 1, .idx_1 = 6, .idx_2 = 5, .idx_3 = 5, .exp = 20},
          {.type = 2, .idx_1 = 4, .idx_2 = 3, .idx_3 = 2},
          {.type = 3, .idx_1 = 1}}},
    }};
    return talismans;
}

void seedRivalTalisman(Player& p) {
    const SeededTalisman& seeded = rivalTalismans().at(size_t(p.account().rivalNumber - 1));
    // One new id serves both as the key in the vault and inside the record, so the two agree.
    const int64_t id = p.world.newId();
    TalismanVault& vault = p.state<TalismanVault>();
    vault.talismans[id] = {.id = id,
                           .tid = seeded.tid,
                           .level = seeded.level,
                           .star = seeded.star,
                           .t_soul_level = seeded.soulLevel,
                           .t_soul_list = seeded.souls};
    // The vault also keeps the kinds owned, apart from the talismans themselves, so both have to
    // be written.
    vault.owned.insert(seeded.tid);
}

}  // namespace

// The new score replaces the old one even when it is lower. A caller that wants to keep the best
// has to compare with `boardScore` first.
void setBoardScore(Player& player, int boardType, int64_t score) {
    player.state<BoardScores>().scores[boardType] = score;
}

int64_t boardScore(Player& player, int boardType) {
    return storedScore(player, E_RANK_TYPE(boardType));
}

int boardPlace(Player& player, int boardType) {
    // The reply's rank is optional, and a missing one reads as unranked.
    return ownPlace(player, boardType).rank.value_or(kRankNone);
}

FEATURE(RankBoard) {
    after("Talisman");

    onSeed(Profile::MidGame, [](Player& p) { seedScores(p, kMidGameScores); });
    onSeed(Profile::Rival, [](Player& p) {
        const SeededScores& seeded = kRivalScores.at(size_t(p.account().rivalNumber - 1));
        seedScores(p, seeded);
        // `seedScores` leaves the floor out, because it lives in the monster dungeon's state and
        // not in `BoardScores`.
        p.state<MonsterDungeon>().mk_id = seeded.monsterFloor;
        seedRivalTalisman(p);
    });

    on(cmd::RankList, boardPage);
    on(cmd::RankMine, ownPlace);
}

}  // namespace server
