// The seven-day event of a new server: its points, counted here, and the point awards of the current day set.
#include "server/features/seven_day.h"

#include <algorithm>

#include "config/ActivitySevenConfig.h"
#include "protocol/seven_day.h"
#include "server/Feature.h"

namespace server {
namespace {

struct SevenDayEvent {
    int point = 0;
    std::vector<int> got;
    /// The end has been told to the client.
    bool ended = false;
    FIELDS(point, got, ended)
};

bool isRunning(const World& world) {
    return openDayOf(world) <= kSevenDayLastDay;
}

s2c_seven_day_data dataOf(Player& p) {
    const SevenDayEvent& event = p.state<SevenDayEvent>();
    return {.open_date = openDayOf(p.world), .point = event.point, .got_list = event.got};
}

void claim(Player& p, int awardId) {
    require(isRunning(p.world), SevenDayCode::EventOver);
    const ActivitySevenAwardRow& award = found(ActivitySevenAwardConfig.find(awardId), SevenDayCode::NoSuchAward);
    require(award.act_flag == sevenDaySet(openDayOf(p.world)), SevenDayCode::NoSuchAward);
    SevenDayEvent& event = p.state<SevenDayEvent>();
    require(award.score <= event.point, SevenDayCode::NotEnoughPoints);
    require(std::ranges::find(event.got, awardId) == event.got.end(), SevenDayCode::AlreadyClaimed);
    event.got.push_back(awardId);
    p.grant(award.award, E_SOURCE::ACTIVITY_SEVEN);
}

bool names(const ActivitySevenRow& day, SevenDayThing kind, int id) {
    if (kind == SevenDayThing::Goods) return day.shop_id == id;
    const std::vector<int> activities = day.activities();
    return std::ranges::find(activities, id) != activities.end();
}

void onNewDay(Player& p) {
    SevenDayEvent& event = p.state<SevenDayEvent>();
    p.push(cmd::SevenDayData, dataOf(p));
    if (!isRunning(p.world) && !event.ended) {
        event.ended = true;
        p.push(cmd::SevenDayEnd, {});
    }
}

}  // namespace

int openDayOf(const World& world) {
    return int((world.now() - world.openedAt()) / World::kSecondsPerDay + 1);
}

void addSevenDayPoints(Player& player, int points) {
    if (!isRunning(player.world) || points <= 0) return;
    player.state<SevenDayEvent>().point += points;
    player.push(cmd::SevenDayData, dataOf(player));
}

bool isOfSevenDay(SevenDayThing kind, int id) {
    return std::ranges::any_of(ActivitySevenConfig, [&](const ActivitySevenRow& day) { return names(day, kind, id); });
}

bool isSevenDayOpen(const World& world, SevenDayThing kind, int id) {
    if (!isRunning(world)) return false;
    const int today = openDayOf(world);
    return std::ranges::any_of(sevenDaysOf(sevenDaySet(today)),
                               [&](int day) { return day <= today && names(ActivitySevenConfig.at(day), kind, id); });
}

FEATURE(SevenDay) {
    // The mid-game player has done some of the event's tasks.
    onSeed(Profile::MidGame, [](Player& p) { p.state<SevenDayEvent>().point = 35; });
    onDayChange(onNewDay);

    // The data is asked at login; the point awards wait for the event's screen to open.
    on(cmd::SevenDayData, [](Player& p) { return dataOf(p); });
    on(cmd::SevenDayAward, E_SYSTEM_TYPE::SEVENDAY, claim);
}

}  // namespace server
