// The activities' content records. So far only the progress award, whose contents reward the main dungeon's elite
// stars, keeps records here.
#include "protocol/activity.h"
#include "config/ActivityContentConfig.h"
#include "server/Feature.h"
#include "server/features/dungeon.h"

namespace server {
namespace {

/// The activity whose contents reward elite stars.
constexpr int kProgressAward = 9107;

struct ActivityClaims {
    std::set<int> claimed;
    FIELDS(claimed)
};

int eliteStars(Player& player) {
    int stars = 0;
    for (const auto& [id, elite] : player.state<DungeonProgress>().elite) stars += elite.star;
    return stars;
}

ActContent recordOf(Player& player, const ActivityContentRow& content) {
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
        if (content.activity_id != kProgressAward) continue;
        if (!activity || *activity == content.activity_id) records.push_back(recordOf(player, content));
    }
    return records;
}

}  // namespace

FEATURE(Activity) {
    after("Dungeon");

    onLogin([](Player& p) { p.push(cmd::ActivityInfo, {.info = recordsOf(p)}); });
    onEvent<EliteStarsRaised>([](Player& p, const EliteStarsRaised&) {
        p.push(cmd::ActivityUpdate, {.info = recordsOf(p, kProgressAward)});
    });

    on(cmd::ActivityInfo, [](Player& p) { return s2c_activity_info{.info = recordsOf(p)}; });
    on(cmd::ActivityUpdate,
       [](Player& p, int activity) { p.push(cmd::ActivityUpdate, {.info = recordsOf(p, activity)}); });

    on(cmd::ActivityReward, [](Player& p, int contentId, const std::string&, int) {
        const ActivityContentRow& content = found(ActivityContentConfig.find(contentId), ActivityCode::NoSuchContent);
        require(content.activity_id == kProgressAward, ActivityCode::NoSuchContent);
        require(recordOf(p, content).state == ActState::CanSubmit, ActivityCode::NotClaimable);
        p.state<ActivityClaims>().claimed.insert(contentId);
        p.grant(content.award, E_SOURCE::ACTIVITY_AWARD);
        p.push(cmd::ActivityUpdate, {.info = {recordOf(p, content)}});
    });
}

}  // namespace server
