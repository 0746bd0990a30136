// The activities' content records. So far the progress award, whose contents reward the main dungeon's elite stars,
// and the special offer, whose packs are paid for and then claimed, keep records here.
#include "protocol/activity.h"
#include "config/ActivityContentConfig.h"
#include "server/Feature.h"
#include "server/features/dungeon.h"
#include "server/features/recharge.h"
#include "server/features/sign_in.h"

namespace server {
namespace {

constexpr int kProgressAward = DungeonRule::kProgressAwardActivity;
/// Its packs are sold for the day: paid, then claimed, up to each one's limit.
constexpr int kSpecialOffer = 9999;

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

ActContent offerOf(Player& player, const ActivityContentRow& content) {
    const SpecialOffers& offers = player.state<SpecialOffers>();
    const auto claimed = offers.claimed.find(content.id);
    ActContent record{.id = content.activity_id,
                      .content_id = content.id,
                      .progress = claimed == offers.claimed.end() ? 0 : claimed->second,
                      .expire_time = player.world.dayStart() + World::kSecondsPerDay};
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

ActContent recordOf(Player& player, const ActivityContentRow& content) {
    if (content.activity_id == kSpecialOffer) return offerOf(player, content);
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

std::vector<ActContent> recordsOf(Player& player, std::optional<int> activity = {}) {
    std::vector<ActContent> records;
    for (const ActivityContentRow& content : ActivityContentConfig) {
        if (content.activity_id != kProgressAward && content.activity_id != kSpecialOffer) continue;
        if (!activity || *activity == content.activity_id) records.push_back(recordOf(player, content));
    }
    return records;
}

s2c_activity_info infoOf(Player& player) {
    return {.info = recordsOf(player), .sign = loginSignOf(player), .login = loginDaysOf(player)};
}

}  // namespace

FEATURE(Activity) {
    after("Dungeon");

    onLogin([](Player& p) { p.push(cmd::ActivityInfo, infoOf(p)); });
    onEvent<EliteStarsRaised>([](Player& p, const EliteStarsRaised&) {
        p.push(cmd::ActivityUpdate, {.info = recordsOf(p, kProgressAward)});
    });

    onDayChange([](Player& p) { p.state<SpecialOffers>() = {}; });
    onEvent<PackPaid>([](Player& p, const PackPaid& paid) {
        for (const ActivityContentRow& content : ActivityContentConfig) {
            if (content.activity_id != kSpecialOffer || content.recharge_id != paid.productId) continue;
            if (offerOf(p, content).state != ActState::Got) continue;
            p.state<SpecialOffers>().paid.insert(content.id);
            p.push(cmd::ActivityUpdate, {.info = {offerOf(p, content)}});
            return;
        }
    });

    on(cmd::ActivityInfo, [](Player& p) { return infoOf(p); });
    on(cmd::ActivityUpdate,
       [](Player& p, int activity) { p.push(cmd::ActivityUpdate, {.info = recordsOf(p, activity)}); });

    on(cmd::ActivityReward, [](Player& p, int contentId, const std::string&, int day) {
        if (contentId == kLoginDaysContent) {
            claimLoginDay(p, day);
            return p.push(cmd::ActivityInfo, infoOf(p));
        }
        const ActivityContentRow& content = found(ActivityContentConfig.find(contentId), ActivityCode::NoSuchContent);
        require(content.activity_id == kProgressAward || content.activity_id == kSpecialOffer,
                ActivityCode::NoSuchContent);
        require(recordOf(p, content).state == ActState::CanSubmit, ActivityCode::NotClaimable);
        if (content.activity_id == kSpecialOffer) {
            p.state<SpecialOffers>().paid.erase(contentId);
            ++p.state<SpecialOffers>().claimed[contentId];
        } else {
            p.state<ActivityClaims>().claimed.insert(contentId);
        }
        p.grant(content.award, E_SOURCE::ACTIVITY_AWARD);
        p.push(cmd::ActivityUpdate, {.info = {recordOf(p, content)}});
    });
}

}  // namespace server
