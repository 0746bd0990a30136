// The activities' content records, and the special kinds that live beside them: the growth fund, the investment,
// the lucky wheel, the treasure bowls, the meal windows, the four-pick-one choice and the login days. A content is
// open while the player has a record of it; the server sends only records that have not expired.
#include "protocol/activity.h"

#include <ctime>

#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/ActivityLoginConfig.h"
#include "config/ActivityScreens.h"
#include "config/ActivitySevenConfig.h"
#include "config/AttrTransConfig.h"
#include "config/CornucopiaConfig.h"
#include "config/DhConfig.h"
#include "config/ItemConfig.h"
#include "config/LotteryDrawConfig.h"
#include "config/MealWindows.h"
#include "config/RankCommonListConfig.h"
#include "config/RechargeConfig.h"
#include "protocol/task.h"
#include "server/Feature.h"
#include "server/features/activity.h"
#include "server/features/attendant.h"
#include "server/features/dungeon.h"
#include "server/features/game_system.h"
#include "server/features/gift_codes.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "server/features/rank_board.h"
#include "server/features/recharge.h"
#include "server/features/seven_day.h"
#include "server/features/sign_in.h"
#include "server/features/world.h"

namespace server {
namespace {

constexpr int64_t kDay = World::kSecondsPerDay;
/// The server keeps the time of UTC+8.
constexpr int64_t kServerZone = 8 * 3600;
constexpr int kProgressAward = DungeonRule::kProgressAwardActivity;
/// Its packs are sold for the day: paid, then claimed, up to each one's limit.
constexpr int kSpecialOffer = 9999;
/// The rank gifts, which the server does not open.
constexpr int kRankGifts = 9201;
/// One meal window a day is the special dish, which feeds this much mana whatever its row says.
constexpr int64_t kSpecialMana = 70;
/// The newest casts that a bowl's log keeps, of everyone's, so that the log goes in one reply.
constexpr size_t kBowlLogKept = 50;
constexpr int kTimedGiftContent = 1301;
/// The timed gift stays this long from the role's creation.
constexpr int64_t kTimedGiftTerm = 3 * kDay;
constexpr int kFundActivity = 9003;
constexpr int kInvestmentActivity = 22;
/// The four-pick-one activity, listed once its screen, the activity hub, is open to the player.
constexpr int kFourPickOne = 20016;
constexpr int kPickPreview = 26;
constexpr int kPickActive = 27;
/// The attendant that the mid-game accounts chose long ago.
constexpr int kSeededPick = 2402;
constexpr int kFundProduct = 999;
constexpr int kInvestmentProduct = 998;
constexpr int kLoginActivity = 16;
constexpr int kBindPhoneActivity = 6;
constexpr int kRealNameActivity = 7;
/// Group-buy kinds that count the sales of one card; every other kind counts every payment.
constexpr std::pair<int, int> kCardKinds[] = {{2, RechargeRow::kWeekCard}, {3, RechargeRow::kMonthCard}};
constexpr int kRechargeActivities[] = {27, 225, 9005};
/// The series recharge: days with a recharge on sub-tab 1, the recharge in total on sub-tab 2.
constexpr int kSeriesRecharge = 223;
constexpr int kSeriesTotal = 2;
/// Each content claimed in one of the seven-day event's activities earns these event points.
constexpr int kSevenDayPointsPerClaim = 5;
/// What a seven-day content counts, by its `event`.
namespace SevenDayGoal {
constexpr int Section = 1;
constexpr int Level = 2;
constexpr int Attendants = 3;
constexpr int Power = 4;
constexpr int LoginDays = 5;
constexpr int Recharge = 6;
}  // namespace SevenDayGoal

namespace Kind {
constexpr int Target = 1;
/// The real-name and phone-binding rewards, which count as targets of one step.
constexpr int RealName = 5;
constexpr int BindPhone = 6;
constexpr int GiftCode = 2;
constexpr int LoginDays = 3;
constexpr int RmbPack = 9;
constexpr int Daily = 11;
constexpr int Wheel = 12;
constexpr int PricedPack = 15;
constexpr int Exchange = 25;
/// Monsters killed on the world map, of the kill-monster activities.
constexpr int KillFirst = 28;
constexpr int KillLast = 31;
}  // namespace Kind

struct ActivityClaims {
    std::set<int> claimed;
    FIELDS(claimed)
};

/// Today's special-offer packs: how often each was claimed, and those paid for and not yet claimed.
struct SpecialOffers {
    std::map<int, int64_t> claimed;
    std::set<int> paid;
    FIELDS(claimed, paid)
};

/// The player's side of every other activity.
struct ActivityBook {
    /// Claims, purchases and exchanges in the current limit period of each content.
    std::map<int, int64_t> counts;
    /// Packs paid for and not yet claimed.
    std::set<int> paid;
    std::vector<int> read;
    bool fundBought = false;
    /// The login days counted when the fund was bought.
    int fundBoughtAtLogin = 0;
    /// The day the investment was bought, 0 before; and the days claimed.
    int64_t investedAt = 0;
    std::vector<int> investClaims;
    std::map<int, int> bowlCasts;
    std::vector<int> manaClaims;
    int pick = 0;
    int wheelDraws = 0;
    /// World monsters beaten, for the kill-monster activities and their boards.
    int64_t monsterKills = 0;
    /// The days (from the epoch, in UTC+8) with a recharge.
    std::set<int64_t> rechargeDays;
    /// The contents that the gift-pack offer has named, each named once.
    std::set<int> offered;
    FIELDS(counts, paid, read, fundBought, fundBoughtAtLogin, investedAt, investClaims, bowlCasts, manaClaims, pick,
           wheelDraws, monsterKills, rechargeDays, offered)
};

/// What all players share: the fund's buyers, the wheels' pools and the bowls' logs.
struct ActivityWorld {
    int64_t fundBuyers = 0;
    std::map<int, int64_t> pools;
    std::map<int, std::vector<std::string>> bowlLogs;
    /// The purchases that each group-buy kind counts.
    std::map<int, int64_t> groupBuys;
    FIELDS(fundBuyers, pools, bowlLogs, groupBuys)
};

ActivityBook& bookOf(Player& player) {
    return player.state<ActivityBook>();
}
const ActivityBook& bookOf(const Player& player) {
    return player.state<ActivityBook>();
}

/// Whether a screen that offers it has opened for the player (`mayUseFunction`); what no screen stands in front of is
/// offered by its own rule alone.
bool isOffered(Player& player, const std::vector<int>& screens) {
    return screens.empty() || std::ranges::any_of(screens, [&](int system) { return mayUseFunction(player, system); });
}

/// Refuses a request until a screen that offers what it asks for has opened for the player, as the screen checks
/// before it sends.
void requireOffered(Player& player, const std::vector<int>& screens) {
    require(isOffered(player, screens), ResultCode::NotOpen);
}

const ActivityContentRow& offeredContent(Player& player, int contentId) {
    const ActivityContentRow& content = found(ActivityContentConfig.find(contentId), ActivityCode::NoSuchContent);
    requireOffered(player, screensOffering(content));
    return content;
}

void requireActivityOffered(Player& player, int activityId) {
    requireOffered(player, screensOffering(found(ActivityConfig.find(activityId), ActivityCode::NoSuchContent)));
}

int64_t countOf(Player& player, int contentId) {
    const auto count = bookOf(player).counts.find(contentId);
    return count == bookOf(player).counts.end() ? 0 : count->second;
}

ActContent offerOf(Player& player, const ActivityContentRow& content) {
    const SpecialOffers& offers = player.state<SpecialOffers>();
    const auto claimed = offers.claimed.find(content.id);
    ActContent record{.id = content.activity_id,
                      .content_id = content.id,
                      .progress = claimed == offers.claimed.end() ? 0 : claimed->second,
                      .expire_time = player.world.dayStart() + kDay};
    if (offers.paid.contains(content.id)) {
        record.state = ActState::CanSubmit;
    } else {
        record.state = record.progress >= content.buy_limit ? ActState::Finish : ActState::Got;
    }
    return record;
}

int eliteStars(Player& player) {
    int stars = 0;
    for (const auto& [id, elite] : player.state<DungeonProgress>().elite) stars += elite.star;
    return stars;
}

ActContent eliteRecordOf(Player& player, const ActivityContentRow& content) {
    const int stars = eliteStars(player);
    const int needed = content.value.empty() ? 0 : content.value.front();
    ActContent record{.id = content.activity_id, .content_id = content.id, .progress = stars};
    if (player.state<ActivityClaims>().claimed.contains(content.id)) {
        record.state = ActState::Finish;
    } else {
        record.state = stars >= needed ? ActState::CanSubmit : ActState::Got;
    }
    return record;
}

/// Whether the activity is one of the seven-day event's days.
bool isSevenDayActivity(int activityId) {
    return isOfSevenDay(SevenDayThing::Activity, activityId);
}

int64_t sevenDayProgress(Player& player, const ActivityContentRow& content) {
    switch (content.event) {
        case SevenDayGoal::Section: return beatenSection(player);
        case SevenDayGoal::Level: return player.holds({E_BASE_ATTR::LV});
        case SevenDayGoal::Attendants: return int64_t(player.state<Attendants>().owned.size());
        case SevenDayGoal::Power: return powerOf(player);
        case SevenDayGoal::LoginDays: return loginDaysOf(player);
        case SevenDayGoal::Recharge: return totalRecharged(player);
        default: return 0;
    }
}

/// The progress of a target content, by its activity.
int64_t progressOf(Player& player, const ActivityContentRow& content) {
    const int activity = content.activity_id;
    if (activity == kSeriesRecharge) {
        return content.sub_type == 1 ? int64_t(bookOf(player).rechargeDays.size()) : totalRecharged(player);
    }
    if (isSevenDayActivity(activity)) return sevenDayProgress(player, content);
    if (activity == kLoginActivity) return loginDaysOf(player);
    if (activity == kBindPhoneActivity) return player.state<PhoneBinding>().bound ? 1 : 0;
    if (activity == kRealNameActivity) return player.state<RealNameRegistration>().registered ? 1 : 0;
    if (const int kind = ActivityConfig.at(activity).groupbuy_flag; kind > 0) {
        return player.world.state<ActivityWorld>().groupBuys[kind];
    }
    if (std::ranges::find(kRechargeActivities, activity) != std::end(kRechargeActivities)) {
        return totalRecharged(player);
    }
    if (activity == kFundActivity) {
        // The fund's own rewards count the login days since it was bought.
        const ActivityBook& book = bookOf(player);
        if (content.id % 90030 >= 200) return player.world.state<ActivityWorld>().fundBuyers;
        return book.fundBought ? loginDaysOf(player) - book.fundBoughtAtLogin + 1 : 0;
    }
    return 0;
}

/// The days of the four-pick-one preview, from the activity's start.
int64_t previewDays(const ActivityContentRow& content) {
    return content.trg_time.empty() ? 0 : content.trg_time.front();
}

/// When the content closes; 0 for never.
int64_t expiryOf(Player& player, const ActivityContentRow& content) {
    const ActivityRow& activity = ActivityConfig.at(content.activity_id);
    if (content.id == kTimedGiftContent) return player.account().createdAt + kTimedGiftTerm;
    // The four-pick-one preview runs its first `trg_time` days; the activity itself follows it.
    if (content.type == kPickPreview && activity.time_type == 1 && previewDays(content) > 0) {
        return std::min<int64_t>(activity.end_time, activity.start_time + previewDays(content) * kDay);
    }
    switch (activity.time_type) {
        case 1: return activity.end_time;
        case 2:
            return activity.end_time - activity.start_time >= 300 ? 0
                                                                  : player.world.openedAt() + activity.end_time * kDay;
        case 3: return player.world.dayStart() + kDay;
        case 5: {
            // Week 1 runs from its first day to the end of that week's Sunday; then whole weeks.
            if (activity.end_time == 0) return 0;
            const int64_t first = player.world.openedAt() + (activity.weekStartDay() - 1) * kDay;
            const int64_t sinceEpoch = (first + kServerZone) / kDay;
            constexpr int kFirstWeekDays[] = {1, 7, 6, 5, 4, 3, 2};
            const int weekday = int((sinceEpoch + 4) % 7);
            return first + kFirstWeekDays[weekday] * kDay + (activity.end_time - 1) * 7 * kDay;
        }
        default: return 0;
    }
}

bool conditionsMet(Player& player, const ActivityContentRow& content) {
    return content.paymentsMet({.recharged = totalRecharged(player) > 0,
                                .weekCard = hasWeekCard(player),
                                .monthCard = hasMonthCard(player),
                                .fundBought = bookOf(player).fundBought});
}

ActContent recordOf(Player& player, const ActivityContentRow& content) {
    if (content.activity_id == kSpecialOffer) return offerOf(player, content);
    if (content.activity_id == kProgressAward) return eliteRecordOf(player, content);
    ActivityBook& book = bookOf(player);
    const int64_t count = countOf(player, content.id);
    ActContent record{.id = content.activity_id, .content_id = content.id, .expire_time = expiryOf(player, content)};
    const bool soldOut = content.buy_limit > 0 && count >= content.buy_limit;
    switch (content.type) {
        case Kind::LoginDays: record.progress = loginDaysOf(player); break;
        case Kind::RmbPack:
            record.progress = count;
            record.state = book.paid.contains(content.id) ? ActState::CanSubmit
                           : soldOut                      ? ActState::Finish
                                                          : ActState::Got;
            break;
        case Kind::Daily:
            record.left_time = std::max<int64_t>(0, content.buysLeft(count));
            record.state = record.left_time > 0 ? ActState::CanSubmit : ActState::Finish;
            break;
        case Kind::PricedPack:
        case Kind::Exchange:
            record.progress = count;
            record.state = soldOut && content.buy_limit_type != 0 ? ActState::Finish : ActState::Got;
            break;
        case Kind::KillFirst:
        case Kind::KillFirst + 1:
        case Kind::KillFirst + 2:
        case Kind::KillLast:
        case Kind::Target:
        case Kind::RealName:
        case Kind::BindPhone: {
            const bool kills = content.type >= Kind::KillFirst && content.type <= Kind::KillLast;
            record.progress = kills ? bookOf(player).monsterKills : progressOf(player, content);
            if (content.id == kMealContent) break;
            if (count > 0) {
                record.state = ActState::Finish;
            } else if (record.progress >= content.totalStep() && content.totalStep() > 0) {
                record.state = ActState::CanSubmit;
            }
            break;
        }
        default: break;
    }
    return record;
}

/// The activities of the two hubs, the special offers, the group buys and the seven-day event's days.
bool served(const ActivityRow& activity) {
    return activity.id != kRankGifts && (activity.type == 1 || activity.type == 2 || activity.id == kSpecialOffer ||
                                         activity.groupbuy_flag > 0 || isSevenDayActivity(activity.id));
}

std::vector<ActContent> recordsOf(Player& player, std::optional<int> only = {}) {
    std::vector<ActContent> records;
    const int64_t now = player.world.now();
    for (const ActivityRow& activity : ActivityConfig) {
        if (!served(activity) || (only && *only != activity.id)) continue;
        if (activity.id == kFourPickOne && !isOffered(player, screensOffering(activity))) continue;
        // An activity of dates opens at its start, as it ends at its end.
        if (activity.time_type == 1 && now < activity.start_time) continue;
        // A day's activities open with their day of the event, and close with it.
        if (isSevenDayActivity(activity.id) && !isSevenDayOpen(player.world, SevenDayThing::Activity, activity.id))
            continue;
        for (const int id : activity.content) {
            const ActivityContentRow* content = ActivityContentConfig.find(id);
            // A row without a kind offers nothing to claim.
            if (!content || content->type == 0) continue;
            if (content->type == kPickActive && activity.time_type == 1 &&
                now < activity.start_time + previewDays(*content) * kDay) {
                continue;
            }
            ActContent record = recordOf(player, *content);
            if (record.expire_time != 0 && record.expire_time <= now) continue;
            records.push_back(record);
        }
    }
    return records;
}

void pushRecord(Player& player, const ActivityContentRow& content) {
    player.push(cmd::ActivityUpdate, {.info = {recordOf(player, content)}});
}

void pushActivity(Player& player, int activity) {
    player.push(cmd::ActivityUpdate, {.info = recordsOf(player, activity)});
}

/// Whether the period of the content's limit has ended by the start of today.
bool resetsToday(const ActivityContentRow& content, Player& player) {
    // Day 0 of the server's calendar was a Thursday.
    const int64_t day = player.world.day();
    const std::time_t local = std::time_t(player.world.dayStart() + kDay / 3);
    std::tm date{};
    gmtime_r(&local, &date);
    switch (content.buy_limit_type) {
        case 1: return true;
        case 5: return (day + 3) % 7 == 0;
        case 7: return date.tm_mday == 1;
        default: return false;
    }
}

void claim(Player& player, const ActivityContentRow& content, const std::string& code, int day) {
    require(vipOf(player) >= content.vip, ActivityCode::VipTooLow);
    if (content.need_recharge == 5) require(bookOf(player).fundBought, ActivityCode::FundNotBought);
    require(conditionsMet(player, content), ActivityCode::NotClaimable);
    if (content.need_att > 0) {
        require(player.state<Attendants>().owned.contains(content.need_att), ActivityCode::NotClaimable);
    }
    ActivityBook& book = bookOf(player);
    if (content.type == Kind::GiftCode) {
        require(redeemGiftCode(player, code).empty(), ActivityCode::WrongGiftCode);
        return;
    }
    if (content.type == Kind::LoginDays) return claimLoginDay(player, day);
    const ActContent record = recordOf(player, content);
    if (content.type == Kind::PricedPack) {
        require(record.state == ActState::Got, ActivityCode::NotClaimable);
        player.charge(content.costs(), E_SOURCE::ACTIVITY_AWARD);
    } else {
        require(record.state == ActState::CanSubmit, ActivityCode::NotClaimable);
    }
    book.paid.erase(content.id);
    ++book.counts[content.id];
    player.grant(content.award, E_SOURCE::ACTIVITY_AWARD);
    if (isSevenDayActivity(content.activity_id)) addSevenDayPoints(player, kSevenDayPointsPerClaim);
}

/// The kill-monster boards: players by the monsters they have beaten, guilds by their members' sum.
void answerKillBoard(Player& asker, const BoardQuery& query) {
    bool personal = false;
    bool guild = false;
    for (const RankCommonListRow& row : RankCommonListConfig) {
        personal = personal || (row.rank_id != 0 && row.rank_id == query.boardType);
        guild = guild || (row.league_rank_id != 0 && row.league_rank_id == query.boardType);
    }
    if (!personal && !guild) return;
    query.answered = true;
    World& world = asker.world;
    std::vector<std::pair<int64_t, int64_t>> ranked;
    std::map<int64_t, int64_t> guilds;
    std::map<int64_t, int64_t> hunters;
    for (const Player& player : world.players()) {
        const int64_t kills = bookOf(player).monsterKills;
        if (kills <= 0 || nameOf(player).empty()) continue;
        if (personal) ranked.emplace_back(player.uid(), kills);
        if (guild && leagueOf(player) != 0) {
            guilds[leagueOf(player)] += kills;
            ++hunters[leagueOf(player)];
        }
    }
    if (guild) ranked.assign(guilds.begin(), guilds.end());
    std::ranges::sort(
        ranked, [](const auto& a, const auto& b) { return std::tie(b.second, a.first) < std::tie(a.second, b.first); });
    const int64_t own = guild ? leagueOf(asker) : asker.uid();
    int place = 0;
    for (const auto& [id, kills] : ranked) {
        rec_rank_entry entry{.type = query.boardType, .rank = ++place, .subvalue = kills};
        if (guild) {
            entry.nick = leagueNameOf(world, id);
            entry.value = hunters[id];
        } else {
            Player& player = world.player(id);
            const PlayerHeadInfo head = headOf(player);
            entry.player_id = id;
            entry.nick = head.name;
            const DhRow* rank = DhConfig.find(rankOf(player));
            entry.value = rank ? rank->name : "";
            entry.dh = head.dh;
            entry.avatar = head.avatar;
            entry.pendant = head.pendant;
            entry.title = head.title;
        }
        if (id == own) query.self = {.rank = place, .value = entry.value, .subvalue = kills};
        query.entries.push_back(std::move(entry));
    }
}

s2c_activity_info fullList(Player& player) {
    return {.info = recordsOf(player), .sign = loginSignOf(player), .login = loginDaysOf(player)};
}

s2c_activity_investment investmentOf(Player& player) {
    const ActivityBook& book = bookOf(player);
    const int days =
        book.investedAt == 0 ? 0 : int(std::min<int64_t>(7, (player.world.dayStart() - book.investedAt) / kDay + 1));
    return {.round = 1, .day = days, .got_awards = book.investClaims};
}

s2c_bowl_data bowlOf(Player& player, const ActivityContentRow& content) {
    const CornucopiaRow& bowl = found(CornucopiaConfig.find(content.activity_id), ActivityCode::NoSuchContent);
    const int taken = bookOf(player).bowlCasts[content.activity_id];
    s2c_bowl_data data{.left = std::max(0, int(bowl.con_list.size()) - taken),
                       .got_award = std::vector<int>(size_t(taken), 1),
                       .roll_log = player.world.state<ActivityWorld>().bowlLogs[content.activity_id]};
    // A world saved before the log had its length keeps more until the next cast.
    data.roll_log.resize(std::min(data.roll_log.size(), kBowlLogKept));
    if (content.type == kRechargeBowlKind) data.accu_recharged = totalRecharged(player);
    return data;
}

s2c_bowl_cast cast(Player& player, int contentId, int kind) {
    const ActivityContentRow& content = offeredContent(player, contentId);
    require(content.type == kind && !recordsOf(player, content.activity_id).empty(), ActivityCode::NoSuchContent);
    const CornucopiaRow& bowl = found(CornucopiaConfig.find(content.activity_id), ActivityCode::NoSuchContent);
    int& taken = bookOf(player).bowlCasts[content.activity_id];
    require(taken < int(bowl.con_list.size()), ActivityCode::NotClaimable);
    const std::vector<int>& next = bowl.con_list[size_t(taken)];
    const int64_t threshold = next.size() > 1 ? next[1] : 0;
    const int64_t cost = next.size() > 2 ? next[2] : 0;
    require(kind == kVipBowlKind ? vipOf(player) >= threshold : totalRecharged(player) >= threshold,
            ActivityCode::NotClaimable);
    player.charge({{E_CURRENCY_ATTR::GOLD_AND_DIAMOND, cost}}, E_SOURCE::ACT_JU);
    const int multi = bowl.multi_list.empty() ? 10000 : bowl.multi_list[size_t(taken) % bowl.multi_list.size()];
    ++taken;
    const int64_t back = (cost * multi + 9999) / 10000;
    // The bowl's page shows the return itself.
    player.grant({{E_CURRENCY_ATTR::GOLD, back}}, E_SOURCE::ACT_JU);
    const std::string entry = formatText("%s在聚宝盆中获得了%s元宝", nameOf(player), back);
    std::vector<std::string>& log = player.world.state<ActivityWorld>().bowlLogs[content.activity_id];
    log.insert(log.begin(), entry);
    log.resize(std::min(log.size(), kBowlLogKept));
    player.push(kind == kVipBowlKind ? cmd::VipBowlLog : cmd::RechargeBowlLog, {.roll_log = {entry}});
    // The casts left reach the client before the cast's reply.
    player.push(kind == kVipBowlKind ? cmd::VipBowlData : cmd::RechargeBowlData, bowlOf(player, content));
    return {.got_multi = multi, .roll_num = cost};
}

/// The wheel's slot kinds that are no reward of their own.
constexpr int kPoolSlot = 1000;
constexpr int kRandomSlot = 1001;
/// The wheel shows and draws its first ten slots.
constexpr size_t kWheelSlots = 10;
/// Of each gold draw's price this share goes into today's pool, in hundredths of a percent.
constexpr int64_t kPoolIntake = 5000;

/// A thing's name as the wheel's log line gives it.
std::string attrName(const AttrTriple& thing) {
    if (thing.type == E_ROLE_ATTR_TYPE::TOOL) {
        const ItemRow* item = ItemConfig.find(thing.subtype);
        return item ? item->name : std::to_string(thing.subtype);
    }
    const AttrTransRow* attr = AttrTransConfig.find(int(thing.key()));
    return attr ? attr->name : std::to_string(thing.key());
}

int64_t& poolOf(Player& player, const LotteryDrawRow& wheel) {
    int64_t& pool = player.world.state<ActivityWorld>().pools[wheel.id];
    pool = std::max(pool, wheel.base_pool);
    return pool;
}

/// One turn of the wheel: one cost item while the player holds one, else its gold price within the day's allowance
/// of the player's VIP level. A slot is drawn by the weight in its fourth number, all alike when none has one; a pool
/// slot pays its share of today's pool in gold, the random slot one of the wheel's rewards.
s2c_wheel_draw drawWheel(Player& player, int contentId) {
    const ActivityContentRow& content = offeredContent(player, contentId);
    require(content.type == Kind::Wheel && !recordsOf(player, content.activity_id).empty(),
            ActivityCode::NoSuchContent);
    const LotteryDrawRow& wheel = found(LotteryDrawConfig.find(content.activity_id), ActivityCode::NoSuchContent);
    const size_t slots = std::min(wheel.droplist.size(), kWheelSlots);
    require(slots > 0, ActivityCode::NoSuchContent);
    ActivityBook& book = bookOf(player);
    const AttrTriple ticket = AttrTriple::item(wheel.cost_item_id, 1);
    const bool byTicket = wheel.cost_item_id != 0 && player.holds(ticket) > 0;
    int64_t& pool = poolOf(player, wheel);
    if (byTicket) {
        player.charge({ticket}, E_SOURCE::LOTTERY_ACT);
    } else {
        require(book.wheelDraws < wheel.goldDraws(vipOf(player)), ActivityCode::WheelDrawsUsed);
        const AttrList price{{E_CURRENCY_ATTR::GOLD_AND_DIAMOND, wheel.cost_gold}};
        require(player.has(price), ActivityCode::CannotPay);
        player.charge(price, E_SOURCE::LOTTERY_ACT);
        ++book.wheelDraws;
        pool += wheel.cost_gold * kPoolIntake / 10000;
    }
    int64_t weights = 0;
    for (size_t at = 0; at < slots; ++at) weights += wheel.droplist[at].size() > 3 ? wheel.droplist[at][3] : 0;
    size_t won = 0;
    if (weights > 0) {
        int64_t roll = player.world.random.between(1, weights);
        for (; won + 1 < slots; ++won) {
            const std::vector<int>& slot = wheel.droplist[won];
            roll -= slot.size() > 3 ? slot[3] : 0;
            if (roll <= 0) break;
        }
    } else {
        won = size_t(player.world.random.between(0, int64_t(slots) - 1));
    }
    const std::vector<int>& slot = wheel.droplist[won];
    const int kind = slot.empty() ? 0 : slot[0];
    AttrList awards;
    if (kind == kPoolSlot) {
        const int64_t share = pool * (slot.size() > 2 ? slot[2] : 0) / 10000;
        pool -= share;
        awards.push_back({E_CURRENCY_ATTR::GOLD, share});
    } else if (kind == kRandomSlot) {
        std::vector<AttrTriple> prizes;
        for (size_t at = 0; at < slots; ++at) {
            const std::vector<int>& other = wheel.droplist[at];
            if (other.size() >= 3 && other[0] != kPoolSlot && other[0] != kRandomSlot) {
                prizes.push_back({E_ROLE_ATTR_TYPE(other[0]), other[1], other[2]});
            }
        }
        if (!prizes.empty())
            awards.push_back(prizes[size_t(player.world.random.between(0, int64_t(prizes.size()) - 1))]);
    } else if (slot.size() >= 3) {
        awards.push_back({E_ROLE_ATTR_TYPE(slot[0]), slot[1], slot[2]});
    }
    player.grant(awards, E_SOURCE::LOTTERY_ACT);
    std::string gained;
    for (const AttrTriple& award : awards) gained += formatText("%s×%s", attrName(award), award.num);
    player.push(cmd::WheelLog, {.roll_log = {formatText("%s转动转盘，获得了%s", nameOf(player), gained)}});
    player.push(cmd::WheelPool, {.pool = pool});
    return {.pos = int(won) + 1, .awards = awards, .today_times = book.wheelDraws};
}

/// The kinds that a payment of that product type counts.
std::vector<int> groupBuyKindsOf(int productType) {
    std::set<int> kinds;
    for (const ActivityRow& activity : ActivityConfig) {
        const int kind = activity.groupbuy_flag;
        if (kind <= 0) continue;
        const auto card = std::ranges::find(kCardKinds, kind, &std::pair<int, int>::first);
        if (card == std::end(kCardKinds) || card->second == productType) kinds.insert(kind);
    }
    return {kinds.begin(), kinds.end()};
}

void countGroupBuys(Player& player, int productType) {
    const std::vector<int> kinds = groupBuyKindsOf(productType);
    if (kinds.empty()) return;
    std::map<int, int64_t>& counts = player.world.state<ActivityWorld>().groupBuys;
    for (const int kind : kinds) ++counts[kind];
    // Every buyer's tiers may have been reached: the counts go to all, the records to those who are online.
    player.world.broadcast(cmd::GroupBuyInfo, groupBuyInfo(player));
    for (Player* other : player.world.onlinePlayers()) {
        for (const ActivityRow& activity : ActivityConfig) {
            if (std::ranges::find(kinds, activity.groupbuy_flag) != kinds.end()) pushActivity(*other, activity.id);
        }
    }
}

/// The meal window of today that is the special dish, from 1: the windows take turns, a day each.
int specialMealOf(const World& world, const ActivityContentRow& meals) {
    const int64_t windows = int64_t(mealWindows(meals).size());
    return windows == 0 ? 0 : int(world.day() % windows) + 1;
}

s2c_mana_data manaData(Player& player) {
    return {.got_list = bookOf(player).manaClaims,
            .spec_pos = specialMealOf(player.world, ActivityContentConfig.at(kMealContent))};
}

}  // namespace

int& fourPickOneOf(Player& player) {
    return bookOf(player).pick;
}

bool isContentOpen(Player& player, int contentId) {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    if (!content) return false;
    return std::ranges::any_of(recordsOf(player, content->activity_id),
                               [&](const ActContent& record) { return record.content_id == contentId; });
}

void bindPhone(Player& player) {
    player.state<PhoneBinding>().bound = true;
    if (player.isOnline()) pushActivity(player, kBindPhoneActivity);
}

void registerRealName(Player& player) {
    player.state<RealNameRegistration>().registered = true;
    if (player.isOnline()) pushActivity(player, kRealNameActivity);
}

s2c_group_buy_info groupBuyInfo(Player& player) {
    s2c_group_buy_info info;
    for (const auto& [kind, count] : player.world.state<ActivityWorld>().groupBuys) info.info.push_back({kind, count});
    return info;
}

/// At the change of day, a player who recharged on the day before hears the gift-pack offer: it names the lowest total
/// of the series recharge that is still to reach, while the activity is open, once for each total, so that the next
/// offer comes after the recharge that reaches it.
void offerTheNextTotal(Player& player) {
    const ActivityContentRow* next = nullptr;
    for (const ActContent& record : recordsOf(player, kSeriesRecharge)) {
        const ActivityContentRow& content = ActivityContentConfig.at(record.content_id);
        if (content.sub_type != kSeriesTotal || record.progress >= content.totalStep()) continue;
        if (!next || content.totalStep() < next->totalStep()) next = &content;
    }
    if (!next || bookOf(player).offered.contains(next->id)) return;
    bookOf(player).offered.insert(next->id);
    player.push(cmd::TaskGiftOffer, {.act_con_id = next->id});
}

FEATURE(Activity) {
    after("Dungeon");

    onLogin([](Player& p) { p.push(cmd::ActivityInfo, fullList(p)); });
    onEvent<EliteStarsRaised>([](Player& p, const EliteStarsRaised&) { pushActivity(p, kProgressAward); });
    onEvent<Recharged>([](Player& p, const Recharged& paid) {
        bookOf(p).rechargeDays.insert((p.world.now() + kServerZone) / kDay);
        for (const int activity : kRechargeActivities) pushActivity(p, activity);
        pushActivity(p, kSeriesRecharge);
        countGroupBuys(p, paid.productType);
    });
    onEvent<WorldMonsterKilled>([](Player& p, const WorldMonsterKilled&) {
        ++bookOf(p).monsterKills;
        for (const RankCommonListRow& row : RankCommonListConfig) {
            if (!recordsOf(p, row.id).empty()) pushActivity(p, row.id);
        }
    });
    onEvent<BoardQuery>(answerKillBoard);
    // The mid-game player and the others on the server have hunted a while.
    onSeed(Profile::MidGame, [](Player& p) {
        bookOf(p).monsterKills = 24;
        bookOf(p).pick = kSeededPick;
    });
    onSeed(Profile::Rival, [](Player& p) {
        bookOf(p).monsterKills = 70 - 6 * int64_t(p.account().rivalNumber);
        bookOf(p).pick = kSeededPick;
    });

    onDayChange([](Player& p) {
        p.state<SpecialOffers>() = {};
        ActivityBook& book = bookOf(p);
        for (auto count = book.counts.begin(); count != book.counts.end();) {
            const ActivityContentRow* content = ActivityContentConfig.find(count->first);
            const bool daily = content && (content->type == Kind::Daily || resetsToday(*content, p));
            count = daily ? book.counts.erase(count) : std::next(count);
        }
        book.manaClaims.clear();
        book.wheelDraws = 0;
        if (p.isOnline()) p.push(cmd::ManaData, manaData(p));
        // What the day renews, and the new day of the login count, reach a player who stays in the game.
        if (p.isOnline()) p.push(cmd::ActivityInfo, fullList(p));
        const int64_t today = (p.world.now() + kServerZone) / kDay;
        if (p.isOnline() && book.rechargeDays.contains(today - 1)) offerTheNextTotal(p);
    });
    onEvent<PackPaid>([](Player& p, const PackPaid& paid) {
        ActivityBook& book = bookOf(p);
        if (paid.productId == kFundProduct && !book.fundBought) {
            book.fundBought = true;
            book.fundBoughtAtLogin = loginDaysOf(p);
            ++p.world.state<ActivityWorld>().fundBuyers;
            p.push(cmd::ActivityFund, {.bought = 1, .total = p.world.state<ActivityWorld>().fundBuyers});
            return pushActivity(p, kFundActivity);
        }
        if (paid.productId == kInvestmentProduct && book.investedAt == 0) {
            book.investedAt = p.world.dayStart();
            return p.push(cmd::ActivityInvestment, investmentOf(p));
        }
        for (const ActivityContentRow& content : ActivityContentConfig) {
            if (content.recharge_id != paid.productId) continue;
            if (content.activity_id == kSpecialOffer) {
                if (offerOf(p, content).state != ActState::Got) continue;
                p.state<SpecialOffers>().paid.insert(content.id);
                return p.push(cmd::ActivityUpdate, {.info = {offerOf(p, content)}});
            }
            if (content.type != Kind::RmbPack || recordOf(p, content).state != ActState::Got) continue;
            if (recordsOf(p, content.activity_id).empty()) continue;
            book.paid.insert(content.id);
            return pushRecord(p, content);
        }
    });

    on(cmd::ActivityInfo, [](Player& p) { return fullList(p); });
    on(cmd::ActivityUpdate, [](Player& p, int activity) { pushActivity(p, activity); });

    on(cmd::ActivityReward, [](Player& p, int contentId, const std::string& code, int day) {
        const ActivityContentRow& content = offeredContent(p, contentId);
        require(isContentOpen(p, contentId), ActivityCode::NoSuchContent);
        if (content.activity_id == kSpecialOffer) {
            require(offerOf(p, content).state == ActState::CanSubmit, ActivityCode::NotClaimable);
            p.state<SpecialOffers>().paid.erase(contentId);
            ++p.state<SpecialOffers>().claimed[contentId];
            p.grant(content.award, E_SOURCE::ACTIVITY_AWARD);
        } else if (content.activity_id == kProgressAward) {
            require(eliteRecordOf(p, content).state == ActState::CanSubmit, ActivityCode::NotClaimable);
            p.state<ActivityClaims>().claimed.insert(contentId);
            p.grant(content.award, E_SOURCE::ACTIVITY_AWARD);
        } else {
            claim(p, content, code, day);
        }
        // The record's new state reaches the client before the claim's reply.
        if (content.type == Kind::LoginDays) return p.push(cmd::ActivityInfo, fullList(p));
        pushRecord(p, content);
    });

    on(cmd::ActivityRead, [](Player& p, int activity) {
        requireActivityOffered(p, activity);
        std::vector<int>& read = bookOf(p).read;
        if (std::ranges::find(read, activity) == read.end()) read.push_back(activity);
    });
    on(cmd::ActivityReadList, [](Player& p, int) { return s2c_activity_read_list{.acts = bookOf(p).read}; });

    on(cmd::ActivityFund, [](Player& p, int) {
        requireActivityOffered(p, kFundActivity);
        return s2c_activity_fund{.bought = bookOf(p).fundBought ? 1 : 0,
                                 .total = p.world.state<ActivityWorld>().fundBuyers};
    });
    on(cmd::ActivityInvestment, [](Player& p, int) { return investmentOf(p); });
    on(cmd::ActivityInvestmentAward, [](Player& p, int day) {
        requireActivityOffered(p, kInvestmentActivity);
        const s2c_activity_investment investment = investmentOf(p);
        require(day >= 1 && day <= investment.day, ActivityCode::NotClaimable);
        std::vector<int>& claims = bookOf(p).investClaims;
        require(std::ranges::find(claims, day) == claims.end(), ActivityCode::NotClaimable);
        claims.push_back(day);
        if (const ActivityInvestAwardRow* row = ActivityInvestAwardConfig.find(10 + day)) {
            p.grant(row->award, E_SOURCE::ACTIVITY_AWARD);
        }
        p.push(cmd::ActivityInvestment, investmentOf(p));
    });

    on(cmd::ActivityExchange, [](Player& p, int contentId, int64_t count) {
        const ActivityContentRow& content = offeredContent(p, contentId);
        require(content.type == Kind::Exchange && !recordsOf(p, content.activity_id).empty(),
                ActivityCode::NoSuchContent);
        require(count >= 1, ActivityCode::NothingLeft);
        if (content.buy_limit_type != 0) {
            require(count <= content.buy_limit - countOf(p, contentId), ActivityCode::NothingLeft);
        }
        AttrList costs = content.costs();
        for (AttrTriple& cost : costs) cost.num = timesCount(cost.num, count, ActivityCode::NothingLeft);
        require(p.has(costs), ActivityCode::CannotPay);
        p.charge(costs, E_SOURCE::ACTIVITY_AWARD);
        AttrList awards = content.award;
        for (AttrTriple& award : awards) award.num = timesCount(award.num, count, ActivityCode::NothingLeft);
        p.grant(awards, E_SOURCE::ACTIVITY_AWARD);
        addToHeld(bookOf(p).counts[contentId], count, ActivityCode::NothingLeft);
        pushRecord(p, content);
    });

    on(cmd::ActivityPick, [](Player& p, int contentId, int attendant) {
        ActivityBook& book = bookOf(p);
        if (attendant == 0) {
            // The ask names the activity's content, or none while only the preview runs; it reads the choice alone.
            const ActivityContentRow* asked = ActivityContentConfig.find(contentId);
            const ActivityRow* activity = ActivityConfig.find(asked ? asked->activity_id : kFourPickOne);
            if (activity) requireOffered(p, screensOffering(*activity));
        }
        if (attendant != 0) {
            const ActivityContentRow& content = offeredContent(p, contentId);
            require((content.type == kPickPreview || content.type == kPickActive) &&
                        !recordsOf(p, content.activity_id).empty(),
                    ActivityCode::NoSuchContent);
            require(book.pick == 0, ActivityCode::NotClaimable);
            require(std::ranges::find(content.param, attendant) != content.param.end(), ActivityCode::NotClaimable);
            book.pick = attendant;
        }
        return s2c_activity_pick{.att_tid = book.pick};
    });

    on(cmd::WheelData, [](Player& p, int contentId) {
        const ActivityContentRow& content = offeredContent(p, contentId);
        const LotteryDrawRow& wheel = found(LotteryDrawConfig.find(content.activity_id), ActivityCode::NoSuchContent);
        return s2c_wheel_data{.pool = poolOf(p, wheel), .today_times = bookOf(p).wheelDraws};
    });
    on(cmd::WheelDraw, [](Player& p, int contentId) { return drawWheel(p, contentId); });

    on(cmd::VipBowlData, [](Player& p, int contentId) {
        return bowlOf(p, found(ActivityContentConfig.find(contentId), ActivityCode::NoSuchContent));
    });
    on(cmd::RechargeBowlData, [](Player& p, int contentId) {
        return bowlOf(p, found(ActivityContentConfig.find(contentId), ActivityCode::NoSuchContent));
    });
    on(cmd::VipBowlCast, [](Player& p, int contentId) { return cast(p, contentId, kVipBowlKind); });
    on(cmd::RechargeBowlCast, [](Player& p, int contentId) { return cast(p, contentId, kRechargeBowlKind); });

    on(cmd::ManaData, [](Player& p, int) { return manaData(p); });
    on(cmd::ManaClaim, [](Player& p, int contentId, int index) {
        const ActivityContentRow& content = offeredContent(p, contentId);
        const std::vector<MealWindow> windows = mealWindows(content);
        require(contentId == kMealContent && index >= 1 && size_t(index) <= windows.size(), ActivityCode::NotClaimable);
        std::vector<int>& claims = bookOf(p).manaClaims;
        require(std::ranges::find(claims, index) == claims.end(), ActivityCode::NotClaimable);
        const MealWindow& window = windows[size_t(index - 1)];
        const MealPhase phase = mealPhaseAt(window, p.world.now() - p.world.dayStart());
        require(phase != MealPhase::Ahead, ActivityCode::NotClaimable);
        // A window that has passed is made up for in gold.
        if (phase == MealPhase::Passed) p.charge({{E_CURRENCY_ATTR::GOLD, window.price}}, E_SOURCE::ACTIVITY_AWARD);
        claims.push_back(index);
        const int64_t mana = index == specialMealOf(p.world, content) ? kSpecialMana : window.amount;
        if (!content.award.empty()) p.grant({content.award.front().withNum(mana)}, E_SOURCE::GOT_MANA);
    });
}

}  // namespace server
