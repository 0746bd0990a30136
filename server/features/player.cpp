/*
 * Keeps who a player is (name, gender, guild) and the numeric values held by kind and subtype, in
 * one saved Role per player. Changes to values pass through setValue, which stores, tells the
 * client and sets off what depends on the value; login and the fight recount write straight to the
 * store instead. Power and fight values are not added up here: a PowerQuery is announced, and its
 * listeners fill in the totals. The registrations at the end tie these functions to seeds, login,
 * events and client commands.
 */
#include "server/features/player.h"

#include "config/VipConfig.h"
#include "engine/text/Utf8.h"
#include "server/Feature.h"
#include "server/PlayerIndex.h"
#include "server/features/appearance.h"
#include "server/features/gm.h"
#include "types/ToolType.h"

namespace server {
namespace {

using Kind = E_ROLE_ATTR_TYPE;

// Lengths are in decoded characters, not bytes, and both ends are allowed: a name of 2 or of 7
// characters passes, one of 8 does not.
constexpr size_t kShortestName = 2;
constexpr size_t kLongestName = 7;
/// With these in a name, a player could pass for the operator.
constexpr std::array kReservedWords = {"系统", "官方", "客服", "管理员", "GM", "gm"};
constexpr int kLacksContribution = 119;
/// Those that the player's own card shows.
constexpr std::array kFightValues = {E_FIGHT_ATTR::HP,          E_FIGHT_ATTR::ATK,        E_FIGHT_ATTR::DEF,
                                     E_FIGHT_ATTR::MDF,         E_FIGHT_ATTR::UPPER_HAND, E_FIGHT_ATTR::DAM_LEVEL,
                                     E_FIGHT_ATTR::RESIST_LEVEL};

// Seeding replaces this state whole, values included, so anything granted earlier would be lost.
struct Role {
    std::string name;
    int gender = Gender::NotChosen;
    bool created = false;
    // 0 means no guild.
    int64_t league = 0;
    /// By kind and subtype. The power is the one that the client was last told.
    std::map<Kind, std::map<int, int64_t>> values;
    FIELDS(name, gender, created, league, values)
};

struct SeededRole {
    const char* name;
    int gender;
    // Only the experience is given; the VIP level follows from it in setValue.
    int64_t vipExp;
};

constexpr SeededRole kMidGameRole{"云中客", Gender::Male, 600};
constexpr SeededRole kNoviceRole{"小桃枝", Gender::Female, 0};
// The order matters: a rival account takes the row at its rival number minus one.
constexpr std::array<SeededRole, World::kRivalCount> kRivalRoles{{{"林间小鹿", Gender::Female, 0},
                                                                  {"半盏清茶", Gender::Male, 0},
                                                                  {"苏晚晴", Gender::Female, 120},
                                                                  {"一剑霜寒", Gender::Male, 300},
                                                                  {"月下听风", Gender::Female, 600},
                                                                  {"醉卧青山", Gender::Male, 900},
                                                                  {"洛水惊鸿", Gender::Female, 3000},
                                                                  {"太虚散人", Gender::Male, 10000}}};

// Adds an entry of 0 when the player has none yet, so callers may assign through the reference or
// exchange it directly.
int64_t& storedValue(Player& player, const AttrTriple& thing) {
    return player.state<Role>().values[thing.type][thing.subtype];
}
int64_t storedValue(const Player& player, const AttrTriple& thing) {
    return readAt(readAt(player.state<Role>().values, thing.type), thing.subtype);
}

// ---- Values

int vipReachedWith(int64_t experience) {
    // A row's exp is where its level ends, not where it begins, and the rows must ascend. If the
    // first two rows had exp 100 and 300, an experience of 99 would give the first row's id and
    // 100 already the second's.
    for (const VipRow& level : VipConfig) {
        if (experience < level.exp) return level.id;
    }
    // Experience at or past the last row's exp stays at the last level.
    return VipConfig.rows().back().id;
}

// Power is counted on the spot, because the stored number is merely what the client was last told
// and may lag behind.
int64_t holdsValue(const Player& player, const AttrTriple& thing) {
    return thing.is(E_BASE_ATTR::POWER) ? powerOf(player) : storedValue(player, thing);
}

void changeValues(Player& player, const AttrList& changes, E_SOURCE source) {
    // The stored value is read again for each change, so two changes of the same value in one list
    // add up: from 10, +5 and +3 end at 18, with a push for each.
    for (const AttrTriple& change : changes)
        setValue(player, change.withNum(storedValue(player, change) + change.num), source);
}

int valueLackCode(const AttrTriple& thing) {
    // The particular values are tested before the general rule by kind, which would otherwise
    // answer for them.
    if (thing.is(E_BASE_ATTR::DH_ID) || thing.is(E_BASE_ATTR::DH_EXP)) return ResultCode::RankTooLow;
    if (thing.is(E_ROLE_ATTR::DUP_PROCESS)) return ResultCode::ProgressTooLow;
    if (thing.is(E_OTHER_ATTR::LEAGUE_DONATE)) return kLacksContribution;
    return thing.type == Kind::PLAYER ? ResultCode::LevelTooLow : ResultCode::LacksMaterials;
}

/// Counts the fight values anew, and answers those that have changed.
std::vector<AttrEntry> recountFightValues(Player& player) {
    // The query needs somewhere to put the power, though only the totals are used here.
    int64_t power = 0;
    FightAttrs totals;
    player.announce(PowerQuery{power, totals});
    std::vector<AttrEntry> changed;
    for (const E_FIGHT_ATTR attr : kFightValues) {
        const AttrTriple value{attr, int64_t(totals[attr])};
        // Stores the new value and compares it with the old in one step, so a second count with
        // nothing changed answers an empty list. The entries carry the new value, not the
        // difference: 1000 rising to 1200 is reported as 1200.
        if (std::exchange(storedValue(player, value), value.num) != value.num)
            changed.push_back({.type = value.type, .subtype = value.subtype, .value = value.num});
    }
    return changed;
}

// ---- Names

/// A new role's name holds name characters alone (`isNameCharacter`); a rename's has passed its own rule
/// (`isRenameText`), and any characters pass here, as long as its bytes are whole ones, as a text field writes them.
void takeName(Player& player, const std::string& name, bool nameCharactersOnly) {
    const std::u32string characters = utf8::decode(name);
    require(characters.size() >= kShortestName && characters.size() <= kLongestName, PlayerCode::NameLength);
    require(nameCharactersOnly ? std::ranges::all_of(characters, isNameCharacter) : utf8::isValid(name),
            PlayerCode::NameNotAllowed);
    // A reserved word is found anywhere in the name, not just as the whole of it.
    for (const char* word : kReservedWords) require(name.find(word) == name.npos, PlayerCode::NameNotAllowed);
    require(!findPlayerByName(player.world, name), PlayerCode::NameTaken);
    // Written only once every check has passed, so a refused name leaves the old one in place.
    player.state<Role>().name = name;
}

void createRole(Player& player, int gender, const std::string& name) {
    require(!player.state<Role>().created, PlayerCode::AlreadyCreated);
    require(gender == Gender::Male || gender == Gender::Female);
    // Comes before the gender and the created flag are set, so that a refused name leaves the role
    // uncreated and the player can try again.
    takeName(player, name, true);
    player.state<Role>().gender = gender;
    player.state<Role>().created = true;
    // The opening ends when its dungeon is passed.
    player.announce(RoleCreated{});
}

// ---- Seeds and login

void seedRole(Player& player, const SeededRole& role) {
    player.state<Role>() = {.name = role.name, .gender = role.gender, .created = true};
    // Must follow the assignment above, which empties the values.
    player.grant({{E_ROLE_ATTR::VIP_EXP, role.vipExp}});
}

// The created flag stays false, which is what lets createRole accept this player later.
void seedNewcomer(Player& player) {
    // Longer than any name that a player may choose, so that it is never taken.
    player.state<Role>() = {.name = formatText("道友%d", player.uid())};
}

void pushPlayerInfo(Player& player) {
    // Power and fight values are stored without a push of their own, since the whole set goes out
    // below. Later refreshes then send just what differs from it.
    storedValue(player, E_BASE_ATTR::POWER) = powerOf(player);
    recountFightValues(player);
    const Role& role = player.state<Role>();
    PlayerInfo info{.uid = player.uid(), .player_name = role.name, .sex = role.gender, .league = role.league};
    for (const auto& [kind, values] : role.values) {
        for (const auto& [subtype, value] : values) {
            // Zero values are left out of the message.
            if (value != 0) info.attr.push_back({.type = kind, .subtype = subtype, .value = value});
        }
    }
    // Listeners complete the info, so this has to come before the push.
    player.announce(PlayerInfoQuery{info});
    player.push(cmd::PlayerInfo, {info});
}

}  // namespace

const std::string& nameOf(const Player& player) {
    return player.state<Role>().name;
}

int genderOf(const Player& player) {
    return player.state<Role>().gender;
}

int rankOf(const Player& player) {
    // A player with no stored rank, or a lower one, counts as having the initial rank.
    return std::max(int(storedValue(player, E_BASE_ATTR::DH_ID)), InitDhId);
}

int vipOf(const Player& player) {
    return int(storedValue(player, E_ROLE_ATTR::VIP));
}

int64_t caveLevelOf(const Player& player) {
    return player.holds(AttrTriple(E_BUILDING_TYPE::DONGFU));
}

bool hasPerk(const Player& player, const VipOrCave& perk) {
    return perk.metBy(vipOf(player), caveLevelOf(player));
}

void requirePerk(Player& player, int parameter) {
    require(hasPerk(player, VipOrCave::ofParam(parameter)), ResultCode::PerkLocked);
}

// Counts anew at each call and neither stores nor pushes the result; refreshPower does that.
int64_t powerOf(const Player& player) {
    int64_t power = 0;
    FightAttrs totals;
    player.announce(PowerQuery{power, totals});
    return power;
}

FightAttrs ownFightValues(const Player& player) {
    int64_t power = 0;
    FightAttrs totals;
    player.announce(PowerQuery{power, totals});
    return totals;
}

int64_t leagueOf(const Player& player) {
    return player.state<Role>().league;
}

PlayerHeadInfo headOf(const Player& player) {
    return {.uid = player.uid(),
            .name = nameOf(player),
            .vip = vipOf(player),
            .dh = rankOf(player),
            .avatar = wornAppearance(player, E_ROLE_SHAPE_TYPE::AVATAR),
            .pendant = wornAppearance(player, E_ROLE_SHAPE_TYPE::PENDANT),
            .title = wornAppearance(player, E_ROLE_SHAPE_TYPE::TITLE)};
}

MirrorPlayer cardOf(const Player& player) {
    MirrorPlayer card{headOf(player), genderOf(player), powerOf(player)};
    player.announce(CardQuery{card});
    return card;
}

// Goes through the players one by one and compares names exactly. The pointer is to the world's
// own player, and is null when nobody bears the name.
const Player* findPlayerByName(const World& world, std::string_view name) {
    const auto named =
        std::ranges::find_if(world.players(), [name](const Player& each) { return nameOf(each) == name; });
    return named == world.players().end() ? nullptr : &*named;
}

void setValue(Player& player, const AttrTriple& value, E_SOURCE source) {
    // An unchanged value ends here, with no push and no follow-up. The new value is stored before
    // anything below runs, so listeners already read it.
    if (std::exchange(storedValue(player, value), value.num) == value.num) return;
    player.push(cmd::UpdatePlayerAttr,
                {{{.type = value.type, .subtype = value.subtype, .value = value.num, .source = source}}});
    // The level never falls with the experience: a player at VIP 5 whose experience reaches only
    // level 3 stays at 5. The nested call pushes the level and announces the change if it rose.
    if (value.is(E_ROLE_ATTR::VIP_EXP))
        setValue(player, {E_ROLE_ATTR::VIP, std::max(vipOf(player), vipReachedWith(value.num))}, source);
    if (value.is(E_ROLE_ATTR::VIP)) player.announce(VipChanged{});
    if (value.is(E_BASE_ATTR::DH_ID)) refreshPower(player);
}

void refreshPower(Player& player) {
    // A login counts it anew.
    if (!player.isOnline()) return;
    if (const auto changed = recountFightValues(player); !changed.empty())
        player.push(cmd::UpdatePlayerAttr, {changed});
    // The fight values have gone out by now; the power follows in its own push, if it differs from
    // the one last told.
    setValue(player, {E_BASE_ATTR::POWER, powerOf(player)}, E_SOURCE::FIGHT_CHANGE);
    player.announce(PowerRefreshed{});
}

namespace {

/// The players of each guild, by its id.
struct LeagueMembers {
    // Guild 0 is no key, so players without a guild are not indexed.
    static void keysOf(const Player& player, FunctionRef<void(int64_t)> add) {
        if (const int64_t league = player.state<Role>().league) add(league);
    }
    // Tells whether a player still belongs to the guild; setLeague adds to the index on joining
    // but removes nothing on leaving.
    static bool names(const Player& player, int64_t league) { return player.state<Role>().league == league; }
};

}  // namespace

void setLeague(Player& player, int64_t leagueId) {
    if (std::exchange(player.state<Role>().league, leagueId) == leagueId) return;
    if (leagueId != 0) PlayerIndex<LeagueMembers>::add(player.world, leagueId, player.uid());
    player.announce(OwnLeagueChanged{});
}

std::vector<Player*> playersOfLeague(World& world, int64_t leagueId) {
    std::vector<Player*> players;
    // Without this, 0 would ask for a guild that stands for having none.
    if (leagueId == 0) return players;
    for (const int64_t uid : PlayerIndex<LeagueMembers>::uidsOf(world, leagueId)) players.push_back(&world.player(uid));
    return players;
}

FEATURE(Player) {
    early();
    for (const Kind kind : {Kind::PLAYER, Kind::OTHER, Kind::INTERIOR})
        keeps(kind, {.holds = holdsValue, .change = changeValues, .lackCode = valueLackCode});

    onSeed(Profile::New, seedNewcomer);
    onSeed(Profile::Novice, [](Player& p) { seedRole(p, kNoviceRole); });
    onSeed(Profile::MidGame, [](Player& p) { seedRole(p, kMidGameRole); });
    // Rival numbers start at 1, so rival 1 takes the first row; a number outside the table makes
    // at() throw.
    onSeed(Profile::Rival, [](Player& p) { seedRole(p, kRivalRoles.at(p.account().rivalNumber - 1)); });
    onLogin(pushPlayerInfo);

    onEvent<Granted>([](Player& p, const Granted& granted) {
        // Starting grants and empty ones are not shown to the client as gains.
        if (granted.source != E_SOURCE::INIT && !granted.things.empty())
            p.push(cmd::GainGoods, {granted.source, granted.things});
    });

    on(cmd::CreateRole, createRole);

    on(cmd::Rename, [](Player& p, const std::string& name) {
        require(isRenameText(name), PlayerCode::NameNotChinese);
        takeName(p, name, false);
        p.charge({AttrTriple::item(kRenameCard, 1)});
        // Announced last, so that listeners find the new name in place.
        p.announce(OwnNameChanged{});
    });

    on(cmd::LookPlayer,
       [](Player& p, int64_t uid) { return s2c_look_player{.mirror_player = cardOf(p.world.player(uid))}; });

    on(cmd::KvInfo, [](Player& p) {
        s2c_kv_info reply;
        // The marks come from the listeners, which fill the reply before it is returned.
        p.announce(RedMarkQuery{reply.info});
        return reply;
    });

    on(cmd::ServerInfo, [](Player& p) { return s2c_server_info{.open_time = p.world.openedAt()}; });
    on(cmd::OpenInterface, [](Player& p, int interfaceId) { p.announce(InterfaceOpened{interfaceId}); });

    on(cmd::IsGod, [](Player& p) { return s2c_is_god{.flag = opensEveryFunction(p)}; });
}

}  // namespace server
