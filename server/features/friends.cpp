#include <array>

#include "engine/text/Utf8.h"
#include "protocol/friend.h"
#include "server/Feature.h"
#include "server/PlayerIndex.h"
#include "server/features/player.h"
#include "server/features/social.h"

namespace server {

struct Relations {
    std::set<int64_t> added;
    std::set<int64_t> blocked;
    std::map<int64_t, int> intimacy;
    // Of today.
    std::set<int64_t> blessed;
    std::map<int64_t, BlessingState> blessings;
    int collected = 0;
    FIELDS(added, blocked, intimacy, blessed, blessings, collected)
};

bool areFriends(const Player& one, const Player& other) {
    return one.state<Relations>().added.contains(other.uid()) && other.state<Relations>().added.contains(one.uid());
}

bool hasBlocked(const Player& player, const Player& other) {
    return player.state<Relations>().blocked.contains(other.uid());
}

bool isStandIn(const Player& player) {
    return player.profile() == Profile::Rival && !player.isOnline();
}

E_ONLINE_STATE presenceOf(const Player& player) {
    using enum E_ONLINE_STATE;
    if (player.isOnline()) return ONLINE;
    return player.world.now() - player.account().lastSeenAt > 7 * World::kSecondsPerDay ? SEVEN_DAY_NOT_ONLINE
                                                                                        : NOT_ONLINE;
}

namespace {

using enum E_FRIEND_STATE;

constexpr size_t kRecommendations = 5;
/// How many hours before the world began each rival was last seen, weakest first: the second has been away for more
/// than a week, the fifth for more than three days.
constexpr std::array kRivalHoursAway = {2, 200, 5, 30, 80, 12, 50, 3};
constexpr AttrTriple kBlessing{E_CURRENCY_ATTR::SILVER, 2000};

E_FRIEND_STATE relationOf(const Player& p, const Player& other) {
    if (hasBlocked(p, other)) return BLOCK;
    if (areFriends(p, other)) return FRIEND_TO_EACH_OTHER;
    if (p.state<Relations>().added.contains(other.uid())) return MY_FRIEND;
    return other.state<Relations>().added.contains(p.uid()) ? FRIEND : OTHER;
}

/// Of the newest message, what a friend's row shows on its one line, so that a full list goes in one reply.
constexpr size_t kPreviewCharacters = 16;
/// Of its text and the parameters that the text names, as they are encoded.
constexpr size_t kPreviewBytes = 64;

/// A row shows no more of the newest message than its text and the parameters that the text names, on one line: the
/// text is cut to what the line holds, and it ends before the first parameter that does not fit as well. The message's
/// id, which tells the client whether there is something unread, stays as it was.
ChatEntry previewOf(const ChatEntry& message) {
    ChatEntry preview{.id = message.id, .uid = message.uid, .time = message.time, .msg_type = message.msg_type};
    std::string text;
    for (const std::string& character : utf8::characters(message.content)) {
        if (utf8::length(text) == kPreviewCharacters || text.size() + character.size() > kPreviewBytes) break;
        text += character;
    }
    // A segment in brackets that is a number names that parameter; one that the cut left open shows nothing whole.
    size_t kept = 0;
    for (size_t open = text.find('['); open != text.npos; open = text.find('[', open + 1)) {
        const size_t close = text.find(']', open);
        if (close == text.npos) {
            text.resize(open);
            break;
        }
        const std::string_view segment = std::string_view(text).substr(open + 1, close - open - 1);
        if (segment.empty() || segment.size() > 3 ||
            !std::ranges::all_of(segment, [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const size_t named = std::stoul(std::string(segment));
        if (named == 0 || named > message.param.size() || named <= kept) continue;
        size_t bytes = text.size();
        for (size_t i = 0; i < named; ++i) bytes += packRecord(message.param[i]).size();
        if (bytes > kPreviewBytes) {
            text.resize(open);
            break;
        }
        kept = named;
    }
    preview.content = std::move(text);
    preview.param.assign(message.param.begin(), message.param.begin() + ptrdiff_t(kept));
    return preview;
}

template <class Entry>
Entry describe(const Player& player) {
    const PlayerHeadInfo head = headOf(player);
    Entry entry;
    entry.player_id = head.uid;
    entry.name = head.name;
    entry.vip = head.vip;
    entry.dh = head.dh;
    entry.avatar = head.avatar;
    entry.pendant = head.pendant;
    entry.title = head.title;
    entry.is_online = presenceOf(player);
    return entry;
}

FriendEntry entryOf(const Player& p, const Player& other) {
    const Relations& mine = p.state<Relations>();
    const int64_t uid = other.uid();
    auto entry = describe<FriendEntry>(other);
    entry.state = relationOf(p, other);
    entry.op = entry.state == OTHER ? FriendEntry::kRemove : 0;
    entry.power = powerOf(other);
    entry.league = leagueOf(other);
    entry.sex = genderOf(other);
    entry.dup = int(other.holds({E_ROLE_ATTR::DUP_PROCESS}));
    entry.intimate = mine.intimacy.contains(uid) ? mine.intimacy.at(uid) : 0;
    entry.is_gpray = mine.blessings.contains(uid) ? mine.blessings.at(uid) : BlessingState::None;
    entry.is_pray = !mine.blessed.contains(uid);
    entry.msg_id = lastReadOf(p, other);
    if (const auto& messages = conversationOf(p, other); !messages.empty()) entry.msg = {previewOf(messages.back())};
    return entry;
}

void pushRelation(Player& one, Player& other) {
    one.push(cmd::FriendUpdate, {{entryOf(one, other)}});
    other.push(cmd::FriendUpdate, {{entryOf(other, one)}});
}

Player& otherPlayer(Player& p, int64_t uid) {
    require(uid != p.uid(), ResultCode::Failed);
    return p.world.player(uid);
}

/// Who has added each player, by the uid of the one added.
struct AddedBy {
    static void keysOf(const Player& player, FunctionRef<void(int64_t)> add) {
        for (const int64_t uid : player.state<Relations>().added) add(uid);
    }
    static bool names(const Player& player, int64_t uid) { return player.state<Relations>().added.contains(uid); }
};

/// The one adds the other to its list.
void addTo(Player& one, const Player& other) {
    one.state<Relations>().added.insert(other.uid());
    PlayerIndex<AddedBy>::add(one.world, other.uid(), one.uid());
}

/// Those whose list holds the player, by uid.
std::set<int64_t> addersOf(const Player& player) {
    const std::vector<int64_t> adders = PlayerIndex<AddedBy>::uidsOf(player.world, player.uid());
    return {adders.begin(), adders.end()};
}

/// Those who have added the player without being added back, whom the player's list shows as well.
size_t followersOf(const Player& player) {
    const std::set<int64_t>& added = player.state<Relations>().added;
    return size_t(std::ranges::count_if(addersOf(player), [&](int64_t uid) { return !added.contains(uid); }));
}

/// Whether the other's list, which the one who adds joins, has room for them.
bool hasRoomFor(Player& one, Player& other) {
    const std::set<int64_t>& theirs = other.state<Relations>().added;
    if (theirs.contains(one.uid()) || one.state<Relations>().added.contains(other.uid())) return true;
    return isStandIn(other) ? theirs.size() < kMaxFriends : followersOf(other) < kMaxFriends;
}

void part(Player& one, Player& other) {
    one.state<Relations>().added.erase(other.uid());
    other.state<Relations>().added.erase(one.uid());
}

bool bless(Player& giver, Player& taker) {
    if (!areFriends(giver, taker) || !giver.state<Relations>().blessed.insert(taker.uid()).second) return false;
    taker.state<Relations>().blessings[giver.uid()] = BlessingState::Waiting;
    ++giver.state<Relations>().intimacy[taker.uid()];
    ++taker.state<Relations>().intimacy[giver.uid()];
    if (isStandIn(taker)) bless(taker, giver);
    pushRelation(giver, taker);
    return true;
}

void collectBlessings(Player& p, int64_t uid) {
    Relations& mine = p.state<Relations>();
    require(mine.collected < kDailyBlessings, FriendCode::EnoughBlessings);
    const int before = mine.collected;
    for (auto& [giver, state] : mine.blessings) {
        if ((uid != 0 && giver != uid) || state != BlessingState::Waiting || mine.collected == kDailyBlessings)
            continue;
        state = BlessingState::Collected;
        ++mine.collected;
    }
    require(mine.collected > before, FriendCode::NoBlessing);
    p.grant({kBlessing.withNum(kBlessing.num * (mine.collected - before))});
}

void seedFriends(Player& p) {
    Relations& mine = p.state<Relations>();
    for (const int number : {2, 3, 5, 6}) {
        Player& rival = p.world.rival(number);
        if (number != 6) addTo(p, rival);
        addTo(rival, p);
        if (number == 6) continue;
        mine.intimacy[rival.uid()] = rival.state<Relations>().intimacy[p.uid()] = number * 17;
        if (number != 2) bless(rival, p);
    }
    addTo(p, p.world.rival(8));
}

}  // namespace

FEATURE(Friends) {
    onSeed(Profile::MidGame, seedFriends);
    onSeed(Profile::Rival, [](Player& p) {
        const size_t rival = size_t(p.account().rivalNumber - 1);
        if (rival < kRivalHoursAway.size())
            p.state<Account>().lastSeenAt = p.world.now() - kRivalHoursAway[rival] * 3600;
    });
    // The day's blessings start again; a player who stays in the game sees each friend it touches change.
    onDayChange([](Player& p) {
        Relations& mine = p.state<Relations>();
        std::set<int64_t> touched = mine.blessed;
        for (const auto& [uid, state] : mine.blessings) touched.insert(uid);
        mine.blessed.clear();
        mine.blessings.clear();
        mine.collected = 0;
        if (!p.isOnline()) return;
        s2c_friend_update update;
        for (const int64_t uid : touched) {
            if (Player* other = p.world.findPlayer(uid)) update.info.push_back(entryOf(p, *other));
        }
        if (!update.info.empty()) p.push(cmd::FriendUpdate, update);
    });

    on(cmd::FriendList, [](Player& p) {
        s2c_friend_list reply;
        // Those whom the player has added or blocked, and those who have added the player: in the order of the
        // accounts, as a walk over them all would find them.
        const Relations& mine = std::as_const(p).state<Relations>();
        std::set<int64_t> listed = addersOf(p);
        listed.insert(mine.added.begin(), mine.added.end());
        listed.insert(mine.blocked.begin(), mine.blocked.end());
        for (const int64_t uid : listed) {
            const Player* other = std::as_const(p.world).findPlayer(uid);
            if (other && relationOf(p, *other) != OTHER) reply.info.push_back(entryOf(p, *other));
        }
        reply.pray = p.state<Relations>().collected;
        return reply;
    });

    on(cmd::FriendAdd, E_SYSTEM_TYPE::FRIEND, [](Player& p, int64_t uid) {
        Player& other = otherPlayer(p, uid);
        Relations& mine = p.state<Relations>();
        require(mine.added.size() < kMaxFriends, FriendCode::ListIsFull);
        require(!hasBlocked(other, p), FriendCode::BlockedByThem);
        require(hasRoomFor(p, other), FriendCode::ListIsFull);
        mine.blocked.erase(uid);
        addTo(p, other);
        if (isStandIn(other)) addTo(other, p);
        pushRelation(p, other);
    });

    on(cmd::FriendDelete, E_SYSTEM_TYPE::FRIEND, [](Player& p, int64_t uid) {
        Player& other = otherPlayer(p, uid);
        part(p, other);
        pushRelation(p, other);
    });

    on(cmd::FriendBlock, E_SYSTEM_TYPE::CHAT, [](Player& p, int64_t uid, int unblock) {
        Player& other = otherPlayer(p, uid);
        std::set<int64_t>& blocked = p.state<Relations>().blocked;
        if (unblock) {
            blocked.erase(uid);
        } else {
            require(blocked.size() < kMaxBlocked, FriendCode::BlockListIsFull);
            blocked.insert(uid);
            part(p, other);
        }
        pushRelation(p, other);
    });

    on(cmd::FriendBless, E_SYSTEM_TYPE::FRIEND, [](Player& p, int64_t uid) {
        int count = 0;
        for (Player& other : p.world.playersToChange())
            count += (uid == 0 || uid == other.uid()) && bless(p, other);
        require(count > 0, FriendCode::NobodyToBless);
    });

    on(cmd::FriendCollectBless, E_SYSTEM_TYPE::FRIEND, collectBlessings);

    on(cmd::FriendRecommend, E_SYSTEM_TYPE::FRIEND, [](Player& p) {
        s2c_friend_recommend reply;
        for (const Player& other : p.world.players()) {
            const E_FRIEND_STATE relation = relationOf(p, other);
            if (&other != &p && !nameOf(other).empty() && (relation == OTHER || relation == FRIEND))
                reply.list_info.push_back(describe<RecommendedPlayer>(other));
        }
        p.world.random.shuffle(reply.list_info);
        reply.list_info.resize(std::min(reply.list_info.size(), kRecommendations));
        return reply;
    });

    on(cmd::NameSearch, [](Player& p, const std::string& name) {
        const Player* named = name.empty() ? nullptr : findPlayerByName(p.world, name);
        return s2c_name_search{named ? named->uid() : 0};
    });
}

}  // namespace server
