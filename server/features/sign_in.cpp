// The login days: each day of play counts once, and each counted day's reward may be claimed once.
#include "server/features/sign_in.h"

#include <algorithm>
#include <set>

#include "config/ActivityLoginConfig.h"
#include "protocol/activity.h"
#include "server/Feature.h"

namespace server {
namespace {

struct LoginDays {
    int count = 0;
    /// The game day of the last counted login.
    int64_t lastDay = -1;
    std::set<int> claimed;
    FIELDS(count, lastDay, claimed)
};

void countToday(Player& p) {
    LoginDays& days = p.state<LoginDays>();
    if (days.lastDay == p.world.day()) return;
    days.lastDay = p.world.day();
    ++days.count;
}

}  // namespace

int loginDaysOf(Player& player) {
    return player.state<LoginDays>().count;
}

std::string loginSignOf(Player& player) {
    const std::set<int>& claimed = player.state<LoginDays>().claimed;
    if (claimed.empty()) return "";
    std::string sign;
    for (int day = *claimed.rbegin(); day >= 1; --day) sign += claimed.contains(day) ? '1' : '0';
    return sign;
}

void claimLoginDay(Player& player, int day) {
    const ActivityLoginRow& row = found(ActivityLoginConfig.find(day), ActivityCode::NoSuchContent);
    LoginDays& days = player.state<LoginDays>();
    require(day <= days.count && !days.claimed.contains(day), ActivityCode::NotClaimable);
    days.claimed.insert(day);
    player.grant(row.award, E_SOURCE::SOURCE_ACTIVITY_LOGIN);
}

FEATURE(SignIn) {
    early();
    onSeed(Profile::MidGame, [](Player& p) { p.state<LoginDays>() = {.count = 2, .claimed = {1}}; });
    onLogin(countToday);
    // A player who stays online over midnight has logged in on the new day too.
    onDayChange([](Player& p) {
        if (p.isOnline()) countToday(p);
    });
}

}  // namespace server
