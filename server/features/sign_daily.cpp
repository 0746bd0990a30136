// The monthly sign-in: a reward a day from the month's calendar, and the same reward once more after a recharge that
// day. The month index counts calendar months since the server opened, across years, in the server's zone.
#include <chrono>

#include "config/ActivityLoginConfig.h"
#include "protocol/daily_sign.h"
#include "server/Feature.h"
#include "server/http/operator.h"

namespace server {
namespace {

constexpr int64_t kServerZoneOffset = 8 * 3600;

struct DailySign {
    /// The game day that `claims` and `recharged` speak of.
    int64_t day = -1;
    int claims = 0;
    bool recharged = false;
    FIELDS(day, claims, recharged)
};

std::chrono::year_month_day dateOf(int64_t seconds) {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{(seconds + kServerZoneOffset) / 86400}}};
}

int monthIndexOf(const World& world) {
    const auto now = dateOf(world.now()), opened = dateOf(world.openedAt());
    const int months =
        (int(now.year()) - int(opened.year())) * 12 + int(unsigned(now.month())) - int(unsigned(opened.month()));
    return std::clamp(months + 1, 1, std::max(1, int(SignDaysByMonth->size())));
}

DailySign& todayOf(Player& p) {
    DailySign& sign = p.state<DailySign>();
    if (sign.day != p.world.day()) sign = {.day = p.world.day()};
    return sign;
}

s2c_daily_sign infoOf(Player& p) {
    const DailySign& sign = todayOf(p);
    return {.sign_day = int(unsigned(dateOf(p.world.now()).day())),
            .got_award = sign.claims,
            .recharged = sign.recharged ? 1 : 0};
}

void claim(Player& p) {
    DailySign& sign = todayOf(p);
    require(sign.claims < 2, DailySignCode::AlreadySigned);
    require(sign.claims == 0 || sign.recharged, DailySignCode::NeedsRecharge);
    const int day = int(unsigned(dateOf(p.world.now()).day()));
    const ActivitySignRow& row = found(ActivitySignConfig.find(monthIndexOf(p.world) * 100 + day));
    ++sign.claims;
    if (!row.sign_award.empty()) p.grant({row.sign_award.front()}, E_SOURCE::DAILY_SIGN);
    // The new state is told before the reply, so that the grid the reply redraws shows it.
    p.push(cmd::DailySignInfo, infoOf(p));
}

}  // namespace

FEATURE(SignDaily) {
    after("Recharge");
    onDayChange([](Player& p) {
        if (p.isOnline()) p.push(cmd::DailySignInfo, infoOf(p));
    });
    onEvent<TestPurchase>([](Player& p, const TestPurchase& purchase) {
        if (!purchase.delivered || !purchase.refusal.empty()) return;
        todayOf(p).recharged = true;
        p.push(cmd::DailySignInfo, infoOf(p));
    });

    // The grid is a page of the welfare hub.
    on(cmd::DailySignInfo, E_SYSTEM_TYPE::WELFARE, [](Player& p) { return infoOf(p); });
    on(cmd::DailySignGet, E_SYSTEM_TYPE::WELFARE, claim);
}

}  // namespace server
