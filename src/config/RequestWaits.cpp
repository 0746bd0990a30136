/*
 * Judges whether the wait between two requests is over, for the sender, for the receiver and for a
 * countdown, all resting on `isOverAt`.
 */
#include "config/RequestWaits.h"

#include <algorithm>
#include <cmath>

#include "config/SystemParamConfig.h"

bool RequestWait::isOverAt(double last, double now) const {
    if (last == 0) return true;
    return now - last >= seconds;
}

bool RequestWait::isOverOnArrivalAt(double last, double now) const {
    return isOverAt(last, startsAtSend ? now + RequestWaits::kSendMargin : now);
}

int64_t RequestWait::secondsLeft(double last, double now) const {
    if (isOverAt(last, now)) return 0;
    // With 10 seconds, 3.7 passed leave 7. A `now` before `last` counts as nothing passed.
    return std::max<int64_t>(0, int64_t(seconds) - int64_t(std::floor(std::max(0.0, now - last))));
}

RequestWait RequestWaits::guildCall() {
    constexpr int kGuildCallParam = 213;
    return {.name = "guildCall", .seconds = systemParam<double>(kGuildCallParam), .startsAtSend = true};
}
